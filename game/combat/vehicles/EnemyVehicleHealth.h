// The health of an enemy vehicle. So far the damage call the player's weapon makes.
#pragma once

#include "engine/core/Core.h"

class EnemyVehicleHealth : public Behaviour {
    HARROW_CLASS(EnemyVehicleHealth, Behaviour)
public:
    void ApplyDamage(float damage) { (void)damage; }

    static void Reflect(ClassBuilder<EnemyVehicleHealth>& c) { c.Op("ApplyDamage", &EnemyVehicleHealth::ApplyDamage); }
};
