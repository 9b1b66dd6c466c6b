// The rewarded weapon's picture.
#include "game/frontend/arsenal/RewardWeaponImages.h"

// Shows one weapon picture by index: WeaponToOn first hides them all, then shows the numbered one,
// so a number out of range or an empty slot leaves none showing.
void RewardWeaponImages::Reflect(ClassBuilder<RewardWeaponImages>& c) {
    c.Field("WeaponsImage", &RewardWeaponImages::WeaponsImage);
    c.Op("WeaponToOn", &RewardWeaponImages::WeaponToOn);
}

void RewardWeaponImages::WeaponToOn(int num) {
    for (const Ref<GameObject>& image : WeaponsImage)
        if (image) image->SetActive(false);
    if (num >= 0 && num < static_cast<int>(WeaponsImage.size()) && WeaponsImage[static_cast<size_t>(num)])
        WeaponsImage[static_cast<size_t>(num)]->SetActive(true);
}
