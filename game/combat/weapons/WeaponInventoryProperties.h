// The upgrade values of one purchasable weapon: the arrays are indexed by the stored upgrade level.
#pragma once

#include "engine/core/Core.h"

#include <vector>

struct WeaponInventoryProperties {
    int WeaponNumber = 0;        // the inventory slot of the weapon this record configures
    std::vector<int> AmmoList;   // reserve ammunition by level
    std::vector<int> DamageList; // damage of one hit by level
    std::vector<int> ClipSize;   // magazine size by level

    static void Reflect(StructBuilder<WeaponInventoryProperties>& s) {
        s.Field("WeaponNumber", &WeaponInventoryProperties::WeaponNumber);
        s.Field("AmmoList", &WeaponInventoryProperties::AmmoList);
        s.Field("DamageList", &WeaponInventoryProperties::DamageList);
        s.Field("ClipSize", &WeaponInventoryProperties::ClipSize);
    }
};
