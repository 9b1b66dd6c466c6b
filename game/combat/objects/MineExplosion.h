// A land mine. So far the shot that sets it off; the blast comes with the rest of the props.
#pragma once

#include "engine/core/Core.h"

class MineExplosion : public Behaviour {
    HARROW_CLASS(MineExplosion, Behaviour)
public:
    bool detonated = false;

    void ApplyDamage(float damage) {
        (void)damage;
        detonated = true;
    }

    static void Reflect(ClassBuilder<MineExplosion>& c) { c.Op("ApplyDamage", &MineExplosion::ApplyDamage); }
};
