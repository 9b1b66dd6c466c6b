// Volume controls: the store holds the value, the slider, the label and the switch copy follow it.
#include "game/frontend/settings/VolumeSettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/startup/PrefKeys.h"

#include <string>

namespace {
constexpr float kDefaultVolume = 0.5f;
constexpr float kVolumeStep = 0.1f;
} // namespace

sound_value::sound_value() : VolumeSetting(prefkeys::kSoundValue, &GameManager1::sound_volume, false) {}
music_value::music_value() : VolumeSetting(prefkeys::kMusicValue, &GameManager1::music_volume, true) {}

void VolumeSetting::set_value() {
    float value = kDefaultVolume;
    if (PlayerPrefs::HasKey(key_))
        value = PlayerPrefs::GetFloat(key_);
    else
        PlayerPrefs::SetFloat(key_, value);
    if (sen_slider) sen_slider->SetValueWithoutNotify(value);
    // The copy takes the stored value, not what the slider's range lets it show.
    *copy_ = value;
    if (PerText && sen_slider) PerText->text = std::to_string(static_cast<int>(sen_slider->value * 100.0f)) + "%";
}

void VolumeSetting::on_slider_change() {
    if (sen_slider) PlayerPrefs::SetFloat(key_, Mathf::Clamp01(sen_slider->value));
    set_value();
}

void VolumeSetting::Step(int direction) {
    auto slider = [this] { return sen_slider ? static_cast<float>(sen_slider->value) : 0.0f; };
    // Single precision on purpose: 0.5 stepped down five times leaves a sliver above 0.
    const float before = readsBeforeClick_ ? slider() : 0.0f;
    menu::Sound("Click");
    const float from = readsBeforeClick_ ? before : slider();
    PlayerPrefs::SetFloat(key_, Mathf::Clamp01(from + static_cast<float>(direction) * kVolumeStep));
    set_value();
}
