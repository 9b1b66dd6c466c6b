// The explosive that grenades, rockets and barrels share: hit points, a short delay, then a blast
// that hurts everything in sight within its radius, less with distance, and sets off other props.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class AudioSource;
class Collider;
class Rigidbody;
class WeaponEffects;

class ExplosiveObject : public Behaviour {
    HARROW_CLASS(ExplosiveObject, Behaviour)
public:
    bool IsRocket = false; // the rocket launcher's visible rocket
    Ref<WeaponEffects> WeaponEffectsComponent;
    float hitPoints = 100;        // damage it takes before it gives way
    float initialHitPoints = 100; // hitPoints when it started (restored on reuse)
    float explosionDamage = 200;  // damage at the centre of the blast
    float damageDelay = 0.2f;     // game seconds between the trigger and the blast
    float explosionDamageAmt = 0; // damage given to the current victim
    float blastForce = 15;        // impulse per unit of mass
    float radius = 7;
    int blastMask = Physics::DefaultRaycastLayers; // layers the blast looks for
    int obstructionMask = Physics::DefaultRaycastLayers;
    Ref<Transform> myTransform;
    bool detonated = false;
    bool audioPlayed = false;  // the blast sound has started
    int objectPoolIndex = 0;   // pool entry it came from; 0 = not pooled
    Ref<AudioSource> aSource;  // the blast sound
    Ref<Collider> hitCollider; // current victim
    Ref<Rigidbody> hitRigidbody;

    void Start() override;
    void OnEnable() override;

    void ApplyDamage(float damage);
    // Readies a pooled explosive for its next throw.
    void ResetExplosiveObject();
    Routine DetonationRoutine();
    Routine CheckSound();
    // Damage, chain reactions and impulses to everything in sight within the radius.
    void Blast();

    static void Reflect(ClassBuilder<ExplosiveObject>& c);

private:
    bool bodyWasKinematic_ = false;
};
