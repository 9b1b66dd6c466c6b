// A prop the player's shots can hit. So far the damage call the player's weapon makes.
#pragma once

#include "engine/core/Core.h"

class ExplosiveObject : public Behaviour {
    HARROW_CLASS(ExplosiveObject, Behaviour)
public:
    void ApplyDamage(float damage) { (void)damage; }

    static void Reflect(ClassBuilder<ExplosiveObject>& c) { c.Op("ApplyDamage", &ExplosiveObject::ApplyDamage); }
};
