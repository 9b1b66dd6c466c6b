// The aiming zoom: field of view, gun position, bob amplitudes and the first zoom's report.
#include "tests/game/combat/aim/AimRigFixture.h"

#include "engine/audio/AudioTestProbe.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include <gtest/gtest.h>

namespace aimtest {
namespace {

// Puts the player, walker and weapon into a state by writing their fields, runs the rig for a time
// and reads where the cameras, the gun and the bob amplitudes end up. Apply holds the field
// changes for each pose, and the parameterised suites for field of view, gun position and bob
// share it. The single tests cover the way between two states: easing, delays, placements, the
// pause and events that may happen once per zoom. Many checks depend on how long the rig has run,
// so run times and tolerances belong together.
class IronsightsTest : public AimRig {
protected:
    // The base set-up comes first because the weapon is written right after it. The two zoom
    // angles differ, so a field of view of 40 or 53 tells which kind of zoom was in use.
    void SetUp() override {
        AimRig::SetUp();
        weapon->zoomFOV = 40;
        weapon->zoomFOVDz = 53;
        // No idle sway, so a gun position can be read exactly.
        weapon->idleSwayAmt = 0;
        weapon->zoomIdleSwayAmt = 0;
    }

    void Sprint() {
        walker->sprintActive = true;
        walker->moving = true;
        walker->inputY = 1;
    }

