// The test range answers every kind of input through the named actions: keys, the mouse,
// a gamepad, touches on the on-screen controls and a script, all on the real scene.
#include "CoreTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/devtools/RangeViewer.h"

using coretest::CoreTest;

namespace {

// Feeds raw input of each kind into the loaded range scene and checks the result on the camera and
// the viewer. SetUp installs the scene files, loads the scene, and keeps the camera, its
// RangeViewer and the starting position. Tests set an input state, step frames so the viewer can
// read it, then measure movement from that start, the turn in yaw or the number of shots. Held
// input stays on until the test releases it.
class RangeViewerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1280, 720);
        SceneFiles::Install(HARROW_ASSET_DIR);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // camera and viewer without checking them again.
        ASSERT_TRUE(SceneManager::LoadSceneNow("test_range"));
        Frames(2);
        camera = GameObject::Find("Main Camera");
        ASSERT_NE(camera, nullptr);
        viewer = camera->GetComponent<RangeViewer>();
        ASSERT_NE(viewer, nullptr);
        start = camera->transform()->position();
    }
    // The centre of a UI element, in screen pixels.
    static Vector2 Centre(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        // A missing element gives a default Vector2 and does not fail by itself; the test notices
        // only when the touch has no effect.
        if (!rt) return {};
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 50) and
        // (300, 150) give (200, 100).
        return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }
    GameObject* camera = nullptr;
    RangeViewer* viewer = nullptr;
    Vector3 start;
};

} // namespace

TEST_F(RangeViewerTest, KeysWalkAndTheStatusShowsWhatIsHeld) {
    Input::SetKey(KeyCode::W, true);
    Frames(30);
    Vector3 walked = camera->transform()->position() - start;
    // The dot product counts only the distance along the view direction, so sliding sideways would
    // not pass.
    EXPECT_GT(Vector3::Dot(walked, camera->transform()->forward()), 2.0f);
    Text* status = viewer->status;
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->text.find("Forward"), std::string::npos) << status->text;
    Input::SetKey(KeyCode::W, false);
    Frames(2);
    EXPECT_NE(status->text.find("nothing"), std::string::npos) << status->text;
}

TEST_F(RangeViewerTest, GamepadSticksMoveAndTurn) {
    Gamepad::Connect(0, "test pad");
    Gamepad::SetAxis(0, GamepadAxis::RightX, 1);
    Gamepad::SetAxis(0, GamepadAxis::LeftY, 1);
    float yaw0 = camera->transform()->eulerAngles().y;
    Frames(30);
    // DeltaAngle takes the shortest signed way round, so a yaw going from 350 to 25 counts as 35
    // and not as -325.
    EXPECT_GT(Mathf::DeltaAngle(yaw0, camera->transform()->eulerAngles().y), 30.0f);
    EXPECT_GT((camera->transform()->position() - start).magnitude(), 2.0f);
}

TEST_F(RangeViewerTest, TouchingTheFireButtonAndTheResetButton) {
    Input::SetTouch(3, Centre("HUD/Fire Button"), true);
    Frames(2);
    Input::SetTouch(3, Centre("HUD/Fire Button"), false);
    Frames(2);
    // The touch is held for two frames and must still count as one shot.
    EXPECT_EQ(viewer->shots, 1);

    // Walk off with the on-screen stick pushed up, then tap "Reset view".
    Vector2 base = Centre("HUD/Move Zone");
    // The finger rests on the base for a frame before it is dragged, so the push upwards is
    // measured from there.
    Input::SetTouch(1, base, true);
    Frames(1);
    Input::SetTouch(1, base + Vector2(0, 80), true);
    Frames(30);
    Input::SetTouch(1, base + Vector2(0, 80), false);
    Frames(1);
    // Proves that the camera really left its place; without this the check after the reset could
    // pass with nothing done.
    EXPECT_GT((camera->transform()->position() - start).magnitude(), 1.0f);
    Input::SetTouch(2, Centre("HUD/Reset Button"), true);
    Frames(1);
    Input::SetTouch(2, Centre("HUD/Reset Button"), false);
    Frames(2);
    EXPECT_LT((camera->transform()->position() - start).magnitude(), 0.01f);
}

TEST_F(RangeViewerTest, MouseLooksOnlyWhileTheCursorIsLocked) {
    float yaw0 = camera->transform()->eulerAngles().y;
    Input::AddMouseDelta(Vector2(200, 0));
    Frames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw0, camera->transform()->eulerAngles().y), 0, 0.01f);

    // A click on the range (not on a control) locks the cursor; then the mouse turns the view.
    Input::SetMousePosition(Vector2(640, 500));
    Input::SetMouseButton(0, true);
    // The press needs a frame of its own, because pressing and releasing between two frames would
    // leave no held button to see.
    Frames(1);
    Input::SetMouseButton(0, false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    // The same 200 pixels that turned nothing before the lock must now turn the view.
    Input::AddMouseDelta(Vector2(200, 0));
    Frames(1);
    EXPECT_GT(Mathf::DeltaAngle(yaw0, camera->transform()->eulerAngles().y), 5.0f);
}

TEST_F(RangeViewerTest, AScriptPressesFire) {
    std::string error;
    auto script = InputScript::Parse(R"([{"frame": 5, "button": "Fire", "down": true},
                                          {"frame": 7, "button": "Fire", "down": false}])",
                                     "fire.json", &error);
    ASSERT_TRUE(script.has_value()) << error;
    InputScript::Play(*script);
    // Ten frames cover both the press at frame 5 and the release at frame 7.
    Frames(10);
    EXPECT_EQ(viewer->shots, 1);
}
