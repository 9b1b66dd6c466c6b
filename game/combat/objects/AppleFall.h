// A prop the player's shots can hit. So far the damage call the player's weapon makes.
#pragma once

#include "engine/core/Core.h"

class AppleFall : public Behaviour {
    HARROW_CLASS(AppleFall, Behaviour)
public:
    void ApplyDamage(float damage) { (void)damage; }

    static void Reflect(ClassBuilder<AppleFall>& c) { c.Op("ApplyDamage", &AppleFall::ApplyDamage); }
};
