// The touch-control layer: named buttons and axes that the on-screen controls, the desktop
// bindings, gamepads and scripted input feed, and that the player's input reader asks every frame.
#pragma once

#include <string>

class TouchControls {
public:
    // Buttons: held now, went down this frame, went up this frame.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // Axes: smoothed (for axes given a smoothing rate, else the raw value) and raw.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);

    // Where a value comes from. Each source keeps its own state per name; a button is held while
    // any source holds it, an axis reads the source value of largest magnitude.
    enum Source { OnScreen = 0, Keyboard, Mouse, Gamepad, Script, kSourceCount };
    // States persist until the source changes them. A button held and let go between two latches
    // still reads as pressed for one frame.
    static void SetButton(const std::string& name, bool held, Source source);
    static void SetAxis(const std::string& name, float value, Source source);
    // Clears every state of one source (a gamepad unplugged, a script ended).
    static void ClearSource(Source source);
    // Units per second the smoothed value moves toward the raw one; 0 (the default) follows it at once.
    static void SetAxisSmoothing(const std::string& name, float unitsPerSecond);

    // Takes the frame's states: computes the down and up edges and the smoothed axes. Runs once per
    // frame at the end of the engine's input phase, after every source has reported.
    static void Latch(float unscaledDeltaTime);
    static void Reset();
};
