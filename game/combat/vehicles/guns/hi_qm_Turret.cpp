// The helicopter gun: barrel tracking and pooled bullets or rockets until the match ends.
#include "game/combat/vehicles/guns/hi_qm_Turret.h"

#include "engine/render/ParticleSystem.h"
#include "game/combat/vehicles/guns/TurretGun.h"
#include "game/combat/vehicles/heli_controller.h"
#include "game/mission/match/GameManager.h"

namespace {
constexpr float kAimDrop = 0.1f;
} // namespace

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

void hi_qm_Turret::Start() {
    const heli_controller* heli = GetComponentInParent<heli_controller>();
    // Overwrites any value set beforehand; a gun with no heli_controller above it fires bullets.
    rocket = heli && heli->_AI == heli_controller::Ai_type::direct_attack;
    // A rocket gun fires on its first frame; bullets wait one interval.
    if (!rocket) NextFire = Time::time() + RateFire;
    // Seeds the pool with one projectile that is switched off, ready for the first shot to pick
    // up. This has to follow the choice of rocket, because SpawnBullet selects its template by it.
    if (Bullets.empty()) SpawnBullet(false);
}

void hi_qm_Turret::Update() {
    // Without a target the barrel stays still and NextFire does not advance.
    if (!Target || GameManager::game_end_bool) return;
    turret_gun::TrackBarrel(lookAt, *Target, Canom, kAimDrop);
    if (turret_gun::ShotDue(NextFire, RateFire)) Shoot();
}

// The flash plays even when spawnBullet is off, so the gun can appear to fire without sending
// anything.
void hi_qm_Turret::Shoot() {
    if (turretFireParticle) turretFireParticle->Play();
    if (!spawnBullet) return;
    // The pool grows only when no entry is free. At 1.2 s a shot with projectiles away for 3 s,
    // the shots at 0, 1.2 and 2.4 need three entries and the one at 3.6 takes the first again.
    if (!turret_gun::Reuse(Bullets, count, FirePosition, Target)) SpawnBullet(true);
}

void hi_qm_Turret::SpawnBullet(bool state) {
    if (GameManager::game_end_bool) return;
    // When Create returns null, bullet_sp keeps the projectile made before.
    if (GameObject* made = turret_gun::Create(Bullets, rocket ? RocketPrefab : BulletPrefab, FirePosition, Target,
                                              state))
        bullet_sp = made;
}
