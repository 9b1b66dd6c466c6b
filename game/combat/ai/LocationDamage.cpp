// A soldier's hit zone.
#include "game/combat/ai/LocationDamage.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ai/AI.h"

void LocationDamage::Reflect(ClassBuilder<LocationDamage>& c) {
    c.Field("AIComponent", &LocationDamage::AIComponent);
    c.Field("damageMultiplier", &LocationDamage::damageMultiplier);
    c.Field("damageForce", &LocationDamage::damageForce);
    c.Field("headShot", &LocationDamage::headShot);
    c.Field("headShotState", &LocationDamage::headShotState);
    c.Field("sloMoKillChance", &LocationDamage::sloMoKillChance);
    c.Field("sloMoTime", &LocationDamage::sloMoTime);
    c.Field("myTransform", &LocationDamage::myTransform);
    c.Field("thisRigidBody", &LocationDamage::thisRigidBody);
}

void LocationDamage::OnEnable() {}
void LocationDamage::OnCollisionEnter(const Collision&) {}
void LocationDamage::ApplyDamage(float, Vector3, Vector3, Transform*, bool, bool) {}
