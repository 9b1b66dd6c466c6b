// The view placement at the posts, the teleport and the free camera on a small rig.
#include "PlayerRigSupport.h"

#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "game/combat/camera/MovePlayerAndCamera.h"

using coretest::CoreTest;
using coretest::Near;

namespace {

// Checks how the mover places the player by writing straight into the look, the camera, the walker
// and the transforms. A post placement takes its yaw from a stored table, a teleport takes its yaw
// from the caller, and the free camera key switches the player's parts off and on. After a
// placement the look must hold nothing but the new yaw and pitch, since any leftover would turn
// the view on the next frame.
class MovePlayerAndCameraTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        rigtest::ResetLevelStatics();
        rig = rigtest::BuildRig(Vector3(0, 0, 0));
        rig.walker->midPos = 0.9f;
        mover = rig.rigObj->AddComponent<MovePlayerAndCamera>();
        // The tables are indexed by the selected post: two gunner yaws and three sniper yaws,
        // nearly all different, so a wrong table or index shows.
        mover->GunnerPointView = {90, 180};
        mover->SniperPointView = {-45, 270, 15};
        // Lets the mover and the rig's components start before a test uses them.
        Frames(2);
    }
    void TearDown() override {
        rigtest::ResetLevelStatics();
        CoreTest::TearDown();
    }
    // What the look carries after a placement: given yaw and pitch, nothing else.
    void ExpectLookReset(float yaw, float pitch) {
        SmoothMouseLook* look = rig.look;
        EXPECT_FLOAT_EQ(look->rotationX, yaw);
        EXPECT_FLOAT_EQ(look->rotationY, pitch);
        EXPECT_EQ(look->horizontalDelta, 0);
        EXPECT_EQ(look->recoilX, 0);
        EXPECT_EQ(look->recoilY, 0);
        EXPECT_TRUE(Near(look->xQuaternion, Quaternion::identity()));
        EXPECT_TRUE(Near(look->yQuaternion, Quaternion::identity()));
        EXPECT_TRUE(Near(look->originalRotation, Quaternion::identity()));
    }

    rigtest::Rig rig;
    MovePlayerAndCamera* mover = nullptr;
};

// SetUp assigns none of these references, so the mover has to have found them by itself.
TEST_F(MovePlayerAndCameraTest, FindsTheRigThroughTheCamera) {
    EXPECT_EQ(mover->CameraControlComponent.get(), rig.camera);
    EXPECT_EQ(mover->MouseLookComponent.get(), rig.look);
    EXPECT_EQ(mover->FPSPlayerObj.get(), rig.body);
    EXPECT_EQ(mover->FPSCameraObj.get(), rig.rigObj);
    EXPECT_EQ(mover->MainCameraObj.get(), rig.cameraObj);
    EXPECT_EQ(mover->FPSWeaponsObj.get(), rig.weapons);
    EXPECT_EQ(mover->FPSWalkerComponent.get(), rig.walker);
}

struct PostCase {
    std::string selected;
    int gunner, sniper;
    float yaw;
};

TEST_F(MovePlayerAndCameraTest, PostPlacementTakesTheStoredViewOfTheSelectedTable) {
    // Only the exact word "Gunner" selects the gunner table. An empty string with sniper 0 gives
    // -45 and a lower-case "gunner" with sniper 1 gives 270, both from the sniper table. The index
    // of the table not selected has no effect.
    const PostCase cases[] = {{"Gunner", 1, 0, 180}, {"Gunner", 0, 2, 90}, {"Sniper", 1, 1, 270},
                              {"Sniper", 0, 2, 15},  {"", 1, 0, -45},      {"gunner", 0, 1, 270}};
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.selected + " " + std::to_string(c.gunner) + " " + std::to_string(c.sniper));
        // Dirtied again in each round, so that the reset is proved for each case and not just for
        // the first.
        rig.look->recoilX = 3;
        rig.look->recoilY = 4;
        rig.look->horizontalDelta = 7;
        mover->SeelctedString = c.selected;
        mover->SelectedGunner = c.gunner;
        mover->SelectedSniper = c.sniper;
        Quaternion post = Quaternion::Euler(0, 33, 0);
        // The 90 does not decide the yaw: the first case passes it and expects 180. The 12 does
        // arrive, as the look's pitch.
        mover->MovePlayerNew(Vector3(1, 2, 3), post, 90, 12);
        ExpectLookReset(c.yaw, 12);
        // The transforms take the post's rotation of 33 degrees, separately from the stored yaw
        // that goes to the look.
        EXPECT_TRUE(Near(rig.rigObj->transform()->rotation(), post));
        EXPECT_TRUE(Near(rig.weapons->transform()->rotation(), post));
    }
}

