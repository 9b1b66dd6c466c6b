// The bindings table: its file format, the built-in defaults and the per-frame feed.
#include "engine/input/InputBindings.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/data/FileRead.h"
#include "engine/input/Input.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Kept identical to assets/input/bindings.json (a test compares them).
const char* const kDefaultJson = R"json(
{
  "mouseLook": "always",
  "buttons": [
    {"input": "W", "button": "Forward"},
    {"input": "UpArrow", "button": "Forward"},
    {"input": "S", "button": "Back"},
    {"input": "DownArrow", "button": "Back"},
    {"input": "A", "button": "Left"},
    {"input": "LeftArrow", "button": "Left"},
    {"input": "D", "button": "Right"},
    {"input": "RightArrow", "button": "Right"},
    {"input": "R", "button": "Reload"},
    {"input": "Space", "button": "Jump"},
    {"input": "C", "button": "Crouch"},
    {"input": "Z", "button": "Prone"},
    {"input": "LeftShift", "button": "Sprint"},
    {"input": "Q", "button": "Lean Left"},
    {"input": "E", "button": "Lean Right"},
    {"input": "F", "button": "Use"},
    {"input": "V", "button": "Toggle Camera"},
    {"input": "G", "button": "Throw Grenade"},
    {"input": "X", "button": "Fire Mode"},
    {"input": "B", "button": "Melee Attack"},
    {"input": "T", "button": "Toggle Flashlight"},
    {"input": "H", "button": "Holster Weapon"},
    {"input": "Backspace", "button": "Drop Weapon"},
    {"input": "J", "button": "Drop Weapon"},
    {"input": "LeftControl", "button": "Bullet Time"},
    {"input": "K", "button": "Bullet Time"},
    {"input": "N", "button": "Toggle Deadzone Aiming"},
    {"input": "F1", "button": "Help"},
    {"input": "Escape", "button": "Pause"},
    {"input": "P", "button": "Pause"},
    {"input": "M", "button": "Main Menu"},
    {"input": "Alpha1", "button": "Select Weapon 1"},
    {"input": "Alpha2", "button": "Select Weapon 2"},
    {"input": "Alpha3", "button": "Select Weapon 3"},
    {"input": "Alpha4", "button": "Select Weapon 4"},
    {"input": "Alpha5", "button": "Select Weapon 5"},
    {"input": "Alpha6", "button": "Select Weapon 6"},
    {"input": "Alpha7", "button": "Select Weapon 7"},
    {"input": "Alpha8", "button": "Select Weapon 8"},
    {"input": "Alpha9", "button": "Select Weapon 9"},
    {"input": "Alpha0", "button": "Select Weapon 0"},
    {"input": "RightBracket", "button": "Select Next Weapon"},
    {"input": "LeftBracket", "button": "Select Previous Weapon"},
    {"input": "Tab", "button": "Select Next Grenade"},

    {"input": "Mouse0", "button": "Fire"},
    {"input": "Mouse1", "button": "Zoom"},
    {"input": "Mouse2", "button": "Toggle Deadzone Aiming"},
    {"input": "MouseWheelUp", "button": "Select Next Weapon"},
    {"input": "MouseWheelDown", "button": "Select Previous Weapon"},

    {"input": "PadA", "button": "Jump"},
    {"input": "PadB", "button": "Crouch"},
    {"input": "PadX", "button": "Reload"},
    {"input": "PadY", "button": "Select Next Weapon"},
    {"input": "PadLeftShoulder", "button": "Throw Grenade"},
    {"input": "PadRightShoulder", "button": "Use"},
    {"input": "PadLeftStick", "button": "Sprint"},
    {"input": "PadRightStick", "button": "Melee Attack"},
    {"input": "PadBack", "button": "Toggle Camera"},
    {"input": "PadStart", "button": "Pause"},
    {"input": "PadRightTrigger", "button": "Fire", "threshold": 0.5},
    {"input": "PadLeftTrigger", "button": "Zoom", "threshold": 0.5}
  ],
  "axes": [
    {"input": "MouseDeltaX", "axis": "Mouse X", "scale": 0.1},
    {"input": "MouseDeltaY", "axis": "Mouse Y", "scale": 0.1},
    {"input": "MouseWheel", "axis": "Mouse Scroll Wheel", "scale": 0.1},

    {"input": "PadLeftX", "axis": "Joystick Move X", "scale": 1},
    {"input": "PadLeftY", "axis": "Joystick Move Y", "scale": 1},
    {"input": "PadRightX", "axis": "Joystick Look X", "scale": 1},
    {"input": "PadRightY", "axis": "Joystick Look Y", "scale": 1},
    {"input": "PadLeftTrigger", "axis": "Xbox L Trigger", "scale": 1},
    {"input": "PadRightTrigger", "axis": "Xbox R Trigger", "scale": 1},
    {"input": "PadDpadRight", "axis": "Xbox Dpad X", "scale": 1},
    {"input": "PadDpadLeft", "axis": "Xbox Dpad X", "scale": -1},
    {"input": "PadDpadUp", "axis": "Xbox Dpad Y", "scale": 1},
    {"input": "PadDpadDown", "axis": "Xbox Dpad Y", "scale": -1}
  ]
}
)json";

