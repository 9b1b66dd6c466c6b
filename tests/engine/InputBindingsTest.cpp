// Desktop bindings: keys, mouse and gamepads reach the named controls the player's reader asks for.
#include "engine/input/InputBindings.h"
#include "engine/core/Core.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Feeds raw key, mouse and pad state in, advances the engine a frame, and reads the outcome from
// TouchControls by control name, so the bindings are checked from end to end. Input, bindings and
// controls are all reached through static calls, so the fixtures reset the engine around their
// cases to keep one from leaking into the next. The order within a case matters: raw state set
// before a step shows in the named controls after it. One case calls Evaluate directly on a
// hand-made sample, and the last group loads tables from files, covering rebinding and the
// fallback to the built-in table.
constexpr double kFrame = 1.0 / 60.0;

// Resets on both sides of a case: before, so leftovers from other tests in the process don't
// count; after, so a table or cursor lock set here doesn't outlive it.
class InputBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Press and release edges last a single frame, so a case that expects GetButtonDown or
    // GetButtonUp must look after exactly one step. A larger count suits only states that hold.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(kFrame);
    }
};

// Holds bare pointers and owns nothing; the cases are built from string literals, which live as
// long as the program.
struct KeyCase {
    const char* key;
    const char* action;
};

class InputBindingsKeyTest : public InputBindingsTest, public ::testing::WithParamInterface<KeyCase> {};

// Traces four frames: held with the press edge, held without it, up with the release edge, then no
// edge at all.
TEST_P(InputBindingsKeyTest, KeyHoldsItsActionWithOneFramePressAndRelease) {
    KeyCode key;
    // Must be an ASSERT: key is uninitialised until the name is found, and the steps below would
    // read it.
    ASSERT_TRUE(Input::KeyFromName(GetParam().key, key));
    const std::string action = GetParam().action;

    Input::SetKey(key, true);
    Step();
    EXPECT_TRUE(TouchControls::GetButton(action));
    EXPECT_TRUE(TouchControls::GetButtonDown(action));
    Step();
    EXPECT_TRUE(TouchControls::GetButton(action));
    EXPECT_FALSE(TouchControls::GetButtonDown(action));
    Input::SetKey(key, false);
    Step();
    EXPECT_FALSE(TouchControls::GetButton(action));
    EXPECT_TRUE(TouchControls::GetButtonUp(action));
    Step();
    EXPECT_FALSE(TouchControls::GetButtonUp(action));
}

