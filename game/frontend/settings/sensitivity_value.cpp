// Look sensitivity: stored as "sen_value", pushed into the look factors.
#include "game/frontend/settings/sensitivity_value.h"

#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/mission/match/GameManager.h"
#include "game/frontend/startup/PrefKeys.h"

// Converts between a slider on half scale and a stored sensitivity in 0.1..2. Slider moves and
// both buttons compute a new value, clamp it and store it, then call set_value. That method reads
// the store again and updates the slider and the two static look factors, so nothing else here
// writes them.
void sensitivity_value::Reflect(ClassBuilder<sensitivity_value>& c) {
    c.Field("sen_slider", &sensitivity_value::sen_slider);
    c.Op("set_value", &sensitivity_value::set_value);
    c.Op("on_slider_change", &sensitivity_value::on_slider_change);
    c.Op("on_slider_Add", &sensitivity_value::on_slider_Add);
    c.Op("on_slider_Sub", &sensitivity_value::on_slider_Sub);
}

void sensitivity_value::set_value() {
    if (PlayerPrefs::HasKey(prefkeys::kSenValue)) {
        // The store holds twice what the slider shows: 1.5 puts the handle at 0.75.
        if (sen_slider) sen_slider->SetValueWithoutNotify(PlayerPrefs::GetFloat(prefkeys::kSenValue) / 2.0f);
    } else {
        PlayerPrefs::SetFloat(prefkeys::kSenValue, kDefault);
        if (sen_slider) sen_slider->SetValueWithoutNotify(kDefault / 2.0f);
    }
    // Read back after both branches, so a first run and a later one push the same way. A stored
    // 1.5 gives 1.5 to SensitivityNew and 3 to sensitivityAmt.
    const float value = PlayerPrefs::GetFloat(prefkeys::kSenValue, kDefault);
    GameManager::SensitivityNew = value;
    SmoothMouseLook::sensitivityAmt = 2.0f * value;
}

// Undoes the halving in set_value. Without a slider it yields 1, whatever is stored, so a press of
// + then stores 1.1.
float sensitivity_value::Doubled() const {
    return sen_slider ? 2.0f * static_cast<float>(sen_slider->value) : kDefault;
}

void sensitivity_value::on_slider_change() {
    // A handle dragged to 0 stores 0.1, and set_value then moves it to 0.05.
    PlayerPrefs::SetFloat(prefkeys::kSenValue, Mathf::Clamp(Doubled(), kMin, kMax));
    set_value();
}

void sensitivity_value::on_slider_Add() {
    menu::Sound("Click");
    // The step is added on the stored scale: a handle at 0.5 means 1, becomes 1.1 and lands on
    // 0.55. At 2 the clamp holds it.
    PlayerPrefs::SetFloat(prefkeys::kSenValue, Mathf::Clamp(Doubled() + kStep, kMin, kMax));
    set_value();
}

void sensitivity_value::on_slider_Sub() {
    menu::Sound("Click");
    PlayerPrefs::SetFloat(prefkeys::kSenValue, Mathf::Clamp(Doubled() - kStep, kMin, kMax));
    set_value();
}
