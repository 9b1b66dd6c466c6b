// Hides its object when the remote ad setting turns ads off. So far a shell.
#pragma once

#include "engine/core/Core.h"

class can_enable : public Behaviour {
    HARROW_CLASS(can_enable, Behaviour)
public:
    void disable_obj() {}
    static void Reflect(ClassBuilder<can_enable>& c) { c.Op("disable_obj", &can_enable::disable_obj); }
};