// Several actions have two keys, such as W and UpArrow for Forward or Backspace and J for Drop
// Weapon; each key gets a case of its own, so losing one of the pair is noticed.
INSTANTIATE_TEST_SUITE_P(
    DefaultKeys, InputBindingsKeyTest,
    ::testing::Values(KeyCase{"W", "Forward"}, KeyCase{"UpArrow", "Forward"}, KeyCase{"S", "Back"},
                      KeyCase{"DownArrow", "Back"}, KeyCase{"A", "Left"}, KeyCase{"LeftArrow", "Left"},
                      KeyCase{"D", "Right"}, KeyCase{"RightArrow", "Right"}, KeyCase{"Mouse0", "Fire"},
                      KeyCase{"Mouse1", "Zoom"}, KeyCase{"R", "Reload"}, KeyCase{"Space", "Jump"},
                      KeyCase{"C", "Crouch"}, KeyCase{"Z", "Prone"}, KeyCase{"LeftShift", "Sprint"},
                      KeyCase{"Q", "Lean Left"}, KeyCase{"E", "Lean Right"}, KeyCase{"F", "Use"},
                      KeyCase{"V", "Toggle Camera"}, KeyCase{"G", "Throw Grenade"}, KeyCase{"X", "Fire Mode"},
                      KeyCase{"B", "Melee Attack"}, KeyCase{"T", "Toggle Flashlight"}, KeyCase{"H", "Holster Weapon"},
                      KeyCase{"Backspace", "Drop Weapon"}, KeyCase{"J", "Drop Weapon"},
                      KeyCase{"LeftControl", "Bullet Time"}, KeyCase{"K", "Bullet Time"},
                      KeyCase{"N", "Toggle Deadzone Aiming"}, KeyCase{"F1", "Help"}, KeyCase{"Escape", "Pause"},
                      KeyCase{"M", "Main Menu"}, KeyCase{"Alpha1", "Select Weapon 1"},
                      KeyCase{"Alpha5", "Select Weapon 5"}, KeyCase{"Alpha9", "Select Weapon 9"},
                      KeyCase{"Alpha0", "Select Weapon 0"}, KeyCase{"RightBracket", "Select Next Weapon"},
                      KeyCase{"LeftBracket", "Select Previous Weapon"}, KeyCase{"Tab", "Select Next Grenade"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // The key comes first to keep names unique where two keys share an action: W_Forward and
        // UpArrow_Forward.
        std::string name = std::string(info.param.key) + "_" + info.param.action;
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "Q_Lean
        // Left" becomes "Q_Lean_Left". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// By the time the step runs the key is already up, so sampling its state alone would lose the tap.
// The press is reported in the first frame and the release put off to the second.
TEST_F(InputBindingsTest, KeyPressedAndReleasedWithinOneFrameStillPresses) {
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    EXPECT_TRUE(TouchControls::GetButtonUp("Jump"));
}

// An action is down while at least one of its keys is. Letting go of W must not write a release
// while UpArrow still holds Forward.
TEST_F(InputBindingsTest, TwoKeysOfOneActionHoldItUntilBothAreUp) {
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::UpArrow, true);
    Step();
    Input::SetKey(KeyCode::W, false);
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Forward"));
    Input::SetKey(KeyCode::UpArrow, false);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("Forward"));
}

// The movement keys are buttons of their own; the stick axes stay at exactly zero, so a reader
// that looks at both doesn't count the same movement twice.
TEST_F(InputBindingsTest, MovementKeysFeedTheButtonsNotTheMoveStick) {
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::D, true);
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Forward"));
    EXPECT_TRUE(TouchControls::GetButton("Right"));
    EXPECT_EQ(TouchControls::GetAxisRaw("Joystick Move X"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxisRaw("Joystick Move Y"), 0.0f);
}

// A control keeps a separate state per source and reads as held while one of them holds it. The
// mouse release clears only the mouse's share, and the on-screen press keeps Fire down.
TEST_F(InputBindingsTest, KeyboardStateLeavesTheOnScreenSourceAlone) {
    TouchControls::SetButton("Fire", true, TouchControls::OnScreen);
    Input::SetMouseButton(0, true);
    Step();
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
}

// Bindings write a control only when its input changes. With Space untouched, the press set
// directly on the Keyboard source survives three frames; once Space goes down and up, the release
// is written to that same source and clears it.
TEST_F(InputBindingsTest, UnchangedInputsDoNotOverwriteOtherFeedersOfTheSameSource) {
    TouchControls::SetButton("Jump", true, TouchControls::Keyboard);
    Step(3);
    EXPECT_TRUE(TouchControls::GetButton("Jump"));
    Input::SetKey(KeyCode::Space, true);
    Step();
    Input::SetKey(KeyCode::Space, false);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
}

// The default scale is 0.1, so a motion of (20, -10) reads as (2, -1). Motion is used up by one
// step: without the return to zero the view would go on turning after the mouse stopped.
TEST_F(InputBindingsTest, MouseMotionBecomesMouseLookAxesForOneFrame) {
    Input::AddMouseDelta(Vector2(20, -10));
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse Y"), -1.0f);
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxisRaw("Mouse Y"), 0.0f);
}

TEST_F(InputBindingsTest, LockedCursorModeLooksOnlyWhileLocked) {
    InputBindingTable table = InputBindings::Defaults();
    table.mouseLook = MouseLookMode::WhileLocked;
    InputBindings::Set(table);

    // This motion is dropped, not saved up: after locking, the axis reads 3 from the second 30
    // alone, where a kept delta would give 6.
    Input::AddMouseDelta(Vector2(30, 0));
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Mouse X"), 0.0f);

    Cursor::setLockState(CursorLockMode::Locked);
    Input::AddMouseDelta(Vector2(30, 0));
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse X"), 3.0f);
    // The raw delta stays unscaled; the 0.1 applies only to the named axis.
    EXPECT_FLOAT_EQ(Input::mouseDelta().x, 30.0f);
}

