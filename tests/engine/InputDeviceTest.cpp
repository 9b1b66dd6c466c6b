// Raw devices: touches with finger ids and phases, key-down by key code, the cursor, and the SDL
// events the window hands over (built here by hand; SDL itself is never started).
#include "engine/core/Core.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/internal/InputBackend.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// One frame at 60 Hz, in seconds. Each Step in these tests advances the engine by this fixed
// amount.
constexpr double kFrame = 1.0 / 60.0;

// Input is reached through static calls, so what one test leaves behind would show up in the next;
// hence a Reset on both sides of each test. The tests follow one pattern: feed raw input, Step
// once so that the new frame picks it up, then read the result.
class InputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    void Step() { Engine::Step(kFrame); }
    // Searches by finger id, because the index in touches() is not the id. Gives null when the
    // finger is not listed. The pointer refers to an entry of the current list, so the tests look
    // the finger up again after each Step instead of keeping it.
    const Touch* Finger(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

TEST_F(InputDeviceTest, TouchGoesThroughBeganMovedStationaryEnded) {
    Input::SetTouch(4, Vector2(10, 20), true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));

    Input::SetTouch(4, Vector2(15, 18), true);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the last frame's: 15 - 10 = 5 and 18 - 20 = -2.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -2));

    // Nothing is fed for this frame. The finger stays down, and its phase and delta must settle
    // instead of repeating the last move.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::SetTouch(4, Vector2(15, 18), false);
    Step();
    // A lifted finger stays listed for one more frame, so that a reader polling once per frame can
    // see Ended. The Step after that drops it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputDeviceTest, FingersKeepTheirIdsAndPhasesApart) {
    Input::SetTouch(0, Vector2(1, 1), true);
    Step();
    Input::SetTouch(1, Vector2(2, 2), true);
    Input::SetTouch(0, Vector2(3, 1), true);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // ASSERT, since the lines below dereference both pointers and a missing finger must end the
    // test here.
    ASSERT_TRUE(Finger(0) && Finger(1));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    Input::SetTouch(0, Vector2(3, 1), false);
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Stationary);
    // Finger 0's Ended entry drops out, so finger 1 moves to index 0 while keeping its id.
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputDeviceTest, TapWithinOneFrameBeginsThenEnds) {
    Input::SetTouch(2, Vector2(50, 50), true);
    // Press and release both arrive before the Step. The release is held back one frame; applied
    // at once, it would hide the tap from code that looks for Began.
    Input::SetTouch(2, Vector2(50, 50), false);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputDeviceTest, OutOfRangeTouchIndexGivesADefaultTouch) {
    // No finger is down, so index 3 is past the end and a default Touch comes back. Its id 0 is
    // also a real finger's id, so a caller has to use touchCount to tell the two apart.
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.position, Vector2(0, 0));
}

TEST_F(InputDeviceTest, KeyDownByKeyCodeOnlyInItsFirstFrame) {
    Input::SetKey(KeyCode::Delete, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Delete));
    EXPECT_TRUE(Input::GetKey(KeyCode::Delete));
    // The key is still held. GetKeyDown reports the change and so goes false, while GetKey reports
    // the state and stays true.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Delete));
    EXPECT_TRUE(Input::GetKey(KeyCode::Delete));
    Input::SetKey(KeyCode::Delete, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Delete));
}

TEST_F(InputDeviceTest, KeyNamesRoundTrip) {
    for (KeyCode k : Input::AllKeys()) {
        const char* name = Input::KeyName(k);
        // Stops the test before a null name could reach KeyFromName.
        ASSERT_NE(name, nullptr);
        // Starts as None so that a lookup that reports success without writing a key shows up as a
        // mismatch for the other keys.
        KeyCode back = KeyCode::None;
        EXPECT_TRUE(Input::KeyFromName(name, back)) << name;
        EXPECT_EQ(back, k) << name;
    }
    KeyCode k;
    EXPECT_FALSE(Input::KeyFromName("NoSuchKey", k));
    // A value cast from a number with no key behind it has no name, and the answer is null rather
    // than an empty string.
    EXPECT_EQ(Input::KeyName(KeyCode(5000)), nullptr);
}

