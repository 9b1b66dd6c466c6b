// Particles that show an effect and shake the camera when they hit something.
#pragma once

#include "engine/core/Core.h"

class particleCollision : public Behaviour {
    HARROW_CLASS(particleCollision, Behaviour)
public:
    Ref<GameObject> child;

    void OnEnable() override;
    void OnParticleCollision(GameObject* other) override;

    static void Reflect(ClassBuilder<particleCollision>& c);
};
