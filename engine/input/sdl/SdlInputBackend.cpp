// SDL events into the input layer (keys, mouse, touches, game controllers) and the cursor's lock
// and visibility back out to SDL. Every SDL call is guarded: with no SDL video (headless) it does nothing.
#include "engine/input/internal/InputBackend.h"

#include "engine/core/EngineHooks.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

// Translates SDL events into calls on Input and Gamepad, and carries the cursor's lock and
// visibility the other way. The lambda behind registered wires this up during static
// initialisation: the window's listener feeds HandleSdlEvent, which switches on the event type and
// hands the work to small helpers. SyncWithSdl runs at frame end, ShutDown at quit, and a reset
// hook clears the records. They share one Backend, reached through B(), which remembers what is
// held, touching and open, so that missing releases can be made up and finger ids stay stable.
constexpr int kMaxFingers = 16;

struct Backend {
    std::set<int> heldKeys;                                      // our key codes, released when the window loses focus
    std::set<int> heldButtons;                                   // mouse buttons 0..2
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers; // SDL finger -> our finger id
    // Open controller handles by instance id. OpenPad adds them; ClosePad and ShutDown close them,
    // but only while SDL's controller subsystem still runs.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    bool padTried = false; // asked SDL for its controller subsystem
    bool padOwned = false; // and started it ourselves
    bool applied = false;  // the cursor state below was handed to SDL
    CursorLockMode appliedLock = CursorLockMode::None;
    bool appliedVisible = true;
};

// Built on first use, so the static initialiser below can rely on it, and never deleted, so no
// destructor can run before a late hook or event.
Backend& B() {
    static Backend* b = new Backend();
    return *b;
}

// SDL codes below 128 are plain ASCII and carry over by number: SDLK_a is 97 and becomes
// KeyCode(97). The other keys have large SDL codes built from scancodes, so they need the table.
KeyCode FromSdl(SDL_Keycode sym) {
    if (sym > 0 && sym < 128) {
        KeyCode k = KeyCode(sym);
        // KeyName doubles as the test for a known key: a number without a name becomes None, which
        // SetKey ignores.
        return Input::KeyName(k) ? k : KeyCode::None;
    }
    switch (sym) {
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_1:
        return KeyCode::Keypad1;
    case SDLK_KP_2:
        return KeyCode::Keypad2;
    case SDLK_KP_3:
        return KeyCode::Keypad3;
    case SDLK_KP_4:
        return KeyCode::Keypad4;
    case SDLK_KP_5:
        return KeyCode::Keypad5;
    case SDLK_KP_6:
        return KeyCode::Keypad6;
    case SDLK_KP_7:
        return KeyCode::Keypad7;
    case SDLK_KP_8:
        return KeyCode::Keypad8;
    case SDLK_KP_9:
        return KeyCode::Keypad9;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
        return KeyCode::KeypadEquals;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_F2:
        return KeyCode::F2;
    case SDLK_F3:
        return KeyCode::F3;
    case SDLK_F4:
        return KeyCode::F4;
    case SDLK_F5:
        return KeyCode::F5;
    case SDLK_F6:
        return KeyCode::F6;
    case SDLK_F7:
        return KeyCode::F7;
    case SDLK_F8:
        return KeyCode::F8;
    case SDLK_F9:
        return KeyCode::F9;
    case SDLK_F10:
        return KeyCode::F10;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_F12:
        return KeyCode::F12;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        return KeyCode::None;
    }
}

// Subtracting one would not do: SDL counts left 1, middle 2, right 3, while here left is 0, right
// 1 and middle 2. Other buttons give -1 and the caller drops them.
int MouseButtonFromSdl(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Writes out only when it returns true; on false the caller must not read it.
bool PadButtonFromSdl(Uint8 b, GamepadButton& out) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        out = GamepadButton::Guide;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        out = GamepadButton::LeftStick;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        out = GamepadButton::RightStick;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = GamepadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out = GamepadButton::DpadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out = GamepadButton::DpadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out = GamepadButton::DpadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out = GamepadButton::DpadRight;
        return true;
    default:
        return false;
    }
}

