// A prop the player's shots can hit. So far the damage call the player's weapon makes.
#pragma once

#include "engine/core/Core.h"

class BreakableObject : public Behaviour {
    HARROW_CLASS(BreakableObject, Behaviour)
public:
    void ApplyDamage(float damage) { (void)damage; }

    static void Reflect(ClassBuilder<BreakableObject>& c) { c.Op("ApplyDamage", &BreakableObject::ApplyDamage); }
};
