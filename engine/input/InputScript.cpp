// Scripted input: building, reading and playing scripts.
#include "engine/input/InputScript.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/FileRead.h"
#include "engine/input/InputBindings.h"
#include "engine/input/TouchControls.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Builds lists of frame-stamped input events, by chained calls or from JSON text, and replays them
// into the input layers. Parse turns each entry into the same builder calls that code would make,
// so both routes fill one event list. Play copies that list into a single shared player and sorts
// it; Apply, run by the input-phase hook, then hands over the events that are due and notes which
// keys, mouse buttons and touches are down. Stop relies on those notes to release them, so a new
// kind of held input must be noted in Apply and released in Stop.
struct Player {
    bool playing = false;
    std::vector<InputScript::Event> events;
    size_t next = 0;
    std::set<int> keys, mouseButtons;
    // Keeps the last position of each finger, because the release call in Stop needs one.
    std::map<int, Vector2> touches;
};

Player& P() {
    static Player p;
    return p;
}

// The flag exists to run this lambda during static initialisation. Order 100 puts Apply ahead of
// the bindings feed (950) and the named controls latch (1000).
const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { InputScript::Apply(); }, 100);
    // The input layers drop their own states on reset; only the player's memory goes here.
    EngineHooks::Add(EnginePhase::Reset, [] { P() = Player(); });
    return true;
}();

InputScript::Event Make(int frame, InputScript::Kind kind) {
    InputScript::Event e;
    e.frame = frame;
    e.kind = kind;
    return e;
}

// Leaves `out` as it was when it returns false.
bool ReadNumber(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = float(d);
    return true;
}

// A bare number is read as a vertical amount: 2 gives (0, 2), the same as [0, 2]. On failure `out`
// may be half written, so callers must drop it.
bool ReadVector(const nlohmann::json& v, Vector2& out) {
    if (v.is_number()) {
        out = Vector2(0, 0);
        return ReadNumber(v, out.y);
    }
    return v.is_array() && v.size() == 2 && ReadNumber(v[0], out.x) && ReadNumber(v[1], out.y);
}

} // namespace

