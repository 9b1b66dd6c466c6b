// Volume controls: the store holds the value, the slider, the label and the switch copy follow it.
#include "game/frontend/settings/VolumeSettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/sounds/GameManager1.h"

#include <string>

namespace {
constexpr float kDefaultVolume = 0.5f;
constexpr float kVolumeStep = 0.1f;

void Refresh(const char* key, float& copy, Slider* slider, Text* label) {
    float value = kDefaultVolume;
    if (PlayerPrefs::HasKey(key))
        value = PlayerPrefs::GetFloat(key);
    else
        PlayerPrefs::SetFloat(key, value);
    if (slider) slider->SetValueWithoutNotify(value);
    // The copy takes the stored value, not what the slider's range lets it show.
    copy = value;
    if (label && slider) label->text = std::to_string(static_cast<int>(slider->value * 100.0f)) + "%";
}

float SliderValue(const Slider* slider) {
    return slider ? static_cast<float>(slider->value) : 0.0f;
}

void Store(const char* key, float value) {
    PlayerPrefs::SetFloat(key, Mathf::Clamp01(value));
}
} // namespace

void sound_value::Reflect(ClassBuilder<sound_value>& c) {
    c.Field("sen_slider", &sound_value::sen_slider);
    c.Field("PerText", &sound_value::PerText);
    c.Op("set_value", &sound_value::set_value);
    c.Op("on_slider_change", &sound_value::on_slider_change);
    c.Op("on_slider_Add", &sound_value::on_slider_Add);
    c.Op("on_slider_Sub", &sound_value::on_slider_Sub);
}

void sound_value::set_value() { Refresh("sound_value", GameManager1::sound_volume, sen_slider.get(), PerText.get()); }

void sound_value::on_slider_change() {
    Store("sound_value", SliderValue(sen_slider.get()));
    set_value();
}

void sound_value::on_slider_Add() {
    menu::Sound("Click");
    Store("sound_value", SliderValue(sen_slider.get()) + kVolumeStep);
    set_value();
}

void sound_value::on_slider_Sub() {
    menu::Sound("Click");
    Store("sound_value", SliderValue(sen_slider.get()) - kVolumeStep);
    set_value();
}

void music_value::Reflect(ClassBuilder<music_value>& c) {
    c.Field("sen_slider", &music_value::sen_slider);
    c.Field("PerText", &music_value::PerText);
    c.Op("set_value", &music_value::set_value);
    c.Op("on_slider_change", &music_value::on_slider_change);
    c.Op("on_slider_Add", &music_value::on_slider_Add);
    c.Op("on_slider_Sub", &music_value::on_slider_Sub);
}

void music_value::set_value() { Refresh("music_value", GameManager1::music_volume, sen_slider.get(), PerText.get()); }

void music_value::on_slider_change() {
    Store("music_value", SliderValue(sen_slider.get()));
    set_value();
}

void music_value::on_slider_Add() {
    const float from = SliderValue(sen_slider.get());
    menu::Sound("Click");
    Store("music_value", from + kVolumeStep);
    set_value();
}

void music_value::on_slider_Sub() {
    const float from = SliderValue(sen_slider.get());
    menu::Sound("Click");
    Store("music_value", from - kVolumeStep);
    set_value();
}
