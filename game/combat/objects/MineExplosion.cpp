// The land mine.
#include "game/combat/objects/MineExplosion.h"

#include "engine/audio/AudioClip.h"
#include "game/combat/effects/WeaponEffects.h"

void MineExplosion::Reflect(ClassBuilder<MineExplosion>& c) {
    c.Field("WeaponEffectsComponent", &MineExplosion::WeaponEffectsComponent);
    c.Field("explosionDamage", &MineExplosion::explosionDamage);
    c.Field("damageDelay", &MineExplosion::damageDelay);
    c.Field("blastForce", &MineExplosion::blastForce);
    c.Field("explosionFX", &MineExplosion::explosionFX);
    c.Field("beepFx", &MineExplosion::beepFx);
    c.Field("isRadiusCollider", &MineExplosion::isRadiusCollider);
    c.Field("blastMask", &MineExplosion::blastMask);
    c.Field("initPosMask", &MineExplosion::initPosMask);
    c.Field("randomSpawnChance", &MineExplosion::randomSpawnChance);
    c.Op("ApplyDamage", &MineExplosion::ApplyDamage);
    c.Op("Detonate", &MineExplosion::Detonate);
}

void MineExplosion::Start() {}

void MineExplosion::OnTriggerEnter(Collider*) {}

void MineExplosion::ApplyDamage(float) { detonated = true; }

Routine MineExplosion::Detonate() { co_return; }

Routine MineExplosion::CheckSound() { co_return; }
