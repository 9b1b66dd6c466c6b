// Hides its object when the remote ad setting turns ads off.
#pragma once

#include "engine/core/Core.h"

class can_enable : public Behaviour {
    HARROW_CLASS(can_enable, Behaviour)
public:
    void Start() override { Check(); }
    void OnEnable() override { Check(); }
    void disable_obj() {}
    static void Reflect(ClassBuilder<can_enable>& c) { c.Op("disable_obj", &can_enable::disable_obj); }

private:
    void Check();
};
