// The autoplay driver alone in the gameplay scene: it taps to start, takes up a weapon when its
// hands are empty and takes enemies down.
#include "E2eSupport.h"

#include "game/mission/match/GameManager.h"

using e2e::PlayTest;

TEST_F(PlayTest, DriverTakesEnemiesDownInTheGameplayScene) {
    GameManager::level_no = 1;
    GameManager::ModeNum = 0;
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Autoplay::Start();
    EXPECT_TRUE(StepUntil([] { return Autoplay::Report().kills > 0; }, 60 * 60)) << Steps();
}
