// Raw device input the engine exposes besides the named controls: keys by key code, the mouse,
// touches and the cursor. Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

// clang-format off
enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Pause = 19, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59, Equals = 61,
    LeftBracket = 91, Backslash = 92, RightBracket = 93, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    CapsLock = 301,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    Mouse0 = 323, Mouse1, Mouse2,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class CursorLockMode { None, Locked, Confined };

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseDelta();       // pixels moved this frame (relative motion when the cursor is locked)
    static Vector2 mouseScrollDelta(); // wheel steps this frame, y up

    static int touchCount();
    static Touch GetTouch(int index); // a default touch for an index out of range
    static const std::vector<Touch>& touches();
    // Mouse presses also arrive as a touch (finger id -1), as on a phone emulator.
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool on);

    // Key names as the bindings and input scripts write them: the enumerator's name ("W",
    // "Alpha1", "LeftShift", "Mouse0"). False / null for an unknown name or code.
    static bool KeyFromName(const std::string& name, KeyCode& out);
    static const char* KeyName(KeyCode key);
    // Every named key code, in enumeration order.
    static const std::vector<KeyCode>& AllKeys();

    // --- Feeding the state: the platform backend, scripted input and tests. ---
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(const Vector2& position);
    static void AddMouseDelta(const Vector2& delta);
    static void AddScroll(const Vector2& steps);
    // Begins, moves or ends a finger; Ended/Canceled fingers are listed for the frame they end.
    static void SetTouch(int fingerId, const Vector2& position, bool down);
    // Takes the frame's state: edges, touch phases, per-frame deltas. Runs once per frame in the
    // engine's input phase after the backends reported (order 900) and before the named controls.
    static void Latch();
    static void Reset();
};

class Cursor {
public:
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool visible();
    static void setVisible(bool v);
};