TEST_F(MovePlayerAndCameraTest, PostWithoutAStoredViewKeepsThePostsHeading) {
    mover->SeelctedString = "Sniper";
    // Past the end of the three stored entries. The yaw then comes from the post's rotation, 60,
    // and not from the 90 passed in, and a warning is logged.
    mover->SelectedSniper = 7;
    mover->MovePlayerNew(Vector3(0, 0, 0), Quaternion::Euler(0, 60, 0), 90, 0);
    EXPECT_NEAR(rig.look->rotationX, 60, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no stored view for Sniper post 7"));
}

TEST_F(MovePlayerAndCameraTest, PlacedViewShowsOnTheFirstLookWithoutASwing) {
    mover->SeelctedString = "Gunner";
    mover->SelectedGunner = 1;
    Frames(30);
    rig.look->playerMovedTime = Time::time(); // the placement of the player body
    mover->MovePlayerNew(Vector3(0, 0, 0), Quaternion::Euler(0, 180, 0), 90, 0);
    // An input of 0.01 turns the view by 0.04 degrees in one frame, so anything beyond 180.04
    // would be a swing from the old view.
    rigtest::Look(0.01f, 0);
    Frames(1);
    EXPECT_NEAR(rig.rigObj->transform()->eulerAngles().y, 180.04f, 0.01f);
}

TEST_F(MovePlayerAndCameraTest, TeleportPutsBodyAndViewAtThePlaceWithoutLag) {
    Frames(60);
    rig.look->recoilY = 5;
    Vector3 to(40, 3, -20);
    mover->MovePlayer(to, 135, 10);
    // The teleport itself uses the standing height. The next frame's follow uses the walker's
    // midPos, which is why the check at the end has 0.9 instead.
    float e = rig.walker->standingCamHeight;
    EXPECT_TRUE(Near(rig.body->transform()->position(), to));
    EXPECT_TRUE(Near(rig.rigObj->transform()->position(), to + Vector3(0, e, 0)));
    EXPECT_TRUE(Near(rig.camera->tempLerpPos, to + Vector3(0, e, 0)));
    // No frame has run since the call, so the time stamps must equal the current time.
    EXPECT_FLOAT_EQ(rig.camera->movingTime, Time::time());
    EXPECT_FLOAT_EQ(rig.look->playerMovedTime, Time::time());
    EXPECT_TRUE(Near(rig.rigObj->transform()->rotation(), Quaternion::Euler(-10, 135, 0)));
    ExpectLookReset(135, 10);
    EXPECT_TRUE(log.Contains("ChangingPos"));

    // The camera then stands at the body's eye at once.
    Frames(1);
    EXPECT_TRUE(Near(rig.rigObj->transform()->position(), to + Vector3(0, 0.9f, 0), 1e-3f));
}

TEST_F(MovePlayerAndCameraTest, TeleportWithoutAYawKeepsTheView) {
    rig.look->rotationX = 77;
    // A yaw of 0 means keep the present one, so it cannot be used to face heading 0.
    mover->MovePlayer(Vector3(1, 0, 1), 0, 30);
    EXPECT_FLOAT_EQ(rig.look->rotationX, 77);
}

TEST_F(MovePlayerAndCameraTest, TeleportCancelsThePlayersActions) {
    rig.walker->crouched = true;
    rig.walker->prone = true;
    rig.walker->sprintActive = true;
    rig.walker->jumping = true;
    rig.player->zoomed = true;
    rig.inventory->offhandThrowActive = true;
    // Yaw and pitch are both 0, so the cancelling does not depend on a new view being given.
    mover->MovePlayer(Vector3(1, 0, 1), 0, 0);
    EXPECT_FALSE(rig.walker->crouched);
    EXPECT_FALSE(rig.walker->prone);
    EXPECT_FALSE(rig.walker->sprintActive);
    EXPECT_FALSE(rig.walker->jumping);
    EXPECT_FALSE(rig.player->zoomed);
    EXPECT_FALSE(rig.inventory->offhandThrowActive);
}

TEST_F(MovePlayerAndCameraTest, InactivePlayerIsNotMoved) {
    rig.body->SetActive(false);
    mover->MovePlayer(Vector3(50, 0, 50), 90, 0);
    // The refusal is checked by the log as well as by the position, because an inactive body would
    // also stay put if the move were merely delayed.
    EXPECT_TRUE(log.Contains("Movend Not PlayerNotActive"));
    EXPECT_FALSE(log.Contains("ChangingPos"));
    EXPECT_TRUE(Near(rig.body->transform()->position(), Vector3(0, 0, 0)));
}

TEST_F(MovePlayerAndCameraTest, FreeCameraKeyTakesTheViewAwayAndBack) {
    GameObject* free = GameObject::Create("CinemaCamera");
    free->transform()->SetPositionAndRotation(Vector3(0, 30, -30), Quaternion::Euler(45, 0, 0));
    mover->CinemaCameraObj = free;
    Frames(20);
    // Held for one frame and then released, so it counts as one press. The same is done again
    // below to switch back.
    Input::SetKey(KeyCode::Delete, true);
    Frames(1);
    Input::SetKey(KeyCode::Delete, false);
    EXPECT_TRUE(mover->toggleState);
    EXPECT_FALSE(rig.body->activeSelf());
    EXPECT_FALSE(rig.weapons->activeSelf());
    EXPECT_FALSE(rig.camera->enabled);
    EXPECT_FALSE(rig.look->enabled);
    EXPECT_TRUE(Near(rig.cameraObj->transform()->position(), Vector3(0, 30, -30)));
    // The camera must still be in place after more frames: with CameraControl left running, the
    // follow would pull it back to the rig.
    Frames(3);
    EXPECT_TRUE(Near(rig.cameraObj->transform()->position(), Vector3(0, 30, -30)));

    Input::SetKey(KeyCode::Delete, true);
    Frames(1);
    Input::SetKey(KeyCode::Delete, false);
    EXPECT_FALSE(mover->toggleState);
    EXPECT_FALSE(mover->toggleGuiState);
    EXPECT_TRUE(rig.body->activeSelf());
    EXPECT_TRUE(rig.weapons->activeSelf());
    EXPECT_TRUE(rig.camera->enabled);
    EXPECT_TRUE(rig.look->enabled);
    EXPECT_TRUE(Near(rig.cameraObj->transform()->position(), rig.rigObj->transform()->position()));
}

TEST_F(MovePlayerAndCameraTest, MoveKeyTeleportsToTheMarkAboveTheGround) {
    GameObject* mark = GameObject::Create("MoveHere");
    mark->transform()->SetPosition(Vector3(-8, 0, 4));
    mover->movePos = mark->transform();
    // Not 0, since a teleport with yaw 0 would leave the view as it was.
    mover->moveCamYaw = 200;
    Frames(20);
    Input::SetKey(KeyCode::Insert, true);
    Frames(1);
    Input::SetKey(KeyCode::Insert, false);
    // The mark lies on the ground at y 0, and the body's centre goes 1 above it so that the
    // capsule stands on the mark.
    EXPECT_TRUE(Near(rig.body->transform()->position(), Vector3(-8, 1, 4))); // half the default capsule
    EXPECT_FLOAT_EQ(rig.look->rotationX, 200);
}

} // namespace