TEST_F(InputDeviceTest, CursorLockAndVisibilityRoundTrip) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    Cursor::setLockState(CursorLockMode::Locked);
    Cursor::setVisible(false);
    Step(); // headless: handing the state to SDL does nothing, the state stays
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    // There is no Step before the next check: the getter shows the new lock state at once, without
    // waiting for a frame.
    Cursor::setLockState(CursorLockMode::Confined);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    Cursor::setLockState(CursorLockMode::None);
    Cursor::setVisible(true);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    // Hidden again so that the Reset below has something to undo; visibility belongs to the state
    // it restores.
    Cursor::setVisible(false);
    Engine::Reset();
    EXPECT_TRUE(Cursor::visible());
}

TEST_F(InputDeviceTest, LockedCursorMouseMotionFeedsTheLook) {
    Cursor::setLockState(CursorLockMode::Locked);
    Input::AddMouseDelta(Vector2(-40, 25));
    Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(-40, 25));
    // The look axes are a tenth of the mouse delta: -40 gives -4.0 and 25 gives 2.5.
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse X"), -4.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse Y"), 2.5f);
}

// ---------------------------------------------------------------- SDL events

SDL_Event Event(Uint32 type) {
    SDL_Event e;
    // SDL_Event is a union, so all its bytes are cleared, whichever member a test fills in. Fields
    // a test leaves alone, such as the repeat count or the device id, then read as zero instead of
    // stack garbage. The type is written afterwards because the clearing would wipe it.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// Calls the handler directly and bypasses SDL's event queue, which is why no SDL start-up is
// needed.
void Send(const SDL_Event& e) { InputBackend::HandleSdlEvent(&e); }

// The pressed state follows from the event type so that the two agree. The scancode stays zero, so
// the key has to be recognised by its sym.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e = Event(type);
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

struct SdlKeyCase {
    SDL_Keycode sym;
    KeyCode key;
};

// Takes the fixture's Reset along, so each key starts with nothing held.
class InputDeviceSdlKeyTest : public InputDeviceTest, public ::testing::WithParamInterface<SdlKeyCase> {};

TEST_P(InputDeviceSdlKeyTest, SdlKeyMapsToOurKeyCode) {
    Send(KeyEvent(SDL_KEYDOWN, GetParam().sym));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(GetParam().key));
    Send(KeyEvent(SDL_KEYUP, GetParam().sym));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(GetParam().key));
}

// Picks both ends of runs such as 0 to 9 and F1 to F12, where a range mapping would slip by one,
// plus keys with no printable character. The keypad keys must arrive as their own key codes.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputDeviceSdlKeyTest,
    ::testing::Values(SdlKeyCase{SDLK_w, KeyCode::W}, SdlKeyCase{SDLK_z, KeyCode::Z},
                      SdlKeyCase{SDLK_0, KeyCode::Alpha0}, SdlKeyCase{SDLK_9, KeyCode::Alpha9},
                      SdlKeyCase{SDLK_SPACE, KeyCode::Space}, SdlKeyCase{SDLK_ESCAPE, KeyCode::Escape},
                      SdlKeyCase{SDLK_DELETE, KeyCode::Delete}, SdlKeyCase{SDLK_BACKSPACE, KeyCode::Backspace},
                      SdlKeyCase{SDLK_LEFTBRACKET, KeyCode::LeftBracket},
                      SdlKeyCase{SDLK_RIGHTBRACKET, KeyCode::RightBracket}, SdlKeyCase{SDLK_UP, KeyCode::UpArrow},
                      SdlKeyCase{SDLK_LEFT, KeyCode::LeftArrow}, SdlKeyCase{SDLK_F1, KeyCode::F1},
                      SdlKeyCase{SDLK_F12, KeyCode::F12}, SdlKeyCase{SDLK_LSHIFT, KeyCode::LeftShift},
                      SdlKeyCase{SDLK_LCTRL, KeyCode::LeftControl}, SdlKeyCase{SDLK_KP_5, KeyCode::Keypad5},
                      SdlKeyCase{SDLK_KP_ENTER, KeyCode::KeypadEnter}));

