// The player's controls and view in the gameplay scene "1" as the game ships it: every on-screen
// control carries a name the input reader asks for, the camera rig holds its animator and links,
// every post has a stored view, and a tapped level shows the post's view and turns with the look.
#include "../../mission/LevelSceneSupport.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/OnScreenControls.h"
#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/MovePlayerAndCamera.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <set>

namespace {

// Every button and axis name the input reader asks the touch-control layer for.
const std::set<std::string>& ReaderButtons() {
    // The set is built once, on the first call, by a lambda, because the numbered weapon names are
    // added in a loop. Later calls return a reference to the same set.
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {"Fire",
                                   "Zoom",
                                   "Reload",
                                   "Fire Mode",
                                   "Jump",
                                   "Crouch",
                                   "Prone",
                                   "Sprint",
                                   "Lean Left",
                                   "Lean Right",
                                   "Use",
                                   "Toggle Camera",
                                   "Throw Grenade",
                                   "Melee Attack",
                                   "Toggle Flashlight",
                                   "Holster Weapon",
                                   "Drop Weapon",
                                   "Bullet Time",
                                   "Toggle Deadzone Aiming",
                                   "Help",
                                   "Main Menu",
                                   "Pause",
                                   "Select Next Weapon",
                                   "Select Previous Weapon",
                                   "Select Next Grenade",
                                   "Left",
                                   "Right",
                                   "Forward",
                                   "Back"};
        // Adds ten names, "Select Weapon 0" to "Select Weapon 9". The bound is inclusive.
        for (int i = 0; i <= 9; ++i) n.insert("Select Weapon " + std::to_string(i));
        return n;
    }();
    return names;
}
// Axis names are kept apart from the button names, so a stick or pad bound to a button's name
// fails the check, and so does a button bound to an axis.
const std::set<std::string> kReaderAxes = {"Joystick Move X",    "Joystick Move Y", "Joystick Look X",
                                           "Joystick Look Y",    "Mouse X",         "Mouse Y",
                                           "Mouse Scroll Wheel", "Xbox Dpad X",     "Xbox Dpad Y",
                                           "Xbox L Trigger",     "Xbox R Trigger"};

// Loads the scene for each test and reaches the look and the mover through the level starter's own
// links, so a broken link in the scene fails here before a test body runs.
class PlayerViewSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // The flag is static and outlives a scene, so it is cleared before the load. A value left
        // by an earlier test would otherwise start the level at the sniper post.
        game_starter::IsSniperOn = false;
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        // Only root objects are searched, so the level starter has to stay at the top of the
        // scene's hierarchy under exactly this name.
        for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects())
            if (g->name == "LevelStarter") starter = g->GetComponent<game_starter>();
        ASSERT_TRUE(starter);
        look = starter->MouseLookScript;
        mover = starter->MovePLayerAndCameraScript;
        // A fatal failure in SetUp skips the test body, so the tests can use these pointers
        // without checking them again. TearDown still runs.
        ASSERT_TRUE(look);
        ASSERT_TRUE(mover);
    }
    void TearDown() override {
        game_starter::IsSniperOn = false;
        // The look factor and the time scale are shared by the whole process. They go back to 2
        // and 1 here so that what a played level leaves behind doesn't reach the next test.
        GameManager::SensitivityNew = 2;
        Time::setTimeScale(1);
        LevelSceneFixture::TearDown();
    }

    game_starter* starter = nullptr;
    SmoothMouseLook* look = nullptr;
    MovePlayerAndCamera* mover = nullptr;
};

// Checks both directions: each control found must use a name from the reader's sets, and the
// actions gathered on the way must include the ones a level needs. The first check alone would
// pass with no controls in the scene.
TEST_F(PlayerViewSceneTest, EveryOnScreenControlCarriesANameTheReaderAsks) {
    std::set<std::string> actions;
    for (TouchButton* b : Object::FindObjectsOfType<TouchButton>(true)) {
        EXPECT_TRUE(ReaderButtons().count(b->action)) << b->gameObject()->name << ": " << b->action;
        actions.insert(b->action);
    }
    for (TouchStick* s : Object::FindObjectsOfType<TouchStick>(true)) {
        EXPECT_TRUE(kReaderAxes.count(s->xAxis)) << s->xAxis;
        EXPECT_TRUE(kReaderAxes.count(s->yAxis)) << s->yAxis;
    }
    for (TouchPad* p : Object::FindObjectsOfType<TouchPad>(true)) {
        EXPECT_TRUE(kReaderAxes.count(p->xAxis)) << p->xAxis;
        EXPECT_TRUE(kReaderAxes.count(p->yAxis)) << p->yAxis;
    }
    // A phone player can do everything the level asks of him.
    for (const char* needed : {"Fire", "Zoom", "Reload", "Jump", "Crouch", "Sprint", "Select Next Weapon"})
        EXPECT_TRUE(actions.count(needed)) << needed;
}

