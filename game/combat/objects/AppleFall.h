// A loose prop that hangs without gravity until it is hit, then falls.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

class AppleFall : public Behaviour {
    HARROW_CLASS(AppleFall, Behaviour)
public:
    void ApplyDamage(float damage) {
        (void)damage;
        if (auto* body = GetComponent<Rigidbody>(); body && !body->useGravity) body->useGravity = true;
    }

    static void Reflect(ClassBuilder<AppleFall>& c) { c.Op("ApplyDamage", &AppleFall::ApplyDamage); }
};