// Like the other builders, appends in call order without checking or sorting by frame; the frame
// range is checked in Parse and the sorting is done in Play.
InputScript& InputScript::Button(int frame, const std::string& name, bool down) {
    Event e = Make(frame, Kind::Button);
    e.name = name;
    e.down = down;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::Axis(int frame, const std::string& name, float value) {
    Event e = Make(frame, Kind::Axis);
    e.name = name;
    e.value = value;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::Key(int frame, KeyCode key, bool down) {
    Event e = Make(frame, Kind::Key);
    e.key = key;
    e.down = down;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::MouseButton(int frame, int button, bool down) {
    Event e = Make(frame, Kind::MouseButton);
    e.index = button;
    e.down = down;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::MousePosition(int frame, const Vector2& position) {
    Event e = Make(frame, Kind::MousePosition);
    e.vector = position;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::MouseDelta(int frame, const Vector2& delta) {
    Event e = Make(frame, Kind::MouseDelta);
    e.vector = delta;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::Scroll(int frame, const Vector2& steps) {
    Event e = Make(frame, Kind::Scroll);
    e.vector = steps;
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::Touch(int frame, int fingerId, const Vector2& position, bool down) {
    Event e = Make(frame, Kind::Touch);
    e.index = fingerId;
    e.vector = position;
    e.down = down;
    events_.push_back(e);
    return *this;
}

// Scans every event because the list is in call order, so the last one added need not be the
// latest.
int InputScript::lastFrame() const {
    int last = 0;
    for (const Event& e : events_) last = std::max(last, e.frame);
    return last;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::string text, why;
    if (!ReadWholeFile(path, FileLimits::kInputScript, text, why)) {
        if (error) *error = path + ": can't read the input script: " + why;
        return std::nullopt;
    }
    // The path doubles as the source name, so parse errors start with the file.
    return Parse(text, path, error);
}

namespace {

// The line on which each element of the top-level list starts, so a refusal can point at it.
std::vector<int> ElementLines(const std::string& json) {
    std::vector<int> lines;
    int line = 1, depth = 0;
    bool inString = false, escaped = false, expectElement = false;
    for (char c : json) {
        if (c == '\n') ++line;
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            // Brackets, commas and quotes inside strings must not reach the depth counting below.
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Runs before the depth changes, so an element that opens with a brace is still seen at
        // depth 1. The "]" test keeps an empty list from yielding a line.
        if (expectElement && depth == 1 && c != ']') lines.push_back(line);
        expectElement = false;
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            expectElement = ++depth == 1;
        else if (c == ']' || c == '}')
            --depth;
        else if (c == ',' && depth == 1)
            expectElement = true;
    }
    return lines;
}

// The named buttons and axes the game knows: every one the bindings can drive.
bool KnownControl(const std::string& name, bool axis) {
    // A name passes if either the active table or the built-in one has it. The answer depends on
    // the table active at the time, so a bindings file that adds names has to be loaded before a
    // script using them is parsed.
    for (const InputBindingTable* table : {&InputBindings::Current(), &InputBindings::Defaults()})
        for (const InputBinding& b : axis ? table->axes : table->buttons)
            if (b.target == name) return true;
    return false;
}

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& json, const std::string& source, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The false argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fail(source + ": not valid JSON");
    if (!doc.is_array()) return fail(source + ": the top level must be a list of events");

    static const char* const kKinds[] = {"button", "axis",       "key",    "mouseButton",
                                         "mouse",  "mouseDelta", "scroll", "touch"};
    InputScript script;
    const std::vector<int> lines = ElementLines(json);
    size_t index = 0;
    for (const nlohmann::json& e : doc) {
        std::string where = source;
        // Gives a prefix such as "run.json:5: event 1", counting events from 0; without a known
        // line the number is left out.
        if (index < lines.size()) where.append(":").append(std::to_string(lines[index]));
        where.append(": event ").append(std::to_string(index));
        ++index;
        if (!e.is_object()) return fail(where + " must be an object");
        auto frame = e.find("frame");
        // The first frame of a run is 1: an event on frame 0 would never happen as written.
        if (frame == e.end() || !frame->is_number_integer() || frame->get<long long>() < 1 ||
            frame->get<long long>() > 100000000)
            return fail(where + " needs a \"frame\" number from 1 (the first frame of a run)");
        // The range check above keeps the value within int.
        int f = int(frame->get<long long>());

        // Exactly one kind must be present. An entry with both "key" and "button" is refused here
        // instead of one silently winning.
        const char* kind = nullptr;
        for (const char* k : kKinds)
            if (e.contains(k)) {
                if (kind) return fail(where + " names both \"" + kind + "\" and \"" + k + "\"");
                kind = k;
            }
        if (!kind)
            return fail(where + " names no input (button, axis, key, mouseButton, mouse, mouseDelta, scroll, touch)");
        std::string k = kind;
        const nlohmann::json& subject = e[k];

        // A missing "down" means a press, so {"frame": 3, "key": "W"} holds W from frame 3 until a
        // later event with "down": false.
        bool down = true;
        if (auto d = e.find("down"); d != e.end()) {
            if (!d->is_boolean()) return fail(where + ": \"down\" must be true or false");
            down = d->get<bool>();
        }
        // Refusing unknown keys catches a misspelt "down", which would otherwise turn a release
        // into a press.
        for (auto& [key, value] : e.items())
            if (key != "frame" && key != k && key != "down" && key != "value" && key != "x" && key != "y")
                return fail(where + ": unknown key '" + key + "'");

        if (k == "button" || k == "axis") {
            if (!subject.is_string() || subject.get<std::string>().empty())
                return fail(where + ": \"" + k + "\" must name a control");
            if (!KnownControl(subject.get<std::string>(), k == "axis"))
                return fail(where + ": no " + k + " is named " + subject.dump() + " (see input/bindings.json)");
            if (k == "button") {
                script.Button(f, subject.get<std::string>(), down);
            } else {
                float value = 0;
                auto v = e.find("value");
                if (v == e.end() || !ReadNumber(*v, value)) return fail(where + " needs a \"value\" number");
                script.Axis(f, subject.get<std::string>(), value);
            }
        } else if (k == "key") {
            // Left unset until KeyFromName succeeds; the failing branch returns before it is read.
            KeyCode key;
            if (!subject.is_string() || !Input::KeyFromName(subject.get<std::string>(), key))
                return fail(where + ": unknown key name " + subject.dump());
            script.Key(f, key, down);
        } else if (k == "mouseButton") {
            // The type test has to come first, since get would throw on a string.
            if (!subject.is_number_integer() || subject.get<long long>() < 0 || subject.get<long long>() > 2)
                return fail(where + ": \"mouseButton\" must be 0, 1 or 2");
            script.MouseButton(f, int(subject.get<long long>()), down);
        } else if (k == "touch") {
            if (!subject.is_number_integer() || subject.get<long long>() < 0 || subject.get<long long>() > 1000)
                return fail(where + ": \"touch\" must be a finger id from 0 to 1000");
            // The position is required for a release too, as the event passes it on either way.
            Vector2 p;
            auto x = e.find("x"), y = e.find("y");
            if (x == e.end() || y == e.end() || !ReadNumber(*x, p.x) || !ReadNumber(*y, p.y))
                return fail(where + " needs \"x\" and \"y\" numbers");
            script.Touch(f, int(subject.get<long long>()), p, down);
        } else {
            // What remains is "mouse", "mouseDelta" and "scroll", which share the vector form.
            Vector2 v;
            if (!ReadVector(subject, v)) return fail(where + ": \"" + k + "\" must be [x, y]");
            if (k == "mouse")
                script.MousePosition(f, v);
            else if (k == "mouseDelta")
                script.MouseDelta(f, v);
            else
                script.Scroll(f, v);
        }
    }
    return script;
}

void InputScript::Play(const InputScript& script) {
    // Must come before the new events are stored: it releases what the old script holds and
    // empties the player's notes.
    Stop();
    Player& p = P();
    p.playing = true;
    p.events = script.events_;
    // Stable, so events of one frame keep their script order: frames 5a, 2b, 5c play as 2b, 5a,
    // 5c, and a press followed by a release in the same frame isn't swapped.
    std::stable_sort(p.events.begin(), p.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    p.next = 0;
}

void InputScript::Stop() {
    Player& p = P();
    // With nothing playing, the Script source is left untouched.
    if (!p.playing) return;
    // Drops the script's named buttons and axes in one go, which is why the player doesn't note
    // them.
    TouchControls::ClearSource(TouchControls::Script);
    for (int k : p.keys) Input::SetKey(KeyCode(k), false);
    for (int b : p.mouseButtons) Input::SetMouseButton(b, false);
    for (auto& [id, pos] : p.touches) Input::SetTouch(id, pos, false);
    p = Player();
}

// An empty script counts as finished as soon as it is played, while IsPlaying stays true until
// Stop or a reset.
bool InputScript::IsFinished() { return !P().playing || P().next >= P().events.size(); }
bool InputScript::IsPlaying() { return P().playing; }

void InputScript::Apply() {
    Player& p = P();
    if (!p.playing) return;
    // The frame about to run: the input phase comes before the frame counter advances.
    int frame = Time::frameCount() + 1;
    // Uses <= so late events are caught up: if the first Apply runs for frame 4, an event for
    // frame 2 is applied now and one for frame 5 waits. Stopping at the first later event relies
    // on the sort in Play.
    while (p.next < p.events.size() && p.events[p.next].frame <= frame) {
        // Refers into the player's own list, so nothing called below may start or stop a script.
        const Event& e = p.events[p.next++];
        switch (e.kind) {
        case Kind::Button:
            TouchControls::SetButton(e.name, e.down, TouchControls::Script);
            break;
        case Kind::Axis:
            TouchControls::SetAxis(e.name, e.value, TouchControls::Script);
            break;
        case Kind::Key:
            Input::SetKey(e.key, e.down);
            // Noted so that Stop can release it; an explicit release removes the note.
            if (e.down)
                p.keys.insert(int(e.key));
            else
                p.keys.erase(int(e.key));
            break;
        case Kind::MouseButton:
            Input::SetMouseButton(e.index, e.down);
            if (e.down)
                p.mouseButtons.insert(e.index);
            else
                p.mouseButtons.erase(e.index);
            break;
        case Kind::MousePosition:
            // Position, motion and scroll are not held states, so they leave no note and Stop
            // doesn't undo them.
            Input::SetMousePosition(e.vector);
            break;
        case Kind::MouseDelta:
            Input::AddMouseDelta(e.vector);
            break;
        case Kind::Scroll:
            Input::AddScroll(e.vector);
            break;
        case Kind::Touch:
            Input::SetTouch(e.index, e.vector, e.down);
            // A further down event for the same finger overwrites its position: after (100, 200)
            // then (150, 200), Stop releases it at (150, 200).
            if (e.down)
                p.touches[e.index] = e.vector;
            else
                p.touches.erase(e.index);
            break;
        }
    }
}
