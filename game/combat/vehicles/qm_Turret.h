// A humvee's roof gun: swings its barrel toward the target and, at a fixed rate, fires a ray along
// the barrel that hurts the player it meets, with a muzzle flash and a pooled visual bullet.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class ParticleSystem;

class qm_Turret : public Behaviour {
    HARROW_CLASS(qm_Turret, Behaviour)
public:
    Ref<Transform> Target;                  // what it aims at; without one it does nothing (the director sets it)
    Ref<Transform> Canom;                   // the barrel turned toward the aim point
    Ref<Transform> FirePosition;            // muzzle: origin and direction of the ray, where bullets leave
    bool spawnBullet = false;               // send a visual bullet with each shot that hits
    Ref<GameObject> BulletPrefab;           // template with TurretBullet
    Ref<ParticleSystem> turretFireParticle; // muzzle flash
    float RateFire = 1.2f;                  // seconds between shots
    float FireSpeed = 100;                  // kept for the scenes
    float NextFire = 0;                     // time of the next shot
    Vector3 lookAt;                         // smoothed aim point
    Ref<Transform> root;                    // kept for the scenes
    float damage = 0;                       // damage of a ray hit on the player
    std::vector<Ref<GameObject>> Bullets;   // the bullet pool
    int count = 0;                          // working count of the pool walk

    void Start() override;
    void Update() override;
    // A new bullet at the muzzle facing the target, added to the pool.
    void SpawnBullet(bool state);

    static void Reflect(ClassBuilder<qm_Turret>& c);

private:
    void Shoot();
};
