// The player's hit and explosion effects. So far the explosion call the director makes.
#pragma once

#include "engine/core/Core.h"

class WeaponEffects : public Behaviour {
    HARROW_CLASS(WeaponEffects, Behaviour)
public:
    void ExplosionEffect(Vector3 position) { (void)position; }

    static void Reflect(ClassBuilder<WeaponEffects>&) {}
};
