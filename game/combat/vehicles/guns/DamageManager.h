// Hit points of something projectiles can destroy: a hit sound per hit, a death effect at zero.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class AudioClip;

class DamageManager : public Behaviour {
    HARROW_CLASS(DamageManager, Behaviour)
public:
    Ref<GameObject> parent; // the object named "parent": where death effects go
    std::vector<std::shared_ptr<AudioClip>> HitSound;
    Ref<GameObject> Effect; // death effect
    int HP = 100;

    void Start() override;
    void ApplyDamage(int damage);

    static void Reflect(ClassBuilder<DamageManager>& c);
};
