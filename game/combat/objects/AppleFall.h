// A loose prop that hangs without gravity until it is hit or touched, then falls.
#pragma once

#include "engine/core/Core.h"

class AppleFall : public Behaviour {
    HARROW_CLASS(AppleFall, Behaviour)
public:
    Ref<Transform> myTransform;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ApplyDamage(float damage);
    void Fall();

    static void Reflect(ClassBuilder<AppleFall>& c);
};
