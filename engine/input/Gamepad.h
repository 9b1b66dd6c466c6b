// Game controllers in the common twin-stick layout: sticks, triggers and buttons per pad, as the
// platform backend (or a test) reports them. The desktop bindings turn them into named controls.
#pragma once

#include <string>
#include <vector>

// Sticks read -1..1 with x right and y up (+1 is the stick pushed away from the player);
// triggers read 0 (released) .. 1 (fully pulled).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class Gamepad {
public:
    // Pads by an id of the backend's choosing. Setting a value on an unknown id connects it.
    static void Connect(int id, const std::string& name = {});
    static void Disconnect(int id);
    static bool IsConnected(int id);
    static std::vector<int> connectedIds();

    static void SetAxis(int id, GamepadAxis axis, float value); // clamped to the axis's range
    static void SetButton(int id, GamepadButton button, bool down);

    // Over every connected pad: the axis value of largest magnitude; a button held on any pad
    // (a press shorter than a frame reads as held for that frame).
    static float GetAxis(GamepadAxis axis);
    static bool GetButton(GamepadButton button);

    // Names as the bindings file writes them ("A", "LeftShoulder", "LeftX", "RightTrigger").
    static bool AxisFromName(const std::string& name, GamepadAxis& out);
    static bool ButtonFromName(const std::string& name, GamepadButton& out);
    static const char* AxisName(GamepadAxis axis);
    static const char* ButtonName(GamepadButton button);

    // Takes the frame's button state (the input phase runs it with the key latch).
    static void Latch();
    static void Reset();
};
