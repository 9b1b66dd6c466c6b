// The player's movement in the gameplay scene: the body stands on every post it is placed at and
// walks on the ground of the level.
#include "../../mission/LevelSceneSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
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
    void StartLevel(int level) {
        ASSERT_TRUE(LoadLevel(level));
        ASSERT_TRUE(TapToStart());
        Frames(1);
        walker = Object::FindObjectOfType<FPSRigidBodyWalker>();
        ASSERT_TRUE(walker);
    }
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

TEST_F(FPSRigidBodyWalkerLevelTest, FootstepsAndTheirSoundsAreOnTheRig) {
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
    AudioTestProbe::Start();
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
    // The weapon in the hands keeps the sprint on while it does not fire: 7.5 m/s, not the 4 m/s walk.
    EXPECT_GT(walked, 11.0f);
    EXPECT_LT(walked, 17.0f);
    EXPECT_TRUE(walker->grounded);
    EXPECT_LT(std::fabs(end.y - start.y), 2.0f);
    // The camera's walking clip calls the steps: about two a second on this ground.
    size_t steps = 0;
    for (const AudioPlayRecord& play : AudioTestProbe::Plays())
        if (play.clip.find("footsteps/") != std::string::npos || play.clip.rfind("grass_", 0) == 0 ||
            play.clip.rfind("sand_", 0) == 0 || play.clip.rfind("dirt_", 0) == 0)
            ++steps;
    EXPECT_GE(steps, 2u);
    AudioTestProbe::Stop();
}

TEST_F(FPSRigidBodyWalkerLevelTest, CrouchButtonLowersTheViewOnceTheCameraHasRisen) {
    StartLevel(1);
    Frames(120);
    ASSERT_TRUE(walker->proneRisen) << "the camera follows the body up to standing eye height";
    TouchControls::SetButton("Crouch", true, TouchControls::Script);
    Frames(60);
    EXPECT_TRUE(walker->crouched);
    EXPECT_FLOAT_EQ(walker->midPos, walker->crouchingCamHeight);
    TouchControls::SetButton("Crouch", false, TouchControls::Script);
    Frames(60);
    // Standing up again follows the rule of the sprint state the weapon keeps.
    EXPECT_EQ(walker->crouched, !walker->sprintActive);
}

} // namespace
