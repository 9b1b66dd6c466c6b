// Desktop bindings: keys, mouse buttons, mouse motion, the wheel and gamepads into the named
// buttons and axes of TouchControls, from a data table (assets/input/bindings.json).
//
// Movement keys feed the "Forward"/"Back"/"Left"/"Right" buttons only, never the move stick axes:
// the player's input reader adds button and stick movement, so feeding both would double it.
// Mouse motion feeds "Mouse X"/"Mouse Y" always (the look unlocks the cursor every frame, so a
// desktop player could not look otherwise) or, with "mouseLook": "locked", only while the cursor
// is locked.
#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/TouchControls.h"
#include "engine/math/Math.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

// One input read into one named control. Inputs: a key name ("W", "LeftShift", "Mouse0");
// "MouseDeltaX"/"MouseDeltaY" (pixels moved this frame, y up); "MouseWheel" (wheel steps this
// frame, up positive); "MouseWheelUp"/"MouseWheelDown" (1 in a frame the wheel turned that way);
// "Pad" + a gamepad button or axis name ("PadA", "PadLeftY", "PadRightTrigger").
struct InputBinding {
    std::string input;
    std::string target;     // the named button or axis
    float scale = 1;        // axes: the named axis gets the sum of input value × scale
    float threshold = 0.5f; // buttons: held while some bound input's value is above this
    bool operator==(const InputBinding&) const = default;
};

enum class MouseLookMode { Always, WhileLocked };

struct InputBindingTable {
    std::vector<InputBinding> buttons;
    std::vector<InputBinding> axes;
    MouseLookMode mouseLook = MouseLookMode::Always;
    bool operator==(const InputBindingTable&) const = default;
};

// Everything the bindings read in one frame.
struct InputSample {
    std::bitset<512> keys; // held, by KeyCode value (mouse buttons as Mouse0..Mouse2)
    Vector2 mouseDelta;
    Vector2 scroll;
    bool cursorLocked = false;
    std::array<float, size_t(GamepadAxis::Count)> padAxes{};
    std::array<bool, size_t(GamepadButton::Count)> padButtons{};

    // The latched state of Input, Gamepad and Cursor this frame.
    static InputSample Capture();
};

// A named control's value out of the bindings, per source (keyboard, mouse, gamepad).
struct BoundControl {
    std::string name;
    bool isAxis = false;
    TouchControls::Source source = TouchControls::Keyboard;
    float value = 0; // a button: 1 held, 0 not
};

class InputBindings {
public:
    // The built-in table; identical to assets/input/bindings.json.
    static const InputBindingTable& Defaults();

    // Reads bindings JSON. False, with the reason (naming `sourceName` and the entry), for text that
    // isn't JSON, a wrong shape, an unknown input name or a bad number.
    static bool Parse(const std::string& json, const std::string& sourceName, InputBindingTable& out,
                      std::string* error = nullptr);
    // Makes a bindings file the active table. A missing or bad file logs an error naming it and
    // the built-in defaults stay in use.
    static bool Load(const std::string& path, std::string* error = nullptr);
    // Makes a table active; controls the old table held are released. Unknown inputs are logged and skipped.
    static void Set(const InputBindingTable& table);
    static const InputBindingTable& Current();

    // The named controls' values for one input state: a pure function of its arguments. One entry
    // per (name, kind, source) in the table's order of first mention.
    static std::vector<BoundControl> Evaluate(const InputBindingTable& table, const InputSample& sample);

    // Runs in the input phase after the key latch and before the named controls latch (order
    // 950): captures, evaluates and writes into TouchControls the values that changed since the
    // last frame, so a state another feeder wrote for the same source stays until a bound input changes.
    static void Feed();
    // While suspended (a full-screen ad owns the input) every bound control reads released.
    static void SetSuspended(bool on);
    // Back to the built-in table with nothing held (the engine reset does it).
    static void Reset();
};
