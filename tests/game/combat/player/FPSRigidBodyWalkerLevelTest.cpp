// The player's movement in the gameplay scene: the body stands on every post it is placed at and
// walks on the ground of the level.
#include "../../mission/LevelSceneSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/UI.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/Footsteps.h"
#include "game/combat/player/InputControl.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

namespace {

class FPSRigidBodyWalkerLevelTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CombinedGameplayTut", 1);
        savedLevel = GameManager::level_no;
        savedMode = GameManager::ModeNum;
        GameManager::ModeNum = 0;
        Random::InitState(7);
    }
    void TearDown() override {
        GameManager::level_no = savedLevel;
        GameManager::ModeNum = savedMode;
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }
    void StartLevel(int level) {
        GameManager::level_no = level;
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        Frames(2);
        game_starter* starter = Object::FindObjectOfType<game_starter>();
        ASSERT_TRUE(starter && starter->start_panel);
        Button* button = starter->start_panel->GetComponent<Button>();
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        Frames(1);
        walker = Object::FindObjectOfType<FPSRigidBodyWalker>();
        ASSERT_TRUE(walker);
    }
    int savedLevel = 0, savedMode = 0;
    FPSRigidBodyWalker* walker = nullptr;
};

TEST_F(FPSRigidBodyWalkerLevelTest, PlayerStandsOnTheGroundWhereTheLevelPutsIt) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        Frames(120);
        Vector3 settled = walker->transform()->position();
        Frames(120);
        EXPECT_TRUE(walker->grounded);
        EXPECT_FALSE(walker->falling);
        EXPECT_TRUE(coretest::Near(walker->transform()->position(), settled, 0.05f));
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].message);
    }
}

TEST_F(FPSRigidBodyWalkerLevelTest, FootstepsAndTheirSoundsAreOnThePlayer) {
    StartLevel(1);
    Footsteps* steps = walker->FootstepsComponent.get();
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->dirtSteps.size(), 4u);
    EXPECT_TRUE(steps->dirtLand);
    EXPECT_TRUE(steps->aSource);
    EXPECT_TRUE(walker->CameraObj && walker->mainObj && walker->weaponObj);
}

TEST_F(FPSRigidBodyWalkerLevelTest, PlayerWalksAcrossTheAssaultGround) {
    StartLevel(1);
    Frames(60);
    InputControl* input = walker->InputComponent.get();
    ASSERT_TRUE(input);
    const Vector3 start = walker->transform()->position();
    // The move stick pushed fully forward for two seconds.
    TouchControls::SetAxis("Joystick Move Y", 1, TouchControls::Script);
    for (int i = 0; i < 120; ++i) {
        input->moveY = 1;
        Frames(1);
    }
    TouchControls::SetAxis("Joystick Move Y", 0, TouchControls::Script);
    input->moveY = 0;
    Frames(60);
    const Vector3 end = walker->transform()->position();
    const float walked = Vector3(end.x - start.x, 0, end.z - start.z).magnitude();
    EXPECT_GT(walked, 5.0f);
    EXPECT_LT(walked, 9.0f);
    EXPECT_TRUE(walker->grounded);
    EXPECT_LT(std::fabs(end.y - start.y), 2.0f);
}

} // namespace
