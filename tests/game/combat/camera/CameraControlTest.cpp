// The player's camera on a small rig: the follow with eye height, lean and animated offsets, the
// snap after a placement, the pause, the landing dip, and the third-person orbit and its way back.
#include "PlayerRigSupport.h"

#include "engine/physics/Colliders.h"

#include <cmath>

using coretest::CoreTest;
using coretest::Near;
using rigtest::Look;

namespace {

// Moves the body, the walker's stance and the clock around a small rig and checks where the camera
// ends up. In first person the rig object follows the body's eye point through a smoothing that
// time stamps, parenting and the pause alter, while lean and animation offsets are added on top. A
// landing lowers the gun through a value that must be armed by a jump or a long fall. The
// third-person tests build on the settled first-person rig and then follow the look's angles
// around the body and back again. Statics are reset around each test, as they outlive the rig.
class CameraControlTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        rigtest::ResetLevelStatics();
        rig = rigtest::BuildRig(Vector3(0, 0, 0));
        // Away from the origin, so a camera that stays at the root or at zero cannot pass for one
        // that follows the body.
        rig.body->transform()->SetLocalPosition(Vector3(5, 2, -3));
        walker = rig.walker;
        walker->midPos = 0.9f;
        walker->camDampSpeed = 0.05f;
        // The body hangs where the rig puts it: smoothing as on firm ground.
        walker->mainObj = rig.root;
        rig.player->removePrefabRoot = false;
        camera = rig.camera;
    }
    void TearDown() override {
        rigtest::ResetLevelStatics();
        CoreTest::TearDown();
    }

    Vector3 Body() const { return rig.body->transform()->position(); }
    // The height is added along the world's up axis, whatever the body's rotation.
    Vector3 Eye() const { return Body() + Vector3(0, walker->midPos, 0); }
    Vector3 RigPos() const { return rig.rigObj->transform()->position(); }
    Vector3 CameraPos() const { return rig.cameraObj->transform()->position(); }

    rigtest::Rig rig;
    FPSRigidBodyWalker* walker = nullptr;
    CameraControl* camera = nullptr;
};

TEST_F(CameraControlTest, FollowsTheBodyAtEyeHeight) {
    Frames(20);
    EXPECT_TRUE(Near(RigPos(), Eye(), 1e-3f));
    EXPECT_TRUE(Near(CameraPos(), Eye(), 1e-3f));
    EXPECT_TRUE(Near(camera->camPos, Eye(), 1e-3f));
}

TEST_F(CameraControlTest, FollowIsSmoothedAfterThePlacementSnap) {
    Frames(60); // past the 0.75 s after the level start
    rig.body->transform()->SetPosition(Body() + Vector3(1, 0, 0));
    Frames(1);
    float lag = Vector3::Distance(RigPos(), Eye());
    // The body jumped by 1, so a distance strictly between 0.1 and 1 means the rig has started to
    // move but has not arrived.
    EXPECT_GT(lag, 0.1f);
    EXPECT_LT(lag, 1.0f);
    Frames(60);
    EXPECT_TRUE(Near(RigPos(), Eye(), 1e-2f));

    // A teleport stamps the moving time: no lag at all.
    camera->movingTime = Time::time();
    rig.body->transform()->SetPosition(Body() + Vector3(0, 0, 10));
    Frames(1);
    EXPECT_TRUE(Near(RigPos(), Eye(), 1e-3f));
}

TEST_F(CameraControlTest, BodyUnderTheRigsRootOrUnparentedIsSmoothedAsUsual) {
    rig.player->removePrefabRoot = true; // the start-up may leave the body under the rig's root
    Frames(120);
    // With the body under the rig's own root the smoothing has to settle at its full value; the
    // second half asks the same of a body with no parent.
    EXPECT_NEAR(camera->lerpSpeedAmt, camera->camSmoothSpeed, 1e-4f);
    rig.body->transform()->SetParent(nullptr, true);
    Frames(10);
    EXPECT_NEAR(camera->lerpSpeedAmt, camera->camSmoothSpeed, 1e-4f);
}

TEST_F(CameraControlTest, OnAMovingPlatformTheFollowStaysTight) {
    Frames(60);
    GameObject* platform = GameObject::Create("Platform");
    // The new parent is neither the rig's root nor null, which makes the body count as riding on
    // something. The smoothing then shrinks towards 0.01 gradually: after 10 frames it is below
    // its usual value, after 70 it has arrived.
    rig.body->transform()->SetParent(platform->transform(), true);
    Frames(10);
    float before = camera->lerpSpeedAmt;
    EXPECT_LT(before, camera->camSmoothSpeed);
    Frames(60);
    EXPECT_NEAR(camera->lerpSpeedAmt, 0.01f, 1e-4f);
}