// Turns a table of bindings into writes to the named buttons and axes of TouchControls. Parse and
// Load check the JSON, Set compiles a table into targets with resolved inputs, and Feed, run each
// input phase after the latches, captures a device sample and writes only the targets whose value
// changed. Evaluate runs the same calculation on a given table and sample without touching any
// control. The compiled targets and the list of last written values run in parallel by index, so
// they must be replaced together.
enum class InputKind { Key, MouseDeltaX, MouseDeltaY, Wheel, WheelUp, WheelDown, PadAxis, PadButton };

// What code means depends on kind: a key code, a pad axis or a pad button, and unused for mouse
// motion and the wheel. The source says which device group the input belongs to and decides which
// target it is merged into.
struct InputRef {
    InputKind kind = InputKind::Key;
    int code = 0;
    TouchControls::Source source = TouchControls::Keyboard;
};

// Translates a name from the table into an input, leaving out untouched when the name is unknown.
// After the fixed mouse names, the prefix Pad selects the gamepad tables: PadLeftX looks up LeftX.
// Whatever is left is taken as a key name.
bool Resolve(const std::string& name, InputRef& out) {
    if (name == "MouseDeltaX")
        out = {InputKind::MouseDeltaX, 0, TouchControls::Mouse};
    else if (name == "MouseDeltaY")
        out = {InputKind::MouseDeltaY, 0, TouchControls::Mouse};
    else if (name == "MouseWheel")
        out = {InputKind::Wheel, 0, TouchControls::Mouse};
    else if (name == "MouseWheelUp")
        out = {InputKind::WheelUp, 0, TouchControls::Mouse};
    else if (name == "MouseWheelDown")
        out = {InputKind::WheelDown, 0, TouchControls::Mouse};
    else if (name.rfind("Pad", 0) == 0 && name.size() > 3) {
        std::string rest = name.substr(3);
        GamepadAxis axis;
        GamepadButton button;
        // Axes are tried first. The triggers exist only as axes, which is why a button bound to
        // one relies on its threshold.
        if (Gamepad::AxisFromName(rest, axis))
            out = {InputKind::PadAxis, int(axis), TouchControls::Gamepad};
        else if (Gamepad::ButtonFromName(rest, button))
            out = {InputKind::PadButton, int(button), TouchControls::Gamepad};
        else
            return false;
    } else {
        KeyCode key;
        // None is refused even if the lookup knows it, because it stands for no key and could
        // never be pressed.
        if (!Input::KeyFromName(name, key) || key == KeyCode::None) return false;
        // Mouse buttons are read through the key set like any key, but count as the mouse for
        // their source.
        bool mouse = key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2;
        out = {InputKind::Key, int(key), mouse ? TouchControls::Mouse : TouchControls::Keyboard};
    }
    return true;
}