    // Read in the parent's space, so the gun's offset is compared apart from where the rig stands
    // or looks.
    Vector3 GunPos() const { return gunObj->transform()->localPosition(); }
};

enum class Pose { Still, Walk, Sprint, Crouch, Prone, Zoom, DeadZoneZoom };

struct FovCase {
    const char* name;
    Pose pose;
    float fov;
};

class IronsightsFov : public IronsightsTest, public ::testing::WithParamInterface<FovCase> {};

// Writes fields and never clears them, so it expects a fresh fixture and one call per test. Still
// changes nothing and stands for the fixture's defaults.
void Apply(IronsightsTest& t, Pose pose, FPSPlayer* player, FPSRigidBodyWalker* walker, WeaponPivot* pivot) {
    switch (pose) {
    case Pose::Still:
        break;
    case Pose::Walk:
        walker->moving = true;
        walker->inputY = 0.5f;
        break;
    case Pose::Sprint:
        walker->sprintActive = true;
        walker->moving = true;
        walker->inputY = 1;
        break;
    case Pose::Crouch:
        walker->crouched = true;
        // The eye height goes straight to its crouched value along with the flag, with no lowering
        // over time.
        walker->midPos = walker->crouchingCamHeight;
        break;
    case Pose::Prone:
        walker->prone = true;
        walker->midPos = walker->proneCamHeight;
        break;
    case Pose::Zoom:
        player->zoomed = true;
        break;
    case Pose::DeadZoneZoom:
        player->zoomed = true;
        // The zoomed flag is set as in Zoom; this extra flag alone moves the expected field of
        // view from 40 to 53.
        pivot->deadzoneZooming = true;
        break;
    }
    (void)t;
}

TEST_P(IronsightsFov, FieldOfViewSettlesOnTheStatesValueAndWeaponCameraStaysNarrower) {
    Apply(*this, GetParam().pose, player, walker, pivot);
    Run(1.5f);
    EXPECT_NEAR(cam->fieldOfView, GetParam().fov, 0.05f);
    // Compared with the main camera's present value and not with a constant, so the tolerance can
    // be much tighter than the one for easing. At 75 the weapon camera has 55, at a zoom of 40 it
    // has 20.
    EXPECT_NEAR(weapCam->fieldOfView, cam->fieldOfView - 20, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(States, IronsightsFov,
                         ::testing::Values(FovCase{"Default", Pose::Still, 75}, FovCase{"Walking", Pose::Walk, 75},
                                           FovCase{"Sprint", Pose::Sprint, 85}, FovCase{"Zoom", Pose::Zoom, 40},
                                           FovCase{"DeadZoneZoom", Pose::DeadZoneZoom, 53}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronsightsTest, FieldOfViewEasesIntoTheZoomAndBack) {
    Run(0.5f);
    player->zoomed = true;
    Frames(1);
    // One frame may cover less than 5 of the 35 degrees between 75 and 40; a jump to the zoomed
    // value fails here.
    EXPECT_GT(cam->fieldOfView, 70);
    Run(0.4f);
    EXPECT_NEAR(cam->fieldOfView, 40, 1.0f);
    EXPECT_NEAR(weapCam->fieldOfView, cam->fieldOfView - 20, 1e-4f);

    player->zoomed = false;
    Frames(1);
    EXPECT_LT(cam->fieldOfView, 45);
    Run(0.8f);
    EXPECT_NEAR(cam->fieldOfView, 75, 1.0f);
}

TEST_F(IronsightsTest, TheSightsStayDownUntilTheSwitchIsOverAndWhileReloading) {
    Run(0.5f);
    weapon->readyTimeAmt = 0.5f;
    // The switch counts from this stamp and lasts 0.5 s. The first check comes at 0.4 s, the
    // second at 1.0 s, which leaves the easing half a second to reach 40.
    inventory->switchTime = Time::time();
    player->zoomed = true;
    Run(0.4f);
    EXPECT_NEAR(cam->fieldOfView, 75, 0.05f) << "the switch is not over";
    Run(0.6f);
    EXPECT_NEAR(cam->fieldOfView, 40, 1.0f);

    // The player stays zoomed, so the sights must come down because of the reload alone, and the
    // walker's zoom flag with them.
    sights->reloading = true;
    Run(1.0f);
    EXPECT_NEAR(cam->fieldOfView, 75, 1.0f) << "reloading";
    EXPECT_FALSE(walker->zoomSpeed);
}

struct GunCase {
    const char* name;
    Pose pose;
    Vector3 expected;
};

class IronsightsGun : public IronsightsTest, public ::testing::WithParamInterface<GunCase> {
protected:
    void SetUp() override {
        IronsightsTest::SetUp();
        // The rest position, to which walking and crouching add their offsets: walking gives y =
        // 0.01 - 0.005 = 0.005.
        weapon->unzoomXPosition = -0.02f;
        weapon->unzoomYPosition = 0.01f;
        weapon->unzoomZPosition = 0.03f;
        // Zoom replaces the rest position and adds nothing to it: the expected gun position is
        // these three values.
        weapon->zoomXPosition = -0.07f;
        weapon->zoomYPosition = 0.032f;
        weapon->zoomZPosition = 0.05f;
        weapon->sprintXPosition = 0.04f;
        weapon->sprintYPosition = -0.02f;
        // Unlike x and y, the sprint's z is taken as it is: the gun ends at 0.01, not at 0.03 +
        // 0.01.
        weapon->sprintZPosition = 0.01f;
        weapon->walkYPosition = -0.005f;
        // Crouched, the offsets bring x to -0.02 + 0.02 = 0 and y to 0.01 - 0.015 = -0.005.
        weapon->crouchXPosition = 0.02f;
        weapon->crouchYPosition = -0.015f;
        // The crouch pose does not set the walker moving, so this value must not show in the
        // result; it would give y = -0.02.
        weapon->crouchWalkYPosition = -0.03f;
    }
};

TEST_P(IronsightsGun, GunSettlesOnTheStatesPosition) {
    Apply(*this, GetParam().pose, player, walker, pivot);
    Run(6.0f); // the sprint offset grows by 16 per s, the gun eases in
    EXPECT_TRUE(coretest::Near(GunPos(), GetParam().expected, 2e-4f));
}

INSTANTIATE_TEST_SUITE_P(States, IronsightsGun,
                         ::testing::Values(GunCase{"Still", Pose::Still, Vector3(-0.02f, 0.01f, 0.03f)},
                                           GunCase{"Walking", Pose::Walk, Vector3(-0.02f, 0.005f, 0.03f)},
                                           // x: unzoomed + sprint offset; y: gun raise 0.015 + sprint raise + unzoomed.
                                           GunCase{"Sprint", Pose::Sprint, Vector3(0.02f, 0.005f, 0.01f)},
                                           GunCase{"Crouch", Pose::Crouch, Vector3(0.0f, -0.005f, 0.03f)},
                                           GunCase{"Zoom", Pose::Zoom, Vector3(-0.07f, 0.032f, 0.05f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronsightsTest, GunEasesTowardItsTargetButSnapsAfterAPlacement) {
    weapon->zoomXPosition = -0.07f;
    Run(1.0f);
    const float rest = GunPos().x;
    player->zoomed = true;
    Frames(2); // the new target is taken up in the next frame
    // The gun has to be strictly between its rest and the sights: past -0.06 it would have jumped,
    // at rest it would not have started.
    EXPECT_GT(GunPos().x, -0.06f) << "smoothed, not at once";
    EXPECT_LT(GunPos().x, rest);
    Run(1.0f);
    EXPECT_NEAR(GunPos().x, -0.07f, 1e-4f);

    player->zoomed = false;
    // The stamp makes the gun skip the easing. Two frames bring it within 1e-5 of the rest
    // position, where the zoom above was still under way after the same time.
    look->playerMovedTime = Time::time();
    Frames(2);
    EXPECT_NEAR(GunPos().x, weapon->unzoomXPosition, 1e-5f) << "a placement shows the gun in place";
}

TEST_F(IronsightsTest, GunHoldsStillWhileTheLevelSettlesIn) {
    gunObj->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // The hold ends somewhere between 0.25 s and 0.5 s after the start. The wide tolerance in the
    // last check asks for a real move away from the placed point, not a slight drift.
    Run(0.25f);
    EXPECT_TRUE(coretest::Near(GunPos(), Vector3(1, 2, 3)));
    Run(0.25f);
    EXPECT_FALSE(coretest::Near(GunPos(), Vector3(1, 2, 3), 0.5f));
}

TEST_F(IronsightsTest, UnarmedLeavesTheGunAlone) {
    weapon->unarmed = true;
    gunObj->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // A full second is longer than the hold at the level start, so a gun that has not moved is
    // left alone because it is unarmed.
    Run(1.0f);
    EXPECT_TRUE(coretest::Near(GunPos(), Vector3(1, 2, 3)));
}

TEST_F(IronsightsTest, AShotKicksTheGunBack) {
    weapon->kickBackAmtUnzoom = -0.05f;
    Run(1.0f);
    const float rest = GunPos().z;
    // The kick is started by the time stamp alone; no shot is fired. It must show after 0.1 s and
    // be gone, to within 1e-4, about 2 s later.
    weapon->shootStartTime = Time::time();
    Run(0.1f);
    EXPECT_LT(GunPos().z, rest - 0.005f);
    Run(2.0f);
    EXPECT_NEAR(GunPos().z, rest, 1e-4f);
}

TEST_F(IronsightsTest, NothingMovesWhileTheGameIsPaused) {
    Run(1.0f);
    player->zoomed = true;
    // Three frames leave the zoom half done. At rest nothing would move anyway, and the exact
    // comparisons below would prove nothing about the pause.
    Frames(3);
    const float fov = cam->fieldOfView;
    const Vector3 gun = GunPos();
    Time::setTimeScale(0);
    Run(1.0f);
    EXPECT_EQ(cam->fieldOfView, fov);
    EXPECT_TRUE(coretest::Near(GunPos(), gun, 0));
    // The time scale is global. The checks above are EXPECTs, so this line is reached even if one
    // of them fails.
    Time::setTimeScale(1);
}

struct BobCase {
    const char* name;
    Pose pose;
    Vector2 camPosition;
    Vector3 weapPosition;
    // The one animator bool that must be true, or null where the case makes no claim about the
    // animator.
    const char* animState;
};

class IronsightsBob : public IronsightsTest, public ::testing::WithParamInterface<BobCase> {
protected:
    void SetUp() override {
        IronsightsTest::SetUp();
        // The values differ between stances and between axes, so an amplitude taken from the wrong
        // stance or a swapped axis fails the comparison.
        sights->walkPositionBob = Vector2(1, 2);
        sights->sprintPositionBob = Vector2(3, 4);
        sights->crouchPositionBob = Vector2(0.5f, 0.25f);
        sights->pronePositionBob = Vector2(0.2f, 0.1f);
        sights->zoomPositionBob = Vector2(0.1f, 0.3f);
        weapon->walkBobPosition = Vector3(1, 1.5f, 2);
        weapon->sprintBobPosition = Vector3(2, 2.5f, 3);
        weapon->crouchBobPosition = Vector3(0.4f, 0.6f, 0.8f);
        weapon->proneBobPosition = Vector3(0.3f, 0.2f, 0.1f);
        weapon->zoomBobPosition = Vector3(0.05f, 0.06f, 0.07f);
    }
};

TEST_P(IronsightsBob, BobAmplitudesFollowTheState) {
    Apply(*this, GetParam().pose, player, walker, pivot);
    Run(2.0f);
    EXPECT_NEAR(sights->camPositionBobAmt.x, GetParam().camPosition.x, 1e-3f);
    EXPECT_NEAR(sights->camPositionBobAmt.y, GetParam().camPosition.y, 1e-3f);
    EXPECT_TRUE(coretest::Near(sights->weapPositionBobAmt, GetParam().weapPosition, 1e-3f));
    // A null name must not reach the string comparison below. For "Walking" the loop expects Idle
    // false, Walking true and Sprinting false. Crouch and Prone expect Idle because those poses
    // leave the walker standing still.
    if (GetParam().animState) {
        for (const char* state : {"Idle", "Walking", "Sprinting"})
            EXPECT_EQ(camAnimator->GetBool(state), std::string(state) == GetParam().animState) << state;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, IronsightsBob,
    ::testing::Values(BobCase{"Walking", Pose::Walk, Vector2(1, 2), Vector3(1, 1.5f, 2), "Walking"},
                      BobCase{"Sprint", Pose::Sprint, Vector2(3, 4), Vector3(2, 2.5f, 3), "Sprinting"},
                      BobCase{"Crouch", Pose::Crouch, Vector2(0.5f, 0.25f), Vector3(0.4f, 0.6f, 0.8f), "Idle"},
                      BobCase{"Prone", Pose::Prone, Vector2(0.2f, 0.1f), Vector3(0.3f, 0.2f, 0.1f), "Idle"},
                      BobCase{"Zoom", Pose::Zoom, Vector2(0.1f, 0.3f), Vector3(0.05f, 0.06f, 0.07f), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronsightsTest, BobSpeedFollowsTheStickAndIsSlowerInWater) {
    sights->walkBobSpeed = 2;
    walker->moving = true;
    input->moveY = 0.5f;
    Run(2.0f);
    // Half the stick plus the stick's dead zone.
    EXPECT_NEAR(camAnimator->speed, 2 * 0.7f, 1e-3f);
    // The water factor multiplies the speed already set by the stick: 2 * 0.7 = 1.4 becomes 1.4 *
    // 0.6 = 0.84.
    walker->swimming = true;
    Run(2.0f);
    EXPECT_NEAR(camAnimator->speed, 2 * 0.7f * 0.6f, 1e-3f);
}

TEST_F(IronsightsTest, FirstZoomIsReportedOnce) {
    GameObject* director = GameObject::Create("WaveSystem");
    EnemyWaveSystem* waves = Off(director->AddComponent<EnemyWaveSystem>());
    GameObject* knifeTut = GameObject::Create("KnifeTut");
    // Starts inactive, so its becoming active is the visible sign that the report arrived.
    knifeTut->SetActive(false);
    waves->KillWithKnifeTut = knifeTut;
    sights->WaveSystem = waves;
    Run(0.5f);
    EXPECT_FALSE(knifeTut->activeSelf());

    player->zoomed = true;
    Run(0.5f);
    EXPECT_TRUE(sights->IsDone);
    EXPECT_TRUE(knifeTut->activeSelf()) << "the director heard of the zoom";

    // Switched off by hand, since it would otherwise still be active from the first report and a
    // second one could not be told apart.
    knifeTut->SetActive(false);
    player->zoomed = false;
    Run(0.5f);
    player->zoomed = true;
    Run(0.5f);
    EXPECT_FALSE(knifeTut->activeSelf()) << "a later zoom is not reported again";
}

TEST_F(IronsightsTest, ZoomSetsTheZoomedLookSpeedAndTheWalkersZoomFlag) {
    weapon->zoomSensitivity = 0.3f;
    player->zoomed = true;
    Run(0.5f);
    // The zoom scales the look speed: 4 * 0.3 = 1.2. The value is static, so it is read from the
    // class and not from the rig's look component.
    EXPECT_NEAR(SmoothMouseLook::sensitivityAmt, 4 * 0.3f, 1e-5f);
    EXPECT_TRUE(walker->zoomSpeed);
    player->zoomed = false;
    Run(0.1f);
    EXPECT_NEAR(SmoothMouseLook::sensitivityAmt, 4, 1e-5f);
    EXPECT_FALSE(walker->zoomSpeed);
}

TEST_F(IronsightsTest, SightsSoundsPlayOncePerZoomInAndOut) {
    // 441 samples at 44100 per second last 10 ms, far less than the half second between the
    // changes of zoom.
    sights->sightsUpSnd = AudioClip::Create("sights_up", std::vector<float>(441, 0.1f), 1, 44100);
    sights->sightsDownSnd = AudioClip::Create("sights_down", std::vector<float>(441, 0.1f), 1, 44100);
    AudioTestProbe::Start();
    Run(0.5f);
    EXPECT_TRUE(AudioTestProbe::PlaysOf("sights_down").empty()) << "no zoom yet";
    player->zoomed = true;
    Run(0.5f);
    player->zoomed = false;
    Run(0.5f);
    player->zoomed = true;
    Run(0.5f);
    // The sequence is in, out, in: two plays up and one down. Half a second in each state also
    // shows that holding a state does not repeat its sound.
    EXPECT_EQ(AudioTestProbe::PlaysOf("sights_up").size(), 2u);
    EXPECT_EQ(AudioTestProbe::PlaysOf("sights_down").size(), 1u);
    AudioTestProbe::Stop();
}

TEST_F(IronsightsTest, JumpingDipsTheGunOnceTheJumpIsUnderWay) {
    Run(1.0f);
    walker->jumping = true;
    walker->airTime = Time::time();
    Frames(2);
    // The offset changes in steps and is not eased, hence the exact comparisons: a small raise
    // just after the take-off, then the dip, a smaller dip when zoomed, and zero in the frame
    // after the jump ends.
    EXPECT_FLOAT_EQ(sights->jumpmove, 0.015f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(sights->jumpmove, -0.025f);
    player->zoomed = true;
    Frames(1);
    EXPECT_FLOAT_EQ(sights->jumpmove, -0.01f);
    walker->jumping = false;
    Frames(1);
    EXPECT_FLOAT_EQ(sights->jumpmove, 0);
}

} // namespace
} // namespace aimtest
