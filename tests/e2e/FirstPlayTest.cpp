// A fresh install played from the first scene: consent, the menu, level 1 and what is stored.
#include "E2eSupport.h"

#include "game/mission/match/GameManager.h"

#include <algorithm>

using e2e::PlayTest;

namespace {
constexpr int kMinute = 60 * 60; // frames
}

TEST_F(PlayTest, FreshInstallGoesFromConsentThroughTheMenuIntoLevelOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Autoplay::Start();
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached == 1; }, kMinute))
        << Steps();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerConsent", -1), 1);
    EXPECT_EQ(GameManager::ModeNum, 0);
    EXPECT_EQ(GameManager::level_no, 1);
    const std::vector<std::string> menu = {"pressed PreloadCanvas/ConsentDialog/AgreeButton",
                                           "pressed MenuCanvas/MainPanel/PlayButton",
                                           "pressed MenuCanvas/ModePanel/MissionsButton",
                                           "pressed MenuCanvas/ChapterPanel/Chapter1/Open",
                                           "pressed MenuCanvas/LevelPanel/Levels/Level1/Unlocked"};
    EXPECT_TRUE(std::equal(menu.begin(), menu.end(), steps.begin(), steps.begin() + std::min(steps.size(), menu.size())))
        << Steps();
}

// Off for now: the driver does not yet bring a whole level down within its time.
TEST_F(PlayTest, DISABLED_FreshInstallWinsLevelOneAndFindsTheCoinsAndTheNextLevelStored) {
    if (!LevelShowsItsWin()) GTEST_SKIP() << "the gameplay scene has no success panel yet";
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Autoplay::Start();
    ASSERT_TRUE(StepUntil([this] {
        return std::any_of(steps.begin(), steps.end(), [](const std::string& s) { return s.rfind("coins shown", 0) == 0; });
    }, 12 * kMinute)) << Steps();
    EXPECT_EQ(Autoplay::Report().outcome, "won");
    const int coins = PlayerPrefs::GetInt("total_coins");
    EXPECT_GT(coins, 10);
    EXPECT_EQ(Autoplay::Report().coins_earned, coins - 10);
    // What is on disk, not only in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open((dir / "prefs.db").string()));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), coins);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), 2);
}
