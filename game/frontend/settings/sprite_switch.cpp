// A mute button's two-state looks.
#include "game/frontend/settings/sprite_switch.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/startup/PrefKeys.h"

void sprite_switch::Reflect(ClassBuilder<sprite_switch>& c) {
    c.Field("OnBg", &sprite_switch::OnBg);
    c.Field("OffBg", &sprite_switch::OffBg);
    c.Field("on", &sprite_switch::on);
    c.Field("off", &sprite_switch::off);
    c.Field("isMusic", &sprite_switch::isMusic);
    c.Op("sprite_swap", &sprite_switch::sprite_swap);
    c.Op("sprite_swap2", &sprite_switch::sprite_swap2);
}

void sprite_switch::Awake() { ShowState(isMusic ? prefkeys::kMusic : prefkeys::kSound); }

void sprite_switch::OnEnable() { ShowState(isMusic ? prefkeys::kMusic : prefkeys::kSound); }

bool sprite_switch::ShowState(const std::string& key) {
    const bool muted = PlayerPrefs::GetString(key) == "yes";
    if (on) on->SetActive(!muted);
    if (off) off->SetActive(muted);
    // A button without its own sprites keeps the image it has.
    const std::shared_ptr<Sprite>& face = muted ? OffBg : OnBg;
    if (face)
        if (Image* img = GetComponent<Image>()) img->sprite = face;
    return muted;
}

void sprite_switch::sprite_swap() {
    // The mute switch silences the sources that follow the volume key and, through the copy, the
    // sound bus.
    GameManager1::StoreMusicValue(ShowState(prefkeys::kMusic) ? 0.0f : 1.0f);
}

void sprite_switch::sprite_swap2() { GameManager1::StoreSoundValue(ShowState(prefkeys::kSound) ? 0.0f : 1.0f); }
