// The turret's visual bullet: its flight, its impact on the player and its return to the pool.
#include "game/combat/vehicles/guns/TurretBullet.h"

#include "engine/physics/Collision.h"
#include "game/combat/vehicles/qm_Turret.h"

void TurretBullet::Reflect(ClassBuilder<TurretBullet>& c) {
    c.Field("ExplosionPrefab", &TurretBullet::ExplosionPrefab);
    c.Field("speed", &TurretBullet::speed);
    c.Field("Damage", &TurretBullet::Damage);
    c.Field("IgnoreCollision", &TurretBullet::IgnoreCollision);
    c.Field("PlayerLayer", &TurretBullet::PlayerLayer);
    c.Op("Off", &TurretBullet::Off);
}

void TurretBullet::Awake() {}

void TurretBullet::OnEnable() {}

void TurretBullet::Update() {}

void TurretBullet::OnCollisionEnter(const Collision& collision) { Hit(collision.collider); }

void TurretBullet::OnTriggerEnter(Collider* other) { Hit(other); }

void TurretBullet::Hit(Collider*) {}

void TurretBullet::Off() {}
