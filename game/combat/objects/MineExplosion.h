// A prop the player's shots can hit. So far the damage call the player's weapon makes.
#pragma once

#include "engine/core/Core.h"

class MineExplosion : public Behaviour {
    HARROW_CLASS(MineExplosion, Behaviour)
public:
    void ApplyDamage(float damage) { (void)damage; }

    static void Reflect(ClassBuilder<MineExplosion>& c) { c.Op("ApplyDamage", &MineExplosion::ApplyDamage); }
};
