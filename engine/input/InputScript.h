// Scripted input: named controls, keys, the mouse and touches set at given frames, for tests,
// the headless runs and `harrow --input FILE`. Played by an input-phase hook (order 100) that runs
// before the key latch and the named controls latch, so a scripted frame reads like a live one.
//
// Frame N is the frame in which Time::frameCount() reads N in Update (the first Engine::Step is
// frame 1). Named buttons and axes are set with the Script source and stay until changed; keys,
// mouse buttons and touches go through Input like a device. The file format is in assets/README.md.
#pragma once

#include "engine/input/Input.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <vector>

class InputScript {
public:
    enum class Kind { Button, Axis, Key, MouseButton, MousePosition, MouseDelta, Scroll, Touch };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Button;
        std::string name; // Button, Axis
        KeyCode key = KeyCode::None;
        int index = 0; // MouseButton: 0 left, 1 right, 2 middle; Touch: the finger id
        bool down = false;
        float value = 0; // Axis
        Vector2 vector;  // MousePosition, MouseDelta, Scroll (steps, y up), Touch (pixels, bottom-left origin)
    };

    // Building a script in code; each returns the script for chaining.
    InputScript& Button(int frame, const std::string& name, bool down);
    InputScript& Axis(int frame, const std::string& name, float value);
    InputScript& Key(int frame, KeyCode key, bool down);
    InputScript& MouseButton(int frame, int button, bool down);
    InputScript& MousePosition(int frame, const Vector2& position);
    InputScript& MouseDelta(int frame, const Vector2& delta);
    InputScript& Scroll(int frame, const Vector2& steps);
    InputScript& Touch(int frame, int fingerId, const Vector2& position, bool down);

    const std::vector<Event>& events() const { return events_; }
    // The last frame an event is set for (0 for an empty script).
    int lastFrame() const;

    // Reads a script file or text. Nothing, with the reason (file and entry) in `error`, when the
    // text isn't JSON or an entry is malformed.
    static std::optional<InputScript> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<InputScript> Parse(const std::string& json, const std::string& sourceName,
                                            std::string* error = nullptr);

    // Plays a script from the next frame, stopping the one playing. Events of frames already past
    // are applied, in order, in the next frame.
    static void Play(const InputScript& script);
    // Stops the script and releases what it holds: its named controls, keys, mouse buttons and touches.
    static void Stop();
    // True when no script plays or every event of the playing one has been applied. What it holds
    // stays held until Stop (or the next Play).
    static bool IsFinished();
    static bool IsPlaying();

    // The input-phase step (order 100): applies the events due this frame.
    static void Apply();

private:
    std::vector<Event> events_;
};
