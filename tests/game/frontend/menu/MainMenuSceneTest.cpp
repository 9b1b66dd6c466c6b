// The menu scene "main_menu" as shipped: a player taps PLAY, missions, chapter 1 and level 1 and
// ends up in the level scene "1" at level 1 in mission mode; the panels and the level buttons the
// taps go through are wired as the menu expects.
#include "../../mission/LevelSceneSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/ChapterSelection.h"
#include "game/frontend/menu/LevelUnlockedHandler.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/mission/match/GameManager.h"

#include <string>

namespace {

// Drives the real scene by object paths: a test sets its preferences, loads the scene, then
// alternates Tap and Shown. Renaming or moving an object in the scene's hierarchy breaks the paths
// used here.
class MainMenuSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // The order level, mode, chapter is the one TearDown reads back by index; change both
        // together.
        saved_ = {GameManager::level_no, GameManager::ModeNum, GameManager::ChapterNum};
        savedFlag_ = GameManager1::make_weapon_selection;
        GameManager1::make_weapon_selection = false;
        // Preferences are read from a store that outlives a test, so it is emptied before these
        // keys are written, and the tests load the scene only afterwards.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("language_selected", 1);
        PlayerPrefs::SetInt("CombinedGameplayTut", 1); // a returning player: no first-play tutorial
    }
    void TearDown() override {
        GameManager::level_no = saved_[0];
        GameManager::ModeNum = saved_[1];
        GameManager::ChapterNum = saved_[2];
        GameManager1::make_weapon_selection = savedFlag_;
        main_menu_1::IsCameDirect = false;
        // The static would otherwise keep pointing at this test's menu object when the next test
        // begins.
        main_menu_1::instance = nullptr;
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }

    // Taps the button at `path` (which must be on screen) and lets a frame pass.
    ::testing::AssertionResult Tap(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        // A button that is switched on itself but sits in a hidden panel also fails here, so a tap
        // proves that the panel before it really opened.
        if (!o || !o->activeInHierarchy()) return ::testing::AssertionFailure() << path << " is not on screen";
        Button* b = o->GetComponent<Button>();
        if (!b) return ::testing::AssertionFailure() << path << " is no button";
        b->Press();
        // The frame lets work that the press put off take effect before the caller looks at the
        // panels.
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    // A missing object and a hidden one both give false, so a false result does not prove that the
    // path exists.
    static bool Shown(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        return o && o->activeInHierarchy();
    }

private:
    std::vector<int> saved_;
    bool savedFlag_ = false;
};

TEST_F(MainMenuSceneTest, PlayMissionsChapterOneLevelOneLoadsTheLevel) {
    GameManager::ModeNum = 1; // a team match earlier in the run must not carry over
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    EXPECT_TRUE(Shown("MenuCanvas/MainPanel"));

    ASSERT_TRUE(Tap("MenuCanvas/MainPanel/PlayButton"));
    EXPECT_TRUE(Shown("MenuCanvas/ModePanel"));
    ASSERT_TRUE(Tap("MenuCanvas/ModePanel/MissionsButton"));
    EXPECT_FALSE(Shown("MenuCanvas/ModePanel"));
    EXPECT_TRUE(Shown("MenuCanvas/ChapterPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/ChapterPanel/Chapter2/Open")) << "chapter 2 is open on a fresh start";
    ASSERT_TRUE(Tap("MenuCanvas/ChapterPanel/Chapter1/Open"));
    EXPECT_TRUE(Shown("MenuCanvas/LevelPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/LevelPanel/Levels/Level2/Unlocked")) << "level 2 is open on a fresh start";
    // Together with the check above this shows that the slot is there and locked, not merely
    // absent.
    EXPECT_TRUE(Shown("MenuCanvas/LevelPanel/Levels/Level2/Locked"));
    ASSERT_TRUE(Tap("MenuCanvas/LevelPanel/Levels/Level1/Unlocked"));
    EXPECT_EQ(GameManager::level_no, 1);
    EXPECT_EQ(GameManager::ModeNum, 0);
    EXPECT_EQ(GameManager::ChapterNum, 1);

    // The loader waits, loads in the background and then switches: a minute is plenty.
    for (int frame = 0; frame < 3600 && SceneManager::GetActiveScene().name() != "1"; ++frame) Frames(1);
    // The loop above ends either on reaching the scene or after 3600 frames; this check tells the
    // two apart and stops the test on a timeout.
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "1");
    Frames(2);
    // Checked again once the level has run for two frames, since starting the scene must not
    // change the level or mode the menu chose.
    EXPECT_EQ(GameManager::level_no, 1);
    EXPECT_EQ(GameManager::ModeNum, 0);
}

