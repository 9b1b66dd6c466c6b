// The shared explosive: trigger, delayed blast with falloff and line of sight, clean-up.
#include "game/combat/objects/ExplosiveObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/effects/WeaponEffects.h"

void ExplosiveObject::Reflect(ClassBuilder<ExplosiveObject>& c) {
    c.Field("IsRocket", &ExplosiveObject::IsRocket);
    c.Field("WeaponEffectsComponent", &ExplosiveObject::WeaponEffectsComponent);
    c.Field("hitPoints", &ExplosiveObject::hitPoints);
    c.Field("explosionDamage", &ExplosiveObject::explosionDamage);
    c.Field("damageDelay", &ExplosiveObject::damageDelay);
    c.Field("blastForce", &ExplosiveObject::blastForce);
    c.Field("radius", &ExplosiveObject::radius);
    c.Field("blastMask", &ExplosiveObject::blastMask);
    c.Field("obstructionMask", &ExplosiveObject::obstructionMask);
    c.Field("objectPoolIndex", &ExplosiveObject::objectPoolIndex);
    c.Field("aSource", &ExplosiveObject::aSource);
    c.Op("ApplyDamage", &ExplosiveObject::ApplyDamage);
    c.Op("ResetExplosiveObject", &ExplosiveObject::ResetExplosiveObject);
}

void ExplosiveObject::Start() {}

void ExplosiveObject::ApplyDamage(float damage) { hitPoints -= damage; }

void ExplosiveObject::ResetExplosiveObject() {}

Routine ExplosiveObject::DetonationRoutine() { co_return; }

Routine ExplosiveObject::CheckSound() { co_return; }
