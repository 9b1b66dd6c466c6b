// An air-strike missile: homes on its target, booms once per strike as it closes in, then kills
// the soldier or hurts the vehicle it reaches.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include <memory>

class MissileMovement : public Behaviour {
    HARROW_CLASS(MissileMovement, Behaviour)
public:
    Ref<GameObject> MyDestObj;            // the target, given at launch
    std::shared_ptr<AudioClip> BoomSound; // played once per strike
    // A boom has played in this strike; cleared whenever a jet is enabled.
    inline static bool Once = false;

    static constexpr float kSpeed = 60; // units per second
    static constexpr float kBoomDistance = 50;
    static constexpr float kVehicleDamage = 1000;

    void Update() override;

    static void Reflect(ClassBuilder<MissileMovement>& c);
};
