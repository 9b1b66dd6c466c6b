// The crosshair-hiding panel and the reload's magazine swap.
#include "../../../engine/CoreTestSupport.h"

#include "engine/ui/Image.h"
#include "game/combat/weapons/DummyMagHadler.h"
#include "game/combat/weapons/OffSwitchPane.h"

using coretest::CoreTest;

namespace {

// Switches objects on and off and checks what is visible afterwards. OffSwitchPane disables the
// crosshair image when its panel becomes active, and OffThis closes the panel and enables the
// image again; DummyMagHadler swaps two magazine objects on messages sent to it.
class OffSwitchPaneTest : public CoreTest {};

TEST_F(OffSwitchPaneTest, CrosshairIsHiddenWhileThePanelIsOpen) {
    auto* crosshair = GameObject::Create("CrossHair")->AddComponent<Image>();
    GameObject* panel = GameObject::Create("WeaponPanel");
    // The panel stays inactive until CrossHairImage is assigned, so its opening already finds the
    // image.
    panel->SetActive(false);
    panel->AddComponent<OffSwitchPane>()->CrossHairImage = crosshair;
    panel->SetActive(true);
    EXPECT_FALSE(crosshair->enabled);
    panel->GetComponent<OffSwitchPane>()->OffThis();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(crosshair->enabled);
}

TEST_F(OffSwitchPaneTest, ReloadEventsSwapTheMagazines) {
    GameObject* mag = GameObject::Create("Mag");
    GameObject* dummy = GameObject::Create("DummyMag");
    dummy->SetActive(false);
    auto* swap = GameObject::Create("Gun")->AddComponent<DummyMagHadler>();
    swap->MyMag = mag;
    swap->MyDummyMag = dummy;
    // SendMessage finds the method by name, so a renamed handler would fail at run time, not when
    // compiling.
    swap->gameObject()->SendMessage("OnDummyMag");
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_FALSE(mag->activeSelf());
    swap->gameObject()->SendMessage("OffDummyMag");
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_TRUE(mag->activeSelf());
}

} // namespace
