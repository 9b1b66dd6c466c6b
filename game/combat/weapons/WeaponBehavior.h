// One player weapon. So far whether the player owns it.
#pragma once

#include "engine/core/Core.h"

class WeaponBehavior : public Behaviour {
    HARROW_CLASS(WeaponBehavior, Behaviour)
public:
    bool haveWeapon = false;

    static void Reflect(ClassBuilder<WeaponBehavior>& c) { c.Field("haveWeapon", &WeaponBehavior::haveWeapon); }
};
