// The rewarded weapon's picture: exactly the one asked for, none for a number without a picture.
#include "../../../engine/CoreTestSupport.h"

#include "game/frontend/arsenal/RewardWeaponImages.h"

namespace {

class RewardWeaponImagesTest : public coretest::CoreTest {};

TEST_F(RewardWeaponImagesTest, OnlyTheAskedPictureIsShown) {
    auto* images = Spawn<RewardWeaponImages>("Reward");
    std::vector<GameObject*> pics;
    for (int n = 0; n <= 9; ++n) {
        pics.push_back(GameObject::Create("Pic" + std::to_string(n)));
        images->WeaponsImage.push_back(pics.back());
    }
    images->WeaponsImage[4] = nullptr; // a missing picture is skipped
    for (int asked : {5, 9, 1, 4, -1, 10}) {
        images->WeaponToOn(asked);
        for (int n = 0; n <= 9; ++n)
            if (n != 4) {
                EXPECT_EQ(pics[static_cast<size_t>(n)]->activeSelf(), n == asked) << asked << " " << n;
            }
    }
}

} // namespace
