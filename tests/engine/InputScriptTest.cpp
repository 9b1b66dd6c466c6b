// Scripted input: controls, keys, the mouse and touches land on the exact frames the script names.
#include "engine/input/InputScript.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records, frame by frame, what Update sees.
class InputScriptProbe : public Behaviour {
    HARROW_CLASS(InputScriptProbe, Behaviour)
public:
    // Static, so a test can set the hook without holding the component. The hooks capture test
    // locals by reference and must not run once those are gone.
    static inline std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Created after the Reset so that the probe belongs to the fresh engine. Its Update then
        // runs the hook once per frame.
        GameObject::Create("Probe")->AddComponent<InputScriptProbe>();
    }
    void TearDown() override {
        // Cleared before the Reset because the test's locals, which the hook refers to, no longer
        // exist at this point.
        InputScriptProbe::onUpdate = nullptr;
        Engine::Reset();
    }
    // The frames (as Update counts them) at which `seen` was true, over `frames` frames.
    std::vector<int> FramesWhere(int frames, const std::function<bool()>& seen) {
        std::vector<int> at;
        // Refers to the local list and the caller's predicate, so it is cleared again before this
        // method returns. Time::frameCount() is 1 during the first Step after a Reset, so a call
        // with 10 frames covers frames 1 to 10.
        InputScriptProbe::onUpdate = [&] {
            if (seen()) at.push_back(Time::frameCount());
        };
        for (int i = 0; i < frames; ++i) Engine::Step(kFrame);
        InputScriptProbe::onUpdate = nullptr;
        return at;
    }
};

using Frames = std::vector<int>;

TEST_F(InputScriptTest, ButtonHeldFromItsDownFrameToItsUpFrame) {
    InputScript s;
    // The calls chain, each adding one event: the frame, the control and whether it goes down.
    s.Button(10, "Fire", true).Button(12, "Fire", false);
    InputScript::Play(s);
    std::vector<int> held, down, up;
    InputScriptProbe::onUpdate = [&] {
        if (TouchControls::GetButton("Fire")) held.push_back(Time::frameCount());
        if (TouchControls::GetButtonDown("Fire")) down.push_back(Time::frameCount());
        if (TouchControls::GetButtonUp("Fire")) up.push_back(Time::frameCount());
    };
    for (int i = 0; i < 20; ++i) Engine::Step(kFrame);
    // The release frame no longer counts as held: down on 10 and up on 12 gives 10 and 11, with
    // the release reported on 12.
    EXPECT_EQ(held, (Frames{10, 11}));
    EXPECT_EQ(down, (Frames{10}));
    EXPECT_EQ(up, (Frames{12}));
}

TEST_F(InputScriptTest, ButtonDownAndUpOnOneFrameStillPresses) {
    InputScript s;
    // Both events fall on frame 4. The press shows on 4 and the release is put off to 5, so that
    // Update gets to see each of them.
    s.Button(4, "Use", true).Button(4, "Use", false);
    InputScript::Play(s);
    std::vector<int> down, up;
    InputScriptProbe::onUpdate = [&] {
        if (TouchControls::GetButtonDown("Use")) down.push_back(Time::frameCount());
        if (TouchControls::GetButtonUp("Use")) up.push_back(Time::frameCount());
    };
    for (int i = 0; i < 8; ++i) Engine::Step(kFrame);
    EXPECT_EQ(down, (Frames{4}));
    EXPECT_EQ(up, (Frames{5}));
}

TEST_F(InputScriptTest, AxisTakesItsValueOnItsFrame) {
    InputScript s;
    s.Axis(12, "Joystick Move Y", 1).Axis(15, "Joystick Move Y", -0.5f);
    InputScript::Play(s);
    std::vector<std::pair<int, float>> seen;
    InputScriptProbe::onUpdate = [&] {
        float v = TouchControls::GetAxisRaw("Joystick Move Y");
        // Notes a value only when it differs from the last one. The first entry is the axis at
        // rest, which is why three entries are expected for two events and the checks start at
        // index 1.
        if (seen.empty() || seen.back().second != v) seen.emplace_back(Time::frameCount(), v);
    };
    for (int i = 0; i < 20; ++i) Engine::Step(kFrame);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], (std::pair<int, float>{12, 1.0f}));
    EXPECT_EQ(seen[2], (std::pair<int, float>{15, -0.5f}));
}

