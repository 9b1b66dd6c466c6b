// Player speed.
#include "game/frontend/settings/PlayerSpeedSlider.h"

#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/frontend/startup/PrefKeys.h"

namespace {
// Used only while the key does not exist, and stored at once, so later reads find it there.
constexpr float kDefaultSpeed = 0.5f;
}

void PlayerSpeedSlider::Reflect(ClassBuilder<PlayerSpeedSlider>& c) {
    c.Field("sen_slider", &PlayerSpeedSlider::sen_slider);
    c.Field("PlayerWalker", &PlayerSpeedSlider::PlayerWalker);
    c.Op("set_value", &PlayerSpeedSlider::set_value);
    c.Op("OnSliderChange", &PlayerSpeedSlider::OnSliderChange);
}

void PlayerSpeedSlider::OnEnable() {
    sen_slider = GetComponent<Slider>();
    set_value();
}

// The store is filled before the walker is called, because AdjustSpeed takes the speed from there
// and not from an argument.
void PlayerSpeedSlider::set_value() {
    float value = kDefaultSpeed;
    if (PlayerPrefs::HasKey(prefkeys::kPlayerSen))
        value = PlayerPrefs::GetFloat(prefkeys::kPlayerSen);
    else
        PlayerPrefs::SetFloat(prefkeys::kPlayerSen, value);
    // Set without notifying, so a refresh does not come back through OnSliderChange.
    if (sen_slider) sen_slider->SetValueWithoutNotify(value);
    if (PlayerWalker) PlayerWalker->AdjustSpeed();
}

void PlayerSpeedSlider::OnSliderChange() {
    // Store first, then refresh: set_value reads the clamped number back, so 1.3 would be kept and
    // shown as 1. With no slider the stored speed is just applied again.
    if (sen_slider) PlayerPrefs::SetFloat(prefkeys::kPlayerSen, Mathf::Clamp01(sen_slider->value));
    set_value();
}
