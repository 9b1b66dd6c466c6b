// The rewarded weapon's picture.
#include "game/frontend/arsenal/RewardWeaponImages.h"

void RewardWeaponImages::Reflect(ClassBuilder<RewardWeaponImages>& c) {
    c.Field("WeaponsImage", &RewardWeaponImages::WeaponsImage);
    c.Op("WeaponToOn", &RewardWeaponImages::WeaponToOn);
}

void RewardWeaponImages::WeaponToOn(int) {}
