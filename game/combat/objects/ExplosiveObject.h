// A explosive the player's shots can hit. So far its hit points and the damage call that lowers them;
// what happens at zero comes with the rest of the props.
#pragma once

#include "engine/core/Core.h"

class ExplosiveObject : public Behaviour {
    HARROW_CLASS(ExplosiveObject, Behaviour)
public:
    float hitPoints = 100; // damage it takes before it gives way

    void ApplyDamage(float damage) { hitPoints -= damage; }

    static void Reflect(ClassBuilder<ExplosiveObject>& c) {
        c.Field("hitPoints", &ExplosiveObject::hitPoints);
        c.Op("ApplyDamage", &ExplosiveObject::ApplyDamage);
    }
};
