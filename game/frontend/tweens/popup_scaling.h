// Pops a dialog up by scaling it from one factor to another, then reveals follow-ups. In sound mode the
// pop lasts as long as its hit sound, which plays once with an end effect.
#pragma once

#include "game/frontend/tweens/CurveTween.h"

#include <memory>

class AudioClip;
class AudioSource;

class popup_scaling : public CurveTween {
    HARROW_CLASS(popup_scaling, CurveTween)
public:
    popup_scaling() { speed = 1; }

    std::vector<Ref<GameObject>> next_obj;
    bool once = false;
    Vector3 start_scale, final_scale;
    float initial_scale_factor = 0, final_scale_factor = 1;
    bool is_sound_depended = false;
    std::shared_ptr<AudioClip> hit_sound;
    Ref<AudioSource> sound_player; // taken at run time
    float sound_time = 0;          // the clip's length
    Ref<GameObject> sound_end_effect;
    float instantiate_z_pos = -22;

    static void Reflect(ClassBuilder<popup_scaling>& c);

protected:
    void ApplyStartState(bool firstStart) override;
    void OnRestart(bool firstStart) override;
    void MoveToward(float fraction) override;
    float PauseStep() const override { return 0.03f; }
    float PauseFraction(float progress) const override { return CurveAt(progress); }
    float ProgressPerFrame() const override;
    void AfterStep() override;
    void Finished() override;

private:
    void PlayHit();
};
