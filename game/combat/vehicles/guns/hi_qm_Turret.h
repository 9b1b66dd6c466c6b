// A helicopter's gun: swings its barrel toward the target and fires pooled bullets, or rockets
// for a helicopter that attacks head on; it falls silent once the match has ended.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class ParticleSystem;

class hi_qm_Turret : public Behaviour {
    HARROW_CLASS(hi_qm_Turret, Behaviour)
public:
    Ref<Transform> Target;        // what it aims at (set when the helicopter arrives)
    bool rocket = false;          // fire rockets instead of bullets
    Ref<GameObject> bullet_sp;    // the projectile last created
    Ref<Transform> Canom;         // the barrel turned toward the aim point
    Ref<Transform> FirePosition;  // muzzle
    bool spawnBullet = false;     // send a projectile with each shot
    Ref<GameObject> BulletPrefab; // templates of what it fires
    Ref<GameObject> RocketPrefab;
    Ref<ParticleSystem> turretFireParticle; // muzzle flash
    float RateFire = 1.2f;                  // seconds between shots
    float FireSpeed = 100;                  // kept for the scenes
    float NextFire = 0;                     // time of the next shot
    Vector3 lookAt;                         // smoothed aim point
    Ref<Transform> root;                    // kept for the scenes
    float damage = 0;                       // kept for the scenes
    float rocket_damage = 0;                // kept for the scenes
    std::vector<Ref<GameObject>> Bullets;   // the projectile pool
    int count = 0;                          // working count of the pool walk

    void Start() override;
    void Update() override;
    // A new projectile at the muzzle facing the target, added to the pool.
    void SpawnBullet(bool state);

    static void Reflect(ClassBuilder<hi_qm_Turret>& c);

private:
    void Shoot();
};
