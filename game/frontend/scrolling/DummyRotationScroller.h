// Keeps turning its object toward a target, a fixed fraction per frame.
#pragma once

#include "engine/core/Core.h"

class DummyRotationScroller : public Behaviour {
    HARROW_CLASS(DummyRotationScroller, Behaviour)
public:
    Ref<Transform> target;
    float turnSpeed = 0.01f;
    Quaternion rotGoal;
    Vector3 direction;

    void Update() override;

    static void Reflect(ClassBuilder<DummyRotationScroller>& c);
};