// One scroll feeds both an axis and a button: +1 gives 0.1 and presses Select Next Weapon, -2
// gives -0.2 and presses Select Previous Weapon. A wheel has no release of its own, so the button
// must let go by itself in the next frame.
TEST_F(InputBindingsTest, WheelTurnsTheScrollAxisAndSelectsWeapons) {
    Input::AddScroll(Vector2(0, 1));
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse Scroll Wheel"), 0.1f);
    EXPECT_TRUE(TouchControls::GetButtonDown("Select Next Weapon"));
    EXPECT_FALSE(TouchControls::GetButton("Select Previous Weapon"));
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Mouse Scroll Wheel"), 0.0f);
    EXPECT_FALSE(TouchControls::GetButton("Select Next Weapon"));
    Input::AddScroll(Vector2(0, -2));
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse Scroll Wheel"), -0.2f);
    EXPECT_TRUE(TouchControls::GetButtonDown("Select Previous Weapon"));
}

TEST_F(InputBindingsTest, GamepadSticksAndTriggersReachTheirAxes) {
    // The id is deliberately not zero here: a pad's number need not start at 0 for its input to
    // arrive.
    Gamepad::Connect(7, "test pad");
    Gamepad::SetAxis(7, GamepadAxis::LeftX, -0.5f);
    Gamepad::SetAxis(7, GamepadAxis::LeftY, 1.0f);
    Gamepad::SetAxis(7, GamepadAxis::RightX, 0.25f);
    Gamepad::SetAxis(7, GamepadAxis::RightY, -0.75f);
    Gamepad::SetAxis(7, GamepadAxis::LeftTrigger, 0.3f);
    Gamepad::SetAxis(7, GamepadAxis::RightTrigger, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Joystick Move X"), -0.5f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Joystick Move Y"), 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Joystick Look X"), 0.25f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Joystick Look Y"), -0.75f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Xbox L Trigger"), 0.3f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Xbox R Trigger"), 1.0f);
    // A trigger past half way also holds its button, so a single-shot weapon sees a press.
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire"));
    // The left trigger at 0.3 moves its axis but is short of half way, so it presses no button.
    EXPECT_FALSE(TouchControls::GetButton("Zoom"));
}

// Triggers are held to 0..1 and sticks to -1..1: -0.5 reads 0, 3 reads 1 and -4 reads -1. The pad
// is used without a Connect call, so setting an axis on a new id is enough.
TEST_F(InputBindingsTest, TriggersAreClampedToZeroToOne) {
    Gamepad::SetAxis(1, GamepadAxis::LeftTrigger, -0.5f);
    Gamepad::SetAxis(1, GamepadAxis::RightTrigger, 3.0f);
    Gamepad::SetAxis(1, GamepadAxis::LeftX, -4.0f);
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox L Trigger"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox R Trigger"), 1.0f);
    EXPECT_EQ(TouchControls::GetAxisRaw("Joystick Move X"), -1.0f);
}

// x and y are the axis values expected while the button is down; up is +1 on y.
struct DpadCase {
    GamepadButton button;
    float x, y;
};

class InputBindingsDpadTest : public InputBindingsTest, public ::testing::WithParamInterface<DpadCase> {};

// Exact comparison is right here, as the axes are made from buttons and take no values in between.
// Letting go must bring both back to zero.
TEST_P(InputBindingsDpadTest, DpadReadsMinusOneZeroOrPlusOne) {
    Gamepad::SetButton(0, GetParam().button, true);
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox Dpad X"), GetParam().x);
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox Dpad Y"), GetParam().y);
    Gamepad::SetButton(0, GetParam().button, false);
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox Dpad X"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox Dpad Y"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Directions, InputBindingsDpadTest,
                         ::testing::Values(DpadCase{GamepadButton::DpadLeft, -1, 0},
                                           DpadCase{GamepadButton::DpadRight, 1, 0},
                                           DpadCase{GamepadButton::DpadUp, 0, 1},
                                           DpadCase{GamepadButton::DpadDown, 0, -1}));