// Gives an input's raw value before scale or threshold. Digital inputs read 0 or 1, pad axes keep
// their sign, and the wheel is in steps.
float Read(const InputRef& r, const InputSample& s, MouseLookMode look) {
    // Only mouse motion obeys the look mode; mouse buttons and the wheel work whether or not the
    // cursor is locked.
    bool mouseLook = look == MouseLookMode::Always || s.cursorLocked;
    switch (r.kind) {
    case InputKind::Key:
        // A code beyond the sample's key set reads as released instead of indexing past its end.
        return r.code >= 0 && size_t(r.code) < s.keys.size() && s.keys[size_t(r.code)] ? 1.0f : 0.0f;
    case InputKind::MouseDeltaX:
        return mouseLook ? s.mouseDelta.x : 0.0f;
    case InputKind::MouseDeltaY:
        return mouseLook ? s.mouseDelta.y : 0.0f;
    case InputKind::Wheel:
        return s.scroll.y;
    case InputKind::WheelUp:
        return s.scroll.y > 0 ? 1.0f : 0.0f;
    case InputKind::WheelDown:
        return s.scroll.y < 0 ? 1.0f : 0.0f;
    case InputKind::PadAxis:
        // No range check is needed against the enum: Resolve stores only enumerators it found by
        // name, never Count.
        return s.padAxes[size_t(r.code)];
    case InputKind::PadButton:
        return s.padButtons[size_t(r.code)] ? 1.0f : 0.0f;
    }
    return 0;
}

// One control as driven by one source. With the defaults, Fire yields two targets, one for the
// mouse and one for the gamepad trigger, while Drop Weapon yields a single keyboard target with
// two inputs, Backspace and J.
struct Target {
    std::string name;
    bool isAxis = false;
    TouchControls::Source source = TouchControls::Keyboard;
    std::vector<std::pair<InputRef, float>> inputs; // scale (axes) or threshold (buttons)
};

struct Compiled {
    std::vector<Target> targets;
    MouseLookMode look = MouseLookMode::Always;
};

// Resolves the names once so that the per-frame feed compares no strings to find inputs. An
// unknown input is skipped and the rest of the table still works; Parse refuses such names, so
// this matters for tables built in code. Evaluate passes false for logUnknown to keep repeated
// calls out of the log.
Compiled Compile(const InputBindingTable& table, bool logUnknown) {
    Compiled c;
    c.look = table.mouseLook;
    auto add = [&](const InputBinding& b, bool isAxis) {
        InputRef ref;
        if (!Resolve(b.input, ref)) {
            if (logUnknown) Log::Error("input bindings: unknown input '", b.input, "' for '", b.target, "'");
            return;
        }
        Target* t = nullptr;
        // A button and an axis may share a name, so the match needs all three parts. Targets keep
        // the order of first appearance, with buttons ahead of axes.
        for (Target& e : c.targets)
            if (e.name == b.target && e.isAxis == isAxis && e.source == ref.source) t = &e;
        if (!t) {
            c.targets.push_back(Target{b.target, isAxis, ref.source, {}});
            // This pointer is good only until the next push_back may move the vector, so it is
            // used at once and not kept.
            t = &c.targets.back();
        }
        // One float serves both cases; isAxis on the target tells Value whether to multiply by it
        // or compare against it.
        t->inputs.emplace_back(ref, isAxis ? b.scale : b.threshold);
    };
    for (const InputBinding& b : table.buttons) add(b, false);
    for (const InputBinding& b : table.axes) add(b, true);
    return c;
}

float Value(const Target& t, const InputSample& s, MouseLookMode look) {
    if (t.isAxis) {
        // Opposite inputs cancel: PadDpadRight at scale 1 and PadDpadLeft at -1 held together give
        // 0. The sum isn't clamped here, so two inputs at full value can exceed 1.
        float sum = 0;
        for (auto& [ref, scale] : t.inputs) sum += Read(ref, s, look) * scale;
        return sum;
    }
    // Any one input is enough. The comparison is strict, so a trigger at exactly 0.5 with
    // threshold 0.5 is not pressed, and a key, which reads at most 1, can't pass a threshold of 1.
    for (auto& [ref, threshold] : t.inputs)
        if (Read(ref, s, look) > threshold) return 1;
    return 0;
}

struct State {
    InputBindingTable table;
    Compiled compiled;
    std::vector<float> written; // what each target last wrote into TouchControls
    bool suspended = false;
};

// Allocated once and never freed, so it stays usable while other static objects are destroyed at
// exit. The fields are filled in directly because Set begins with S() and would re-enter this
// initialiser.
State& S() {
    static State* s = [] {
        auto* st = new State();
        st->table = InputBindings::Defaults();
        st->compiled = Compile(st->table, true);
        st->written.assign(st->compiled.targets.size(), 0.0f);
        return st;
    }();
    return *s;
}

// Order 950 puts the feed behind the key and pad latches at 900, so it samples the current frame
// and not the one before.
const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { InputBindings::Feed(); }, 950);
    EngineHooks::Add(EnginePhase::Reset, [] { InputBindings::Reset(); });
    return true;
}();

