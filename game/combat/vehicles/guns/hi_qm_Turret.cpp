// The helicopter gun: barrel tracking and pooled bullets or rockets until the match ends.
#include "game/combat/vehicles/guns/hi_qm_Turret.h"

#include "engine/render/ParticleSystem.h"

void hi_qm_Turret::Reflect(ClassBuilder<hi_qm_Turret>& c) {
    c.Field("Target", &hi_qm_Turret::Target);
    c.Field("rocket", &hi_qm_Turret::rocket);
    c.Field("bullet_sp", &hi_qm_Turret::bullet_sp);
    c.Field("Canom", &hi_qm_Turret::Canom);
    c.Field("FirePosition", &hi_qm_Turret::FirePosition);
    c.Field("spawnBullet", &hi_qm_Turret::spawnBullet);
    c.Field("BulletPrefab", &hi_qm_Turret::BulletPrefab);
    c.Field("RocketPrefab", &hi_qm_Turret::RocketPrefab);
    c.Field("turretFireParticle", &hi_qm_Turret::turretFireParticle);
    c.Field("RateFire", &hi_qm_Turret::RateFire);
    c.Field("FireSpeed", &hi_qm_Turret::FireSpeed);
    c.Field("NextFire", &hi_qm_Turret::NextFire);
    c.Field("lookAt", &hi_qm_Turret::lookAt);
    c.Field("root", &hi_qm_Turret::root);
    c.Field("damage", &hi_qm_Turret::damage);
    c.Field("rocket_damage", &hi_qm_Turret::rocket_damage);
    c.Field("Bullets", &hi_qm_Turret::Bullets);
    c.Field("count", &hi_qm_Turret::count);
    c.Op("SpawnBullet", &hi_qm_Turret::SpawnBullet);
}

void hi_qm_Turret::Start() {}

void hi_qm_Turret::Update() {}

void hi_qm_Turret::Shoot() {}

void hi_qm_Turret::SpawnBullet(bool) {}