// Left counts -1 and right +1, which add up to 0; neither the first nor the last pressed wins.
TEST_F(InputBindingsTest, OppositeDpadDirectionsCancel) {
    Gamepad::SetButton(0, GamepadButton::DpadLeft, true);
    Gamepad::SetButton(0, GamepadButton::DpadRight, true);
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Xbox Dpad X"), 0.0f);
}

struct PadButtonCase {
    GamepadButton button;
    const char* action;
};

class InputBindingsPadButtonTest : public InputBindingsTest, public ::testing::WithParamInterface<PadButtonCase> {};

// Pad 3 reaches the same actions as pad 0 does in other cases, so the bindings are not tied to one
// pad number.
TEST_P(InputBindingsPadButtonTest, PadButtonPressesItsAction) {
    Gamepad::SetButton(3, GetParam().button, true);
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown(GetParam().action));
    Gamepad::SetButton(3, GetParam().button, false);
    Step();
    EXPECT_TRUE(TouchControls::GetButtonUp(GetParam().action));
}

INSTANTIATE_TEST_SUITE_P(DefaultPad, InputBindingsPadButtonTest,
                         ::testing::Values(PadButtonCase{GamepadButton::A, "Jump"},
                                           PadButtonCase{GamepadButton::B, "Crouch"},
                                           PadButtonCase{GamepadButton::X, "Reload"},
                                           PadButtonCase{GamepadButton::Y, "Select Next Weapon"},
                                           PadButtonCase{GamepadButton::LeftShoulder, "Throw Grenade"},
                                           PadButtonCase{GamepadButton::RightShoulder, "Use"},
                                           PadButtonCase{GamepadButton::LeftStick, "Sprint"},
                                           PadButtonCase{GamepadButton::RightStick, "Melee Attack"},
                                           PadButtonCase{GamepadButton::Back, "Toggle Camera"},
                                           PadButtonCase{GamepadButton::Start, "Pause"}));

// The pad keeps a tap just as the keyboard does: press in the first frame, release in the second,
// though the button was up before either ran.
TEST_F(InputBindingsTest, PadButtonTappedWithinOneFrameStillPresses) {
    Gamepad::SetButton(0, GamepadButton::A, true);
    Gamepad::SetButton(0, GamepadButton::A, false);
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    Step();
    EXPECT_TRUE(TouchControls::GetButtonUp("Jump"));
}

// The pad goes away with its stick pushed and its button down, and no release ever arrives for
// them. Unplugging must count as letting go, or the player would keep walking.
TEST_F(InputBindingsTest, UnpluggedPadLetsGoOfEverything) {
    Gamepad::SetAxis(2, GamepadAxis::LeftY, 1.0f);
    Gamepad::SetButton(2, GamepadButton::A, true);
    Step();
    Gamepad::Disconnect(2);
    Step();
    EXPECT_EQ(TouchControls::GetAxisRaw("Joystick Move Y"), 0.0f);
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
}

// The comparison is by size, not by signed value: -0.6 beats 0.2. A plain maximum would give 0.2,
// and a sum -0.4.
TEST_F(InputBindingsTest, TwoPadsReadTheLargerDeflection) {
    Gamepad::SetAxis(0, GamepadAxis::LeftX, 0.2f);
    Gamepad::SetAxis(1, GamepadAxis::LeftX, -0.6f);
    Step();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Joystick Move X"), -0.6f);
}

