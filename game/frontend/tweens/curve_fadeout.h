// Fades a raw image in to full opacity: from half opacity the first time, from nothing afterwards.
#pragma once

#include "game/frontend/tweens/CurveTween.h"

class RawImage;

class curve_fadeout : public CurveTween {
    HARROW_CLASS(curve_fadeout, CurveTween)
public:
    Color initial_color, target_color;
    Ref<RawImage> this_image;

    void Awake() override;

    static void Reflect(ClassBuilder<curve_fadeout>& c);

protected:
    void ApplyStartState(bool firstStart) override;
    void MoveToward(float fraction) override;
    float PauseStep() const override { return 0.03f; }
};
