// Impact effects, bullet marks, tracers and the explosion.
#include "game/combat/effects/WeaponEffects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void WeaponEffects::Reflect(ClassBuilder<WeaponEffects>& c) {
    c.Field("dirtImpact", &WeaponEffects::dirtImpact);
    c.Field("metalImpact", &WeaponEffects::metalImpact);
    c.Field("woodImpact", &WeaponEffects::woodImpact);
    c.Field("waterImpact", &WeaponEffects::waterImpact);
    c.Field("glassImpact", &WeaponEffects::glassImpact);
    c.Field("fleshImpact", &WeaponEffects::fleshImpact);
    c.Field("stoneImpact", &WeaponEffects::stoneImpact);
    c.Field("explosion", &WeaponEffects::explosion);
    c.Field("waterSplash", &WeaponEffects::waterSplash);
    c.Field("rippleEffect", &WeaponEffects::rippleEffect);
    c.Field("bubblesEffect", &WeaponEffects::bubblesEffect);
    c.Field("splashTrail", &WeaponEffects::splashTrail);
    c.Field("npcTracerParticles", &WeaponEffects::npcTracerParticles);
    c.Field("playerTracerParticles", &WeaponEffects::playerTracerParticles);
    c.Field("bubbleParticles", &WeaponEffects::bubbleParticles);
    c.Field("dirtMarksID", &WeaponEffects::dirtMarksID);
    c.Field("metalMarksID", &WeaponEffects::metalMarksID);
    c.Field("woodMarksID", &WeaponEffects::woodMarksID);
    c.Field("glassMarksID", &WeaponEffects::glassMarksID);
    c.Field("stoneMarksID", &WeaponEffects::stoneMarksID);
    c.Field("dirtMarksMeleeID", &WeaponEffects::dirtMarksMeleeID);
    c.Field("metalMarksMeleeID", &WeaponEffects::metalMarksMeleeID);
    c.Field("woodMarksMeleeID", &WeaponEffects::woodMarksMeleeID);
    c.Field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds);
    c.Field("metalImpactSounds", &WeaponEffects::metalImpactSounds);
    c.Field("woodImpactSounds", &WeaponEffects::woodImpactSounds);
    c.Field("waterImpactSounds", &WeaponEffects::waterImpactSounds);
    c.Field("glassImpactSounds", &WeaponEffects::glassImpactSounds);
    c.Field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds);
    c.Field("stoneImpactSounds", &WeaponEffects::stoneImpactSounds);
    c.Field("defaultImpactSoundsMelee", &WeaponEffects::defaultImpactSoundsMelee);
    c.Field("metalImpactSoundsMelee", &WeaponEffects::metalImpactSoundsMelee);
    c.Field("woodImpactSoundsMelee", &WeaponEffects::woodImpactSoundsMelee);
    c.Field("fleshImpactSoundsMelee", &WeaponEffects::fleshImpactSoundsMelee);
    c.Field("stoneImpactSoundsMelee", &WeaponEffects::stoneImpactSoundsMelee);
    c.Field("hitVolumeAmt", &WeaponEffects::hitVolumeAmt);
    c.Field("rotateParticle", &WeaponEffects::rotateParticle);
}

void WeaponEffects::Start() {}
bool WeaponEffects::ImpactEffects(Collider* hitcol, Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                                  Vector3 rayNormal) {
    (void)hitcol, (void)hitPoint, (void)NpcAttack, (void)meleeAttack, (void)rayNormal;
    return true;
}
void WeaponEffects::EmitRotatedParticle(ParticleSystem* partSysToRotate, Vector3 direction) {
    (void)partSysToRotate, (void)direction;
}
void WeaponEffects::BulletMarks(const RaycastHit& hit, bool meleeAttack) { (void)hit, (void)meleeAttack; }
void WeaponEffects::BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float tracerDistSwim,
                                  bool isPlayer, Transform* DummyTransform) {
    (void)direction, (void)position, (void)tracerDist, (void)tracerDistSwim, (void)isPlayer, (void)DummyTransform;
}
void WeaponEffects::ExplosionEffect(Vector3 position) { (void)position; }
int WeaponEffects::EmitCount(const ParticleSystem* system) { (void)system; return 0; }
