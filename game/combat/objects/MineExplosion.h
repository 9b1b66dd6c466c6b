// A land mine: set off by stepping on its trigger sphere or by a shot; its blast gives the full
// damage to everything in sight within its range. It may not be there at all (randomSpawnChance).
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include <memory>

class AudioClip;
class SphereCollider;
class WeaponEffects;

class MineExplosion : public Behaviour {
    HARROW_CLASS(MineExplosion, Behaviour)
public:
    Ref<WeaponEffects> WeaponEffectsComponent;
    float explosionDamage = 200;
    float damageDelay = 0.2f;
    float blastForce = 15;
    std::shared_ptr<AudioClip> explosionFX, beepFx;
    float radius = 0;              // taken from its trigger sphere when it starts
    bool isRadiusCollider = false; // this component sits on the mine's trigger sphere
    int blastMask = Physics::DefaultRaycastLayers;
    int initPosMask = 1; // the ground it settles on
    Ref<Transform> myTransform;
    bool audioPlayed = false;
    bool triggered = false; // stepped on
    bool detonated = false;
    bool inPosition = false;
    RaycastHit hit, hitInit;
    Vector3 explodePos;
    float randomSpawnChance = 1; // chance that the mine exists at all

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    void ApplyDamage(float damage);
    Routine Detonate();
    Routine CheckSound();
    // Full damage, chain reactions and impulses to everything in sight within 1.5 × radius.
    void Blast();
    // The child trigger sphere that is stepped on.
    SphereCollider* TriggerSphere() const;

    static void Reflect(ClassBuilder<MineExplosion>& c);
};
