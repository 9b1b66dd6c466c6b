// On the NPC tracer particles: the only way enemy soldiers' fire hurts the player.
#pragma once

#include "engine/core/Core.h"

class EnemyTracerHit : public Behaviour {
    HARROW_CLASS(EnemyTracerHit, Behaviour)
public:
    Ref<Transform> myTransform; // the soldier whose tracer was emitted last
    float damageAmt = 0;
    float damage = 1; // a particle does damage to 2 x damage, applied twice

    void OnParticleCollision(GameObject* other) override;
    // What a particle contact does to the object it touched.
    void HitObject(GameObject* other);

    static void Reflect(ClassBuilder<EnemyTracerHit>& c);
};
