// A humvee's roof gun. So far its target, which the director sets.
#pragma once

#include "engine/core/Core.h"

class qm_Turret : public Behaviour {
    HARROW_CLASS(qm_Turret, Behaviour)
public:
    Ref<Transform> Target;

    static void Reflect(ClassBuilder<qm_Turret>& c) { c.Field("Target", &qm_Turret::Target); }
};
