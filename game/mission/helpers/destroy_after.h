// On a falling wreck: at its first contact it lands (heli_blast on the same object) and goes.
#pragma once

#include "engine/core/Core.h"

class destroy_after : public Behaviour {
    HARROW_CLASS(destroy_after, Behaviour)
public:
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(ClassBuilder<destroy_after>&) {}

private:
    bool landed_ = false; // several contacts can arrive before the removal takes effect
};