TEST_F(InputScriptTest, KeyGoesDownOnItsFrameAndReachesItsBinding) {
    InputScript s;
    // The script names just the key. Pause has to follow from the key's binding on the same frame,
    // as it would with a real keyboard.
    s.Key(30, KeyCode::Escape, true).Key(31, KeyCode::Escape, false);
    InputScript::Play(s);
    std::vector<int> keyDown, pause;
    InputScriptProbe::onUpdate = [&] {
        if (Input::GetKeyDown(KeyCode::Escape)) keyDown.push_back(Time::frameCount());
        if (TouchControls::GetButtonDown("Pause")) pause.push_back(Time::frameCount());
    };
    for (int i = 0; i < 40; ++i) Engine::Step(kFrame);
    EXPECT_EQ(keyDown, (Frames{30}));
    EXPECT_EQ(pause, (Frames{30}));
}

TEST_F(InputScriptTest, KeyDownAndUpInOneFrameStillPresses) {
    InputScript s;
    s.Key(5, KeyCode::Delete, true).Key(5, KeyCode::Delete, false);
    InputScript::Play(s);
    // Keys keep the same promise as buttons: a press and release on one frame still give one
    // GetKeyDown, on that frame.
    EXPECT_EQ(FramesWhere(10, [] { return Input::GetKeyDown(KeyCode::Delete); }), (Frames{5}));
}

TEST_F(InputScriptTest, TouchBeginsMovesAndEndsOnItsFrames) {
    InputScript s;
    // Down on frame 20, 30 pixels to the right on 22, lifted on 25. On the frames between, the
    // script says nothing and the finger must stay where it is.
    s.Touch(20, 0, Vector2(100, 200), true)
        .Touch(22, 0, Vector2(130, 200), true)
        .Touch(25, 0, Vector2(130, 200), false);
    InputScript::Play(s);
    std::vector<std::pair<int, TouchPhase>> phases;
    InputScriptProbe::onUpdate = [&] {
        for (const Touch& t : Input::touches())
            if (t.fingerId == 0) phases.emplace_back(Time::frameCount(), t.phase);
    };
    for (int i = 0; i < 30; ++i) Engine::Step(kFrame);
    using P = std::pair<int, TouchPhase>;
    // Frames 21, 23 and 24 have no event and read Stationary. The loop runs on to frame 30, so a
    // touch that lingered after Ended would add entries and fail the comparison.
    EXPECT_EQ(phases,
              (std::vector<P>{P{20, TouchPhase::Began}, P{21, TouchPhase::Stationary}, P{22, TouchPhase::Moved},
                              P{23, TouchPhase::Stationary}, P{24, TouchPhase::Stationary}, P{25, TouchPhase::Ended}}));
}

TEST_F(InputScriptTest, MouseEventsMoveClickAndScroll) {
    InputScript s;
    // Events of different kinds may share a frame, as on 3 and 4.
    s.MousePosition(3, Vector2(640, 360))
        .MouseButton(3, 1, true)
        .MouseDelta(4, Vector2(10, 0))
        .Scroll(4, Vector2(0, 1))
        .MouseButton(6, 1, false);
    InputScript::Play(s);
    std::vector<int> zoom, look, wheel;
    InputScriptProbe::onUpdate = [&] {
        if (TouchControls::GetButton("Zoom")) zoom.push_back(Time::frameCount());
        if (TouchControls::GetAxisRaw("Mouse X") != 0) look.push_back(Time::frameCount());
        if (Input::mouseScrollDelta().y != 0) wheel.push_back(Time::frameCount());
    };
    for (int i = 0; i < 8; ++i) Engine::Step(kFrame);
    // The button is held from 3 until its release on 6. The delta and the scroll last for their
    // own frame only, so each is seen once, on 4.
    EXPECT_EQ(zoom, (Frames{3, 4, 5}));
    EXPECT_EQ(look, (Frames{4}));
    EXPECT_EQ(wheel, (Frames{4}));
    // Read after frame 8: unlike the delta, the position set on frame 3 stays.
    EXPECT_EQ(Input::mousePosition(), Vector2(640, 360));
}

TEST_F(InputScriptTest, FinishesAfterItsLastEventAndKeepsWhatItHolds) {
    InputScript s;
    s.Button(2, "Forward", true);
    InputScript::Play(s);
    EXPECT_FALSE(InputScript::IsFinished());
    // This is frame 1, and the event waits for frame 2, so the script is not finished until the
    // second Step has applied it.
    Engine::Step(kFrame);
    EXPECT_FALSE(InputScript::IsFinished());
    Engine::Step(kFrame);
    EXPECT_TRUE(InputScript::IsFinished());
    Engine::Step(kFrame);
    // Running out of events releases nothing. Forward stays held until something lets it go, such
    // as a later event or Stop.
    EXPECT_TRUE(TouchControls::GetButton("Forward"));
}

