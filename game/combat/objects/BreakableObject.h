// A breakable the player's shots can hit. So far its hit points and the damage call that lowers them;
// what happens at zero comes with the rest of the props.
#pragma once

#include "engine/core/Core.h"

class BreakableObject : public Behaviour {
    HARROW_CLASS(BreakableObject, Behaviour)
public:
    float hitPoints = 150; // damage it takes before it gives way

    void ApplyDamage(float damage) { hitPoints -= damage; }

    static void Reflect(ClassBuilder<BreakableObject>& c) {
        c.Field("hitPoints", &BreakableObject::hitPoints);
        c.Op("ApplyDamage", &BreakableObject::ApplyDamage);
    }
};
