// Weapon sway: the weapons object follows the rig, and the gun sways with the view's turning speed.
#include "tests/game/combat/aim/AimRigFixture.h"

#include <gtest/gtest.h>

namespace aimtest {
namespace {

// Turns the rig at set angular speeds and reads the gun's offset from the sights, and the limit
// and damping from the sway component. Turn adds to the stored yaw and pitch and writes them as an
// absolute rotation before each frame. The stored angles carry over between calls, so a test that
// rotates the rig itself has to update them before the next Turn.
class GunSwayTest : public AimRig {
protected:
    // Turns the rig by the given degrees per second of yaw and pitch for a while.
    void Turn(float yawPerSecond, float pitchPerSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            yaw_ += yawPerSecond * static_cast<float>(coretest::kFrame);
            pitch_ += pitchPerSecond * static_cast<float>(coretest::kFrame);
            rig->transform()->SetRotation(Quaternion::Euler(pitch_, yaw_, 0));
            Frames(1);
        }
    }
    float yaw_ = 0, pitch_ = 0;
};

struct SwayCase {
    const char* name;
    float yawSpeed, pitchSpeed;
    // Side has the opposite sign of the yaw speed, raise the same sign as the pitch speed. Right
    // gives 30 * 0.00015 = 0.0045, so side is -0.0045; FastRightIsCut would give 0.09 and is held
    // at 0.035.
    float side, raise; // expected
};

class GunSwayTurning : public GunSwayTest, public ::testing::WithParamInterface<SwayCase> {};

TEST_P(GunSwayTurning, SwayFollowsTheTurningSpeedWithinItsLimit) {
    Frames(5);
    Turn(GetParam().yawSpeed, GetParam().pitchSpeed, 10);
    EXPECT_NEAR(sights->side, GetParam().side, 2e-4f);
    EXPECT_NEAR(sights->raise, GetParam().raise, 2e-4f);
    EXPECT_LE(std::fabs(sights->side), sway->swingAmt + 1e-6f);
    EXPECT_LE(std::fabs(sights->raise), sway->swingAmt + 1e-6f);
}

// Unzoomed and not running: 0.00015 per degree per second, at most 0.035.
INSTANTIATE_TEST_SUITE_P(Turns, GunSwayTurning,
                         ::testing::Values(SwayCase{"Right", 30, 0, -0.0045f, 0}, SwayCase{"Left", -60, 0, 0.009f, 0},
                                           SwayCase{"Down", 0, 40, 0, 0.006f},
                                           SwayCase{"FastRightIsCut", 600, 0, -0.035f, 0},
                                           SwayCase{"FastUpIsCut", 0, -300, 0, -0.035f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunSwayTest, ZoomHalvesTheSwayAndUsesTheZoomedAmount) {
    weapon->swayAmountZoomed = 2;
    player->zoomed = true;
    Frames(5);
    Turn(30, 0, 10);
    EXPECT_FLOAT_EQ(sway->swayVal, 0.5f);
    // The limit is 0.025 here, while the expected side is only -0.003, so the next check measures
    // the rate and not the cut.
    EXPECT_NEAR(sway->swingAmt, 0.5f * 0.025f * 2, 1e-6f);
    EXPECT_NEAR(sights->side, -0.5f * 0.0001f * 2 * 30, 2e-4f);
}

TEST_F(GunSwayTest, RunningSwaysLeast) {
    walker->canRun = true;
    weapon->swayAmountUnzoomed = 1;
    Frames(5);
    // 400 degrees per second gives 0.01, under the running limit of 0.02; at the walking rate it
    // would be 0.06 and cut to 0.035.
    Turn(400, 0, 10);
    EXPECT_NEAR(sway->swingAmt, 0.02f, 1e-6f);
    EXPECT_NEAR(sights->side, -0.000025f * 400, 2e-4f);
}

TEST_F(GunSwayTest, SwayHoldsStillJustAfterAPlacement) {
    Frames(5);
    look->playerMovedTime = Time::time();
    Turn(0, 0, 1);
    rig->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // the placement's new view
    // Without this the next Turn would write yaw 0 again and swing the view back by 90 degrees.
    yaw_ = 90;
    Turn(0, 0, 5);
    EXPECT_NEAR(sights->side, 0, 1e-6f) << "the jump of the view is not a turn";
    Turn(30, 0, 20);
    EXPECT_NEAR(sights->side, -0.0045f, 2e-4f);
}

TEST_F(GunSwayTest, WeaponsObjectTurnsWithTheRigAndRollsAgainstTheLean) {
    rig->transform()->SetRotation(Quaternion::Euler(10, 40, 0));
    mainCamObj->transform()->SetLocalRotation(Quaternion::Euler(3, -2, 0)); // the camera's own bob
    walker->leanPos = 0.5f;
    Frames(3);
    EXPECT_TRUE(coretest::Near(weapons->transform()->rotation(), Quaternion::Euler(10, 40, -5), 1e-3f));
}

TEST_F(GunSwayTest, AShotRollsTheWeaponBriefly) {
    weapon->shooting = true;
    weapon->randZkick = 6;
    Frames(30);
    EXPECT_NEAR(sway->zDamp, 6, 0.05f);
    weapon->shooting = false;
    Frames(60);
    EXPECT_NEAR(sway->zDamp, 0, 0.05f);
}

TEST_F(GunSwayTest, DeadZoneAimingSwaysWithTheLookInput) {
    pivot->noDeadzoneAiming = true;
    Frames(5);
    sway->dzAiming = true;
    input->lookX = 2;
    input->lookY = -1;
    // One frame and a tight tolerance: the offset is -0.002 times the input on each axis, with no
    // easing and no turn of the rig.
    Frames(1);
    EXPECT_NEAR(sights->side, -0.004f, 1e-6f);
    EXPECT_NEAR(sights->raise, 0.002f, 1e-6f);
}

} // namespace
} // namespace aimtest
