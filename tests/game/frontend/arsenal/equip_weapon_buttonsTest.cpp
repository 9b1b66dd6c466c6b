// The equip buttons of a card: "play" on the selected weapon, "equip" on the others.
#include "ArsenalScreenFixture.h"

using namespace arsenaltest;

namespace {

class EquipWeaponButtonsTest : public ArsenalFixture {
protected:
    // The base set-up wipes the stored keys, so the ownership has to be written after it.
    void SetUp() override {
        ArsenalFixture::SetUp();
        FirstRunOwnership();
    }
};

TEST_F(EquipWeaponButtonsTest, SelectedWeaponShowsPlayTheOthersShowEquip) {
    // Weapon 3 is made owned as well as selected, and both keys are stored before the screen wakes
    // and reads them.
    PlayerPrefs::SetInt(weapon_types::OwnedKey(3), 1);
    PlayerPrefs::SetInt("weapon_sel_1", 3);
    BuildScreen(WeaponTypes::Assault);
    for (int i = 1; i <= 3; ++i) {
        Card& c = cards[static_cast<size_t>(i)];
        // Showing the model wakes its buttons, which then pick their look. On the assault screen
        // the weapon number equals the index, so card 3 alone shows play.
        c.model->SetActive(true);
        EXPECT_EQ(c.equip->my_weapon_no, i);
        EXPECT_EQ(c.equip->weapon_no, 3);
        EXPECT_EQ(c.play->activeSelf(), i == 3) << i;
        EXPECT_EQ(c.equipBtn->activeSelf(), i != 3) << i;
        EXPECT_FALSE(c.equipedBtn->activeSelf());
    }
}

TEST_F(EquipWeaponButtonsTest, EquippingMovesPlayToTheNewWeaponAndClicks) {
    PlayerPrefs::SetInt(weapon_types::OwnedKey(8), 1);
    weapon_selection* screen = BuildScreen(WeaponTypes::Gunner);
    // Brings up weapon 8, the second gunner weapon. Its click is cleared from the journal next, so
    // only the one from equipping is counted.
    screen->next_weapon_btn_click(2);
    coretest::Journal().clear();
    cards[2].equip->btn_equip();
    EXPECT_TRUE(cards[2].play->activeSelf());
    EXPECT_EQ(cards[2].equip->weapon_no, 8);
    EXPECT_EQ(JournalCount("sound:Click"), 1);
}

// The card finds its screen when the button is pressed; with none there, the press must end in an
// error and leave the module key unwritten.
TEST_F(EquipWeaponButtonsTest, EquipWithNoScreenInTheSceneSaysSoAndChangesNothing) {
    GameObject* o = GameObject::Create("LoneCard");
    o->SetActive(false);
    o->AddComponent<guns>()->this_weapon_no = 1;
    auto* equip = o->AddComponent<equip_weapon_buttons>();
    o->SetActive(true);
    equip->btn_equip();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no arsenal screen"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon"));
}

} // namespace
