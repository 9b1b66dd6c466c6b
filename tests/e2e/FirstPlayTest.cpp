// A fresh install played from the first scene: consent, the menu, level 1 and what is stored.
#include "E2eSupport.h"

#include "game/mission/match/GameManager.h"

#include <algorithm>

using e2e::PlayTest;

namespace {
// Bounds StepUntil by steps taken, 3600 here, so a slow machine does not shorten the wait.
constexpr int kMinute = 60 * 60; // frames
}

TEST_F(PlayTest, FreshInstallGoesFromConsentThroughTheMenuIntoLevelOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Autoplay::Start();
    // Both halves must hold in the same check: the scene named "1" is active and the driver has
    // counted level 1 as reached.
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached == 1; }, kMinute)) << Steps();
    // The default of -1 keeps a key that was never written apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerConsent", -1), 1);
    EXPECT_EQ(GameManager::ModeNum, 0);
    EXPECT_EQ(GameManager::level_no, 1);
    const std::vector<std::string> menu = {"pressed PreloadCanvas/ConsentDialog/AgreeButton",
                                           "pressed MenuCanvas/MainPanel/PlayButton",
                                           "pressed MenuCanvas/ModePanel/MissionsButton",
                                           "pressed MenuCanvas/ChapterPanel/Chapter1/Open",
                                           "pressed MenuCanvas/LevelPanel/Levels/Level1/Unlocked"};
    // The four-iterator form of std::equal also compares lengths, so a run with only three steps
    // fails without reading past the end of steps. With twelve steps, the min cuts the range to
    // the first five, and later presses do not matter.
    EXPECT_TRUE(
        std::equal(menu.begin(), menu.end(), steps.begin(), steps.begin() + std::min(steps.size(), menu.size())))
        << Steps();
}

namespace {
// With a start position of 0, rfind can match only at the beginning of the line, so this is a
// prefix test.
bool Said(const std::vector<std::string>& steps, const std::string& start) {
    return std::any_of(steps.begin(), steps.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; });
}
} // namespace

TEST_F(PlayTest, FreshInstallWinsLevelOneFindsTheCoinsAndTheNextLevelStoredAndGoesOnToLevelTwo) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Autoplay::Start();
    ASSERT_TRUE(StepUntil([this] { return Said(steps, "coins shown"); }, 5 * kMinute)) << Steps();
    EXPECT_EQ(Autoplay::Report().outcome, "won");
    EXPECT_EQ(Autoplay::Report().levels_won, 1);
    const int coins = PlayerPrefs::GetInt("total_coins");
    // A fresh store holds 10 coins before anything is earned, so a stored total of 60 would have
    // to go with 50 earned.
    EXPECT_GT(coins, 10);
    EXPECT_EQ(Autoplay::Report().coins_earned, coins - 10);
    // What is on disk, not only in memory.
    PlayerPrefs::Close();
    // No frame is stepped between the close and this reopening, so the running game never meets a
    // closed store.
    ASSERT_TRUE(PlayerPrefs::Open((dir / "prefs.db").string()));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), coins);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), 2);

    // Next, once, and the second level starts (not a later one).
    ASSERT_TRUE(StepUntil([this] { return Said(steps, "level 2 started"); }, kMinute)) << Steps();
    EXPECT_EQ(GameManager::level_no, 2);
    EXPECT_EQ(Autoplay::Report().level_reached, 2);
    // The steps are kept from the start of the run, so this counts the presses of Next over the
    // whole run; a second one would show up here.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const std::string& s) {
                                return s.find("CompaignSuccessPanel/Box/Next") != std::string::npos;
                            }),
              1)
        << Steps();
    ASSERT_TRUE(StepUntil([] { return Autoplay::Report().kills > 5; }, 2 * kMinute)) << Steps();
    EXPECT_EQ(GameManager::level_no, 2);
}