// Evaluate takes a table and a sample and returns the control values, so it can be checked with no
// engine step. The sample is filled by hand, indexed by the enum values.
TEST_F(InputBindingsTest, EvaluateIsAPureFunctionOfTheSample) {
    InputSample sample;
    sample.keys.set(size_t(KeyCode::W));
    sample.mouseDelta = Vector2(5, 0);
    sample.padAxes[size_t(GamepadAxis::RightTrigger)] = 0.8f;
    sample.padButtons[size_t(GamepadButton::DpadDown)] = true;

    // Looks up by name and source together, since one control can appear under several sources.
    // The -99 marks a missing entry and lies outside the values expected here, so a result of 0
    // proves the control was listed as up and not left out.
    auto find = [](const std::vector<BoundControl>& v, const std::string& name, TouchControls::Source source) {
        for (const BoundControl& c : v)
            if (c.name == name && c.source == source) return c.value;
        return -99.0f;
    };
    std::vector<BoundControl> out = InputBindings::Evaluate(InputBindings::Defaults(), sample);
    EXPECT_EQ(find(out, "Forward", TouchControls::Keyboard), 1.0f);
    EXPECT_EQ(find(out, "Back", TouchControls::Keyboard), 0.0f);
    EXPECT_FLOAT_EQ(find(out, "Mouse X", TouchControls::Mouse), 0.5f);
    EXPECT_FLOAT_EQ(find(out, "Xbox R Trigger", TouchControls::Gamepad), 0.8f);
    // The trigger's 0.8 shows twice: as the axis value, and as a full 1 on Fire because it is past
    // half way. The mouse's own entry for Fire stays 0.
    EXPECT_EQ(find(out, "Fire", TouchControls::Gamepad), 1.0f);
    EXPECT_EQ(find(out, "Fire", TouchControls::Mouse), 0.0f);
    EXPECT_EQ(find(out, "Xbox Dpad Y", TouchControls::Gamepad), -1.0f);
    // Nothing was written anywhere.
    EXPECT_FALSE(TouchControls::GetButton("Forward"));
}

// ---------------------------------------------------------------- the bindings file

