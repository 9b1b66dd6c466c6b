// The sniper scope's zoom slider.
#include "game/mission/hud/ZoomSlider.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/frontend/startup/PrefKeys.h"

namespace {
constexpr float kWidest = 30; // degrees at the slider's 0
constexpr float kRange = 25;  // down to 5 degrees at 1
// Before the first-play tutorial is over the scope opens zoomed well in.
constexpr float kTutorialValue = 0.85f;
constexpr float kTutorialFov = 8.75f;
} // namespace

void ZoomSlider::Reflect(ClassBuilder<ZoomSlider>& c) {
    c.Field("MySnipers", &ZoomSlider::MySnipers);
    c.Op("OnValueChange", &ZoomSlider::OnValueChange);
}

void ZoomSlider::SetFov(float fov) {
    for (const Ref<WeaponBehavior>& sniper : MySnipers)
        if (sniper) sniper->zoomFOV = fov;
}

void ZoomSlider::OnEnable() {
    SetFov(kWidest);
    Slider* slider = GetComponent<Slider>();
    if (PlayerPrefs::HasKey(prefkeys::kCombinedGameplayTut)) {
        if (slider) slider->SetValue(0);
    } else {
        if (slider) slider->SetValue(kTutorialValue);
        SetFov(kTutorialFov);
    }
}

void ZoomSlider::OnValueChange(float v) { SetFov(kWidest - kRange * v); }