void PadAxisFromSdl(SDL_JoystickID id, Uint8 axis, Sint16 raw) {
    // A Sint16 reaches -32768, which divided by 32767 falls just below -1, so the clamp is needed
    // to keep the range symmetric.
    float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
    // SDL's stick y grows downward; ours is +1 pushed away from the player.
    case SDL_CONTROLLER_AXIS_LEFTX:
        Gamepad::SetAxis(id, GamepadAxis::LeftX, v);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        Gamepad::SetAxis(id, GamepadAxis::LeftY, -v);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        Gamepad::SetAxis(id, GamepadAxis::RightX, v);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        Gamepad::SetAxis(id, GamepadAxis::RightY, -v);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        // A trigger rests at 0 and has no negative side, so anything below zero is cut off.
        Gamepad::SetAxis(id, GamepadAxis::LeftTrigger, std::max(v, 0.0f));
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        Gamepad::SetAxis(id, GamepadAxis::RightTrigger, std::max(v, 0.0f));
        break;
    default:
        break;
    }
}

void OpenPad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    // deviceIndex is only a position in SDL's current device list and shifts as pads come and go.
    // The instance id stays with the pad and is what its later events carry, so it is the key.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means SDL could not resolve the device. A pad already in the map is skipped
    // because opening it again would raise SDL's reference count, and the single close in ClosePad
    // would no longer release it.
    if (id < 0 || B().pads.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    B().pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Gamepad::Connect(int(id), name ? name : "");
}

void ClosePad(SDL_JoystickID id) {
    auto it = B().pads.find(id);
    if (it != B().pads.end()) {
        // The handle is valid only while the subsystem runs; after that just the map entry is
        // dropped.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(it->second);
        B().pads.erase(it);
    }
    Gamepad::Disconnect(int(id));
}

// SDL measures y down from the top edge, the input layer up from the bottom. With a height of 600,
// y 0 becomes 599 and y 599 becomes 0.
Vector2 WindowToScreen(float x, float y) { return Vector2(x, float(Screen::height() - 1) - y); }

// Keeps heldKeys in step with what Input was told, which is what lets ReleaseEverything undo it.
void SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    Input::SetKey(key, down);
    if (down)
        B().heldKeys.insert(int(key));
    else
        B().heldKeys.erase(int(key));
}

void ReleaseEverything() {
    // Calls Input directly: the local SetKey would erase from heldKeys while this loop walks it.
    for (int k : B().heldKeys) Input::SetKey(KeyCode(k), false);
    for (int b : B().heldButtons) Input::SetMouseButton(b, false);
    B().heldKeys.clear();
    B().heldButtons.clear();
}

// Handles press, move and lift alike. Moves arrive with down set, so a known finger keeps its id,
// and an unknown one that moves is taken in as a new touch.
void Finger(const SDL_TouchFingerEvent& f, bool down) {
    // Both ids are needed, since a finger id is told apart only within its own touch device.
    auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = B().fingers.find(key);
    int id = -1;
    if (it != B().fingers.end()) {
        id = it->second;
    } else if (down && int(B().fingers.size()) < kMaxFingers) {
        // The lowest id not in use, as phones number their fingers.
        std::set<int> used;
        // With ids 0 and 2 in use, the loop below stops at 1. The size check above keeps ids
        // within 0..15.
        for (auto& [k, v] : B().fingers) used.insert(v);
        for (id = 0; used.count(id); ++id) {
        }
        B().fingers[key] = id;
    }
    // Reached with -1 by a finger beyond the limit or by a lift for a finger that was not tracked.
    if (id < 0) return;
    // SDL gives finger positions as fractions of the window with y from the top. At 800 by 600,
    // (0.5, 0.25) becomes (400, 450).
    Vector2 p(f.x * float(Screen::width()), (1.0f - f.y) * float(Screen::height()));
    Input::SetTouch(id, p, down);
    // Erased only after the lift is reported; from here the id is free for the next finger.
    if (!down) B().fingers.erase(key);
}

