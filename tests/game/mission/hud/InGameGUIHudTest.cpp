// The in-level HUD: pause and resume, the scene changes (restart, home, next), auto-shoot, the
// air-strike and med-kit buttons, the head-shot badge, the counters and the load-out buttons.
#include "HudTestSupport.h"

#include "engine/platform/Screen.h"
#include "game/combat/hud/RadarHandler.h"

using hudtest::HudTest;

namespace {
// Adding 0.5 before the truncating cast rounds to the nearest frame for the non-negative times
// used here: 0.9 s gives 54 frames, even if the product lands just under 54.
int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
} // namespace

// ------------------------------------------------------------------------ pause and resume

class PauseTable : public HudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseTable, PauseStopsTimeAndResumeBringsBackTheShownAutoShoot) {
    const bool autoOn = GetParam();
    // The choice must be stored before Build(), because the HUD picks up the stored auto-shoot
    // setting while it is being built.
    PlayerPrefs::SetInt("AutoShoot", autoOn ? 1 : 0);
    Build();
    Frames(1);
    // An ASSERT, since the checks after pause and resume say nothing if the HUD did not start from
    // the stored choice.
    ASSERT_EQ(autoShoot->IsAutoShootAllowed, autoOn);

    gui->paused_btn_pressed();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown("pause_panel"));
    EXPECT_FALSE(Shown("GamePlayCanvas"));
    EXPECT_FALSE(Shown("GamePLayUiCanvas"));
    EXPECT_FALSE(autoShoot->IsAutoShootAllowed) << "no auto-fire while paused";
    // Half a second of frames with time stopped, so a later update that set the time scale back to
    // 1 would be caught.
    Frames(30);
    EXPECT_EQ(Time::timeScale(), 0) << "the pause holds over frames";

    gui->resume_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("pause_panel"));
    EXPECT_TRUE(Shown("GamePlayCanvas"));
    EXPECT_TRUE(Shown("GamePLayUiCanvas"));
    // With the choice off, this fails if resume simply switches auto-fire on instead of bringing
    // back what the player had.
    EXPECT_EQ(autoShoot->IsAutoShootAllowed, autoOn);
}

INSTANTIATE_TEST_SUITE_P(InGameGUI, PauseTable, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AutoShootOn" : "AutoShootOff");
});

// ---------------------------------------------------------------------------- scene changes

struct NextCase {
    // The level set before the HUD starts, the level expected after the press, and the scene name
    // that must be loaded for it.
    int levelBefore;
    int levelAfter;
    const char* scene;
};

class NextButtonTable : public HudTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonTable, LoadsTheNextLevelOrGoesBackToTheMenu) {
    const NextCase& c = GetParam();
    GameManager::level_no = c.levelBefore;
    Build();
    Frames(1);
    // With levelBefore 3 the press must give 4. Had the button counted from the static value, it
    // would give 100.
    GameManager::level_no = 99; // the HUD counts from the copy it took when it started
    Time::setTimeScale(0);

    gui->next_button_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GameManager::level_no, c.levelAfter);
    EXPECT_EQ(gui->level_no, c.levelAfter);
    EXPECT_TRUE(GameManager1::make_weapon_selection) << "the menu is told the player came back from a level";
    EXPECT_TRUE(loadingPanel->activeSelf());
    // Guards the index in the next check and also rules out a double load from one press.
    ASSERT_EQ(loader->loads.size(), 1u);
    EXPECT_EQ(loader->loads[0], c.scene);
}

// The change of scene lies between 3 and 4: leaving level 3 loads scene "1" for level 4, while
// leaving level 4 goes to the menu although level_no still rises to 5.
INSTANTIATE_TEST_SUITE_P(InGameGUI, NextButtonTable,
                         ::testing::Values(NextCase{1, 2, "1"}, NextCase{3, 4, "1"}, NextCase{4, 5, "main_menu"},
                                           NextCase{9, 10, "main_menu"}),
                         [](const ::testing::TestParamInfo<NextCase>& info) {
                             // Test names must be unique within a suite, so the levelBefore values
                             // in the table have to stay distinct.
                             return "FromLevel" + std::to_string(info.param.levelBefore);
                         });