// Checks the links and data the scene stores before any level is started, so no frames are run
// here.
TEST_F(PlayerViewSceneTest, CameraRigHoldsTheLookTheAnimatorAndThePostViews) {
    GameObject* rig = look->gameObject();
    Animator* animator = rig->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(animator->runtimeAnimatorController);
    EXPECT_TRUE(animator->HasState(1, "CamSwitch"));
    EXPECT_TRUE(rig->GetComponent<CamAndWeapAnims>());
    EXPECT_EQ(look->StarterScript.get(), starter);
    // Post i and view i belong together by index alone. Adding, removing or reordering a post
    // therefore needs the same change in the view list, which the loops below compare one by one.
    EXPECT_EQ(mover->SniperPointView.size(), starter->SpawningInfoSniper.size());
    EXPECT_EQ(mover->GunnerPointView.size(), starter->SpawningInfoGunner.size());
    for (size_t i = 0; i < starter->SpawningInfoSniper.size(); ++i) {
        GameObject* post = starter->SpawningInfoSniper[i].PlayerSpawningPoint;
        ASSERT_TRUE(post);
        // DeltaAngle takes the shorter way round the circle, so a post at 359.95 degrees matches a
        // stored 0, where a plain subtraction would give almost 360.
        EXPECT_NEAR(Mathf::DeltaAngle(post->transform()->eulerAngles().y, mover->SniperPointView[i]), 0, 0.1f)
            << starter->SpawningInfoSniper[i].Name;
    }
    for (size_t i = 0; i < starter->SpawningInfoGunner.size(); ++i) {
        GameObject* post = starter->SpawningInfoGunner[i].PlayerSpawningPoint;
        ASSERT_TRUE(post);
        EXPECT_NEAR(Mathf::DeltaAngle(post->transform()->eulerAngles().y, mover->GunnerPointView[i]), 0, 0.1f);
    }
}

// Starts the level as a tap would and lets 60 frames pass, so that the placement is over before
// the view is measured.
TEST_F(PlayerViewSceneTest, TappedLevelShowsThePostsViewAndTurnsWithTheLook) {
    Frames(5);
    starter->start_the_game();
    Frames(60);
    CameraControl* camera = mover->CameraControlComponent;
    ASSERT_TRUE(camera);
    GameObject* body = camera->playerObj;
    ASSERT_TRUE(body);
    Transform* rig = look->transform();

    // At a post the view faces the post's stored heading; on foot the heading the player stands in.
    float heading = rig->eulerAngles().y;
    // The gunner flag is asked first, so with both flags set the gunner's list and index are used.
    // With neither set the player is on foot and there is no stored heading to compare.
    if (starter->IsGunner || game_starter::IsSniperOn) {
        const bool gunner = starter->IsGunner;
        const int index = gunner ? mover->SelectedGunner : mover->SelectedSniper;
        const float stored = gunner ? mover->GunnerPointView[size_t(index)] : mover->SniperPointView[size_t(index)];
        EXPECT_NEAR(Mathf::DeltaAngle(heading, stored), 0, 0.5f);
    }
    // The camera stands at the body's eye.
    EXPECT_LT(Vector3::Distance(rig->position(), body->transform()->position()), 1.0f);
    // The comparison is exact, unlike the one above: the camera may have no offset at all from the
    // rig, while the rig may stand up to a unit from the body's origin.
    EXPECT_TRUE(camera->transform()->position() == rig->position());

    // The axis holds its value until it is set again, so one call turns the view for all 30
    // frames, and the zero afterwards ends the turn.
    TouchControls::SetAxis("Mouse X", 1, TouchControls::Script);
    Frames(30);
    TouchControls::SetAxis("Mouse X", 0, TouchControls::Script);
    Frames(1);
    // Only the size of the turn counts here, not its direction. The difference is taken the short
    // way round, so it never exceeds 180 degrees.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(heading, rig->eulerAngles().y)), 10);
}

// Drives the pad with a real touch instead of a scripted axis, so the path from finger movement to
// look input is covered too.
TEST_F(PlayerViewSceneTest, SlowDragOnTheLookPadTurnsTheView) {
    Frames(5);
    starter->start_the_game();
    Frames(30);
    Transform* rig = look->transform();
    float heading = rig->eulerAngles().y;
    // Two pixels a frame: a slow, fine aim that a stick's dead zone would swallow.
    for (int i = 0; i <= 30; ++i) {
        // The first pass puts finger 5 down at x = 800. The 30 passes after it move it 2 pixels
        // each, ending at 860.
        Input::SetTouch(5, Vector2(800.0f + 2 * i, 500), true);
        Frames(1);
    }
    // The finger is lifted where it last was, so the release adds no movement of its own.
    Input::SetTouch(5, Vector2(860, 500), false);
    Frames(2);
    // The sign matters here: a drag to the right has to raise the heading, by more than 2 degrees
    // over the 60 pixels.
    EXPECT_GT(Mathf::DeltaAngle(heading, rig->eulerAngles().y), 2);
}

} // namespace