namespace {

// Has no SetUp that builds the rig: each test builds its own, so that no frame runs before the
// placement.
class PostPlacementAtLevelSetUpTest : public CoreTest {
protected:
    void TearDown() override {
        rigtest::ResetLevelStatics();
        CoreTest::TearDown();
    }
};

// The level start places the player at the first post while the scene is being enabled, before
// the look has started; the look's start must not add the rig parent's heading on top.
TEST_F(PostPlacementAtLevelSetUpTest, PlacementBeforeTheLookStartsKeepsThePostsView) {
    rigtest::ResetLevelStatics();
    rigtest::Rig rig = rigtest::BuildRig(Vector3(0, 0, 0));
    MovePlayerAndCamera* mover = rig.rigObj->AddComponent<MovePlayerAndCamera>();
    mover->SniperPointView = {28};
    mover->SeelctedString = "Sniper";
    Quaternion post = Quaternion::Euler(0, 28, 0);
    // Turns the rig's parent to the post's heading. If the look's start added it to the placed
    // view, the yaw would come out near 56 instead of 28.
    rig.root->transform()->SetRotation(post);
    mover->MovePlayerNew(Vector3(0, 0, 0), post, 90, 0);
    Frames(10);
    rigtest::Look(0.01f, 0);
    Frames(20);
    // 20 frames at 0.04 degrees make 0.8, so about 28.8 is expected.
    EXPECT_NEAR(rig.rigObj->transform()->eulerAngles().y, 28 + 0.04f * 20, 0.2f);
}

TEST_F(PostPlacementAtLevelSetUpTest, WithoutAPlacementTheViewStartsFromTheRigsHeading) {
    rigtest::ResetLevelStatics();
    // The counterpart to the test above: the rig is built with a heading of 40 and nothing places
    // the player, so here the look's start does have to take that heading, ending near 40.8.
    rigtest::Rig rig = rigtest::BuildRig(Vector3(0, 0, 0), 40);
    Frames(10);
    rigtest::Look(0.01f, 0);
    Frames(20);
    EXPECT_NEAR(rig.rigObj->transform()->eulerAngles().y, 40 + 0.04f * 20, 0.2f);
}

} // namespace