TEST_F(InputScriptTest, StopReleasesControlsKeysButtonsAndTouches) {
    InputScript s;
    // One held input of each kind, so that Stop has to clean up every one of them.
    s.Button(1, "Crouch", true)
        .Key(1, KeyCode::LeftShift, true)
        .MouseButton(1, 0, true)
        .Touch(1, 3, Vector2(5, 5), true)
        .Axis(1, "Joystick Look X", 0.5f);
    InputScript::Play(s);
    Engine::Step(kFrame);
    ASSERT_TRUE(TouchControls::GetButton("Crouch"));
    ASSERT_TRUE(Input::GetKey(KeyCode::LeftShift));
    ASSERT_EQ(Input::touchCount(), 1);
    InputScript::Stop();
    EXPECT_FALSE(InputScript::IsPlaying());
    // The releases show up in the next frame, while IsPlaying is already false right after Stop.
    Engine::Step(kFrame);
    EXPECT_FALSE(TouchControls::GetButton("Crouch"));
    // Left Shift also drives Sprint through its binding, so releasing the key must let go of the
    // control as well.
    EXPECT_FALSE(TouchControls::GetButton("Sprint"));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(TouchControls::GetAxisRaw("Joystick Look X"), 0.0f);
    // The finger is lifted, not simply removed: it remains for one frame with phase Ended, so code
    // following the touch can finish its work.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputScriptTest, PlayedLateItCatchesUpOnPastFramesInOrder) {
    // Five frames go by first, so the events for frames 2, 3 and 4 are already in the past when
    // the script starts. All of them are applied on the next Step, frame 6.
    for (int i = 0; i < 5; ++i) Engine::Step(kFrame);
    InputScript s;
    s.Button(2, "Jump", true).Button(3, "Jump", false).Button(4, "Use", true);
    InputScript::Play(s);
    Engine::Step(kFrame);
    // The jump's press and release land together: a one-frame tap.
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    // Use has a press and no release, so it is held now and must still be held a frame later, when
    // Jump is over.
    EXPECT_TRUE(TouchControls::GetButton("Use"));
    EXPECT_TRUE(InputScript::IsFinished());
    Engine::Step(kFrame);
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    EXPECT_TRUE(TouchControls::GetButton("Use"));
}

TEST_F(InputScriptTest, EventsOutOfOrderInTheScriptPlayByFrame) {
    InputScript s;
    // The release is added before the press. Played in the order added, it would come first and
    // leave Reload held; by frame, the press on 4 and the release on 6 give 4 and 5.
    s.Button(6, "Reload", false).Button(4, "Reload", true);
    InputScript::Play(s);
    EXPECT_EQ(FramesWhere(10, [] { return TouchControls::GetButton("Reload"); }), (Frames{4, 5}));
}

// ---------------------------------------------------------------- files

