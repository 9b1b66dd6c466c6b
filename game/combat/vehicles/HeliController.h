// Drives a humvee or flies a helicopter to its attack point. So far the fields the director sets.
#pragma once

#include "engine/core/Core.h"

class HeliController : public Behaviour {
    HARROW_CLASS(HeliController, Behaviour)
public:
    Ref<GameObject> EndPOs; // where it drives or flies to
    bool StartMove = false;

    static void Reflect(ClassBuilder<HeliController>& c) {
        c.Field("EndPOs", &HeliController::EndPOs);
        c.Field("StartMove", &HeliController::StartMove);
    }
};
