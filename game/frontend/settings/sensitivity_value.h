// The look-sensitivity control: the slider shows half the stored value (0.05..1 for 0.1..2).
#pragma once

#include "engine/core/Core.h"

// Ties a slider to the stored look sensitivity, reloading it on enable and start and after each
// change made through the control.
class Slider;

class sensitivity_value : public Behaviour {
    HARROW_CLASS(sensitivity_value, Behaviour)
public:
    Ref<Slider> sen_slider;

    // These are on the stored scale, so one kStep moves the slider by 0.05.
    static constexpr float kMin = 0.1f, kMax = 2.0f, kStep = 0.1f, kDefault = 1.0f;

    void OnEnable() override { set_value(); }
    void Start() override { set_value(); }

    void set_value();
    void on_slider_change();
    void on_slider_Add();
    void on_slider_Sub();

    static void Reflect(ClassBuilder<sensitivity_value>& c);

private:
    float Doubled() const;
};
