// The pickup crate and the flamethrower switch.
#include "PlayerWeaponsRig.h"

#include "engine/physics/Colliders.h"
#include "game/combat/weapons/FlameThrougher.h"
#include "game/combat/weapons/gift.h"

using invtest::FramesFor;
using invtest::InventoryRig;

namespace {

// Drives pickup crates against a real inventory and checks what reaches the player: ammunition,
// the flamethrower or, for the medkit, nothing at all. SetUp puts weapon 2 in the hands and a
// flamethrower with a hidden switch button in slot 10. The tests then make a crate and call its
// OnTriggerEnter by hand with a collider, so no physics step or overlap is needed.
class giftTest : public InventoryRig {
protected:
    GameObject* switchBtn = nullptr;

    void SetUp() override {
        InventoryRig::SetUp();
        // The static pointer outlives a single test, so it is cleared before the rig is rebuilt;
        // the flamer test relies on it naming this rig's component.
        FlameThrougher::instance = nullptr;
        Build(11, {1, 2, 3, 9, 10});
        switchBtn = GameObject::Create("FlameSwitch");
        switchBtn->SetActive(false);
        auto* flame = slots[10]->AddComponent<FlameThrougher>();
        flame->SwitchBtn = switchBtn;
        flame->PlayerWeaponComponent = weapons;
        weapons->SwitchWeaponAccordingToModule(2);
        Begin();
    }

    gift* Crate(gift::GiftType type) {
        GameObject* o = GameObject::Create("Crate");
        auto* g = o->AddComponent<gift>();
        g->giftType = type;
        // One frame lets the new crate find its player and inventory, as nothing here fills those
        // fields.
        Frames(1);
        return g;
    }

    // The collider sits on a child, so the crate has to recognise a part of the player, not only
    // the player object.
    GameObject* PlayerPart() {
        GameObject* part = GameObject::Create("Capsule");
        part->transform()->SetParent(player->transform());
        return part->AddComponent<CapsuleCollider>()->gameObject();
    }
};

TEST_F(giftTest, FindsThePlayerByItself) {
    gift* g = Crate(gift::GiftType::ammo);
    EXPECT_EQ(g->Player.get(), player);
    EXPECT_EQ(g->PlayerWeaponComponent.get(), weapons);
}

TEST_F(giftTest, AmmunitionCrateAddsThirtyToNinetyNineToTheWeaponInTheHands) {
    for (int held : {2, 9}) { // a gun, and a grenade in the hands
        weapons->StartSelectWeapon(held);
        // The amount varies from crate to crate, so twenty pickups check the range. Each round
        // needs a new crate, since a taken one goes inactive.
        for (int round = 0; round < 20; ++round) {
            gift* g = Crate(gift::GiftType::ammo);
            const int before = Weapon(held)->ammo;
            g->OnTriggerEnter(PlayerPart()->GetComponent<Collider>());
            const int added = Weapon(held)->ammo - before;
            EXPECT_GE(added, 30);
            EXPECT_LE(added, 99);
            EXPECT_FALSE(g->gameObject()->activeSelf());
        }
    }
}

TEST_F(giftTest, SomethingElseThanThePlayerTakesNothing) {
    gift* g = Crate(gift::GiftType::ammo);
    GameObject* rock = GameObject::Create("Rock");
    const int before = Weapon(2)->ammo;
    g->OnTriggerEnter(rock->AddComponent<BoxCollider>());
    EXPECT_EQ(Weapon(2)->ammo, before);
    EXPECT_TRUE(g->gameObject()->activeSelf());
}

TEST_F(giftTest, FlamerCrateHandsOverTheFlamethrowerAndItsSwitchGoesBack) {
    ASSERT_EQ(FlameThrougher::instance.get(), slots[10]->GetComponent<FlameThrougher>());
    gift* g = Crate(gift::GiftType::flamer);
    g->OnTriggerEnter(PlayerPart()->GetComponent<Collider>());
    ExpectHolding(10);
    EXPECT_TRUE(switchBtn->activeSelf());
    EXPECT_EQ(FlameThrougher::instance->otherGunNum, 2);
    // The crate has remembered gun 2, so the first call goes from 10 to 2 and the second from 2
    // back to 10.
    FlameThrougher::instance->switchGun();
    ExpectHolding(2);
    FlameThrougher::instance->switchGun();
    ExpectHolding(10);
}

TEST_F(giftTest, MedKitCrateOnlyVanishes) {
    gift* g = Crate(gift::GiftType::medikit);
    const float hp = health->hitPoints;
    g->OnTriggerEnter(PlayerPart()->GetComponent<Collider>());
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(health->hitPoints, hp);
    ExpectHolding(2);
}

} // namespace