TEST_F(MainMenuSceneTest, LevelButtonsCarryTheLevelsOfTheChosenChapter) {
    // Level 35 lies in chapter 2, which holds 31 to 60, so chapter 3 must still be locked and the
    // chapter's first five slots open.
    PlayerPrefs::SetInt("levels_unlocked", 35);
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    ASSERT_TRUE(Tap("MenuCanvas/MainPanel/PlayButton"));
    ASSERT_TRUE(Tap("MenuCanvas/ModePanel/MissionsButton"));
    EXPECT_TRUE(Shown("MenuCanvas/ChapterPanel/Chapter2/Open"));
    EXPECT_TRUE(Shown("MenuCanvas/ChapterPanel/Chapter3/Locked"));
    ASSERT_TRUE(Tap("MenuCanvas/ChapterPanel/Chapter2/Open"));
    for (int j = 1; j <= 30; ++j) {
        const std::string slot = "MenuCanvas/LevelPanel/Levels/Level" + std::to_string(j);
        EXPECT_EQ(Shown(slot + "/Unlocked"), j <= 5) << slot;
        EXPECT_EQ(Shown(slot + "/Locked"), j > 5) << slot;
        // The checks that follow go through the open button, which is not on screen in a locked
        // slot.
        if (j > 5) continue;
        auto* h = GameObject::Find(slot + "/Unlocked")->GetComponent<LevelUnlockedHandler>();
        ASSERT_NE(h, nullptr) << slot;
        // Slots count from 1 in every chapter while levels run on: slot 5 of chapter 2 is level 30
        // + 5 = 35, which is also the one marked as current.
        EXPECT_EQ(h->MyLevel, 30 + j);
        EXPECT_EQ(h->MyText->text, std::to_string(30 + j));
        EXPECT_EQ(h->Current->activeSelf(), j == 5) << slot;
    }
    ASSERT_TRUE(Tap("MenuCanvas/LevelPanel/BackButton"));
    EXPECT_TRUE(Shown("MenuCanvas/ChapterPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/LevelPanel"));
}

// Goes two panels deep and back one at a time, then into the settings and back; the log check at
// the end covers the whole tour.
TEST_F(MainMenuSceneTest, BackButtonsLeadHomeAgain) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    ASSERT_TRUE(Tap("MenuCanvas/MainPanel/PlayButton"));
    ASSERT_TRUE(Tap("MenuCanvas/ModePanel/MissionsButton"));
    ASSERT_TRUE(Tap("MenuCanvas/ChapterPanel/BackButton"));
    EXPECT_TRUE(Shown("MenuCanvas/ModePanel"));
    ASSERT_TRUE(Tap("MenuCanvas/ModePanel/BackButton"));
    EXPECT_TRUE(Shown("MenuCanvas/MainPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/ModePanel"));
    ASSERT_TRUE(Tap("MenuCanvas/MainPanel/SettingsButton"));
    EXPECT_TRUE(Shown("MenuCanvas/SettingsPanel"));
    ASSERT_TRUE(Tap("MenuCanvas/SettingsPanel/BackButton"));
    EXPECT_TRUE(Shown("MenuCanvas/MainPanel"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MainMenuSceneTest, ExitAsksTheRateQuestionAndNoQuits) {
    // A missing key reads as 0, the same as the answer No, so the test starts from -1 to make the
    // written answer visible.
    PlayerPrefs::SetInt("yes_no_rate_us", -1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    ASSERT_TRUE(Tap("MenuCanvas/MainPanel/ExitButton"));
    EXPECT_TRUE(Shown("MenuCanvas/RateQuestionPanel"));
    ASSERT_TRUE(Tap("MenuCanvas/RateQuestionPanel/Box/NoButton"));
    // The quit is recorded as a request, so the test runs on and can still read the stored answer.
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us"), 0);
}

} // namespace