TEST_F(CameraControlTest, EyeHeightFollowsTheWalkerSmoothly) {
    Frames(20);
    walker->midPos = 0.4f; // crouched
    Frames(1);
    float y = RigPos().y - Body().y;
    EXPECT_LT(y, 0.9f);
    EXPECT_GT(y, 0.4f);
    Frames(60);
    EXPECT_NEAR(RigPos().y - Body().y, 0.4f, 1e-3f);
}

TEST_F(CameraControlTest, LeanAndAnimatedOffsetsMoveTheView) {
    rig.body->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // body right is world back (-z)
    walker->leanPos = 0.3f;
    rig.anims->camPosAnim = Vector3(0.1f, 0.2f, 0);
    // The bob amounts scale the animated offset per axis: x is 0.1 * 1 = 0.1 and y is 0.2 * 0.5 =
    // 0.1.
    rig.sights->camPositionBobAmt = Vector2(1, 0.5f);
    Frames(20);
    Vector3 right = rig.body->transform()->right();
    // Lean and animated x both go along the body's right, together 0.4, which is world -z here; an
    // offset along world x would miss.
    Vector3 expected = Body() + right * 0.3f + right * 0.1f + Vector3(0, 0.9f + 0.1f, 0);
    EXPECT_TRUE(Near(RigPos(), expected, 1e-3f));
}

TEST_F(CameraControlTest, PausedCameraDoesNotMove) {
    Frames(20);
    Vector3 rigBefore = RigPos();
    Quaternion camBefore = rig.cameraObj->transform()->localRotation();
    Time::setTimeScale(0);
    // Both the follow and the roll get something to do during the pause, so standing still is not
    // just a lack of input.
    rig.body->transform()->SetPosition(Body() + Vector3(3, 0, 0));
    walker->leanAmt = 1;
    Frames(10);
    EXPECT_TRUE(Near(RigPos(), rigBefore));
    EXPECT_TRUE(Near(rig.cameraObj->transform()->localRotation(), camBefore));
}

TEST_F(CameraControlTest, LeanRollsTheCameraAndItReturnsToRest) {
    Frames(70); // past the fast return of the first second
    walker->leanAmt = 1;
    Frames(30);
    // Euler angles come back as 0 to 360; the difference from 0 makes 355 read as -5, so the sign
    // gives the side.
    float roll = Mathf::DeltaAngle(0, rig.cameraObj->transform()->localEulerAngles().z);
    EXPECT_LT(roll, -1); // leaning right rolls right
    walker->leanAmt = 0;
    Frames(120);
    EXPECT_NEAR(Mathf::DeltaAngle(0, rig.cameraObj->transform()->localEulerAngles().z), 0, 0.05f);
}

TEST_F(CameraControlTest, LandingDipLowersTheGunOnceAndAJumpArmsTheNext) {
    Frames(60); // the level start's own dip is over and the 0.75 s have passed
    EXPECT_EQ(rig.sights->jumpAmt, 0);

    walker->jumping = true;
    Frames(30);
    // In the air the flag is down, which means a dip is armed; the landing sets it again and
    // starts the dip.
    EXPECT_FALSE(camera->landState);
    walker->jumping = false; // landed
    Frames(1);
    EXPECT_TRUE(camera->landState);
    Frames(8); // inside the first half: going down
    float down = rig.sights->jumpAmt;
    EXPECT_LT(down, 0);
    // The gun gets 0.3 of the camera's dip, and 0.1 when zoomed: a dip of -0.5 lowers it by 0.15
    // or by 0.05.
    EXPECT_NEAR(down, camera->landValue * 0.3f, 1e-6f);
    Frames(30); // past the dip
    EXPECT_EQ(camera->landValue, 0);
    EXPECT_EQ(rig.sights->jumpAmt, 0);

    // A short drop with the dip still armed starts nothing.
    walker->fallingDistance = 1.0f;
    // The flag is still set from the last landing, and a distance of 1 is not enough to clear it,
    // so coming down again starts no dip.
    Frames(5);
    walker->fallingDistance = 0;
    Frames(5);
    EXPECT_EQ(camera->landValue, 0);

    // A long fall arms the next one; zoomed, the gun drops less.
    walker->fallingDistance = 3;
    Frames(2);
    // A distance of 3 clears the flag without any jump; the return to 0 then counts as the
    // landing.
    EXPECT_FALSE(camera->landState);
    walker->fallingDistance = 0;
    rig.player->zoomed = true;
    Frames(6);
    EXPECT_LT(camera->landValue, 0);
    EXPECT_NEAR(rig.sights->jumpAmt, camera->landValue * 0.1f, 1e-6f);
}

