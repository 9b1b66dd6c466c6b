// A gun lying on the ground: the one a soldier drops when he falls. It can be told to go away after
// a while, so a long fight does not fill the level with guns.
#pragma once

#include "engine/core/Core.h"

class WeaponPickup : public Behaviour {
    HARROW_CLASS(WeaponPickup, Behaviour)
public:
    // Removes the gun after `seconds` of game time.
    Routine DestroyWeapon(float seconds);

    static void Reflect(ClassBuilder<WeaponPickup>& c);
};