TEST_F(HudTest, RestartAndHomeLeaveThePauseAndGoThroughTheLoadingPanel) {
    Build();
    Frames(1);
    // Pausing first brings the time scale to 0, so the check after restart proves that the button
    // itself starts time again.
    gui->paused_btn_pressed();
    gui->restart_btn_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(loadingPanel->activeSelf());

    // Restart has already put the scale back to 1. Without this line the check after home would
    // pass even if home did nothing to it.
    Time::setTimeScale(0);
    gui->home_btn_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    // The loader records both requests in order; a restart appears as "<reload>" rather than under
    // a scene name.
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"<reload>", "main_menu"}));
    EXPECT_FALSE(GameManager1::make_weapon_selection) << "only Next marks a return from a level";
}

TEST_F(HudTest, SceneChangeWithoutLoadingPanelStillLeaves) {
    Build();
    // Cleared after Build(), so the HUD is set up as usual and just the scene change has to cope
    // with a null panel.
    gui->loading_obj = nullptr;
    bool menuBuilt = false;
    // The lambda writes to a local by reference, so the menu has to be built before this test
    // returns; Frames(1) below gives the load its frame.
    Scenes({{"main_menu", [&] { menuBuilt = true; }}});
    Time::setTimeScale(0);
    gui->home_btn_pressed();
    Frames(1);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(Time::timeScale(), 1);
}

// -------------------------------------------------------------------------------- auto-shoot

TEST_F(HudTest, FirstRunStartsWithAutoShootOnAndRemembersIt) {
    // No preference is stored and no frame is run, so the checks below cover the default and what
    // Build() alone sets up.
    Build();
    EXPECT_TRUE(gui->Active);
    EXPECT_TRUE(autoShoot->IsAutoShootAllowed);
    // The default of -1 tells a missing key from a stored 0, which proves that the first run
    // writes its choice.
    EXPECT_EQ(PlayerPrefs::GetInt("AutoShoot", -1), 1);
    EXPECT_EQ(gui->AutoShootImage->sprite, onSprite);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    EXPECT_EQ(Screen::orientation(), Screen::Orientation::AutoRotation);
}

TEST_F(HudTest, AutoShootPressTogglesStoresAndSwapsTheSprite) {
    Build();
    // Hidden by hand, so that the check after the first press shows the press bringing the button
    // back.
    panels["FireButton"]->SetActive(false);

    gui->AutoShootButtonPressed();
    EXPECT_FALSE(gui->Active);
    EXPECT_FALSE(autoShoot->IsAutoShootAllowed);
    EXPECT_EQ(PlayerPrefs::GetInt("AutoShoot", -1), 0);
    EXPECT_EQ(gui->AutoShootImage->sprite, offSprite);
    EXPECT_TRUE(Shown("FireButton"));

    gui->AutoShootButtonPressed();
    EXPECT_TRUE(gui->Active);
    EXPECT_TRUE(autoShoot->IsAutoShootAllowed);
    EXPECT_EQ(PlayerPrefs::GetInt("AutoShoot", -1), 1);
    EXPECT_EQ(gui->AutoShootImage->sprite, onSprite);
}

TEST_F(HudTest, AutoShootTurnedOffStaysOffInTheNextLevel) {
    PlayerPrefs::SetInt("AutoShoot", 0);
    Build();
    EXPECT_FALSE(gui->Active);
    EXPECT_FALSE(autoShoot->IsAutoShootAllowed);
    EXPECT_EQ(gui->AutoShootImage->sprite, offSprite);
    EXPECT_TRUE(Shown("FireButton"));
}

// ----------------------------------------------------------------- air strike and med kit