TEST_F(CameraControlTest, NoGunDipRightAfterATeleport) {
    Frames(60);
    walker->jumping = true;
    Frames(30);
    walker->jumping = false;
    // Stamped in the same frame as the landing. The camera's dip still runs, as the next check
    // shows, but it is not passed on to the gun.
    camera->movingTime = Time::time();
    Frames(8);
    EXPECT_LT(camera->landValue, 0);
    EXPECT_EQ(rig.sights->jumpAmt, 0);
}

struct ClampCase {
    float angle, min, max, expected;
};

TEST_F(CameraControlTest, ClampAngleTakesTheRemainderThenClamps) {
    // The remainder keeps its sign: -400 becomes -40 and is then clamped to -25, while 445 becomes
    // 85 and just fits. Clamping first would turn 370 into 360 instead of 10.
    const ClampCase cases[] = {{370, -360, 360, 10}, {-370, -360, 360, -10}, {720, -360, 360, 0}, {100, -25, 85, 85},
                               {-400, -25, 85, -25}, {-20, -25, 85, -20},    {445, -25, 85, 85},  {30, 0, 20, 20}};
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected, 1e-4f);
    }
}

TEST_F(CameraControlTest, LineOfSightPullsTheThirdPersonCameraInFrontOfAWall) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, -4));
    wall->AddComponent<BoxCollider>()->size = Vector3(10, 10, 1);
    camera->zoomDistance = 6.5f;
    // All bits are set, so no layer is left out of the test.
    camera->clipMask = -1;
    Frames(1);
    float pull = camera->AdjustLineOfSight(Vector3(0, 0, 0), Vector3(0, 0, -1));
    // The sphere (0.3) touches the wall's face at 3.5: 3.2 - 6.5 - 0.5.
    EXPECT_NEAR(pull, 3.2f - 6.5f - 0.5f, 0.05f);
    EXPECT_EQ(camera->AdjustLineOfSight(Vector3(0, 0, 0), Vector3(0, 0, 1)), 0);
    // The same wall in the same place gives no correction under this tag, so only the tag can make
    // the difference.
    wall->tag = "NoHitMark";
    EXPECT_EQ(camera->AdjustLineOfSight(Vector3(0, 0, 0), Vector3(0, 0, -1)), 0);
}

class CameraThirdPersonTest : public CameraControlTest {
protected:
    void SetUp() override {
        CameraControlTest::SetUp();
        // Lets the first-person follow settle, so the third-person view starts from a camera at
        // the eye point.
        Frames(20);
    }
    // The orbit's centre is the smoothed follow position plus the stance height along the body's
    // up axis, not the body's own position.
    Vector3 Centre() const { return camera->tempLerpPos + rig.body->transform()->up() * camera->stancePosAmt; }
};

TEST_F(CameraThirdPersonTest, OrbitsBehindTheBodyAtTheZoomDistance) {
    rig.rigObj->transform()->SetRotation(Quaternion::Euler(0, 70, 0));
    camera->thirdPersonActive = true;
    Frames(1);
    // Entering, the look takes the rig's yaw; then the look turns the orbit.
    EXPECT_NEAR(rig.look->rotationX, 70, 1e-3f);
    // Set after the first third-person frame, because entering overwrites the look's yaw with the
    // rig's 70 degrees.
    rig.look->rotationX = 30;
    rig.look->rotationY = 10;
    EXPECT_TRUE(camera->tpState);
    EXPECT_TRUE(rig.look->thirdPerson);
    EXPECT_FALSE(rig.sway->enabled);
    EXPECT_FLOAT_EQ(camera->zoomDistance, 6.5f);
    Frames(180);
    EXPECT_NEAR(camera->horizontal, 30, 1e-3f);
    EXPECT_NEAR(camera->vertical, 10, 1e-3f);
    // The look's pitch is positive upwards and a rotation's downwards, so 10 becomes -10.
    Quaternion view = Quaternion::Euler(-10, 30, 0);
    Vector3 expected = Centre() + view * Vector3::back() * 6.5f;
    EXPECT_TRUE(Near(CameraPos(), expected, 0.02f));
    EXPECT_TRUE(Near(rig.rigObj->transform()->rotation(), view, 1e-2f));
    // Standing still with no action input the camera orbits freely.
    EXPECT_TRUE(rig.look->tpIdleCamRotate);
}

