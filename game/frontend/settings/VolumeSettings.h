// The sound and music volume controls: a slider, a percentage label and + / - steppers.
#pragma once

#include "engine/core/Core.h"

class Slider;
class Text;

class sound_value : public Behaviour {
    HARROW_CLASS(sound_value, Behaviour)
public:
    Ref<Slider> sen_slider;
    Ref<Text> PerText;

    void OnEnable() override { set_value(); }
    void Start() override { set_value(); }

    void set_value();
    void on_slider_change();
    void on_slider_Add();
    void on_slider_Sub();

    static void Reflect(ClassBuilder<sound_value>& c);
};

class music_value : public Behaviour {
    HARROW_CLASS(music_value, Behaviour)
public:
    Ref<Slider> sen_slider;
    Ref<Text> PerText;

    void OnEnable() override { set_value(); }
    void Start() override { set_value(); }

    void set_value();
    void on_slider_change();
    void on_slider_Add();
    void on_slider_Sub();

    static void Reflect(ClassBuilder<music_value>& c);
};