TEST_F(HudTest, AirStrikeWithNoneLeftOpensTheStoreOnItsAirStrikePage) {
    Build();
    Frames(1);
    // The arguments are air strikes, med kits and shields, in that order. Zero strikes must lead
    // to the store even with med kits and shields left.
    gui->set_items_gui_values(0, 2, 1);
    gui->air_strike_pressed();
    EXPECT_TRUE(storePanel->activeSelf());
    EXPECT_EQ(store->active_panel_no, 1);
    // The store keeps the panel it was opened from, so that closing it can lead back there.
    EXPECT_EQ(store->prev_panel.get(), panels["ingame_penel"]);
    EXPECT_FALSE(gui->AirStrikePressed);
    EXPECT_FALSE(Shown("AirStrikeEnvImpact"));
}

TEST_F(HudTest, AirStrikeCallsOneStrikeUntilTheDirectorClearsIt) {
    Build();
    Frames(1);
    // Two strikes are in stock, so the refused second press below is due to the AirStrikePressed
    // flag and not to an empty stock.
    gui->set_items_gui_values(2, 0, 0);
    gui->air_strike_pressed();
    EXPECT_TRUE(gui->AirStrikePressed);
    EXPECT_TRUE(Shown("AirStrikeEnvImpact"));

    // The effect is hidden by hand because a second strike could not be seen while the first one's
    // effect is still showing.
    panels["AirStrikeEnvImpact"]->SetActive(false);
    gui->air_strike_pressed();
    EXPECT_FALSE(Shown("AirStrikeEnvImpact")) << "a second press before the reset does nothing";
    EXPECT_FALSE(storePanel->activeSelf());

    gui->AirStrikePressed = false; // what the director does once the strike has done its work
    gui->air_strike_pressed();
    EXPECT_TRUE(Shown("AirStrikeEnvImpact"));
}

TEST_F(HudTest, MedKitWithNoneLeftOpensTheStoreOnItsMedKitPage) {
    Build();
    Frames(1);
    // Starting on page 3 proves that the press selects page 0, which could otherwise be a
    // left-over default.
    store->active_panel_no = 3;
    gui->set_items_gui_values(1, 0, 0);
    gui->medi_kit_pressed();
    EXPECT_TRUE(storePanel->activeSelf());
    EXPECT_EQ(store->active_panel_no, 0);
    EXPECT_EQ(store->prev_panel.get(), panels["ingame_penel"]);
}

TEST_F(HudTest, ConsumableCountsShowTheLastPushedValues) {
    Build();
    gui->set_items_gui_values(3, 7, 2);
    EXPECT_EQ(TextOf(gui->air_strike_count), "3");
    EXPECT_EQ(TextOf(gui->medi_kit_count), "7");
    EXPECT_EQ(gui->total_shields, 2);
}

TEST_F(HudTest, FailPanelBuyButtonOpensTheStoreReturningToTheFailPanel) {
    Build();
    // Shown first, so that the later check proves that the buy button hides it.
    panels["level_fail_panel"]->SetActive(true);
    gui->buy_button_pressed();
    EXPECT_TRUE(storePanel->activeSelf());
    EXPECT_FALSE(Shown("level_fail_panel"));
    EXPECT_EQ(store->prev_panel.get(), panels["level_fail_panel"]);
}

TEST_F(HudTest, ClosingTheRewardPanelReturnsToTheStore) {
    Build();
    panels["reward_panel"]->SetActive(true);
    panels["not_enough_panel"]->SetActive(true);
    gui->close_reward_panel();
    EXPECT_FALSE(Shown("reward_panel"));
    EXPECT_FALSE(Shown("not_enough_panel"));
    EXPECT_TRUE(storePanel->activeSelf());
    // The panel was closed a moment ago by close_reward_panel(), so its return comes from this
    // press.
    gui->coins_add_pressed();
    EXPECT_TRUE(Shown("not_enough_panel"));
    gui->GiftOkPressed(panels["reward_panel"]);
    EXPECT_FALSE(Shown("reward_panel"));
}

// ------------------------------------------------------------------- badge and counters

