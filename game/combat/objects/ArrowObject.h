// A shot arrow: flies facing its velocity, sticks in what it strikes (following it when it moves),
// can be picked up, and goes back to the pool after a while.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class BoxCollider;
class Collider;
class FPSPlayer;
class MeshRenderer;
class Rigidbody;

class ArrowObject : public Behaviour {
    HARROW_CLASS(ArrowObject, Behaviour)
public:
    Ref<Rigidbody> myRigidbody;
    Ref<MeshRenderer> myMeshRenderer;
    bool hit = false;     // it has struck something
    bool falling = false; // released to fall freely
    float damage = 50;
    float damageAdd = 20;   // extra damage at full pull
    float force = 3;        // impulse given to a struck body
    float damageAddAmt = 0; // damageAdd times the pull of this shot
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<Behaviour> AmmoPickupComponent; // lets the player collect a stuck arrow; off while flying
    float hitTime = 0;
    float startTime = 0;
    bool startState = false;
    float waitDuration = 30; // seconds a stuck arrow stays before it returns to the pool
    int objectPoolIndex = 0; // pool entry it came from
    Ref<Collider> hitCol;    // what it struck
    Ref<BoxCollider> myBoxCol;
    Ref<GameObject> emptyObject; // holder that makes it follow a moving body it struck
    Vector3 scale = Vector3(1, 1, 1);
    Vector3 initialColSize = Vector3(0.05f, 0.05f, 0.6f); // collider size in flight
    bool drawHelperGizmos = false;
    RaycastHit arrowRayHit;
    float hitCheckDist = 0.4f; // base length of the forward probe
    int rayMask = Physics::DefaultRaycastLayers;
    float velFactor = 0;    // the pull of this shot, 0..1
    float visibleDelay = 0; // seconds after launch before it is drawn

    void Start() override;
    void Update() override;

    void InitializeProjectile();
    // Sticks in what the forward probe met (once), damaging it by its layer.
    void Strike(const RaycastHit& strike);

    static void Reflect(ClassBuilder<ArrowObject>& c);

private:
    // Back under the pool at its own scale; a holder left on a body goes.
    void BackUnderPool();
    // Drops free: physics on, solid, ready to be picked up.
    void Release();
};