// Reads one of the two lists, which differ only in their target key and number key. A missing list
// is valid and adds nothing. Entries are appended as they pass, so on failure out may hold some of
// them; Parse hands in a local table that it then drops.
bool ParseList(const nlohmann::json& doc, const char* listKey, const char* targetKey, bool isAxis,
               const std::string& source, std::vector<InputBinding>& out, std::string& why) {
    auto it = doc.find(listKey);
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        why = source + ": \"" + listKey + "\" must be a list";
        return false;
    }
    size_t index = 0;
    for (const nlohmann::json& e : *it) {
        // The index counts from 0 and names the entry in every message, so the third button entry
        // is reported as buttons[2].
        std::string where = source + ": " + listKey + "[" + std::to_string(index++) + "]";
        if (!e.is_object()) {
            why = where + " must be an object";
            return false;
        }
        auto input = e.find("input");
        auto target = e.find(targetKey);
        if (input == e.end() || !input->is_string() || target == e.end() || !target->is_string()) {
            why = where + " needs \"input\" and \"" + targetKey + "\" strings";
            return false;
        }
        InputBinding b;
        b.input = input->get<std::string>();
        b.target = target->get<std::string>();
        // Resolved only to check the name; the result is dropped and Compile resolves it again.
        InputRef ref;
        if (!Resolve(b.input, ref)) {
            why = where + ": unknown input '" + b.input + "'";
            return false;
        }
        if (b.target.empty()) {
            why = where + ": empty " + targetKey + " name";
            return false;
        }
        // Each list accepts just its own number key. A scale on a button entry is therefore
        // refused as an unknown key further down.
        const char* numberKey = isAxis ? "scale" : "threshold";
        auto number = e.find(numberKey);
        // Without a number the entry keeps the default that InputBinding gives it.
        if (number != e.end()) {
            if (!number->is_number() || !std::isfinite(number->get<double>())) {
                why = where + ": \"" + numberKey + "\" must be a number";
                return false;
            }
            (isAxis ? b.scale : b.threshold) = number->get<float>();
        }
        // Unknown keys are refused, so a misspelled threshold is reported and doesn't silently
        // leave the default in force.
        for (auto& [key, value] : e.items())
            if (key != "input" && key != targetKey && key != numberKey) {
                why = where + ": unknown key '" + key + "'";
                return false;
            }
        out.push_back(b);
    }
    return true;
}

} // namespace

// Copies the device state for one evaluation, so all targets in a feed are computed from the same
// values. Pads arrive already merged into one set of axes and buttons.
InputSample InputSample::Capture() {
    InputSample s;
    // GetKey also answers for the mouse codes, which is how mouse buttons get into the key set.
    // Codes that don't fit the set are left out.
    for (KeyCode k : Input::AllKeys())
        if (size_t(k) < s.keys.size() && Input::GetKey(k)) s.keys.set(size_t(k));
    s.mouseDelta = Input::mouseDelta();
    s.scroll = Input::mouseScrollDelta();
    s.cursorLocked = Cursor::lockState() == CursorLockMode::Locked;
    for (size_t a = 0; a < s.padAxes.size(); ++a) s.padAxes[a] = Gamepad::GetAxis(GamepadAxis(a));
    for (size_t b = 0; b < s.padButtons.size(); ++b) s.padButtons[b] = Gamepad::GetButton(GamepadButton(b));
    return s;
}

const InputBindingTable& InputBindings::Defaults() {
    // Parsed once on first use and kept, so the returned reference stays valid. Should the parse
    // fail, the error is logged and the table is left default-constructed.
    static const InputBindingTable table = [] {
        InputBindingTable t;
        std::string error;
        if (!Parse(kDefaultJson, "built-in bindings", t, &error)) Log::Error(error);
        return t;
    }();
    return table;
}

