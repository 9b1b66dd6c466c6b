// Key, mouse and touch state with per-frame edges.
#include "engine/input/Input.h"

#include "engine/core/EngineHooks.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// Collects device reports as they arrive and turns them into a steady per-frame view. The feeding
// calls change raw state, pulses and accumulators; Latch then computes held state, edges, deltas
// and the touch list in one go, and the queries read those results until the next latch. The mouse
// position is the exception, being readable as soon as it is set. Everything, the cursor settings
// included, lives in the single State behind S().
struct Button {
    bool raw = false;   // as the device last reported
    bool pulse = false; // went down since the last latch (a press shorter than a frame still counts)
    bool now = false, prev = false;
    void Set(bool down) {
        if (down && !raw) pulse = true;
        raw = down;
    }
    void Latch() {
        prev = now;
        now = raw || pulse;
        pulse = false;
    }
};

// A finger's life between reports and the touch list. It stays in the map for one latch after its
// Ended touch was listed, and is then erased.
struct Finger {
    Vector2 rawPos;
    bool rawDown = false;
    bool pulse = false;
    bool active = false; // listed as a live touch
    Vector2 lastPos;
};

struct State {
    std::unordered_map<int, Button> keys;
    Button mouse[3];
    Vector2 mousePos, deltaAccum, delta, scrollAccum, scroll;
    std::map<int, Finger> fingers; // ordered by id so the touch list is stable
    std::vector<Touch> touches;
    bool simulateMouse = false;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
};

State& S() {
    static State s;
    return s;
}

const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { Input::Latch(); }, 900);
    EngineHooks::Add(EnginePhase::Reset, [] { Input::Reset(); });
    return true;
}();

// Looks up without inserting, so asking about a key that was never reported doesn't grow the map;
// null reads as not held.
const Button* FindKey(KeyCode key) {
    auto it = S().keys.find(int(key));
    return it == S().keys.end() ? nullptr : &it->second;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    // The three mouse key codes share the mouse button state. SetKey redirects them the same way,
    // so the keys map never holds them.
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return GetMouseButton(int(key) - int(KeyCode::Mouse0));
    const Button* b = FindKey(key);
    return b && b->now;
}
bool Input::GetKeyDown(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return GetMouseButtonDown(int(key) - int(KeyCode::Mouse0));
    const Button* b = FindKey(key);
    // A press shorter than a frame gives down in one frame and up in the next: the pulse makes now
    // true once, then the following latch moves it to prev.
    return b && b->now && !b->prev;
}
bool Input::GetKeyUp(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return GetMouseButtonUp(int(key) - int(KeyCode::Mouse0));
    const Button* b = FindKey(key);
    return b && !b->now && b->prev;
}
bool Input::anyKey() {
    for (auto& [k, b] : S().keys)
        if (b.now) return true;
    return GetMouseButton(0) || GetMouseButton(1) || GetMouseButton(2);
}
bool Input::anyKeyDown() {
    for (auto& [k, b] : S().keys)
        if (b.now && !b.prev) return true;
    return GetMouseButtonDown(0) || GetMouseButtonDown(1) || GetMouseButtonDown(2);
}

bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().mouse[button].now; }
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && S().mouse[button].now && !S().mouse[button].prev;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && !S().mouse[button].now && S().mouse[button].prev;
}
Vector2 Input::mousePosition() { return S().mousePos; }
Vector2 Input::mouseDelta() { return S().delta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= int(S().touches.size())) return Touch{};
    return S().touches[size_t(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::setSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }

void Input::SetKey(KeyCode key, bool down) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) {
        SetMouseButton(int(key) - int(KeyCode::Mouse0), down);
        return;
    }
    S().keys[int(key)].Set(down);
}
void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    S().mouse[button].Set(down);
}
void Input::SetMousePosition(const Vector2& position) { S().mousePos = position; }
// Adds up, since several motion events may arrive in one frame: 3 and then 4 pixels give a delta
// of 7 after the latch.
void Input::AddMouseDelta(const Vector2& delta) { S().deltaAccum += delta; }
void Input::AddScroll(const Vector2& steps) { S().scrollAccum += steps; }

void Input::SetTouch(int fingerId, const Vector2& position, bool down) {
    // Creates the finger on its first report. A release for an unknown id makes an entry that was
    // never active, which Latch erases without listing a touch.
    Finger& f = S().fingers[fingerId];
    if (down && !f.rawDown) f.pulse = true;
    f.rawDown = down;
    f.rawPos = position;
}

void Input::Latch() {
    State& s = S();
    // Buttons are latched before the simulated finger below, which reads the left button's now
    // state.
    for (auto& [k, b] : s.keys) b.Latch();
    for (Button& b : s.mouse) b.Latch();
    s.delta = s.deltaAccum;
    s.deltaAccum = Vector2();
    s.scroll = s.scrollAccum;
    s.scrollAccum = Vector2();

    if (s.simulateMouse) {
        Finger& f = s.fingers[-1];
        // A click that began and ended since the last latch has now true but raw false. The pulse
        // carries it over, so the finger still gets its Began.
        if (s.mouse[0].now && !f.rawDown) f.pulse = true;
        f.rawDown = s.mouse[0].raw;
        f.rawPos = s.mousePos;
    }

    // Rebuilt at each latch, so a reference from touches() shows the new frame's list afterwards.
    s.touches.clear();
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        Finger& f = it->second;
        Touch t;
        t.fingerId = it->first;
        t.position = f.rawPos;
        // Traced for a tap shorter than a frame: the pulse gives Began at this latch, the next
        // gives Ended, and the one after erases the finger.
        bool down = f.rawDown || f.pulse;
        if (down && !f.active) {
            t.phase = TouchPhase::Began;
            f.active = true;
            // Later deltas are measured from where the touch began. Without this a finger's first
            // move would be taken from a stale position.
            f.lastPos = f.rawPos;
        } else if (down) {
            t.deltaPosition = f.rawPos - f.lastPos;
            t.phase = (f.rawPos == f.lastPos) ? TouchPhase::Stationary : TouchPhase::Moved;
            f.lastPos = f.rawPos;
        } else if (f.active) {
            t.deltaPosition = f.rawPos - f.lastPos;
            t.phase = TouchPhase::Ended;
            f.active = false;
        } else {
            // erase returns the next iterator, so the loop must skip its own increment.
            it = s.fingers.erase(it);
            continue;
        }
        f.pulse = false;
        s.touches.push_back(t);
        ++it;
    }
}

void Input::Reset() {
    State& s = S();
    // Also restores the cursor lock, cursor visibility and mouse simulation to their defaults. A
    // key still physically held reads as up until it is reported down again.
    s = State();
}

CursorLockMode Cursor::lockState() { return S().lock; }
void Cursor::setLockState(CursorLockMode mode) { S().lock = mode; }
bool Cursor::visible() { return S().cursorVisible; }
void Cursor::setVisible(bool v) { S().cursorVisible = v; }
