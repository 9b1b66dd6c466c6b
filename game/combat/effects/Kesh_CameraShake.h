// The camera shake on the main camera: enabling it plays one shake.
#pragma once

#include "engine/core/Core.h"

class Kesh_CameraShake : public Behaviour {
    HARROW_CLASS(Kesh_CameraShake, Behaviour)
public:
    AnimationCurve ShakeCurve = AnimationCurve::EaseInOut(0, 1, 1, 0);
    float Duration = 2;
    float Speed = 22;
    float Magnitude = 1;
    float DistanceForce = 100;
    float RotationDamper = 2;
    bool IsEnabled = true;
    bool isPlaying = false; // a shake is due in the next frame

    void OnEnable() override;
    void Update() override;
    // Restarts the shake at once.
    void PlayShake();
    Routine Shake();

    static void Reflect(ClassBuilder<Kesh_CameraShake>& c);
};