TEST_F(InputScriptTest, ParsedFilePlaysLikeTheSameScriptInCode) {
    // Covers the kinds of event a file can hold. Each object names a frame and exactly one input,
    // with further keys such as "value" or "x" where that input needs them.
    std::string text = R"([
        {"frame": 10, "button": "Fire", "down": true},
        {"frame": 12, "axis": "Joystick Move Y", "value": 1},
        {"frame": 20, "touch": 0, "x": 100, "y": 200, "down": true},
        {"frame": 21, "touch": 0, "x": 100, "y": 200, "down": false},
        {"frame": 30, "key": "Escape", "down": true},
        {"frame": 31, "key": "Escape", "down": false},
        {"frame": 32, "mouseButton": 2},
        {"frame": 33, "mouse": [4, 5]},
        {"frame": 33, "mouseDelta": [1, -1]},
        {"frame": 34, "scroll": -1}
    ])";
    std::string error;
    std::optional<InputScript> s = InputScript::Parse(text, "test.json", &error);
    // ASSERT, because the code below dereferences the optional; on failure the parser's own
    // message is printed.
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events().size(), 10u);
    const auto& e = s->events();
    EXPECT_EQ(e[0].kind, InputScript::Kind::Button);
    EXPECT_EQ(e[0].name, "Fire");
    EXPECT_TRUE(e[0].down);
    EXPECT_EQ(e[1].kind, InputScript::Kind::Axis);
    EXPECT_EQ(e[1].value, 1.0f);
    EXPECT_EQ(e[2].kind, InputScript::Kind::Touch);
    EXPECT_EQ(e[2].vector, Vector2(100, 200));
    EXPECT_FALSE(e[3].down);
    EXPECT_EQ(e[4].key, KeyCode::Escape);
    EXPECT_EQ(e[6].kind, InputScript::Kind::MouseButton);
    EXPECT_EQ(e[6].index, 2);
    EXPECT_TRUE(e[6].down); // "down" defaults to true
    EXPECT_EQ(e[7].vector, Vector2(4, 5));
    EXPECT_EQ(e[8].vector, Vector2(1, -1));
    // A plain number scrolls vertically: -1 becomes (0, -1).
    EXPECT_EQ(e[9].vector, Vector2(0, -1));
    // The highest frame in the script, which here belongs to the scroll event.
    EXPECT_EQ(s->lastFrame(), 34);

    InputScript::Play(*s);
    // 40 frames run past the last event on 34. Fire goes down on 10 and is not released, and
    // Escape goes down on 30, so exactly these two frames report a press.
    EXPECT_EQ(FramesWhere(40,
                          [] { return Input::GetKeyDown(KeyCode::Escape) || TouchControls::GetButtonDown("Fire"); }),
              (Frames{10, 30}));
}

