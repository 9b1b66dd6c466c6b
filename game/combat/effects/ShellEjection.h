// A spent shell: rides with the weapon for a moment, flies off, clinks once and returns to the pool.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include <memory>
#include <vector>

class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class Rigidbody;
class WeaponBehavior;

class ShellEjection : public Behaviour {
    HARROW_CLASS(ShellEjection, Behaviour)
public:
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<Rigidbody> RigidbodyComponent;
    Ref<Rigidbody> PlayerRigidbodyComponent;
    Ref<GameObject> playerObj, gunObj;
    Ref<Transform> gunObjTransform;
    bool lerpShell = false;
    Vector3 tempPos;
    Quaternion tempRot;
    bool rotated = false;
    Ref<Transform> myTransform, FPSMainTransform;
    std::vector<std::shared_ptr<AudioClip>> shellSounds;
    bool parentState = true; // still rides with the weapon
    bool soundState = true;  // its landing sound is still due
    float shellRotateUp = 0, shellRotateSide = 0;
    float shellRemovalTime = 0;
    int shellDuration = 5;
    float startTime = 0;
    int shellPoolIndex = 0, RBPoolIndex = 0;
    bool dzAiming = false; // the player was dead-zone aiming when it was ejected

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void InitializeShell();
    Routine CheckParent();

    static void Reflect(ClassBuilder<ShellEjection>& c);
};
