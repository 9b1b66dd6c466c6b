// Slides its object in from a little way off back to where it was placed, then reveals follow-ups.
#pragma once

#include "game/frontend/tweens/CurveTween.h"

class CurveMoveNew : public CurveTween {
    HARROW_CLASS(CurveMoveNew, CurveTween)
public:
    std::vector<Ref<GameObject>> next_obj; // shown once the slide is 40% done
    bool once = false;
    bool effect_completed_msg = false;

    void Awake() override;
    void set_defined_pos();

    static void Reflect(ClassBuilder<CurveMoveNew>& c);

protected:
    void ApplyStartState(bool firstStart) override;
    void OnRestart(bool firstStart) override;
    void MoveToward(float fraction) override;
    float PauseStep() const override { return 0.025f; }
    bool Frozen() const override;
    void AfterStep() override;

private:
    Vector3 Place() const;
    void SetPlace(const Vector3& p);
};
