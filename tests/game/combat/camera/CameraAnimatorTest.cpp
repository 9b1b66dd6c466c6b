// The camera rig's animator as the game ships it: every state the player's components play, the
// moves returning to rest, and the bob states the aiming switches between.
#include "CoreTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "game/combat/camera/CamAndWeapAnims.h"

#include <cmath>

using coretest::CoreTest;

namespace {

// Plays the shipped camera controller on a bare rig and reads the animated offsets that end up in
// the animation component. The controller has two layers: layer 0 holds the stance bob, chosen by
// bools, and layer 1 the single moves, started by trigger or by name, with CamIdle as their rest
// state. Peaks are collected over many frames, as a single frame of a swinging value says little.
class CameraAnimatorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The asset directory has to be set before the load below, which uses a relative path.
        SceneFiles::Install(HARROW_ASSET_DIR);
        GameObject* rig = GameObject::Create("CameraRig");
        anims = rig->AddComponent<CamAndWeapAnims>();
        animator = rig->AddComponent<Animator>();
        animator->runtimeAnimatorController = AssetDatabase::Load<AnimatorController>("anim/camera/camera.json");
        Frames(1);
    }
    // Sums absolute values, so movements in opposite directions on two axes cannot cancel out.
    static float Size(const Vector3& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }

    CamAndWeapAnims* anims = nullptr;
    Animator* animator = nullptr;
};

// Each name serves both as a trigger and as the name of a state on layer 1, so the two must stay
// the same in the controller.
const char* const kMoves[] = {"CamSwitch",       "CamMeleeSwingLeft", "CamMeleeSwingRight",
                              "CamReloadAK47",   "CamReloadMP5",      "CamReloadPistol",
                              "CamReloadSingle", "CamJump",           "CamLand"};

TEST_F(CameraAnimatorTest, LoadsWithoutProblemsAndHasEveryState) {
    ASSERT_TRUE(animator->runtimeAnimatorController);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    for (const char* state : {"CamIdle", "Idle", "Walking", "Sprinting"})
        EXPECT_TRUE(animator->HasState(0, state) || animator->HasState(1, state)) << state;
    for (const char* move : kMoves) EXPECT_TRUE(animator->HasState(1, move)) << move;
}

TEST_F(CameraAnimatorTest, EveryMoveAnimatesTheCameraAndEndsAtRest) {
    for (const char* move : kMoves) {
        SCOPED_TRACE(move);
        animator->SetTrigger(move);
        float most = 0;
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            most = std::max(most, Size(anims->camAngleAnim) + Size(anims->camPosAnim));
        }
        EXPECT_GT(most, 0.005f);
        // The moves share one animator, so each has to be back in CamIdle before the next trigger
        // is set.
        EXPECT_EQ(animator->GetCurrentStateName(1), "CamIdle");
        EXPECT_LT(Size(anims->camAngleAnim), 0.02f); // only the idle breathing is left
    }
}

TEST_F(CameraAnimatorTest, MovesCanAlsoBePlayedByNameAndCutShortByCamIdle) {
    animator->Play("CamReloadAK47");
    Frames(10);
    EXPECT_EQ(animator->GetCurrentStateName(1), "CamReloadAK47");
    // Ten frames in, the reload is still playing; the trigger has to end it within one frame and
    // not wait for its end.
    animator->SetTrigger("CamIdle");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(1), "CamIdle");
}

TEST_F(CameraAnimatorTest, BobFollowsTheStanceBools) {
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    animator->SetBool("Idle", false);
    animator->SetBool("Walking", true);
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walking");
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        most = std::max(most, Size(anims->camPosAnim));
    }
    EXPECT_GT(most, 0.01f);
    EXPECT_GT(Size(anims->weapAngleAnim), 0);
    // The old stance is cleared and the new one set before a frame is run, so the animator does
    // not see both or neither.
    animator->SetBool("Walking", false);
    animator->SetBool("Sprinting", true);
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Sprinting");
}

} // namespace
