// A projectile's damage: on contact, or by itself after a delay, it hurts what carries hit points,
// blows up helicopters it touches and, when explosive, damages everything within its radius.
#pragma once

#include "game/combat/vehicles/guns/DamageBase.h"

class Collider;

class Damage : public DamageBase {
    HARROW_CLASS(Damage, DamageBase)
public:
    bool should_show_effect = false; // a wall or blocker was hit
    bool Explosive = false;
    float ExplosionRadius = 20;
    float ExplosionForce = 1000;
    bool HitedActive = true; // acts on contact; when false it acts on a timer
    float TimeActive = 0;    // seconds before it acts by itself
    float timetemp = 0;      // the start of that timer
    bool is_rocket = false;  // kept for the scenes

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;
    // The effect at the projectile, removed 3 s later.
    void show_explosion();
    // Blows up (when explosive) and removes the projectile.
    void Active();

    static void Reflect(ClassBuilder<Damage>& c);

private:
    void Contact(GameObject* other);
    void Explode();

    bool acted_ = false; // it has blown up (or been spent) already
    bool shown_ = false; // its effect is showing
};
