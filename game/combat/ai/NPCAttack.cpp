// An NPC soldier's gun.
#include "game/combat/ai/NPCAttack.h"

#include "game/combat/ai/AI.h"
#include "game/combat/effects/WeaponEffects.h"

void NPCAttack::Reflect(ClassBuilder<NPCAttack>& c) {
    c.Field("AIComponent", &NPCAttack::AIComponent);
    c.Field("WeaponEffectsComponent", &NPCAttack::WeaponEffectsComponent);
    c.Field("playerObj", &NPCAttack::playerObj);
    c.Field("myTransform", &NPCAttack::myTransform);
    c.Field("targetPos", &NPCAttack::targetPos);
    c.Field("range", &NPCAttack::range);
    c.Field("inaccuracy", &NPCAttack::inaccuracy);
    c.Field("fireRate", &NPCAttack::fireRate);
    c.Field("burstShots", &NPCAttack::burstShots);
    c.Field("randomShots", &NPCAttack::randomShots);
    c.Field("force", &NPCAttack::force);
    c.Field("damage", &NPCAttack::damage);
    c.Field("isMeleeAttack", &NPCAttack::isMeleeAttack);
    c.Field("damageAmt", &NPCAttack::damageAmt);
    c.Field("doneShooting", &NPCAttack::doneShooting);
    c.Field("shotsFired", &NPCAttack::shotsFired);
    c.Field("randBurstState", &NPCAttack::randBurstState);
    c.Field("randShotsAmt", &NPCAttack::randShotsAmt);
    c.Field("shooting", &NPCAttack::shooting);
    c.Field("reloading", &NPCAttack::reloading);
    c.Field("mFlashState", &NPCAttack::mFlashState);
    c.Field("rayOrigin", &NPCAttack::rayOrigin);
    c.Field("targetDir", &NPCAttack::targetDir);
    c.Field("hitObject", &NPCAttack::hitObject);
    c.Field("muzzleFlash", &NPCAttack::muzzleFlash);
    c.Field("muzzleFlashTransform", &NPCAttack::muzzleFlashTransform);
    c.Field("firesnd", &NPCAttack::firesnd);
    c.Field("fireFxRandPitch", &NPCAttack::fireFxRandPitch);
    c.Field("aSource", &NPCAttack::aSource);
    c.Field("shootStartTime", &NPCAttack::shootStartTime);
    c.Op("Fire", &NPCAttack::Fire);
    c.Op("FireOneShot", &NPCAttack::FireOneShot);
}

void NPCAttack::OnEnable() {}
void NPCAttack::Update() {}
void NPCAttack::LateUpdate() {}
void NPCAttack::Fire() {}
void NPCAttack::FireOneShot() {}