TEST_F(InputScriptTest, LoadReadsAFile) {
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    fs::path p = fs::temp_directory_path() / ("harrow-script-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(p) << R"([{"frame": 3, "button": "Jump"}])";
    std::string error;
    std::optional<InputScript> s = InputScript::Load(p.string(), &error);
    // Removed before the first check, so a failing one leaves no file behind.
    fs::remove(p);
    ASSERT_TRUE(s) << error;
    InputScript::Play(*s);
    EXPECT_EQ(FramesWhere(5, [] { return TouchControls::GetButtonDown("Jump"); }), (Frames{3}));
}

TEST_F(InputScriptTest, MissingFileIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/no/such/dir/script.json", &error));
    // The message has to carry the path as it was given, so the user can tell which file was
    // meant.
    EXPECT_NE(error.find("/no/such/dir/script.json"), std::string::npos);
}

// A FIFO would block the open forever and a device would be read without end: only a regular file
// of sensible size is read, and the refusal names it and says what it is.
TEST_F(InputScriptTest, OnlyARegularFileOfSensibleSizeIsRead) {
    const fs::path dir = fs::temp_directory_path() / ("harrow-script-files-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left; mkfifo would fail on a
    // name that exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::ofstream(dir / "huge.json") << "[]";
    // Grows the file to 64 * 1048576 = 67108864 bytes, the number expected in the message below.
    // The test fixes that this size is refused, not where the limit lies.
    fs::resize_file(dir / "huge.json", 64u << 20);
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "folder").string(), "a folder, not a file"},
        {(dir / "fifo").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(dir / "huge.json").string(), "67108864 bytes, more than the"},
    };
    for (const auto& [path, says] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, &error)) << path;
        // Checks the whole phrase, path first and reason last, so the two cannot drift apart in
        // the message.
        EXPECT_NE(error.find(path + ": can't read the input script: " + says), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

// One refused script. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. "says" is a piece of text the error must contain.
struct BadScriptCase {
    const char* name;
    const char* text;
    const char* says;
};

class InputScriptBadTest : public InputScriptTest, public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(InputScriptBadTest, MalformedScriptIsRefusedNamingTheEvent) {
    std::string error;
    // Parse works on the text alone; "bad.json" is just the label it puts in its messages, and no
    // such file is read.
    EXPECT_FALSE(InputScript::Parse(GetParam().text, "bad.json", &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptBadTest,
    ::testing::Values(
        BadScriptCase{"NotJson", "[{", "not valid JSON"},
        BadScriptCase{"NotAList", R"({"frame": 1})", "list of events"},
        BadScriptCase{"NoFrame", R"([{"button": "Fire"}])", "event 0"},
        BadScriptCase{"NegativeFrame", R"([{"frame": -1, "button": "Fire"}])", "frame"},
        BadScriptCase{"FractionalFrame", R"([{"frame": 1.5, "button": "Fire"}])", "frame"},
        BadScriptCase{"NoInput", R"([{"frame": 1}])", "names no input"},
        BadScriptCase{"TwoInputs", R"([{"frame": 1, "button": "Fire", "key": "A"}])", "both"},
        BadScriptCase{"UnknownKey", R"([{"frame": 1, "button": "Fire"}, {"frame": 2, "key": "Hyper"}])", "event 1"},
        BadScriptCase{"AxisWithoutValue", R"([{"frame": 1, "axis": "Mouse X"}])", "value"},
        BadScriptCase{"TouchWithoutY", R"([{"frame": 1, "touch": 0, "x": 3}])", "\"y\""},
        BadScriptCase{"MouseButtonOutOfRange", R"([{"frame": 1, "mouseButton": 5}])", "0, 1 or 2"},
        BadScriptCase{"DownNotBool", R"([{"frame": 1, "button": "Fire", "down": 1}])", "down"},
        BadScriptCase{"StrayKey", R"([{"frame": 1, "button": "Fire", "hold": 3}])", "unknown key 'hold'"},
        // Frame 0 never runs; a misspelt control would silently do nothing. Both name the line.
        BadScriptCase{"FrameZero", "[\n{\"frame\": 1, \"button\": \"Fire\"},\n{\"frame\": 0, \"button\": \"Fire\"}]",
                      "bad.json:3: event 1 needs a \"frame\" number from 1"},
        BadScriptCase{"UnknownButton",
                      "[{\"frame\": 1,\n \"button\": \"Fier\"},\n\n {\"frame\": 2, \"button\": \"Fire\"}]",
                      "bad.json:1: event 0: no button is named \"Fier\""},
        BadScriptCase{"UnknownAxis",
                      "[{\"frame\": 1, \"button\": \"Fire\"},\n  {\"frame\": 2, \"axis\": \"Mouse Z\", \"value\": 1}]",
                      "bad.json:2: event 1: no axis is named \"Mouse Z\""},
        BadScriptCase{"ButtonNameAsAxis", R"([{"frame": 1, "axis": "Fire", "value": 1}])", "no axis is named"}),
    [](const ::testing::TestParamInfo<BadScriptCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Runs the real program through the shell and returns its exit code, or -1 if it did not exit
// normally, for example when a signal ended it. What it wrote to stderr replaces the contents of
// err; stdout is thrown away.
int RunHarrow(const std::string& args, std::string& err) {
    fs::path dir = fs::temp_directory_path() / ("harrow-input-run-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path errFile = dir / "err.txt";
    // Points the data folder and the preferences at a temporary folder, so a run does not touch
    // the user's own. The frame count makes the program end by itself, and the single quotes keep
    // paths with spaces in one piece.
    std::string cmd = std::string("XDG_DATA_HOME='") + (dir / "data").string() + "' '" + HARROW_BINARY +
                      "' --headless --frames 20 --prefs '" + (dir / "p.db").string() + "' " + args + " >/dev/null 2>'" +
                      errFile.string() + "'";
    // std::system returns a wait status, not the exit code, so the macros at the end have to
    // unpack it.
    int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    err = s.str();
    // The folder also holds the stderr file, so it goes only after that text has been read.
    fs::remove_all(dir);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(InputScriptHarrow, PlaysTheScriptNamedOnTheCommandLine) {
    fs::path script = fs::temp_directory_path() / ("harrow-input-ok-" + std::to_string(getpid()) + ".json");
    // Both events fall within the 20 frames that RunHarrow allows. The test checks that the run is
    // accepted and exits with 0, not what the inputs did.
    std::ofstream(script) << R"([{"frame": 2, "key": "Space"}, {"frame": 3, "button": "Fire"}])";
    std::string err;
    EXPECT_EQ(RunHarrow("--input '" + script.string() + "'", err), 0) << err;
    fs::remove(script);
}

TEST(InputScriptHarrow, RefusesABadScriptWithItsReason) {
    fs::path script = fs::temp_directory_path() / ("harrow-input-bad-" + std::to_string(getpid()) + ".json");
    std::ofstream(script) << R"([{"frame": 2, "key": "NoSuchKey"}])";
    std::string err;
    // A script that cannot be used ends the program with 2, and the reason on stderr repeats the
    // unknown key.
    EXPECT_EQ(RunHarrow("--input '" + script.string() + "'", err), 2);
    EXPECT_NE(err.find("NoSuchKey"), std::string::npos) << err;
    fs::remove(script);
    // The option without a path after it is a mistake in the command line rather than in a script,
    // and has its own exit code, 64.
    EXPECT_EQ(RunHarrow("--input", err), 64);
}

} // namespace
