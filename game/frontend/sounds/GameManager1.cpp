// The audio switches.
#include "game/frontend/sounds/GameManager1.h"

#include "engine/platform/PlayerPrefs.h"

void GameManager1::Reflect(ClassBuilder<GameManager1>&) {}

void GameManager1::Awake() {
    isMusicMute = PlayerPrefs::GetString("Music", "no") == "yes";
    isSoundMute = PlayerPrefs::GetString("Sound", "no") == "yes";
}

void GameManager1::StoreMusicValue(float value) {
    PlayerPrefs::SetFloat("music_value", value);
    music_volume = value;
}

void GameManager1::StoreSoundValue(float value) {
    PlayerPrefs::SetFloat("sound_value", value);
    sound_volume = value;
}
