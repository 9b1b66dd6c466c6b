// A breakable prop (crate, glass): gives way once at zero hit points, bursts, and is removed when
// its particles are gone.
#pragma once

#include "engine/core/Core.h"

class ParticleSystem;

class BreakableObject : public Behaviour {
    HARROW_CLASS(BreakableObject, Behaviour)
public:
    float hitPoints = 150;              // damage it takes before it gives way
    Ref<ParticleSystem> breakParticles; // the burst when it breaks; found on the object
    bool broken = false;
    Ref<Transform> myTransform;

    void Start() override;

    void ApplyDamage(float damage);
    Routine DestroyAfterBreak();

    static void Reflect(ClassBuilder<BreakableObject>& c);
};
