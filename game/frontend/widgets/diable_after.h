// Switches its own object off a while of game time after each time it is switched on.
#pragma once

#include "engine/core/Core.h"

class diable_after : public Behaviour {
    HARROW_CLASS(diable_after, Behaviour)
public:
    float disable_after = 1.5f; // seconds of game time

    void OnEnable() override;
    void disable();

    static void Reflect(ClassBuilder<diable_after>& c);
};
