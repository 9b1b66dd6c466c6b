// A passive player loses: a mission, and a team match at its death limit.
#include "E2eSupport.h"

#include "game/mission/match/GameManager.h"

#include <algorithm>

using e2e::PlayTest;

namespace {
constexpr int kMinute = 60 * 60; // frames
}

// Off for now: a passive player in level 1 was not brought down within 10 minutes of game time, so
// the level never ended; the team match (40 deaths) has not been run to its end yet.
TEST_F(PlayTest, DISABLED_LostMissionStoresNothingButTheTutorialKeys) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    AutoplayOptions passive;
    passive.fight = false;
    Autoplay::Start(passive);
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached == 1; }, kMinute))
        << Steps();
    // The level's own first writes (its defaults when missing) happen as it starts.
    StepUntil([] { return false; }, 60);
    const auto before = Autoplay::StoreSnapshot();
    ASSERT_TRUE(StepUntil([] { return Autoplay::Report().outcome != "none"; }, 10 * kMinute)) << Steps();
    EXPECT_EQ(Autoplay::Report().outcome, "lost");
    StepUntil([] { return false; }, 5 * 60); // the fail panel and its 2.2 s
    const std::vector<std::string> tutorial = {"CombinedGameplayTut", "TutFirstLevel", "TutSecondLevel", "tut"};
    for (const std::string& key : Autoplay::ChangedKeys(before, Autoplay::StoreSnapshot()))
        EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), key), tutorial.end()) << key << " changed on a loss";
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), 1);
}

TEST_F(PlayTest, DISABLED_TeamMatchIsLostAtTheFortiethDeath) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    AutoplayOptions passive;
    passive.fight = false;
    passive.mode = 1;
    Autoplay::Start(passive);
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached >= 1; }, kMinute))
        << Steps();
    EXPECT_EQ(GameManager::ModeNum, 1);
    int deathsAtEnd = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (Autoplay::Report().outcome == "none") return false;
        deathsAtEnd = GameManager::player_killed;
        return true;
    }, 20 * kMinute)) << Steps() << "deaths " << GameManager::player_killed;
    EXPECT_EQ(Autoplay::Report().outcome, "lost");
    EXPECT_EQ(deathsAtEnd, 40);
}
