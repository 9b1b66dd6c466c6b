// A six-step bar over a slider: + and - move the slider by a sixth.
#pragma once

#include "engine/core/Core.h"

class Image;
class Slider;

class NewSlider : public Behaviour {
    HARROW_CLASS(NewSlider, Behaviour)
public:
    Ref<Image> progressBar;
    Ref<Slider> slider;
    int count = 0; // the step shown, 0..6

    static constexpr int kSteps = 6;
    static constexpr float kStep = 0.1666667f;

    void OnEnable() override { FromSlider(); }
    void Start() override { FromSlider(); }

    void add();
    void Sub();

    static void Reflect(ClassBuilder<NewSlider>& c);

private:
    void FromSlider();
    void Apply();
};