TEST_F(InputDeviceTest, SdlKeyRepeatsDoNotPressAgain) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_r));
    Step();
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_r);
    // SDL sends a held key again with a nonzero repeat count. The key must stay held without a
    // second GetKeyDown.
    repeat.key.repeat = 1;
    Send(repeat);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
}

TEST_F(InputDeviceTest, SdlFocusLossReleasesHeldKeysAndButtons) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_w));
    SDL_Event press = Event(SDL_MOUSEBUTTONDOWN);
    press.button.button = SDL_BUTTON_LEFT;
    Send(press);
    Step();
    // Confirms that both controls are really held; otherwise the checks after the focus loss would
    // pass without proving anything.
    ASSERT_TRUE(TouchControls::GetButton("Forward"));
    ASSERT_TRUE(TouchControls::GetButton("Fire"));
    SDL_Event focus = Event(SDL_WINDOWEVENT);
    // Window events share one type, and the actual happening sits in this field. No key-up or
    // button-up follows, so the focus loss alone has to release everything.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(TouchControls::GetButton("Forward"));
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
}

TEST_F(InputDeviceTest, SdlMouseMotionFlipsYToBottomLeftOrigin) {
    Screen::SetSize(800, 600);
    SDL_Event move = Event(SDL_MOUSEMOTION);
    move.motion.x = 100;
    move.motion.y = 0;
    move.motion.xrel = 7;
    move.motion.yrel = 3; // down the window
    Send(move);
    Step();
    // SDL counts rows from the top and the engine from the bottom: row 0 in a window 600 high
    // becomes 600 - 1 - 0 = 599. The motion changes sign too, so 3 down becomes -3.
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 599));
    EXPECT_EQ(Input::mouseDelta(), Vector2(7, -3));
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse Y"), -0.3f);
    // Puts the size back to 1280 by 720, so the 800 by 600 used here does not carry over.
    Screen::SetSize(1280, 720);
}

TEST_F(InputDeviceTest, SdlMouseButtonsAndWheel) {
    SDL_Event right = Event(SDL_MOUSEBUTTONDOWN);
    right.button.button = SDL_BUTTON_RIGHT;
    Send(right);
    SDL_Event wheel = Event(SDL_MOUSEWHEEL);
    wheel.wheel.y = 2;
    // With the flipped direction SDL reports the wheel with its sign reversed, so 2 has to come
    // out as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Step();
    // The engine's index for the right button is 1, which differs from SDL's own button number.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(TouchControls::GetButton("Zoom"));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
}

TEST_F(InputDeviceTest, SdlMouseEventsMadeFromTouchesAreLeftToTheTouches) {
    SDL_Event press = Event(SDL_MOUSEBUTTONDOWN);
    press.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes up from touches with this id. Taking them as well would
    // let a finger press Fire through the mouse.
    press.button.which = SDL_TOUCH_MOUSEID;
    Send(press);
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
}

TEST_F(InputDeviceTest, SdlFingersBecomeTouchesInScreenPixels) {
    Screen::SetSize(1000, 500);
    SDL_Event down = Event(SDL_FINGERDOWN);
    down.tfinger.touchId = 1;
    // SDL's finger ids can be any number. The engine hands out small ids of its own, so this
    // finger becomes 0 and the next one becomes 1.
    down.tfinger.fingerId = 987654321;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.2f; // from the top
    Send(down);
    SDL_Event other = down;
    other.tfinger.fingerId = 5;
    other.tfinger.x = 0.5f;
    Send(other);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_TRUE(Finger(0) && Finger(1));
    // SDL gives finger positions as fractions of the window. Here x is 0.25 * 1000 = 250, and y,
    // turned to count from the bottom, is (1 - 0.2) * 500 = 400.
    EXPECT_EQ(Finger(0)->position, Vector2(250, 400));
    EXPECT_EQ(Finger(1)->position, Vector2(500, 400));

    SDL_Event move = down;
    move.type = SDL_FINGERMOTION;
    move.tfinger.x = 0.3f;
    Send(move);
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Finger(0)->position.x, 300);

    SDL_Event up = move;
    up.type = SDL_FINGERUP;
    Send(up);
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    // Lets the Ended touch leave the list before another finger lands.
    Step();
    // The freed id goes to the next finger down.
    SDL_Event again = down;
    // A new SDL id, while finger 1 is still down. The free id 0 is used again rather than counting
    // on to 2.
    again.tfinger.fingerId = 42;
    Send(again);
    Step();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    Screen::SetSize(1280, 720);
}

