// The humvee turret: barrel tracking, the timed ray shot and its pooled visual bullet.
#include "game/combat/vehicles/qm_Turret.h"

#include "engine/render/ParticleSystem.h"

void qm_Turret::Reflect(ClassBuilder<qm_Turret>& c) {
    c.Field("Target", &qm_Turret::Target);
    c.Field("Canom", &qm_Turret::Canom);
    c.Field("FirePosition", &qm_Turret::FirePosition);
    c.Field("spawnBullet", &qm_Turret::spawnBullet);
    c.Field("BulletPrefab", &qm_Turret::BulletPrefab);
    c.Field("turretFireParticle", &qm_Turret::turretFireParticle);
    c.Field("RateFire", &qm_Turret::RateFire);
    c.Field("FireSpeed", &qm_Turret::FireSpeed);
    c.Field("NextFire", &qm_Turret::NextFire);
    c.Field("lookAt", &qm_Turret::lookAt);
    c.Field("root", &qm_Turret::root);
    c.Field("damage", &qm_Turret::damage);
    c.Field("Bullets", &qm_Turret::Bullets);
    c.Field("count", &qm_Turret::count);
    c.Op("SpawnBullet", &qm_Turret::SpawnBullet);
}

void qm_Turret::Start() {}

void qm_Turret::Update() {}

void qm_Turret::Shoot() {}

void qm_Turret::SpawnBullet(bool) {}
