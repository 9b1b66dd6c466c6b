// The health of an enemy vehicle. So far its hit points and the damage call that lowers them;
// the destruction sequence comes with the rest of the vehicles.
#pragma once

#include "engine/core/Core.h"

class EnemyVehicleHealth : public Behaviour {
    HARROW_CLASS(EnemyVehicleHealth, Behaviour)
public:
    float hitPoints = 100; // remaining hit points

    void ApplyDamage(float damage) { hitPoints -= damage; }

    static void Reflect(ClassBuilder<EnemyVehicleHealth>& c) {
        c.Field("hitPoints", &EnemyVehicleHealth::hitPoints);
        c.Op("ApplyDamage", &EnemyVehicleHealth::ApplyDamage);
    }
};
