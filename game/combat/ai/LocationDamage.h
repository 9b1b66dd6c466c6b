// A hit zone on one body part of a soldier: scales the player's damage and counts head-shot kills.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

class AI;
class Rigidbody;

class LocationDamage : public Behaviour {
    HARROW_CLASS(LocationDamage, Behaviour)
public:
    Ref<AI> AIComponent;                 // the soldier this part belongs to
    float damageMultiplier = 1;          // factor on the player's damage
    float damageForce = 2.75f;           // impulse factor passed on
    std::shared_ptr<AudioClip> headShot; // set only on heads: it makes the part a head
    bool headShotState = false;          // the head shot has been counted
    float sloMoKillChance = 0;
    float sloMoTime = 0.9f;
    Ref<Transform> myTransform;
    Ref<Rigidbody> thisRigidBody;

    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker, bool isPlayer,
                     bool isExplosion);

    static void Reflect(ClassBuilder<LocationDamage>& c);
};