TEST_F(InputDeviceTest, SdlControllerAxesAndButtonsReachTheNamedControls) {
    SDL_Event axis = Event(SDL_CONTROLLERAXISMOTION);
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick Y is negative when pushed away, and the engine's is positive. The full -32768
    // must come out as exactly 1.0, just as 32767 does for the trigger below.
    axis.caxis.value = -32768; // pushed away from the player
    Send(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    axis.caxis.value = 16384;
    Send(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    axis.caxis.value = 32767;
    Send(axis);
    SDL_Event button = Event(SDL_CONTROLLERBUTTONDOWN);
    button.cbutton.which = 3;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Send(button);
    Step();
    // No device-added event was sent. Input from id 3 is enough for the pad to count as connected.
    EXPECT_TRUE(Gamepad::IsConnected(3));
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Joystick Move Y"), 1.0f);
    // 16384 is about half of full scale, and the tolerance leaves room for dividing by 32767 or
    // 32768.
    EXPECT_NEAR(TouchControls::GetAxisRaw("Joystick Look X"), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Xbox R Trigger"), 1.0f);
    EXPECT_TRUE(TouchControls::GetButtonDown("Pause"));

    // The stick and the Start button are still held here, and no release is sent. Removing the pad
    // has to clear both, or Pause would stay pressed.
    SDL_Event removed = Event(SDL_CONTROLLERDEVICEREMOVED);
    removed.cdevice.which = 3;
    Send(removed);
    Step();
    EXPECT_FALSE(Gamepad::IsConnected(3));
    EXPECT_EQ(TouchControls::GetAxisRaw("Joystick Move Y"), 0.0f);
    EXPECT_FALSE(TouchControls::GetButton("Pause"));
}

TEST_F(InputDeviceTest, SdlDeviceAddedWithoutSdlStartedIsIgnored) {
    SDL_Event added = Event(SDL_CONTROLLERDEVICEADDED);
    added.cdevice.which = 0;
    Send(added);
    Step();
    EXPECT_TRUE(Gamepad::connectedIds().empty());
    // A null event must be accepted; the test passes by getting through the call.
    InputBackend::HandleSdlEvent(nullptr);
}

} // namespace

namespace {

// With SDL's video running (the offscreen driver: no display needed) the cursor goes out to SDL
// every frame; the missing relative mode is ignored, and a shut-down SDL is left alone.
TEST_F(InputDeviceTest, CursorStateGoesToARunningSdlQuietly) {
    // Has to come before SDL_Init, which picks the video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    // Starts before the cursor changes so that errors logged while they are handed to SDL are
    // counted.
    LogCapture log;
    Cursor::setLockState(CursorLockMode::Locked);
    Cursor::setVisible(false);
    Step();
    Cursor::setLockState(CursorLockMode::None);
    Cursor::setVisible(true);
    Step();
    SDL_Event e;
    // Capped at 100 events so that a queue that keeps filling cannot hang the test.
    for (int i = 0; i < 100 && SDL_PollEvent(&e); ++i) InputBackend::HandleSdlEvent(&e);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    Engine::NotifyQuit();
    // SDL is already shut down, so this frame must get by without it. Reaching the end is the
    // check.
    Step();
}

} // namespace
