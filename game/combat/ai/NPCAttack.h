// An NPC soldier's gun: bursts at a fixed fire rate, an aim with random spread, a ray that damages
// soldiers and props, the muzzle flash and the fire sound. Enemy fire reaches the player only
// through the tracer it emits (EnemyTracerHit).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include <vector>

class AI;
class FPSRigidBodyWalker;
class WeaponEffects;

class NPCAttack : public Behaviour {
    HARROW_CLASS(NPCAttack, Behaviour)
public:
    Ref<AI> AIComponent;
    Ref<WeaponEffects> WeaponEffectsComponent; // on the player's weapon object
    Ref<FPSRigidBodyWalker> FPSWalker;         // crouch and prone state of the player
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;
    Vector3 targetPos; // aim point of the last shot
    float range = 100;
    float inaccuracy = 0.5f; // largest aim offset per axis
    float fireRate = 0.097f; // shortest time between two shots
    int burstShots = 0;
    int randomShots = 0; // a burst gets 0 to randomShots - 1 extra shots
    float force = 20;    // push on a hit rigid body
    float damage = 10;   // a hit does damage to 2 x damage
    bool isMeleeAttack = false;
    float damageAmt = 0; // amount of the last hit
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false; // the extra shots of the running burst are drawn
    int randShotsAmt = 0;
    bool shooting = false; // the last shot is less than fireRate ago
    bool reloading = false;
    bool mFlashState = false; // a muzzle flash is due
    Vector3 rayOrigin;
    Vector3 targetDir;
    std::vector<RaycastHit> hits; // all hits of the last shot, this frame only
    bool hitObject = false;
    Ref<GameObject> muzzleFlash;
    Ref<Transform> muzzleFlashTransform;
    std::shared_ptr<AudioClip> firesnd;
    float fireFxRandPitch = 0.86f; // lowest pitch of the fire sound
    Ref<AudioSource> aSource;
    float shootStartTime = -2 * 0.097f; // time of the last shot

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    // One shot when the gun is ready; opens or continues a burst.
    void Fire();
    void FireOneShot();
    // The brain's target is the player, the player's lean object or a living soldier.
    bool TargetInSight() const;

    static void Reflect(ClassBuilder<NPCAttack>& c);

private:
    Vector3 AimPoint() const;
    void HitSomething(const RaycastHit& hit);
};
