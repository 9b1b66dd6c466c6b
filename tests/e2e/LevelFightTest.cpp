// The autoplay driver alone in the gameplay scene: it taps to start and takes enemies down.
#include "E2eSupport.h"

#include "game/mission/match/GameManager.h"

using e2e::PlayTest;

TEST_F(PlayTest, DriverTakesEnemiesDownInTheGameplayScene) {
    PlayerPrefs::SetInt("MyWeapon", 1);
    GameManager::level_no = 1;
    GameManager::ModeNum = 0;
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Autoplay::Start();
    EXPECT_TRUE(StepUntil([] { return Autoplay::Report().kills > 0; }, 60 * 60)) << Steps();
}

TEST_F(PlayTest, DISABLED_ProbeLevelLength) {
    PlayerPrefs::SetInt("MyWeapon", 1);
    GameManager::level_no = 1;
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Autoplay::Start();
    int f = 0;
    bool ended = StepUntil([&] { ++f; if (f % 600 == 0) std::fprintf(stderr, "t %d s kills %d died %d\n", f / 60, Autoplay::Report().kills, GameManager::player_killed); return Autoplay::Report().outcome != "none"; }, 60 * 60 * 2);
    std::fprintf(stderr, "ended %d after %d frames, outcome %s kills %d\n%s", ended, f, Autoplay::Report().outcome.c_str(), Autoplay::Report().kills, Steps().c_str());
}
