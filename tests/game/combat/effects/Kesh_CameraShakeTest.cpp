// The camera shake: one eased-out shake per enabling, on the camera it sits on.
#include "../../../engine/CoreTestSupport.h"

#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"

using coretest::CoreTest;

namespace {

// Runs the shake component on a tagged main camera and watches two things: whether the component
// is still enabled, and how far the camera has turned from its unrotated start. A test starts a
// shake by setting enabled, and the component clears that flag itself when the shake is over.
// Timing is in frames, 60 to the second, so a shake lasts 120.
class Kesh_CameraShakeTest : public CoreTest {
protected:
    Kesh_CameraShake* shake = nullptr;
    Transform* cam = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        GameObject* o = GameObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->AddComponent<Camera>();
        shake = o->AddComponent<Kesh_CameraShake>();
        // Switched off before the first frame, so no shake is under way when a test begins.
        shake->enabled = false;
        cam = o->transform();
        Frames(1);
    }

    float TurnFromStart() const { return Quaternion::Angle(cam->rotation(), Quaternion::identity()); }
};

TEST_F(Kesh_CameraShakeTest, EnablingShakesForTwoSecondsThenSwitchesItselfOff) {
    shake->enabled = true;
    Frames(30);
    EXPECT_TRUE(shake->enabled);
    EXPECT_GT(TurnFromStart(), 0.01f) << "the camera turns while it shakes";
    // 125 frames in total, five past the two seconds.
    Frames(95);
    EXPECT_FALSE(shake->enabled);
}

TEST_F(Kesh_CameraShakeTest, OnTheCameraItselfThePositionStays) {
    // A place away from the origin, so that a jump back to zero would show.
    cam->SetPosition(Vector3(1, 2, 3));
    shake->enabled = true;
    Frames(60);
    EXPECT_NEAR((cam->position() - Vector3(1, 2, 3)).magnitude(), 0, 1e-5f);
}

TEST_F(Kesh_CameraShakeTest, EachEnablingPlaysOneMoreShake) {
    for (int round = 0; round < 2; ++round) {
        shake->enabled = true;
        Frames(125);
        EXPECT_FALSE(shake->enabled) << "round " << round;
    }
    Frames(60);
    EXPECT_FALSE(shake->enabled) << "nothing plays without a new enabling";
}

TEST_F(Kesh_CameraShakeTest, EnablingAgainDuringAShakeRestartsIt) {
    shake->enabled = true;
    Frames(90);
    // Off and on again without a frame between. The check after 180 frames lies past the first
    // shake's end at 120 but only 90 into the second; the last one comes 125 after the restart.
    shake->enabled = false;
    shake->enabled = true;
    Frames(90);
    EXPECT_TRUE(shake->enabled) << "the restart runs a whole new 2 s";
    Frames(35);
    EXPECT_FALSE(shake->enabled);
}

TEST_F(Kesh_CameraShakeTest, SwitchedOffByIsEnabledItDoesNotShake) {
    // IsEnabled is a separate switch from the component's own enabled flag: here the component is
    // on, yet the camera must not turn.
    shake->IsEnabled = false;
    shake->enabled = true;
    Frames(30);
    EXPECT_NEAR(TurnFromStart(), 0, 1e-4f);
}

TEST_F(Kesh_CameraShakeTest, ShakeEasesOutToTheCamerasOwnAim) {
    shake->enabled = true;
    Frames(125);
    EXPECT_LT(TurnFromStart(), 0.05f);
}

} // namespace
