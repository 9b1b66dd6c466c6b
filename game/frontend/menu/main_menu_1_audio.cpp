// The main menu's music and sound switches: "Music" and "Sound" hold "yes" while muted.
#include "game/frontend/menu/main_menu_1.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/startup/PrefKeys.h"

namespace {
const char* MuteText(bool muted) { return muted ? "yes" : "no"; }
} // namespace

void main_menu_1::music_clicked(GameObject* button_clicked) {
    const bool muted = !isMusicMute;
    menu::Sound("Click");
    isMusicMute = muted;
    PlayerPrefs::SetString(prefkeys::kMusic, MuteText(muted));
    GameManager1::isMusicMute = muted;
    if (button_clicked) button_clicked->SendMessage("sprite_swap");
}

void main_menu_1::sound_clicked(GameObject* sound_btnClicked) {
    // Switching sound on clicks once more after unmuting, so the player hears the change.
    if (isSoundMute) {
        menu::Sound("Click");
        PlayerPrefs::SetString(prefkeys::kSound, "no");
        isSoundMute = GameManager1::isSoundMute = false;
    } else {
        PlayerPrefs::SetString(prefkeys::kSound, "yes");
        isSoundMute = GameManager1::isSoundMute = true;
    }
    if (sound_btnClicked) sound_btnClicked->SendMessage("sprite_swap2");
    menu::Sound("Click");
}

void main_menu_1::SetMusic(bool muted) {
    GameManager1::StoreMusicValue(muted ? 0.0f : 1.0f);
    menu::Sound("Click");
    isMusicMute = muted;
    PlayerPrefs::SetString(prefkeys::kMusic, MuteText(muted));
    GameManager1::isMusicMute = muted;
    const bool on = PlayerPrefs::GetFloat(prefkeys::kMusicValue) > 0 &&
                    PlayerPrefs::GetString(prefkeys::kMusic) == "no";
    menu::Show(MusicEnableSelected, on);
    menu::Show(MusicDisabledSelected, !on);
}

void main_menu_1::SetSound(bool muted) {
    GameManager1::StoreSoundValue(muted ? 0.0f : 1.0f);
    if (!muted) menu::Sound("Click");
    isSoundMute = muted;
    PlayerPrefs::SetString(prefkeys::kSound, MuteText(muted));
    GameManager1::isSoundMute = muted;
    if (muted) menu::Sound("Click");
    const bool on = PlayerPrefs::GetFloat(prefkeys::kSoundValue) > 0 &&
                    PlayerPrefs::GetString(prefkeys::kSound) == "no";
    menu::Show(SoundEnableSelected, on);
    menu::Show(SoundDisabledSelected, !on);
}

void main_menu_1::MusicEnable() { SetMusic(false); }

void main_menu_1::MusicDisable() { SetMusic(true); }

void main_menu_1::SoundEnable() { SetSound(false); }

void main_menu_1::SounDisable() { SetSound(true); }
