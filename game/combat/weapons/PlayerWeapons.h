// The player's weapon inventory. So far the equip-by-module call the level start makes.
#pragma once

#include "engine/core/Core.h"

class PlayerWeapons : public Behaviour {
    HARROW_CLASS(PlayerWeapons, Behaviour)
public:
    int currentWeaponEquiped = 0; // the weapon number (1..9) last equipped

    // The start-up; a team-deathmatch respawn runs it again.
    void Start() override {}
    void SwitchWeaponAccordingToModule(int WeaponNumber) { currentWeaponEquiped = WeaponNumber; }

    static void Reflect(ClassBuilder<PlayerWeapons>& c) {
        c.Field("currentWeaponEquiped", &PlayerWeapons::currentWeaponEquiped);
    }
};
