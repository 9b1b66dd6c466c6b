// Named buttons and axes with per-source states and per-frame edges.
#include "engine/input/TouchControls.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

// Keeps one slot per source for every named button and axis and merges the slots once a frame.
// Setters write the slots, while the getters see only what Latch last worked out, so a change
// shows after the next latch and stays steady until the one after.
struct ButtonState {
    std::array<bool, TouchControls::kSourceCount> held{};
    bool pulse = false; // went down since the last latch (a tap shorter than a frame still counts)
    bool now = false, prev = false;
};

struct AxisState {
    std::array<float, TouchControls::kSourceCount> value{};
    float raw = 0, smoothed = 0, rate = 0;
};

struct Controls {
    std::unordered_map<std::string, ButtonState> buttons;
    std::unordered_map<std::string, AxisState> axes;
};

Controls& C() {
    static Controls c;
    return c;
}

// Order 1000 comes after the script step (100) and the bindings feed (950), so their values count
// in the same frame.
const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { TouchControls::Latch(Time::unscaledDeltaTime()); }, 1000);
    EngineHooks::Add(EnginePhase::Reset, [] { TouchControls::Reset(); });
    return true;
}();

} // namespace

bool TouchControls::GetButton(const std::string& name) {
    auto it = C().buttons.find(name);
    return it != C().buttons.end() && it->second.now;
}

bool TouchControls::GetButtonDown(const std::string& name) {
    auto it = C().buttons.find(name);
    return it != C().buttons.end() && it->second.now && !it->second.prev;
}

bool TouchControls::GetButtonUp(const std::string& name) {
    auto it = C().buttons.find(name);
    return it != C().buttons.end() && !it->second.now && it->second.prev;
}

float TouchControls::GetAxis(const std::string& name) {
    auto it = C().axes.find(name);
    if (it == C().axes.end()) return 0;
    return it->second.rate > 0 ? it->second.smoothed : it->second.raw;
}

float TouchControls::GetAxisRaw(const std::string& name) {
    auto it = C().axes.find(name);
    return it == C().axes.end() ? 0 : it->second.raw;
}

void TouchControls::SetButton(const std::string& name, bool held, Source source) {
    if (source < 0 || source >= kSourceCount) return;
    ButtonState& b = C().buttons[name];
    // Only a source's change from up to down sets the pulse; repeating a held state doesn't.
    if (held && !b.held[source]) b.pulse = true;
    b.held[source] = held;
}

void TouchControls::SetAxis(const std::string& name, float value, Source source) {
    // A non-finite value is dropped and the previous one stays.
    if (source < 0 || source >= kSourceCount || !std::isfinite(value)) return;
    C().axes[name].value[source] = value;
}

void TouchControls::ClearSource(Source source) {
    if (source < 0 || source >= kSourceCount) return;
    // The pulse is left alone, so a press made since the last latch still reads for one frame.
    for (auto& [name, b] : C().buttons) b.held[source] = false;
    for (auto& [name, a] : C().axes) a.value[source] = 0;
}

void TouchControls::SetAxisSmoothing(const std::string& name, float unitsPerSecond) {
    C().axes[name].rate = std::max(0.0f, unitsPerSecond);
}

void TouchControls::Latch(float dt) {
    for (auto& [name, b] : C().buttons) {
        b.prev = b.now;
        // A press and release between two latches reads as down at this latch and up at the next.
        b.now = b.pulse || std::any_of(b.held.begin(), b.held.end(), [](bool h) { return h; });
        b.pulse = false;
    }
    for (auto& [name, a] : C().axes) {
        float best = 0;
        // On equal magnitudes the earlier source wins: OnScreen -1 beats Keyboard 1.
        for (float v : a.value)
            if (std::fabs(v) > std::fabs(best)) best = v;
        a.raw = best;
        if (a.rate > 0) {
            float step = a.rate * std::max(dt, 0.0f);
            float d = a.raw - a.smoothed;
            // With rate 3 and dt 0.1, going from 0 to 1 reads 0.3, 0.6, 0.9, then 1 without
            // overshoot.
            a.smoothed = std::fabs(d) <= step ? a.raw : a.smoothed + (d > 0 ? step : -step);
        } else {
            // Keeps the smoothed value current, so a rate set later starts from here.
            a.smoothed = a.raw;
        }
    }
}

// Smoothing rates go too and must be set again.
void TouchControls::Reset() {
    C().buttons.clear();
    C().axes.clear();
}
