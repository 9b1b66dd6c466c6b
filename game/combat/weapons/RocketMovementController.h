// The rocket launcher's visible rocket: flies to the point that was hit and blows up there when
// it struck a body or the ground.
#pragma once

#include "engine/core/Core.h"

class RocketMovementController : public Behaviour {
    HARROW_CLASS(RocketMovementController, Behaviour)
public:
    Vector3 target;                // the point to fly to
    Ref<GameObject> target_object; // what the shot hit

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<RocketMovementController>& c) {
        c.Field("target", &RocketMovementController::target);
        c.Field("target_object", &RocketMovementController::target_object);
    }

private:
    bool arrived_ = false; // it has blown up at the target: once is enough
};
