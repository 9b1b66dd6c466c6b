// The simpler vehicle health: smoke, wreck and removal, never a kill report.
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"

#include "engine/physics/Rigidbody.h"
#include "game/combat/vehicles/VehicleWreck.h"

void hi_EnemyVehicleHealth::Reflect(ClassBuilder<hi_EnemyVehicleHealth>& c) {
    c.Field("destroyedObj", &hi_EnemyVehicleHealth::destroyedObj);
    c.Field("Exp", &hi_EnemyVehicleHealth::Exp);
    c.Field("hitPoints", &hi_EnemyVehicleHealth::hitPoints);
    c.Field("smoke_part", &hi_EnemyVehicleHealth::smoke_part);
    c.Field("rig", &hi_EnemyVehicleHealth::rig);
    c.Op("ApplyDamage", &hi_EnemyVehicleHealth::ApplyDamage);
    c.Op("Destory", &hi_EnemyVehicleHealth::Destory);
}

void hi_EnemyVehicleHealth::ApplyDamage(float damage) {
    // Removal waits for the end of the frame; one wreck per vehicle.
    if (destroyed_) return;
    hitPoints -= damage;
    if (hitPoints < 200 && smoke_part) smoke_part->SetActive(true);
    if (hitPoints > 0) return;
    destroyed_ = true;
    vehicle_wreck::ShakeMainCamera();
    vehicle_wreck::StopBeingSolid(gameObject());
    vehicle_wreck::CreateAt(destroyedObj, transform());
    Object::Destroy(gameObject());
}
