// The team-deathmatch load-out chooser: opens on the stored choice, equips it when it closes.
#include "PlayerWeaponsRig.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/combat/weapons/LodoutHandler.h"

using invtest::FramesFor;
using invtest::InventoryRig;

namespace {

// Opens the chooser by activating its object, lets frames pass and checks the marked panel and
// button and the weapon that ends up in the hands. SetUp first starts the inventory with weapon 1,
// then fills the chooser's fields while its object is inactive, so they are ready when it opens.
// In these tests load-out index i leads to weapon i + 1. Preferences are wiped before and after
// each test, since a stored choice would change what the next one opens on.
class LodoutHandlerTest : public InventoryRig {
protected:
    LodoutHandler* chooser = nullptr;
    std::vector<GameObject*> panels, buttons;

    void SetUp() override {
        InventoryRig::SetUp();
        PlayerPrefs::DeleteAll();
        Build(11, {1, 2, 3});
        weapons->SwitchWeaponAccordingToModule(1);
        Begin();
        GameObject* o = GameObject::Create("LoadOutPanel");
        o->SetActive(false);
        chooser = o->AddComponent<LodoutHandler>();
        chooser->PlayerWeaponScript = weapons;
        // The two sprites are separate objects, so comparing pointers is enough to tell a selected
        // button from the others.
        chooser->SelectedImage = std::make_shared<Sprite>();
        chooser->DeSelectedImage = std::make_shared<Sprite>();
        for (int i = 0; i < 3; ++i) {
            panels.push_back(GameObject::Create("Panel" + std::to_string(i)));
            buttons.push_back(GameObject::Create("Button" + std::to_string(i)));
            buttons.back()->AddComponent<Image>();
            chooser->PanelsOfLoadOut.push_back(panels.back());
            chooser->LoadOutButtons.push_back(buttons.back());
        }
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        InventoryRig::TearDown();
    }

    std::shared_ptr<Sprite> Look(int i) const { return buttons[static_cast<size_t>(i)]->GetComponent<Image>()->sprite; }
};

TEST_F(LodoutHandlerTest, StoredLoadOutTwoOpensPanelTwoAndThreeSecondsLaterEquipsWeaponThree) {
    PlayerPrefs::SetInt("SelectedLoadOut", 2);
    chooser->gameObject()->SetActive(true);
    EXPECT_FALSE(chooser->PlayerCanGetDamage);
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());
    EXPECT_TRUE(panels[2]->activeSelf());
    EXPECT_EQ(Look(2), chooser->SelectedImage);
    EXPECT_EQ(Look(0), chooser->DeSelectedImage);
    // 2.9 s are 174 frames, just short of the three seconds; the 12 frames further down make 186
    // and pass them.
    Frames(FramesFor(2.9));
    EXPECT_TRUE(chooser->gameObject()->activeSelf());
    ExpectHolding(1);
    Frames(FramesFor(0.2));
    EXPECT_FALSE(chooser->gameObject()->activeSelf());
    EXPECT_TRUE(chooser->PlayerCanGetDamage);
    // Closing only begins the switch. The inventory is past its first two seconds by now, so the
    // weapon needs these extra frames to arrive.
    FinishSwitch();
    ExpectHolding(3);
    EXPECT_EQ(PlayerPrefs::GetInt("MyWeapon", -1), 3);
}

TEST_F(LodoutHandlerTest, ChoosingALoadOutStoresItAndMarksItsButton) {
    chooser->gameObject()->SetActive(true);
    EXPECT_TRUE(panels[0]->activeSelf()) << "nothing stored: the first load-out";
    chooser->OnLoadOutsPanels(1);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLoadOut", -1), 1);
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_EQ(Look(1), chooser->SelectedImage);
    EXPECT_EQ(Look(0), chooser->DeSelectedImage);
    Frames(FramesFor(3.1));
    FinishSwitch();
    ExpectHolding(2);
}

TEST_F(LodoutHandlerTest, AStoredChoiceThePanelDoesNotOfferFallsBackToTheFirst) {
    // Index 7 lies outside the three panels. The fallback is also written back, so the stored
    // value becomes 0.
    PlayerPrefs::SetInt("SelectedLoadOut", 7);
    chooser->gameObject()->SetActive(true);
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLoadOut", -1), 0);
}

} // namespace
