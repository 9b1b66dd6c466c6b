// Fades an image between two opacities, then may switch itself off and reveal follow-ups. It takes its
// pause step in slow motion too.
#pragma once

#include "game/frontend/tweens/CurveTween.h"

class Image;

class curve_fadeout_image : public CurveTween {
    HARROW_CLASS(curve_fadeout_image, CurveTween)
public:
    Color initial_color, target_color;
    Ref<Image> this_image;
    float initial_offset = 0.5f; // start alpha
    float final_offset = 1;      // end alpha
    bool should_disable = false;
    std::vector<Ref<GameObject>> next_obj;
    bool once = false;

    void Awake() override;

    static void Reflect(ClassBuilder<curve_fadeout_image>& c);

protected:
    void ApplyStartState(bool firstStart) override;
    void OnRestart(bool firstStart) override;
    void MoveToward(float fraction) override;
    float PauseThreshold() const override { return 0.9f; }
    float PauseStep() const override { return 0.03f; }
    void Finished() override;
};