TEST_F(CameraThirdPersonTest, PitchStaysWithinItsLimits) {
    camera->thirdPersonActive = true;
    // Only the angle and the expected value are read; the limits of -25 and 85 are the camera's
    // own, and the two zeros are fillers.
    const ClampCase cases[] = {{90, 0, 0, 85}, {-60, 0, 0, -25}, {40, 0, 0, 40}};
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.angle);
        rig.look->rotationY = c.angle;
        Frames(2);
        EXPECT_NEAR(camera->vertical, c.expected, 1e-3f);
    }
}

TEST_F(CameraThirdPersonTest, FiringInThirdPersonClearsTheLooksIdleOrbitFlag) {
    camera->thirdPersonActive = true;
    TouchControls::SetButton("Fire", true, TouchControls::Script);
    Frames(2);
    EXPECT_FALSE(rig.look->tpIdleCamRotate);
}

TEST_F(CameraThirdPersonTest, SwitchingBackHandsTheOrbitToTheLook) {
    camera->thirdPersonActive = true;
    Frames(1);
    rig.look->rotationX = 45;
    rig.look->rotationY = 5;
    Frames(120);
    camera->tpSwitching = true;
    // The way back takes a number of frames. The bound of 300 lets a switch that never ends fail
    // at the next line instead of looping for good.
    for (int i = 0; i < 300 && camera->thirdPersonActive; ++i) Frames(1);
    ASSERT_FALSE(camera->thirdPersonActive);
    Frames(1);
    EXPECT_FALSE(camera->tpState);
    EXPECT_FALSE(rig.look->thirdPerson);
    // The orbit's angles must survive the switch, so the first-person view looks where the
    // third-person camera did, with no recoil left over to shift it.
    EXPECT_NEAR(rig.look->rotationX, 45, 1e-3f);
    EXPECT_NEAR(rig.look->rotationY, 5, 1e-3f);
    EXPECT_EQ(rig.look->recoilX, 0);
    EXPECT_EQ(rig.look->recoilY, 0);
    EXPECT_TRUE(rig.sway->enabled);
    EXPECT_EQ(rig.sway->localSide, 0);
    EXPECT_TRUE(Near(CameraPos(), RigPos(), 1e-3f));
    EXPECT_NEAR(rig.rigObj->transform()->eulerAngles().y, 45, 0.1f);
}

TEST_F(CameraThirdPersonTest, ATapOfTheToggleSwitchesTheViewAndAHoldOrbits) {
    TouchControls::SetButton("Toggle Camera", true, TouchControls::Script);
    // Two frames count as a tap and 20 as a hold. The view changes on the release, as only then is
    // it known which of the two it was.
    Frames(2);
    TouchControls::SetButton("Toggle Camera", false, TouchControls::Script);
    Frames(1);
    EXPECT_TRUE(camera->thirdPersonActive);

    TouchControls::SetButton("Toggle Camera", true, TouchControls::Script);
    Frames(20);
    EXPECT_TRUE(camera->rotating);
    TouchControls::SetButton("Toggle Camera", false, TouchControls::Script);
    Frames(1);
    EXPECT_FALSE(camera->rotating);
    EXPECT_FALSE(camera->tpSwitching); // a long hold was an orbit, not a switch

    TouchControls::SetButton("Toggle Camera", true, TouchControls::Script);
    Frames(1);
    TouchControls::SetButton("Toggle Camera", false, TouchControls::Script);
    Frames(1);
    // From third person a tap only starts the way back; the camera stays in that view until the
    // move is finished.
    EXPECT_TRUE(camera->tpSwitching);
}

TEST_F(CameraThirdPersonTest, TheToggleKeepsToTheAllowedViews) {
    // The same tap that enters third person in the test above must have no effect with this off.
    camera->allowThirdPerson = false;
    TouchControls::SetButton("Toggle Camera", true, TouchControls::Script);
    Frames(1);
    TouchControls::SetButton("Toggle Camera", false, TouchControls::Script);
    Frames(1);
    EXPECT_FALSE(camera->thirdPersonActive);
}

} // namespace
