// The sound and music volume controls: a slider, a percentage label and + / - steppers. The two
// differ only in their key, the switch copy they push and when the steppers read the slider.
#pragma once

#include "engine/core/Core.h"

// Gives two volume controls one shared body. A slider move or button press writes the store, and
// set_value then reads it back and hands it to the slider, the label and the switch copy. The
// concrete classes supply constructor arguments and register the inherited members under their own
// type.
class Slider;
class Text;

class VolumeSetting : public Behaviour {
    HARROW_ABSTRACT_CLASS(VolumeSetting, Behaviour)
public:
    Ref<Slider> sen_slider;
    Ref<Text> PerText;

    void OnEnable() override { set_value(); }
    void Start() override { set_value(); }

    void set_value();
    void on_slider_change();
    void on_slider_Add() { Step(+1); }
    void on_slider_Sub() { Step(-1); }

    static void Reflect(ClassBuilder<VolumeSetting>&) {}

protected:
    // Only the pointers are kept, so key and copy must outlive the control, and copy must not be
    // null because set_value writes through it unchecked.
    VolumeSetting(const char* key, float* copy, bool readsBeforeClick)
        : key_(key), copy_(copy), readsBeforeClick_(readsBeforeClick) {}

    template <typename D> static void ReflectVolume(ClassBuilder<D>& c) {
        // An inherited member's address has a type that belongs to VolumeSetting; the casts here
        // and below turn it into a member of D for D's builder.
        c.Field("sen_slider", static_cast<Ref<Slider> D::*>(&D::sen_slider));
        c.Field("PerText", static_cast<Ref<Text> D::*>(&D::PerText));
        c.Op("set_value", static_cast<void (D::*)()>(&D::set_value));
        c.Op("on_slider_change", static_cast<void (D::*)()>(&D::on_slider_change));
        c.Op("on_slider_Add", static_cast<void (D::*)()>(&D::on_slider_Add));
        c.Op("on_slider_Sub", static_cast<void (D::*)()>(&D::on_slider_Sub));
    }

private:
    // Starts from the slider, not the store, and clamps to 0..1: from 0.95, +1 stores 1.
    void Step(int direction);
    const char* key_;
    float* copy_;
    // When false, Step reads the slider after the click sound call, so a change made during that
    // call counts.
    bool readsBeforeClick_;
};

class sound_value : public VolumeSetting {
    HARROW_CLASS(sound_value, VolumeSetting)
public:
    sound_value();
    static void Reflect(ClassBuilder<sound_value>& c) { ReflectVolume(c); }
};

class music_value : public VolumeSetting {
    HARROW_CLASS(music_value, VolumeSetting)
public:
    music_value();
    static void Reflect(ClassBuilder<music_value>& c) { ReflectVolume(c); }
};
