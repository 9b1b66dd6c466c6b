// The touch look on a small rig: the look speed per post, the limits with recoil, the smoothing,
// the frozen view without input, the snap after a placement, the pause and the tutorial steps.
#include "PlayerRigSupport.h"

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"

using coretest::CoreTest;
using coretest::Near;
using rigtest::Look;

namespace {

// Each test sets the look's fields and the input axes, runs frames and reads the result. Nothing
// else turns the rig, so a change in its rotation comes from the look.
class SmoothMouseLookTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A stored tutorial key makes the look skip its tutorial steps, so the preferences are
        // emptied before and after each test.
        PlayerPrefs::DeleteAll();
        rigtest::ResetLevelStatics();
        rig = rigtest::BuildRig();
        // Only the look turns the rig here.
        rig.camera->enabled = false;
        look = rig.look;
        Frames(10); // started, and past the level start's unsmoothed moment
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        rigtest::ResetLevelStatics();
        CoreTest::TearDown();
    }

    // The rotation the look is heading for: the starting orientation, then yaw, then pitch. The
    // rig follows it with a delay, so the angle between this and RigRotation is the part of the
    // turn still to come.
    Quaternion Target() const { return look->originalRotation * look->xQuaternion * look->yQuaternion; }
    Quaternion RigRotation() const { return rig.rigObj->transform()->rotation(); }

    rigtest::Rig rig;
    SmoothMouseLook* look = nullptr;
};

