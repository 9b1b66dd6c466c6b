// A turret's visual bullet: flies along its nose, hurts the player it touches, shows its impact
// and goes back to its turret's pool a moment later.
#pragma once

#include "engine/core/Core.h"

class Collider;
class qm_Turret;

class TurretBullet : public Behaviour {
    HARROW_CLASS(TurretBullet, Behaviour)
public:
    Ref<GameObject> ExplosionPrefab; // impact effect
    float speed = 5;                 // units per second along its forward direction
    Ref<qm_Turret> parent;           // the turret above it, looked up when created
    float Seconds = 0;               // length of its own sound, taken when created
    int Damage = 10;
    int IgnoreCollision = 0; // layer mask: contacts on these layers are ignored
    int PlayerLayer = 0;     // kept for the scenes

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;
    // Back to the pool.
    void Off();

    static void Reflect(ClassBuilder<TurretBullet>& c);

private:
    void Hit(Collider* other);

    bool spent_ = false; // it has hit something since it left the pool
    float flown_ = 0;    // seconds since it left the pool
    bool tracking_ = false;
    Vector3 lastPosition_; // where it was a frame ago
};