TEST_F(HudTest, SecondHeadShotRestartsTheBadgeWhichTheFirstHideEnds) {
    Build();
    Frames(1);
    GameObject* badge = gui->HeadShotImage->gameObject();
    // Switching the image component off as well checks that PlayHeadShot() enables it and does not
    // just activate its object.
    gui->HeadShotImage->enabled = false;
    gui->PlayHeadShot();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(gui->HeadShotImage->enabled);
    // The first shot is at 0 s and the second at 2 s. The badge must still show at 2.9 s and be
    // gone at 3.1 s, so the hide falls about 3 s after the first shot.
    Frames(FramesFor(2));
    gui->PlayHeadShot();
    EXPECT_TRUE(badge->activeSelf());
    Frames(FramesFor(0.9));
    EXPECT_TRUE(badge->activeSelf());
    Frames(FramesFor(0.2));
    EXPECT_FALSE(badge->activeSelf()) << "the first shot's hide is not cancelled by the second";
    // This runs on to 5.1 s, past the time when the second shot's own hide is due, and the badge
    // must stay hidden.
    Frames(FramesFor(2));
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(HudTest, CountersShowKillsAndDeathsOnThePlayersSide) {
    Build();
    Frames(1);
    GameManager::soldier_killed = 14;
    GameManager::player_killed = 6;
    gui->UpdateDeathCounts();
    // The counters go by side: soldier_killed (14) fills PlayerDeathsCount and player_killed (6)
    // fills EnemyDeathCount. Swapping them to suit the field names would break the display.
    EXPECT_EQ(TextOf(gui->PlayerDeathsCount), "14");
    EXPECT_EQ(TextOf(gui->EnemyDeathCount), "6");
    gui->update_soldier_killed();
    EXPECT_EQ(TextOf(gui->enemies_killed_count), "14");
    EXPECT_EQ(TextOf(gui->game_end_enimies_killed_count), "14");
}

TEST_F(HudTest, StartHidesTheStrikeEffectAndCopiesTheLevel) {
    GameManager::level_no = 3;
    Build();
    // Shown between Build() and the first frame, so the hide must come from the HUD's start step,
    // which also copies the level.
    panels["AirStrikeEnvImpact"]->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown("AirStrikeEnvImpact"));
    EXPECT_EQ(gui->level_no, 3);
}

TEST_F(HudTest, RadarOfTheHudCanvasIsSwitchedOn) {
    // The tagged holder and its handler must exist before Build(), as the radar is expected to be
    // found and switched on without a frame being run.
    GameObject* holder = GameObject::Create("RadarHolder");
    holder->tag = "HudCanvas";
    GameObject* radar = Panel("Radar");
    holder->AddComponent<RadarHandler>()->Radar = radar;
    Build();
    EXPECT_EQ(gui->Radar.get(), radar);
    EXPECT_TRUE(radar->activeSelf());
}

struct LoadOutCase {
    int chosen;
    int shown; // -1: none
};

class LoadOutTable : public HudTest, public ::testing::WithParamInterface<LoadOutCase> {};

TEST_P(LoadOutTable, ShowsOnlyTheChosenLoadOutsButton) {
    Build();
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 3; ++i) {
        // Button i goes in at index i, the number that SelectedLoadOut refers to.
        buttons.push_back(Panel("LoadOut" + std::to_string(i), true));
        gui->WeaponButtons.push_back(buttons.back());
    }
    PlayerPrefs::SetInt("SelectedLoadOut", GetParam().chosen);
    gui->UpdateLoadOutGui();
    // With shown at -1 the comparison is false for 0, 1 and 2, so the three buttons must be
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->activeSelf(), i == GetParam().shown) << "button " << i;
}

// The values 5 and -1 lie past either end of the three-button list: a stored choice out of range
// must hide the buttons and not index the list.
INSTANTIATE_TEST_SUITE_P(InGameGUI, LoadOutTable,
                         ::testing::Values(LoadOutCase{0, 0}, LoadOutCase{2, 2}, LoadOutCase{5, -1},
                                           LoadOutCase{-1, -1}),
                         [](const ::testing::TestParamInfo<LoadOutCase>& info) {
                             // Named by case index, because a chosen value of -1 would put a minus
                             // sign into the test name, which GoogleTest does not accept.
                             return "Chosen" + std::to_string(info.index);
                         });
