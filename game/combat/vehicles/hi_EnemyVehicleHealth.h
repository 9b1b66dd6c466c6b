// The health of an enemy vehicle. So far the damage call the player's weapon makes.
#pragma once

#include "engine/core/Core.h"

class hi_EnemyVehicleHealth : public Behaviour {
    HARROW_CLASS(hi_EnemyVehicleHealth, Behaviour)
public:
    void ApplyDamage(float damage) { (void)damage; }

    static void Reflect(ClassBuilder<hi_EnemyVehicleHealth>& c) { c.Op("ApplyDamage", &hi_EnemyVehicleHealth::ApplyDamage); }
};