std::string Slurp(const fs::path& p) {
    // A file that can't be opened gives an empty string and no error here; the caller sees it only
    // when the text fails to parse.
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds a scratch folder to the reset fixture. The overrides must call the base versions, or the
// engine state would carry over between cases.
class InputBindingsFileTest : public InputBindingsTest {
protected:
    void SetUp() override {
        InputBindingsTest::SetUp();
        // One folder per test, flat: a parameterised test's name holds a slash, which would leave
        // the folder above it behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test runs going on at the same time out of each other's folders.
        dir = fs::temp_directory_path() / ("harrow-bindings-" + std::to_string(getpid()) + "-" + name);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        InputBindingsTest::TearDown();
    }
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the path is returned. The file name is fixed: a second call in one test replaces the first
    // text.
    fs::path Write(const std::string& text) {
        fs::path p = dir / "bindings.json";
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir;
};

// The defaults exist twice, in the shipped file and in code, and must stay equal: a binding
// changed in one has to be changed in the other.
TEST_F(InputBindingsFileTest, TheShippedFileIsTheBuiltInTable) {
    std::string path = std::string(HARROW_ASSET_DIR) + "/input/bindings.json";
    InputBindingTable table;
    std::string error;
    ASSERT_TRUE(InputBindings::Parse(Slurp(path), path, table, &error)) << error;
    EXPECT_TRUE(table == InputBindings::Defaults());
    // Without these two checks, a pair of empty tables would compare equal and pass.
    EXPECT_FALSE(InputBindings::Defaults().buttons.empty());
    EXPECT_FALSE(InputBindings::Defaults().axes.empty());

    LogCapture log;
    EXPECT_TRUE(InputBindings::Load(path));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A loaded table replaces the built-in one and is not merged with it. The file also sets its own
// threshold and scale, which the values below are chosen to tell from the defaults.
TEST_F(InputBindingsFileTest, LoadedFileRebindsTheKeys) {
    fs::path p = Write(R"({"mouseLook": "locked",
        "buttons": [{"input": "K", "button": "Jump"}, {"input": "PadRightTrigger", "button": "Fire", "threshold": 0.9}],
        "axes": [{"input": "MouseDeltaX", "axis": "Mouse X", "scale": 2}]})");
    LogCapture log;
    ASSERT_TRUE(InputBindings::Load(p.string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(InputBindings::Current().mouseLook, MouseLookMode::WhileLocked);

    Input::SetKey(KeyCode::K, true);
    // Space is held together with K on purpose: when K is let go below, a leftover default binding
    // would still hold Jump.
    Input::SetKey(KeyCode::Space, true);
    // 0.8 would press Fire at the default half-way threshold but falls short of the file's 0.9.
    Gamepad::SetAxis(0, GamepadAxis::RightTrigger, 0.8f);
    // The file asks for locked look, so without the lock the motion would read 0 and not 3 * 2 =
    // 6.
    Cursor::setLockState(CursorLockMode::Locked);
    Input::AddMouseDelta(Vector2(3, 0));
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Jump"));
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse X"), 6.0f);
    Input::SetKey(KeyCode::K, false);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("Jump")); // Space is no longer bound
}

// W stays down throughout; only the table changes. The new table has no entry for Forward, so the
// release has to come from the switch itself, or the button would stick.
TEST_F(InputBindingsFileTest, ChangingTablesReleasesWhatTheOldOneHeld) {
    Input::SetKey(KeyCode::W, true);
    Step();
    ASSERT_TRUE(TouchControls::GetButton("Forward"));
    InputBindingTable none;
    InputBindings::Set(none);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("Forward"));
}

// name becomes the test's suffix, text is the file's whole content, and says is a fragment the
// error must contain, so the wording around it can change freely.
struct BadFileCase {
    const char* name;
    const char* text;
    const char* says;
};

class InputBindingsBadFileTest : public InputBindingsFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(InputBindingsBadFileTest, BadFileLogsAndFallsBackToTheDefaults) {
    // Start from something else, so the fallback is visible.
    InputBindings::Set(InputBindingTable{});
    fs::path p = Write(GetParam().text);
    // The capture has to exist before Load runs, or the logged error would be missed.
    LogCapture log;
    std::string error;
    EXPECT_FALSE(InputBindings::Load(p.string(), &error));
    // The log must name the file, while the error string must give the reason.
    EXPECT_TRUE(log.Contains(LogLevel::Error, p.string())) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    // The fallback is the complete built-in table, with nothing kept from the rejected file or
    // from the empty table set before.
    EXPECT_TRUE(InputBindings::Current() == InputBindings::Defaults());
    // Shows the defaults are in force and not merely stored: under the empty table Space pressed
    // nothing.
    Input::SetKey(KeyCode::Space, true);
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Jump"));
}

// Covers broken syntax, a wrong top-level type, unknown names, a missing field, a wrong value type
// and a stray key. The stray key counts as an error, so a misspelt section is reported and not
// silently skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputBindingsBadFileTest,
    ::testing::Values(BadFileCase{"NotJson", "{\"buttons\": [", "not valid JSON"},
                      BadFileCase{"TopLevelList", "[]", "top level"},
                      BadFileCase{"UnknownKey", R"({"buttons": [{"input": "NoSuchKey", "button": "Jump"}]})",
                                  "unknown input 'NoSuchKey'"},
                      BadFileCase{"UnknownPadButton", R"({"buttons": [{"input": "PadZ", "button": "Jump"}]})",
                                  "unknown input 'PadZ'"},
                      BadFileCase{"MissingTarget", R"({"buttons": [{"input": "W"}]})", "buttons[0]"},
                      BadFileCase{"ScaleNotNumber",
                                  R"({"axes": [{"input": "MouseDeltaX", "axis": "Mouse X", "scale": "big"}]})",
                                  "scale"},
                      BadFileCase{"BadLookMode", R"({"mouseLook": "sometimes"})", "mouseLook"},
                      BadFileCase{"StrayField", R"({"buttons": [], "keys": []})", "unknown key 'keys'"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// A missing file is handled like a bad one: false, a logged error with the file's name, and the
// defaults. The error string is left out here, as it is optional.
TEST_F(InputBindingsFileTest, MissingFileLogsAndFallsBackToTheDefaults) {
    InputBindings::Set(InputBindingTable{});
    LogCapture log;
    EXPECT_FALSE(InputBindings::Load((dir / "nothing-here.json").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing-here.json"));
    EXPECT_TRUE(InputBindings::Current() == InputBindings::Defaults());
}

// The fixtures rely on this: cases install empty or altered tables and leave it to the reset to
// undo them.
TEST_F(InputBindingsFileTest, EngineResetRestoresTheBuiltInTable) {
    InputBindings::Set(InputBindingTable{});
    Engine::Reset();
    EXPECT_TRUE(InputBindings::Current() == InputBindings::Defaults());
}

} // namespace
