// The player's hit effects: the impact effect and sound by surface, bullet marks, the tracers
// (the player's and the soldiers') and the director's explosion.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

#include <memory>
#include <vector>

class Collider;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;
struct RaycastHit;

class WeaponEffects : public Behaviour {
    HARROW_CLASS(WeaponEffects, Behaviour)
public:
    using Clips = std::vector<std::shared_ptr<AudioClip>>;

    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent; // refreshed at every impact
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<GameObject> weaponObj;
    Ref<GameObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact, stoneImpact;
    Ref<GameObject> explosion, explosionObj;
    Ref<GameObject> waterSplash;
    Ref<ParticleSystem> rippleEffect, bubblesEffect, splashTrail;
    int impactObjID = 0;
    Ref<GameObject> impactObj;
    Ref<ParticleSystem> npcTracerParticles, playerTracerParticles, bubbleParticles;
    std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID; // pool entries
    std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
    int markObjID = 0;
    Clips defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds, glassImpactSounds,
        fleshImpactSounds, stoneImpactSounds;
    Clips defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee, fleshImpactSoundsMelee,
        stoneImpactSoundsMelee;
    std::shared_ptr<AudioClip> hitSound; // the impact sound in use
    float hitVolumeAmt = 1;
    Ref<ParticleSystem> partSys, tracerParticles;
    std::vector<ParticleSystem::Particle> activeParticles; // 256, made when it starts
    int numparticles = 0, numParticlesAlive = 0;
    bool rotateParticle = false; // impact particles are turned to the hit normal
    float randvel = 0;

    void Start() override;

    bool ImpactEffects(Collider* hitcol, Vector3 hitPoint, bool NpcAttack, bool meleeAttack, Vector3 rayNormal);
    void EmitRotatedParticle(ParticleSystem* partSysToRotate, Vector3 direction);
    void BulletMarks(const RaycastHit& hit, bool meleeAttack);
    void BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float tracerDistSwim, bool isPlayer,
                       Transform* DummyTransform = nullptr);
    void ExplosionEffect(Vector3 position);

    // Particles to emit for a system: its constant emission rate, rounded half to even.
    static int EmitCount(const ParticleSystem* system);

    static void Reflect(ClassBuilder<WeaponEffects>& c);
};
