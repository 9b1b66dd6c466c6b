// The weapon test range "assult_scene": the weapon the arsenal named is in the player's hands and
// fires at the boards down the range; BACK asks the loading panel for the menu.
#include "../../mission/LevelSceneSupport.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/input/TouchControls.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/frontend/arsenal/Test_Weapon.h"

namespace {

class TestWeaponRangeTest : public LevelSceneFixture {
protected:
    // The range works on stored keys, so they are wiped here before the level fixture takes the
    // scene down.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }

    // Loads the range with one trial weapon stored; 0 or less leaves the key out. It returns null
    // when the scene does not load or has no inventory, so callers assert on the result before
    // using it.
    PlayerWeapons* OpenRange(int tried) {
        PlayerPrefs::DeleteAll();
        if (tried > 0) PlayerPrefs::SetInt("test_weapon_no", tried);
        if (!SceneManager::LoadSceneNow("assult_scene")) return nullptr;
        Frames(90); // the hand-over and the weapon's raise
        return Object::FindObjectOfType<PlayerWeapons>();
    }

    // currentWeapon is a position in weaponOrder, not a weapon number. An empty slot gives null
    // instead of a component.
    static WeaponBehavior* Held(PlayerWeapons* inventory) {
        GameObject* o = inventory->weaponOrder[static_cast<size_t>(inventory->currentWeapon)].get();
        return o ? o->GetComponent<WeaponBehavior>() : nullptr;
    }
};

TEST_F(TestWeaponRangeTest, EachWeaponSentFromTheArsenalIsInThePlayersHands) {
    // Touches all three types: 1 and 3 are assault weapons, 5 is a sniper and 9 a gunner weapon.
    for (int n : {1, 3, 5, 9}) {
        PlayerWeapons* inventory = OpenRange(n);
        ASSERT_TRUE(inventory) << n;
        EXPECT_EQ(inventory->currentWeaponEquiped, n);
        // WeaponOrderNumber turns the weapon number into its position in the inventory, which is
        // the value currentWeapon holds.
        EXPECT_EQ(inventory->currentWeapon, inventory->WeaponOrderNumber[static_cast<size_t>(n)]) << n;
        WeaponBehavior* held = Held(inventory);
        ASSERT_TRUE(held) << n;
        EXPECT_TRUE(held->gameObject()->activeInHierarchy()) << n;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << n;
    }
}

// Steps through the fallbacks: with no keys the answer is 1, with only MyWeapon stored it is 2,
// and a trial number of 12 lies outside 1 to 9, so MyWeapon's 2 is used again.
TEST_F(TestWeaponRangeTest, WithoutATrialWeaponTheAssaultWeaponIsTried) {
    PlayerWeapons* inventory = OpenRange(0);
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->currentWeaponEquiped, 1);
    EXPECT_EQ(Test_Weapon::WeaponOnTrial(), 1);
    PlayerPrefs::SetInt("MyWeapon", 2);
    EXPECT_EQ(Test_Weapon::WeaponOnTrial(), 2);
    PlayerPrefs::SetInt("test_weapon_no", 12);
    EXPECT_EQ(Test_Weapon::WeaponOnTrial(), 2) << "a damaged key falls back";
}

TEST_F(TestWeaponRangeTest, HeldTriggerFiresAtABoardDownTheRange) {
    PlayerWeapons* inventory = OpenRange(3);
    ASSERT_TRUE(inventory);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    RaycastHit hit;
    // Checks first that the view is lined up with a target: the ray must meet something within 300
    // units. The collider hit is a child, so the board's name is read from its parent.
    ASSERT_TRUE(Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), hit, 300));
    EXPECT_EQ(hit.transform->parent()->gameObject()->name, "Board50m") << hit.transform->gameObject()->name;

    WeaponBehavior* held = Held(inventory);
    ASSERT_TRUE(held);
    // Taken before the trigger is held, as the proof of firing is that fewer bullets are left
    // afterwards.
    const int before = held->bulletsLeft;
    TouchControls::SetButton("Fire", true, TouchControls::Script);
    Frames(30);
    // Releases what the test pressed, so the trigger does not stay held for later code.
    TouchControls::ClearSource(TouchControls::Script);
    EXPECT_LT(held->bulletsLeft, before);
}

TEST_F(TestWeaponRangeTest, BackAsksTheLoadingPanelForTheMenu) {
    ASSERT_TRUE(OpenRange(4));
    auto* master = Object::FindObjectOfType<Test_Weapon>();
    ASSERT_TRUE(master);
    ASSERT_TRUE(master->loading_panel);
    master->back_pressed();
    EXPECT_TRUE(master->loading_panel->activeSelf());
    // Looks for the absence of an error that names the message, since such an error would mean
    // that nothing on the panel received it.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "start_loading")) << "the loading panel took the request";
}

} // namespace
