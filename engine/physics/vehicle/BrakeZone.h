// The car-physics kit's brake zone: sits on a trigger volume and tells cars inside how fast to go.
#pragma once

#include "engine/core/Core.h"

class BrakeZone : public Component {
    HARROW_CLASS(BrakeZone, Component)
public:
    float targetSpeed = 30; // km/h, in the vehicle controller's unit

    static void Reflect(ClassBuilder<BrakeZone>& c) { c.Field("targetSpeed", &BrakeZone::targetSpeed); }
};
