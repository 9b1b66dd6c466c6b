// The hints of scene "1" tell how to fire the weapon in hand: a tap for the semi-automatic pistol a
// fresh install carries, a hold for an automatic weapon, switched as the weapon changes.
#include "../../mission/LevelSceneSupport.h"

#include "engine/ui/Text.h"
#include "game/combat/hud/FireModeHint.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/hud/InGameGUI.h"

#include <string>

namespace {

using FireModeHintTest = LevelSceneFixture;

// Loads scene "1" and checks the hint wording, first on the hint that a new player sees and then
// on all three hints of the gameplay canvas. The first test depends on its order: the saved key is
// deleted, the scene is loaded again, and only then do the tap and the wait bring up the hint.
TEST_F(FireModeHintTest, FirstPlayHintSaysTapForThePistolAndHoldForAnAutomatic) {
    ASSERT_TRUE(LoadLevel(1));
    PlayerPrefs::DeleteKey("CombinedGameplayTut"); // the first play shows the hint
    // LoadLevel has already started the scene once with the key as it was, so a second load is
    // needed for the deletion to count.
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Frames(2);
    ASSERT_TRUE(TapToStart());
    Frames(150);
    GameObject* hint = GameObject::Find("GamePlayCanvas/FirstPlayHint/Text");
    ASSERT_TRUE(hint) << "the first-play hint is not showing";
    Text* text = hint->GetComponent<Text>();
    auto* weapons = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(text && weapons && weapons->CurrentWeaponBehaviorComponent);
    WeaponBehavior* inHand = weapons->CurrentWeaponBehaviorComponent.get();
    ASSERT_TRUE(inHand->semiAuto) << "a fresh install carries the semi-automatic pistol";
    EXPECT_NE(text->text.find("tap FIRE"), std::string::npos) << text->text;

    // The mode is flipped on the same weapon, without a weapon change, and the text has to follow
    // within one frame.
    inHand->semiAuto = false;
    Frames(1);
    EXPECT_NE(text->text.find("hold FIRE"), std::string::npos) << text->text;
}

TEST_F(FireModeHintTest, EveryHintHasBothTexts) {
    ASSERT_TRUE(LoadLevel(1));
    auto* gui = Object::FindObjectOfType<InGameGUI>();
    ASSERT_TRUE(gui && gui->GamePlayCanvas);
    GameObject* canvas = gui->GamePlayCanvas.get();
    for (const char* name : {"FirstPlayHint", "SniperHint", "GunnerHint"}) {
        SCOPED_TRACE(name);
        Transform* t = canvas->transform()->Find(std::string(name) + "/Text");
        ASSERT_TRUE(t);
        auto* hint = t->gameObject()->GetComponent<FireModeHint>();
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->weapons);
        // The first letter is left out of the search so that "Hold" and "hold" both match, and
        // likewise "Tap" and "tap" below.
        EXPECT_NE(hint->autoText.find("old FIRE"), std::string::npos) << hint->autoText;
        EXPECT_NE(hint->semiText.find("ap FIRE"), std::string::npos) << hint->semiText;
    }
}

} // namespace
