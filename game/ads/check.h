// Switches its animator back on once the makers' interstitial is closed.
#pragma once

#include "engine/core/Core.h"

class Animator;

class check : public Behaviour {
    HARROW_CLASS(check, Behaviour)
public:
    Ref<Animator> anim;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<check>&) {}
};
