// The humvee turret: barrel tracking, the timed ray shot and its pooled visual bullet.
#include "game/combat/vehicles/qm_Turret.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Layers.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/vehicles/guns/TurretGun.h"

namespace {
constexpr float kAimDrop = 0.3f; // the barrel aims a little low: at the body, not the head
} // namespace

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

void qm_Turret::Start() {
    // The first shot waits a full interval after Start, whether or not a target is set.
    NextFire = Time::time() + RateFire;
    // A spare, switched-off bullet is made here so that the first hit need not create one.
    if (Bullets.empty()) SpawnBullet(false);
}

void qm_Turret::Update() {
    if (!Target) return;
    turret_gun::TrackBarrel(lookAt, *Target, Canom, kAimDrop);
    if (turret_gun::ShotDue(NextFire, RateFire)) Shoot();
}

void qm_Turret::Shoot() {
    if (!FirePosition) return;
    RaycastHit hit;
    if (!Physics::Raycast(FirePosition->position(), FirePosition->forward(), hit)) return;
    // Only a ray that meets the player counts: no flash, no bullet for a wall in between.
    GameObject* struck = hit.collider->gameObject();
    if (!layers::IsPlayer(struck->layer)) return;
    if (auto* player = struck->GetComponent<FPSPlayer>()) player->ApplyDamage(damage, nullptr, false);
    if (auto* lean = struck->GetComponent<LeanColliderDamage>()) lean->ApplyDamage(damage);
    if (turretFireParticle) turretFireParticle->Play();
    if (!spawnBullet) return;
    if (!turret_gun::Reuse(Bullets, count, FirePosition, Target)) SpawnBullet(true);
}

// With no BulletPrefab nothing is created and the pool stays as it was.
void qm_Turret::SpawnBullet(bool state) { turret_gun::Create(Bullets, BulletPrefab, FirePosition, Target, state); }