// Hands the cursor's lock and visibility to SDL when they change; starts SDL's controller
// subsystem once a window exists. Runs at the end of every frame, after the game set the cursor.
void SyncWithSdl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    Backend& b = B();
    if (!b.padTried) {
        // Once: pads already plugged in then arrive as device-added events. A machine without
        // the subsystem plays on without pads.
        b.padTried = true;
        // padOwned becomes true only if the subsystem was not running and starts here, so ShutDown
        // never stops one that someone else started.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) b.padOwned = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    CursorLockMode lock = Cursor::lockState();
    bool visible = Cursor::visible();
    // Skips the SDL calls on frames where nothing changed. A false applied forces one pass even
    // when the values match.
    if (b.applied && lock == b.appliedLock && visible == b.appliedVisible) return;
    // The offscreen driver has no relative mode: the motion events still carry deltas.
    (void)SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    // A locked cursor is hidden whatever visible says.
    SDL_ShowCursor(visible && lock != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
    // The grab belongs to a window, so it goes to the one with keyboard focus, or else the one
    // under the mouse. With neither it is left out, and gaining focus later clears applied so that
    // it is tried again.
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    if (window) SDL_SetWindowGrab(window, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    b.applied = true;
    b.appliedLock = lock;
    b.appliedVisible = visible;
}

void ShutDown() {
    Backend& b = B();
    // Read once before closing: the pads must be closed while the subsystem is still up, so the
    // quit call comes after the loop.
    bool sdl = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    for (auto& [id, pad] : b.pads)
        if (sdl) SDL_GameControllerClose(pad);
    b.pads.clear();
    if (b.padOwned && sdl) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Clearing padTried lets a later SyncWithSdl start the subsystem again.
    b.padOwned = b.padTried = false;
}

// Exists for its initialiser, which runs the lambda once at static initialisation and so registers
// the listener and the hooks.
const bool registered = [] {
    Window::AddEventListener([](const void* e) { InputBackend::HandleSdlEvent(e); });
    EngineHooks::Add(
        EnginePhase::FrameEnd, [] { SyncWithSdl(); }, 1000);
    EngineHooks::Add(EnginePhase::Quit, [] { ShutDown(); });
    // The input layers drop their states on reset: forget what we held, keep the open pads
    // (their next event reports them again).
    EngineHooks::Add(EnginePhase::Reset, [] {
        Backend& b = B();
        b.heldKeys.clear();
        b.heldButtons.clear();
        b.fingers.clear();
        // Makes the next SyncWithSdl send the cursor state again.
        b.applied = false;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            b.pads.clear(); // SDL closed them when it shut down
            b.padTried = b.padOwned = false;
        }
        for (auto& [id, pad] : b.pads) Gamepad::Connect(int(id));
    });
    return true;
}();

} // namespace

void InputBackend::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    // The pointer must really be an SDL_Event; the cast cannot check it. It is read during this
    // call and not kept.
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key reports a single press.
        if (e.type == SDL_KEYDOWN && e.key.repeat) break;
        SetKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as touches
        Input::SetMousePosition(WindowToScreen(float(e.motion.x), float(e.motion.y)));
        // yrel is negated to match the upward y of WindowToScreen. The delta is passed separately
        // because a locked cursor still moves while its position means little.
        Input::AddMouseDelta(Vector2(float(e.motion.xrel), -float(e.motion.yrel)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = MouseButtonFromSdl(e.button.button);
        if (b < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The position goes first, so the button change is reported where the click happened.
        Input::SetMousePosition(WindowToScreen(float(e.button.x), float(e.button.y)));
        Input::SetMouseButton(b, down);
        if (down)
            B().heldButtons.insert(b);
        else
            B().heldButtons.erase(b);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // With a flipped wheel SDL reports both axes reversed; multiplying by -1 restores the
        // usual direction.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::AddScroll(Vector2(float(e.wheel.x) * flip, float(e.wheel.y) * flip));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        Finger(e.tfinger, true);
        break;
    case SDL_FINGERUP:
        Finger(e.tfinger, false);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for the removed event below it is an
        // instance id. The two must not be swapped.
        OpenPad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(SDL_JoystickID(e.cdevice.which));
        break;
    case SDL_CONTROLLERAXISMOTION:
        PadAxisFromSdl(e.caxis.which, e.caxis.axis, e.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button;
        if (PadButtonFromSdl(e.cbutton.button, button))
            Gamepad::SetButton(e.cbutton.which, button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_WINDOWEVENT:
        // Keys let go while another window had the focus never send their release here.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
        // The cursor state may not have reached this window while it lacked focus, so it is sent
        // again at the end of the frame.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) B().applied = false;
        break;
    default:
        break;
    }
}
