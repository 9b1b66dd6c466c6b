// The menu scene as shipped, in motion: the level strip brings the next level to play to the middle
// of the screen and keeps within its ends, panels slide in and dialogs pop up.
#include "../../mission/LevelSceneSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/mission/match/GameManager.h"

#include <cmath>
#include <string>

namespace {

// Loads the "main_menu" scene, presses buttons by their path, lets a set number of frames pass and
// compares positions and scales. A short wait catches a motion halfway, a long one its resting
// place. The strip tests store "levels_unlocked" before OpenChapterOne(), since the glide follows
// from opening the level panel. The fixture restores the game statics it disturbs and empties the
// preferences on both sides of a test.
class MenuMotionSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        saved_ = {GameManager::level_no, GameManager::ModeNum, GameManager::ChapterNum};
        PlayerPrefs::DeleteAll();
        // Without this key the menu opens on the language list with the main panel hidden, and the
        // first tap would fail its check.
        PlayerPrefs::SetInt("language_selected", 1);
    }
    void TearDown() override {
        GameManager::level_no = saved_[0];
        GameManager::ModeNum = saved_[1];
        GameManager::ChapterNum = saved_[2];
        main_menu_1::IsCameDirect = false;
        main_menu_1::instance = nullptr;
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }

    static void Tap(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        // A failed ASSERT leaves just this helper: the failure is recorded and the calling test
        // goes on with its next step.
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        o->GetComponent<Button>()->Press();
        Frames(1);
    }

    void OpenChapterOne() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
        Frames(2);
        Tap("MenuCanvas/MainPanel/PlayButton");
        Tap("MenuCanvas/ModePanel/MissionsButton");
        Frames(30);
        Tap("MenuCanvas/ChapterPanel/Chapter1/Open");
    }

    // Screen x of a level button's centre, and of the middle of the screen.
    static float ScreenX(const std::string& path) {
        auto* rt = GameObject::Find(path)->GetComponent<RectTransform>();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so the mean of their x is the centre: 100 and
        // 140 give 120.
        return (c[0].x + c[2].x) / 2;
    }
    static float Middle() { return ScreenX("MenuCanvas/LevelPanel/CentreMarker"); }
    static std::string Level(int j) { return "MenuCanvas/LevelPanel/Levels/Level" + std::to_string(j) + "/Unlocked"; }

private:
    std::vector<int> saved_;
};

TEST_F(MenuMotionSceneTest, LevelStripBringsTheNextLevelToTheMiddle) {
    PlayerPrefs::SetInt("levels_unlocked", 12);
    OpenChapterOne();
    const float gap = ScreenX(Level(2)) - ScreenX(Level(1));
    // The gap scales the tolerance below. Level 12 is 11 gaps from level 1, so with a gap of 100
    // the strip may rest 11 * 100 * 0.05 + 1 = 56 away from the middle.
    ASSERT_GT(gap, 50);
    Frames(40);
    // The glide rests 5% short of the way.
    EXPECT_NEAR(ScreenX(Level(12)), Middle(), 11 * gap * 0.05f + 1);
    EXPECT_LT(std::fabs(ScreenX(Level(12)) - Middle()), gap);
}

TEST_F(MenuMotionSceneTest, LevelStripReopensAtLevelOneAndGlidesAgain) {
    PlayerPrefs::SetInt("levels_unlocked", 8);
    OpenChapterOne();
    Frames(40);
    Tap("MenuCanvas/LevelPanel/BackButton");
    Frames(30);
    Tap("MenuCanvas/ChapterPanel/Chapter1/Open");
    // One frame has passed since the tap, so the strip must still be at its start, not where the
    // first glide left it.
    EXPECT_NEAR(ScreenX(Level(1)), Middle(), 1) << "the panel reopens where it was first placed";
    const float gap = ScreenX(Level(2)) - ScreenX(Level(1));
    Frames(40);
    EXPECT_NEAR(ScreenX(Level(8)), Middle(), 7 * gap * 0.05f + 1);
}

TEST_F(MenuMotionSceneTest, FirstLevelStaysInTheMiddleOfAFreshStrip) {
    OpenChapterOne();
    Frames(40);
    EXPECT_NEAR(ScreenX(Level(1)), Middle(), 1);
}

TEST_F(MenuMotionSceneTest, DialogPopsUpWithItsSoundAndPanelsSlideIn) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    Tap("MenuCanvas/CoinBar/AddCoinsButton");
    Frames(2);
    Transform* box = GameObject::Find("MenuCanvas/NecPanel/Box")->transform();
    // Tap runs one frame itself, so this is three frames after the press: the box must still be
    // short of full size.
    EXPECT_LT(box->localScale().x, 0.95f) << "mid-pop";
    EXPECT_GT(box->localScale().x, 0.5f);
    Frames(60);
    EXPECT_FLOAT_EQ(box->localScale().x, 1);

    // Loading the scene again drops the open dialog, so the slide is measured from the scene's
    // initial state.
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    Tap("MenuCanvas/MainPanel/PlayButton");
    auto* mode = GameObject::Find("MenuCanvas/ModePanel")->GetComponent<RectTransform>();
    Frames(2);
    EXPECT_LT(mode->anchoredPosition().x, -100) << "mid-slide, coming in from the left";
    Frames(60);
    EXPECT_NEAR(mode->anchoredPosition().x, 0, 0.5f);
}

} // namespace