// The factor is set before the second rig is built because the look reads it at its start: 3 gives
// a sensitivity of 6. The fixture's own rig has already started and would not show it.
TEST_F(SmoothMouseLookTest, StartTakesTwiceTheSharedFactor) {
    GameManager::SensitivityNew = 3;
    rigtest::Rig other = rigtest::BuildRig(Vector3(10, 0, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(other.look->sensitivity, 6);
    EXPECT_EQ(other.look->playerObj.get(), rig.body); // the main camera's player, the first camera enabled
    EXPECT_TRUE(Cursor::visible());
}

// One post with the shared factor written to GameManager and the look speed expected from it, in
// degrees per unit of look input.
struct PostCase {
    const char* post;
    bool gunner, sniper;
    float shared, speed;
};

// On foot the speed is twice the shared factor (2 gives 4), at the sniper post three quarters of
// it (0.5 gives 0.375), and at the gunner post one and a half times (2 gives 3). The gunner wins
// when both flags are set.
TEST_F(SmoothMouseLookTest, LookSpeedPerPostIsReappliedEveryFrame) {
    const PostCase cases[] = {
        {"assault", false, false, 2, 4},
        {"sniper", false, true, 2, 1.5f},
        {"gunner", true, false, 2, 3},
        {"gunner at the sniper post", true, true, 2, 3},
        {"assault, scope unzoomed", false, false, 1.5f, 3},
        {"sniper, scope zoomed", false, true, 0.5f, 0.375f},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.post);
        rig.starter->IsGunner = c.gunner;
        game_starter::IsSniperOn = c.sniper;
        GameManager::SensitivityNew = c.shared;
        // Whatever the aiming or the settings wrote last is replaced by the next look update.
        SmoothMouseLook::sensitivityAmt = 99;
        // The yaw adds up from case to case, so each case measures its change from here. With one
        // unit of look input that change equals the speed itself.
        float yaw = look->rotationX;
        Look(1, 0);
        Frames(1);
        EXPECT_FLOAT_EQ(SmoothMouseLook::sensitivityAmt, c.speed);
        EXPECT_NEAR(look->rotationX - yaw, c.speed, 1e-4f);
        Look(0, 0);
        SmoothMouseLook::sensitivityAmt = 99;
        Frames(1);
        EXPECT_FLOAT_EQ(SmoothMouseLook::sensitivityAmt, c.speed); // also without look input
    }
}

// The first three numbers are set before the frame, the last three are expected after it. The
// expected inputY is the sum of pitch and recoil.
struct PitchCase {
    const char* name;
    float startPitch, recoil, lookY;
    float pitch, recoilAfter, inputY;
};

// The limits hold for pitch plus recoil. From 70 with recoil 10, a 20 degree look stops at 75,
// since 75 + 10 = 85. An 80 degree look goes to 85 and uses the recoil up. Downward, recoil 10
// lets the pitch reach -95, since -95 + 10 = -85.
TEST_F(SmoothMouseLookTest, PitchNeverLeavesTheLimitsLessTheRecoil) {
    // Speed 4 per unit of look: lookY 5 turns 20 degrees.
    const PitchCase cases[] = {
        {"inside", 10, 0, 5, 30, 0, 30},
        {"up to the limit", 70, 0, 5, 85, 0, 85},
        {"up into the recoil", 70, 10, 5, 75, 10, 85},
        {"a big look takes up the recoil", 70, 10, 20, 85, 0, 85},
        {"down to the limit less the recoil", -70, 10, -10, -95, 10, -85},
        {"down with no recoil", -80, 0, -10, -85, 0, -85},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pitch and recoil are overwritten for each case, so nothing carries over from the one
        // before.
        look->rotationY = c.startPitch;
        look->recoilY = c.recoil;
        Look(0, c.lookY);
        Frames(1);
        EXPECT_NEAR(look->rotationY, c.pitch, 1e-4f);
        EXPECT_NEAR(look->recoilY, c.recoilAfter, 1e-4f);
        EXPECT_NEAR(look->inputY, c.inputY, 1e-4f);
        // The limits are checked on the sum, not on rotationY, which may rightly pass the lower
        // limit by the amount of recoil.
        EXPECT_LE(look->inputY, look->maximumY + 1e-4f);
        EXPECT_GE(look->inputY, look->minimumY - 1e-4f);
    }
}

// 350 + 20 = 370 wraps to 10, and -350 - 20 = -370 wraps to -10. The horizontal delta keeps the
// real movement of 20 degrees and must not show the jump of the wrap.
TEST_F(SmoothMouseLookTest, YawIsWrappedAndClamped) {
    look->rotationX = 350;
    Look(5, 0); // 20 degrees
    Frames(1);
    EXPECT_NEAR(look->rotationX, 10, 1e-3f);
    EXPECT_NEAR(look->horizontalDelta, 20, 1e-3f);

    look->rotationX = -350;
    Look(-5, 0);
    Frames(1);
    EXPECT_NEAR(look->rotationX, -10, 1e-3f);
    EXPECT_NEAR(look->horizontalDelta, -20, 1e-3f);

    // With a narrower range the yaw is clamped: 25 + 20 = 45 ends at 30.
    look->minimumX = -30;
    look->maximumX = 30;
    look->rotationX = 25;
    Look(5, 0);
    Frames(1);
    EXPECT_NEAR(look->rotationX, 30, 1e-4f);
}

TEST_F(SmoothMouseLookTest, TurnIsSmoothedTowardTheTarget) {
    Look(10, 0); // 40 degrees in one frame
    Frames(1);
    // What is left of the 40 degree turn after one frame. More than 1 shows that the rig did not
    // snap, less than 40 that it has begun to move.
    float angle = Quaternion::Angle(RigRotation(), Target());
    EXPECT_GT(angle, 1);
    EXPECT_LT(angle, 40);
    // The turn goes on only while there is look input.
    Look(0.001f, 0);
    // The tiny input moves the target by only 0.004 degrees a frame, about 0.16 over the 40
    // frames, so the rig can catch up with a target that is almost still.
    Frames(40);
    EXPECT_LT(Quaternion::Angle(RigRotation(), Target()), 0.5f);
    // No roll ever stays on the rig.
    EXPECT_NEAR(Mathf::DeltaAngle(0, RigRotation().eulerAngles().z), 0, 1e-3f);
}

// Without look input the rig stops where it is instead of finishing the turn, so it may rest away
// from its target.
TEST_F(SmoothMouseLookTest, ReleasingTheTouchFreezesTheViewMidTurn) {
    Look(10, 5);
    Frames(2);
    Look(0, 0);
    Frames(1);
    Quaternion frozen = RigRotation();
    float yaw = look->rotationX;
    // Guards the test itself: a rig that had already reached its target would stand still too, and
    // the check below would prove nothing.
    ASSERT_GT(Quaternion::Angle(frozen, Target()), 1); // still under way
    Frames(20);
    EXPECT_TRUE(Near(RigRotation(), frozen));
    EXPECT_EQ(look->rotationX, yaw);
    EXPECT_EQ(look->horizontalDelta, 0);
}

// Writing the current time to playerMovedTime makes the look skip the smoothing for a moment. The
// yaw of 120 plus 0.25 units at speed 4 must show as 121 in the very next frame.
TEST_F(SmoothMouseLookTest, PlacementShowsTheNewViewAtOnce) {
    look->playerMovedTime = Time::time();
    look->rotationX = 120;
    Look(0.25f, 0);
    Frames(1);
    EXPECT_TRUE(Near(RigRotation(), Target(), 1e-3f));
    EXPECT_NEAR(RigRotation().eulerAngles().y, 121, 1e-2f);

    // Once 0.1 s have passed the turn is smoothed again.
    Look(0, 0);
    Frames(6);
    Look(10, 0);
    Frames(1);
    EXPECT_GT(Quaternion::Angle(RigRotation(), Target()), 1);
}

TEST_F(SmoothMouseLookTest, PausedGameNeitherTurnsNorHidesTheCursor) {
    // The cursor starts locked and hidden, so the checks at the end prove that the look frees and
    // shows it while the game is paused.
    Cursor::setLockState(CursorLockMode::Locked);
    Cursor::setVisible(false);
    Time::setTimeScale(0);
    Quaternion before = RigRotation();
    Look(10, 10);
    Frames(5);
    EXPECT_EQ(look->rotationX, 0);
    EXPECT_EQ(look->rotationY, 0);
    EXPECT_TRUE(Near(RigRotation(), before));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

// With dead zone aiming on, look input must not reach the yaw or the pitch, which both stay at
// their starting zero.
TEST_F(SmoothMouseLookTest, DeadZoneAimingLeavesTheViewToThePivot) {
    look->dzAiming = true;
    Look(5, 5);
    Frames(1);
    EXPECT_EQ(look->rotationX, 0);
    EXPECT_EQ(look->rotationY, 0);
}

// Two units at speed 4 would raise the pitch by 8 degrees; inverted, they lower it to -8.
TEST_F(SmoothMouseLookTest, InvertedVerticalLookTurnsTheOtherWay) {
    look->invertVerticalLook = true;
    Look(0, 2);
    Frames(1);
    EXPECT_NEAR(look->rotationY, -8, 1e-4f);
    // A positive pitch looks up.
    look->invertVerticalLook = false;
    look->rotationY = 0;
    // Turns the smoothing off for this frame, so the rig shows the full 20 degree pitch at once.
    // The forward vector then rises by sin 20, about 0.34, which is above the bound of 0.3.
    look->playerMovedTime = Time::time();
    Look(0, 5);
    Frames(1);
    EXPECT_GT((RigRotation() * Vector3::forward()).y, 0.3f);
}

// The look still adds up the yaw, 20 degrees in each of three frames, but leaves the rig's
// transform alone.
TEST_F(SmoothMouseLookTest, InThirdPersonTheCameraTurnsTheRig) {
    look->thirdPerson = true;
    Quaternion before = RigRotation();
    Look(5, 0);
    Frames(3);
    EXPECT_NEAR(look->rotationX, 60, 1e-3f);
    EXPECT_TRUE(Near(RigRotation(), before));
}

// The flag latches: one axis alone does not set it, both together do, and it then stays while
// either axis still moves.
TEST_F(SmoothMouseLookTest, BothAxesMovingMarksTheAnimationCall) {
    Look(1, 0);
    Frames(1);
    EXPECT_FALSE(look->PayAnimCallOnce);
    Look(1, 1);
    Frames(1);
    EXPECT_TRUE(look->PayAnimCallOnce);
    Look(0, 1);
    Frames(1);
    EXPECT_TRUE(look->PayAnimCallOnce); // cleared only when both stop
    Look(0, 0);
    Frames(1);
    EXPECT_FALSE(look->PayAnimCallOnce);
}

// Away from the sniper post a cleared flag stays cleared. At the post one update sets it again, so
// clearing it there lasts only until the next update.
TEST_F(SmoothMouseLookTest, SniperPostSetsTheCallFlagAgainEveryUpdate) {
    look->CanCalledOnce = false;
    Frames(1);
    EXPECT_FALSE(look->CanCalledOnce);
    game_starter::IsSniperOn = true;
    Frames(1);
    EXPECT_TRUE(look->CanCalledOnce);
}

// Adds plain marker objects whose active state shows which tutorial step has run.
class SmoothMouseLookTutorialTest : public SmoothMouseLookTest {
protected:
    GameObject* Marker(const std::string& name, bool active) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(active);
        return o;
    }
};

// The steps run in a fixed order: move, gunner, sniper. Both post flags are on from the start, so
// only the limit of one step a frame holds the later ones back.
TEST_F(SmoothMouseLookTutorialTest, FirstLooksAdvanceOneStepAFrame) {
    GameObject* moveOff = Marker("MoveOff", true);
    GameObject* moveOn = Marker("MoveOn", false);
    GameObject* gunnerOff = Marker("GunnerOff", true);
    GameObject* gunnerOn = Marker("GunnerOn", false);
    look->ThingsToOffAfterMoveTut = {moveOff};
    look->ThingsToOnAfterMoveTut = {moveOn, nullptr}; // a missing entry is skipped
    look->ThingsToOffAfterGunnerTut = {gunnerOff};
    look->ThingsToOnAfterGunnerTut = {gunnerOn};
    rig.starter->IsGunner = true;
    game_starter::IsSniperOn = true;

    Frames(2); // no look input: nothing
    EXPECT_FALSE(look->IsDOneForAssault);

    Look(0.1f, 0);
    Frames(1);
    EXPECT_TRUE(look->IsDOneForAssault);
    EXPECT_FALSE(look->IsDoneForGunner);
    EXPECT_FALSE(moveOff->activeSelf());
    EXPECT_TRUE(moveOn->activeSelf());
    EXPECT_TRUE(gunnerOff->activeSelf());

    Frames(1);
    EXPECT_TRUE(look->IsDoneForGunner);
    EXPECT_FALSE(look->IsDoneForSniper);
    EXPECT_FALSE(gunnerOff->activeSelf());
    EXPECT_TRUE(gunnerOn->activeSelf());
    // Enemy checking belongs to the sniper step, so it must still be off after the gunner step.
    EXPECT_FALSE(rig.starter->CanCheckEnemyReaching);

    Frames(1);
    EXPECT_TRUE(look->IsDoneForSniper);
    EXPECT_TRUE(rig.starter->CanCheckEnemyReaching);

    // The gunner placement clears its flag so that the step runs again.
    look->IsDoneForGunner = false;
    // The first run hid this marker, so it is shown again to make the second run visible.
    gunnerOff->SetActive(true);
    Frames(1);
    EXPECT_TRUE(look->IsDoneForGunner);
    EXPECT_FALSE(gunnerOff->activeSelf());
}

// The first step is marked as done by hand and no post is taken. Look input alone must not bring
// on the gunner step, nor the sniper step.
TEST_F(SmoothMouseLookTutorialTest, GunnerStepWaitsForTheGunnerPost) {
    look->IsDOneForAssault = true;
    Look(0.1f, 0.1f);
    Frames(3);
    EXPECT_FALSE(look->IsDoneForGunner);
    EXPECT_FALSE(look->IsDoneForSniper);
}

TEST_F(SmoothMouseLookTutorialTest, StoredCombinedTutorialKeySkipsEveryStep) {
    // The key is stored after the look has started, so the look has to read it later than at its
    // start for this test to pass.
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    GameObject* moveOff = Marker("MoveOff", true);
    look->ThingsToOffAfterMoveTut = {moveOff};
    rig.starter->IsGunner = true;
    game_starter::IsSniperOn = true;
    Look(1, 1);
    Frames(3);
    EXPECT_FALSE(look->IsDOneForAssault);
    EXPECT_FALSE(look->IsDoneForGunner);
    EXPECT_FALSE(look->IsDoneForSniper);
    EXPECT_TRUE(moveOff->activeSelf());
}

} // namespace
