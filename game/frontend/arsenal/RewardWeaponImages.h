// Shows the picture of the weapon a rewarded video won.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class RewardWeaponImages : public Behaviour {
    HARROW_CLASS(RewardWeaponImages, Behaviour)
public:
    std::vector<Ref<GameObject>> WeaponsImage; // by weapon number

    void WeaponToOn(int num);

    static void Reflect(ClassBuilder<RewardWeaponImages>& c);
};
