// The level HUD in the real gameplay scene "1": a won mission stores its reward and shows the
// success panel, a lost one shows the fail panel, and the pause button and panel work as bound.
#include "../LevelSceneSupport.h"

#include "engine/ui/Text.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/mission/hud/InGameGUI.h"

#include <string>

namespace {

class InGameGUILevel : public LevelSceneFixture {
protected:
    // The pause test and the Next button change these two statics, which would outlive the scene.
    void TearDown() override {
        Time::setTimeScale(1);
        GameManager1::make_weapon_selection = false;
        LevelSceneFixture::TearDown();
    }
    // A path that finds nothing gives null. The tests use this as their sign that a canvas is
    // hidden.
    static GameObject* Obj(const std::string& path) { return GameObject::Find(path); }
    static GameManager* Match() {
        GameObject* go = GameObject::FindWithTag("ingamegui");
        return go ? go->GetComponent<GameManager>() : nullptr;
    }
    static InGameGUI* Gui() {
        GameObject* go = GameObject::FindWithTag("ingamegui");
        return go ? go->GetComponent<InGameGUI>() : nullptr;
    }
    // Clicks the button at a scene path.
    static ::testing::AssertionResult Click(const std::string& path) {
        // The click handler is invoked directly, without a pointer event, so this checks the scene
        // path and the binding of the button. A missing object or button comes back as a failure
        // that names the path.
        GameObject* go = GameObject::Find(path);
        if (!go) return ::testing::AssertionFailure() << "no " << path;
        Button* b = go->GetComponent<Button>();
        if (!b) return ::testing::AssertionFailure() << path << " has no button";
        b->onClick.Invoke();
        return ::testing::AssertionSuccess();
    }
    // Taking a pointer to the field lets one helper serve all the panels. The panel counts as
    // shown only if its parents are on too; a missing HUD or an unset field counts as not shown.
    static bool ActiveAt(InGameGUI* gui, Ref<GameObject> InGameGUI::*field) {
        return gui && (gui->*field) && (gui->*field)->activeInHierarchy();
    }
};

TEST_F(InGameGUILevel, WonMissionStoresTheRewardAndShowsTheSuccessPanel) {
    ASSERT_TRUE(LoadLevel(3));
    ASSERT_TRUE(TapToStart());
    Frames(2);
    InGameGUI* gui = Gui();
    GameManager* match = Match();
    ASSERT_TRUE(gui && match);
    // Level 3 is also the highest open one, so this win earns the first-clear bonus of 5 x 3 + 20
    // = 35.
    PlayerPrefs::SetInt("levels_unlocked", 3);
    PlayerPrefs::SetInt("total_coins", 250);
    GameManager::soldier_killed = 6;
    GameManager::head_shot_count = 2;

    match->CallGameWon();
    const int coins = gui->total_coins;
    // 2 x (10 head-shot coins + 6 soldiers at 20..24 + the first-clear bonus of 35).
    EXPECT_GE(coins, 2 * (10 + 120 + 35));
    // The win therefore pays between 330 and 378 coins, and the wallet goes from 250 to somewhere
    // between 580 and 628.
    EXPECT_LE(coins, 2 * (10 + 144 + 35));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 0), 250 + coins);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked", 0), 4);
    // The win count starts from 1 when nothing is stored, so the first win stores 2.
    EXPECT_EQ(PlayerPrefs::GetInt("RunningLevel", 0), 2);
    EXPECT_FALSE(Obj("GamePlayCanvas")) << "the HUD is hidden at the end";

    // 36 frames are 0.6 s, just past the half-second wait before the success panel.
    Frames(36);
    EXPECT_TRUE(ActiveAt(gui, &InGameGUI::level_success_panel));
    EXPECT_TRUE(ActiveAt(gui, &InGameGUI::CompaignSuccessPanel));
    EXPECT_FALSE(ActiveAt(gui, &InGameGUI::TdmSuccessPanel));
    EXPECT_FALSE(ActiveAt(gui, &InGameGUI::level_fail_panel));
    ASSERT_TRUE(gui->game_end_total_coins);
    EXPECT_EQ(gui->game_end_total_coins->text, std::to_string(coins));
    EXPECT_EQ(gui->game_end_enimies_killed_count->text, "6");
    EXPECT_EQ(gui->game_end_head_shot_count->text, "2");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Next from level 3 plays level 4 in this scene, through the loading panel.
    ASSERT_TRUE(Click("HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/Next"));
    EXPECT_EQ(GameManager::level_no, 4);
    EXPECT_TRUE(GameManager1::make_weapon_selection);
    ASSERT_TRUE(gui->loading_obj);
    EXPECT_TRUE(gui->loading_obj->activeSelf());
}

// The end is reported straight to the HUD, without going through the match state. The wallet and
// level keys must not even be created by a loss.
TEST_F(InGameGUILevel, LostMissionShowsTheFailPanelAndStoresNoCoins) {
    ASSERT_TRUE(LoadLevel(2));
    ASSERT_TRUE(TapToStart());
    Frames(2);
    InGameGUI* gui = Gui();
    ASSERT_TRUE(gui);
    GameManager::soldier_killed = 4;
    gui->game_is_ended(false);
    EXPECT_TRUE(ActiveAt(gui, &InGameGUI::death_effect));
    // 140 frames are about 2.3 s, long enough for the death effect to give way to the fail panel.
    Frames(140);
    EXPECT_TRUE(ActiveAt(gui, &InGameGUI::level_fail_panel));
    EXPECT_FALSE(ActiveAt(gui, &InGameGUI::death_effect));
    EXPECT_FALSE(PlayerPrefs::HasKey("total_coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("levels_unlocked"));
}

TEST_F(InGameGUILevel, PauseButtonStopsTheLevelAndResumeRestartsIt) {
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(TapToStart());
    Frames(2);
    InGameGUI* gui = Gui();
    ASSERT_TRUE(gui);
    ASSERT_TRUE(Click("GamePlayCanvas/PauseButton"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(ActiveAt(gui, &InGameGUI::pause_panel));
    // Frames pass at time scale 0 before the click, so Resume is shown to work from a pause that
    // has lasted a while.
    Frames(10);
    ASSERT_TRUE(Click("HudPanelsCanvas/PausePanel/Box/Resume"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(ActiveAt(gui, &InGameGUI::pause_panel));
    EXPECT_TRUE(Obj("GamePlayCanvas"));
}

} // namespace
