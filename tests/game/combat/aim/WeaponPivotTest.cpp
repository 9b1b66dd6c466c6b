// The weapon pivot: the return to the rest pose, dead-zone aiming in its box, and the jump and
// land poses.
#include "tests/game/combat/aim/AimRigFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <gtest/gtest.h>

namespace aimtest {
namespace {

float SignedAngle(float a) { return a >= 180.0f ? a - 360.0f : a; }

class WeaponPivotTest : public AimRig {
protected:
    void SetUp() override {
        AimRig::SetUp();
        // The pivot sits on its own point, so a turn leaves its position alone.
        weapon->horizontalDZ = 4.5f;
        // Up and down limits differ, so a mix-up of the two shows in the edge cases.
        weapon->verticalDZUpper = 3.5f;
        weapon->verticalDZLower = 2.5f;
        // No animated pitch from the aiming.
        walker->moving = false;
    }

    float PivotYaw() const { return SignedAngle(pivotObj->transform()->localEulerAngles().y); }
    // The yaw is on the pivot object, the pitch on the models object; neither alone gives the
    // weapon's full turn.
    float ModelsPitch() const { return SignedAngle(models->transform()->localEulerAngles().x); }

    // The press lasts one frame and is cleared afterwards, so a later call counts as a new press.
    // As the press is a toggle, a second call ends the aiming.
    void StartDeadZoneAiming() {
        Frames(2);
        input->deadzonePress = true;
        Frames(1);
        input->deadzonePress = false;
    }
};

TEST_F(WeaponPivotTest, WeaponReturnsToRestAFifthOfTheWayEachFrame) {
    StartDeadZoneAiming();
    input->lookX = 1;
    // Three frames at one degree each stay inside the 4.5 degree box, so the yaw is a known 3.
    Frames(3);
    input->lookX = 0;
    ASSERT_NEAR(PivotYaw(), 3, 1e-3f);
    StartDeadZoneAiming(); // the second press ends it
    ASSERT_FALSE(pivot->deadzoneLooking);
    // About a fifth of what is left each frame (smoothed, so a little more once under way).
    float before = PivotYaw();
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        // The share is taken from what was left one frame earlier, not from the first 3 degrees:
        // going from 3 to 2.4 is 1 - 2.4 / 3 = 0.2.
        const float share = 1 - PivotYaw() / before;
        EXPECT_GT(share, 0.16f) << "frame " << i;
        EXPECT_LT(share, 0.3f) << "frame " << i;
        before = PivotYaw();
    }
    Run(1.0f);
    EXPECT_NEAR(PivotYaw(), 0, 0.01f);
    EXPECT_NEAR(pivot->sumX, 0, 0.01f);
}

TEST_F(WeaponPivotTest, WeaponReturnsToRestWhileZoomedToo) {
    StartDeadZoneAiming();
    input->lookY = 1;
    Frames(2);
    input->lookY = 0;
    // Two frames of one degree each, short of the upper limit of 3.5. Looking up is a negative
    // pitch.
    ASSERT_NEAR(ModelsPitch(), -2, 0.05f);
    pivot->deadzoneLooking = false;
    Run(2.0f);
    EXPECT_NEAR(ModelsPitch(), 0, 0.01f);
}

TEST_F(WeaponPivotTest, DeadZoneToggleIsIgnoredWhileZoomed) {
    player->zoomed = true;
    StartDeadZoneAiming();
    EXPECT_FALSE(pivot->deadzoneLooking);
    player->zoomed = false;
    // The press made while zoomed must not be remembered: if it were, this one would switch the
    // aiming off again.
    StartDeadZoneAiming();
    EXPECT_TRUE(pivot->deadzoneLooking);
    EXPECT_TRUE(look->dzAiming) << "the view stops turning by itself";
    EXPECT_TRUE(sway->dzAiming);
}

struct EdgeCase {
    const char* name;
    float lookX, lookY;
    float yaw, pitch;         // where the weapon stops, degrees
    // The signs follow the look and not the transform: looking up raises the view's pitch by 4,
    // while the weapon's own pitch goes to -3.5.
    float viewYaw, viewPitch; // the view's turn at the edge, per frame of input
};

class WeaponPivotBox : public WeaponPivotTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(WeaponPivotBox, WeaponStopsExactlyAtTheEdgeAndTheViewTurnsInstead) {
    const EdgeCase& e = GetParam();
    StartDeadZoneAiming();
    input->lookX = e.lookX;
    input->lookY = e.lookY;
    // Inside the box the view holds.
    Frames(2);
    EXPECT_EQ(look->rotationX, 0);
    EXPECT_EQ(look->rotationY, 0);
    // Six frames in all would turn the weapon by 6 degrees, more than the widest limit of 4.5, so
    // in each case it now rests at its edge.
    Frames(4);
    EXPECT_NEAR(PivotYaw(), e.yaw, 1e-3f);
    EXPECT_NEAR(ModelsPitch(), e.pitch, 0.05f);
    // Read only once the weapon is at the edge, so that the next frame's difference is one whole
    // frame of input, 1 * 4 degrees.
    const float x0 = look->rotationX, y0 = look->rotationY;
    Frames(1);
    EXPECT_NEAR(PivotYaw(), e.yaw, 1e-3f) << "the weapon stays at the edge";
    EXPECT_NEAR(look->rotationX - x0, e.viewYaw, 1e-4f);
    EXPECT_NEAR(look->rotationY - y0, e.viewPitch, 1e-4f);
}

// One degree of weapon turn per unit of input; the view turns at the look speed (4) at the edge.
INSTANTIATE_TEST_SUITE_P(Edges, WeaponPivotBox,
                         ::testing::Values(EdgeCase{"Right", 1, 0, 4.5f, 0, 4, 0},
                                           EdgeCase{"Left", -1, 0, -4.5f, 0, -4, 0},
                                           EdgeCase{"Up", 0, 1, 0, -3.5f, 0, 4},
                                           EdgeCase{"Down", 0, -1, 0, 2.5f, 0, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponPivotTest, DeadZoneAimingWaitsOutASprint) {
    weapon->recoveryTimeAmt = 0.4f;
    StartDeadZoneAiming();
    walker->sprintActive = true;
    Frames(1);
    EXPECT_FALSE(pivot->deadzoneLooking);
    EXPECT_TRUE(pivot->dzSprintState);
    Run(1.0f);
    EXPECT_FALSE(pivot->deadzoneLooking) << "suspended as long as the sprint flag is set";

    walker->sprintActive = false;
    // The wait counts from this stamp and lasts 0.4 s. The aiming must still be off at 0.4 s and
    // on again at 0.6 s, without another press.
    weapon->recoveryTime = Time::time();
    Run(0.4f);
    EXPECT_FALSE(pivot->deadzoneLooking) << "waits for the ready pose";
    Run(0.2f);
    EXPECT_TRUE(pivot->deadzoneLooking);
}

TEST_F(WeaponPivotTest, LeavingDeadZoneAimingWhileZoomedHandsTheAimToTheView) {
    weapon->zoomFOV = 40;
    StartDeadZoneAiming();
    input->lookX = 1;
    Frames(3); // the weapon turns 3 degrees right
    input->lookX = 0;
    // Kept before the zoom, because the same frame that ends the aiming moves these 3 degrees into
    // the view's yaw.
    const float yaw = PivotYaw();
    ASSERT_NEAR(yaw, 3, 1e-3f);
    player->zoomed = true; // zooming suspends dead-zone aiming
    Frames(1);
    EXPECT_FALSE(pivot->deadzoneLooking);
    EXPECT_NEAR(look->rotationX, yaw, 1e-3f);
    EXPECT_FALSE(look->dzAiming);
}

TEST_F(WeaponPivotTest, ZoomingInDeadZoneZoomingHidesTheCrosshairAndAimsWithTheWeapon) {
    weapon->zoomFOV = 40;
    player->reticleColor = Color(1, 1, 1, 1);
    pivot->ToggleDeadzoneZooming();
    // Checked before a frame is run: the toggle itself clears the alpha.
    EXPECT_EQ(player->reticleColor.a, 0);
    Frames(2);
    EXPECT_FALSE(pivot->deadzoneLooking);
    player->zoomed = true;
    Frames(1);
    EXPECT_TRUE(pivot->deadzoneLooking);
    EXPECT_TRUE(sights->dzAiming);
    EXPECT_TRUE(player->dzAiming);

    weapon->zoomFOV = 10; // a narrower zoom than the free-aim limit keeps free aim
    // Only the zoom angle has changed, from 40 to 10; the player is still zoomed, yet dead-zone
    // aiming goes off within one frame.
    Frames(1);
    EXPECT_FALSE(pivot->deadzoneLooking);
}

TEST_F(WeaponPivotTest, JumpAndLandSetThePoseTriggers) {
    Frames(1);
    pivot->PlayJumpAnim();
    EXPECT_TRUE(pivotAnimator->GetBool("WeaponJump"));
    pivot->PlayLandAnim();
    EXPECT_TRUE(pivotAnimator->GetBool("WeaponLand"));
}

TEST_F(WeaponPivotTest, SwayLeadingTurnsTheWeaponAheadOfTheLookAndBack) {
    pivot->ToggleSwayLeadingMode();
    Frames(2);
    input->lookX = 0.5f;
    Frames(10);
    EXPECT_GT(PivotYaw(), 0.5f) << "the weapon leads to the right";
    EXPECT_EQ(sway->swayAmount, 0) << "the lead replaces the sway";
    EXPECT_TRUE(player->raycastCrosshair) << "the crosshair follows the weapon";
    input->lookX = 0;
    // The mode is still on here: the weapon comes back because the look input stopped, not because
    // leading was switched off.
    Run(2.0f);
    EXPECT_NEAR(PivotYaw(), 0, 0.01f);

    pivot->ToggleSwayLeadingMode();
    Frames(1);
    EXPECT_FALSE(player->raycastCrosshair);
    EXPECT_EQ(sway->swayAmount, 1);
}

TEST_F(WeaponPivotTest, TheLevelsPivotPosesDipTheWeaponAndComeBack) {
    struct AssetDirScope {
        // Initialised before the constructor body runs, so it holds the old directory when the new
        // one is installed. The destructor puts it back even when the ASSERT below leaves the test
        // early.
        std::string previous = SceneFiles::AssetDir();
        AssetDirScope() { SceneFiles::Install(HARROW_ASSET_DIR); }
        ~AssetDirScope() { SceneFiles::Install(previous); }
    } assets;
    auto poses = AssetDatabase::Load<AnimatorController>("anim/pivot/weapon_pivot.json");
    ASSERT_TRUE(poses);
    pivotAnimator->runtimeAnimatorController = poses;
    Frames(2);
    pivot->PlayJumpAnim();
    Run(0.15f);
    EXPECT_LT(pivot->animOffsetTarg.x, -0.1f) << "the jump lifts the muzzle";
    Run(0.6f);
    EXPECT_NEAR(pivot->animOffsetTarg.x, 0, 1e-3f);
    pivot->PlayLandAnim();
    Run(0.1f);
    EXPECT_GT(pivot->animOffsetTarg.x, 0.1f) << "the landing dips it";
    Run(0.6f);
    EXPECT_NEAR(pivot->animOffsetTarg.x, 0, 1e-3f);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "weapon_pivot"));
}

TEST_F(WeaponPivotTest, NothingTurnsWhileTheGameIsPaused) {
    Frames(2);
    // Without the pause the return to rest would take about a fifth of the rest each frame and
    // leave only about 1 of these 10 degrees after ten frames.
    pivotObj->transform()->SetLocalRotation(Quaternion::Euler(0, 10, 0));
    Time::setTimeScale(0);
    Frames(10);
    EXPECT_NEAR(PivotYaw(), 10, 1e-4f);
    Time::setTimeScale(1);
}

} // namespace
} // namespace aimtest