// Builds the result in a local table and moves it to out as the last step, so out is unchanged on
// every failure. The error pointer may be null.
bool InputBindings::Parse(const std::string& json, const std::string& sourceName, InputBindingTable& out,
                          std::string* error) {
    std::string why;
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fail(sourceName + ": not valid JSON");
    if (!doc.is_object()) return fail(sourceName + ": the top level must be an object");
    InputBindingTable t;
    for (auto& [key, value] : doc.items())
        if (key != "mouseLook" && key != "buttons" && key != "axes")
            return fail(sourceName + ": unknown key '" + key + "'");
    // Leaving out mouseLook keeps the table's default; any value other than the two words, or one
    // that isn't a string, refuses the whole document.
    if (auto look = doc.find("mouseLook"); look != doc.end()) {
        if (look->is_string() && *look == "always")
            t.mouseLook = MouseLookMode::Always;
        else if (look->is_string() && *look == "locked")
            t.mouseLook = MouseLookMode::WhileLocked;
        else
            return fail(sourceName + ": \"mouseLook\" must be \"always\" or \"locked\"");
    }
    if (!ParseList(doc, "buttons", "button", false, sourceName, t.buttons, why)) return fail(why);
    if (!ParseList(doc, "axes", "axis", true, sourceName, t.axes, why)) return fail(why);
    out = std::move(t);
    return true;
}

// Always leaves a known table in force: the file's when it reads and parses, otherwise the
// built-in one. A failed load thus replaces the bindings that were active before and doesn't keep
// them.
bool InputBindings::Load(const std::string& path, std::string* error) {
    std::string why, text;
    InputBindingTable table;
    if (!ReadWholeFile(path, FileLimits::kSettings, text, why)) {
        why = path + ": can't read the bindings file: " + why;
    } else {
        if (Parse(text, path, table, &why)) {
            Set(table);
            return true;
        }
    }
    Log::Error(why, "; using the built-in bindings");
    if (error) *error = why;
    Set(Defaults());
    return false;
}

// Swaps the table in the middle of play. Controls the old table still holds are released first,
// since Feed only visits the new targets and a control missing from them would stay pressed.
void InputBindings::Set(const InputBindingTable& table) {
    State& s = S();
    for (size_t i = 0; i < s.compiled.targets.size(); ++i) {
        // Zero means the control was last written as released, or not written at all, so there is
        // nothing to undo.
        if (s.written[i] == 0) continue;
        const Target& t = s.compiled.targets[i];
        if (t.isAxis)
            TouchControls::SetAxis(t.name, 0, t.source);
        else
            TouchControls::SetButton(t.name, false, t.source);
    }
    s.table = table;
    s.compiled = Compile(table, true);
    // Starting from 0 makes the next feed write any control whose input is still held: a key kept
    // down through the swap is released here and pressed again then.
    s.written.assign(s.compiled.targets.size(), 0.0f);
}

const InputBindingTable& InputBindings::Current() { return S().table; }

// Compiles the table on every call and looks at neither the active bindings nor the suspended
// flag, so the result depends only on its arguments.
std::vector<BoundControl> InputBindings::Evaluate(const InputBindingTable& table, const InputSample& sample) {
    Compiled c = Compile(table, false);
    std::vector<BoundControl> out;
    out.reserve(c.targets.size());
    for (const Target& t : c.targets) out.push_back(BoundControl{t.name, t.isAxis, t.source, Value(t, sample, c.look)});
    return out;
}

// Takes effect at the next feed, which is what releases the held controls.
void InputBindings::SetSuspended(bool on) { S().suspended = on; }

void InputBindings::Feed() {
    State& s = S();
    // Suspending feeds an empty sample instead of returning early. Held controls then evaluate to
    // 0 and get their release written; an early return would leave them stuck down.
    InputSample sample = s.suspended ? InputSample{} : InputSample::Capture();
    for (size_t i = 0; i < s.compiled.targets.size(); ++i) {
        const Target& t = s.compiled.targets[i];
        float v = Value(t, sample, s.compiled.look);
        // Compares with the value last written from here, not with what TouchControls holds. A
        // held key is written once; mouse motion of 5 pixels at scale 0.1 writes 0.5, then 0 in
        // the first frame without motion.
        if (v == s.written[i]) continue;
        s.written[i] = v;
        if (t.isAxis)
            TouchControls::SetAxis(t.name, v, t.source);
        else
            TouchControls::SetButton(t.name, v != 0, t.source);
    }
}

// Goes back to the built-in table and lifts a suspension. Unlike Set it writes nothing to
// TouchControls and just forgets what was written.
void InputBindings::Reset() {
    State& s = S();
    s.table = Defaults();
    s.compiled = Compile(s.table, true);
    s.written.assign(s.compiled.targets.size(), 0.0f);
    s.suspended = false;
}
