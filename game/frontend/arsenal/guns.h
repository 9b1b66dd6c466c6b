// A weapon card on an arsenal model: shows the weapon owned or locked.
#pragma once

#include "engine/core/Core.h"

#include "game/frontend/arsenal/WeaponTypes.h"

#include <string>

class guns : public Behaviour {
    HARROW_CLASS(guns, Behaviour)
public:
    WeaponTypes MyWeaponType = WeaponTypes::Assault; // informative only
    int this_weapon_no = 1;                          // weapon number 1-9
    Ref<GameObject> locked_obj, unlocked_obj;
    std::string weapon_string; // the number as text

    void OnEnable() override;

    static void Reflect(ClassBuilder<guns>& c);
};
