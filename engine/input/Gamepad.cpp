// Per-pad stick, trigger and button state.
#include "engine/input/Gamepad.h"

#include "engine/core/EngineHooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Keeps a table of pads by id that the backend or a test writes and the queries merge, so callers
// never name a pad when reading. Button reports land in raw and pulse, and Latch, hooked into the
// input phase, turns them into the now state that GetButton reads. Axis values skip the latch and
// are visible as soon as they are set. Reset, hooked to its own phase, drops the whole table.
constexpr int kAxes = int(GamepadAxis::Count);
constexpr int kButtons = int(GamepadButton::Count);

struct Pad {
    std::string name;
    std::array<float, kAxes> axes{};
    std::array<bool, kButtons> raw{}, pulse{}, now{};
};

// A function-local static is built on first use, so the table is ready whatever order the files'
// static objects are initialised in.
std::map<int, Pad>& Pads() {
    static std::map<int, Pad> pads;
    return pads;
}

// Initialising this constant registers the hooks before any frame runs. At order 900 the latch
// comes ahead of the bindings feed, which registers at 950 in the same phase.
const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { Gamepad::Latch(); }, 900);
    EngineHooks::Add(EnginePhase::Reset, [] { Gamepad::Reset(); });
    return true;
}();

// Both tables are indexed by enumerator value, so their order must follow the enums in the header.
const char* const kAxisNames[kAxes] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
const char* const kButtonNames[kButtons] = {"A",
                                            "B",
                                            "X",
                                            "Y",
                                            "Back",
                                            "Guide",
                                            "Start",
                                            "LeftStick",
                                            "RightStick",
                                            "LeftShoulder",
                                            "RightShoulder",
                                            "DpadUp",
                                            "DpadDown",
                                            "DpadLeft",
                                            "DpadRight"};

} // namespace

// Connecting an id that is already present only renames it; its axes and buttons stay as they
// were.
void Gamepad::Connect(int id, const std::string& name) { Pads()[id].name = name; }
void Gamepad::Disconnect(int id) { Pads().erase(id); }
bool Gamepad::IsConnected(int id) { return Pads().count(id) != 0; }

std::vector<int> Gamepad::connectedIds() {
    std::vector<int> ids;
    for (auto& [id, pad] : Pads()) ids.push_back(id);
    return ids;
}

void Gamepad::SetAxis(int id, GamepadAxis axis, float value) {
    int a = int(axis);
    // Tested before the table is touched, so a refused value doesn't connect a pad. NaN has to be
    // stopped here because clamp would let it through.
    if (a < 0 || a >= kAxes || !std::isfinite(value)) return;
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    Pads()[id].axes[size_t(a)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Gamepad::SetButton(int id, GamepadButton button, bool down) {
    int b = int(button);
    if (b < 0 || b >= kButtons) return;
    Pad& p = Pads()[id];
    // A press and release between two latches leaves raw false but pulse true, so the button still
    // reads as held for one frame.
    if (down && !p.raw[size_t(b)]) p.pulse[size_t(b)] = true;
    p.raw[size_t(b)] = down;
}

float Gamepad::GetAxis(GamepadAxis axis) {
    int a = int(axis);
    if (a < 0 || a >= kAxes) return 0;
    // The sign is kept: 0.5 on one pad and -0.8 on another gives -0.8. On equal magnitudes the
    // lowest id wins, as the map is walked in id order.
    float best = 0;
    for (auto& [id, pad] : Pads())
        if (std::fabs(pad.axes[size_t(a)]) > std::fabs(best)) best = pad.axes[size_t(a)];
    return best;
}

bool Gamepad::GetButton(GamepadButton button) {
    int b = int(button);
    if (b < 0 || b >= kButtons) return false;
    for (auto& [id, pad] : Pads())
        if (pad.now[size_t(b)]) return true;
    return false;
}

bool Gamepad::AxisFromName(const std::string& name, GamepadAxis& out) {
    for (int i = 0; i < kAxes; ++i)
        if (name == kAxisNames[i]) {
            out = GamepadAxis(i);
            return true;
        }
    return false;
}

bool Gamepad::ButtonFromName(const std::string& name, GamepadButton& out) {
    for (int i = 0; i < kButtons; ++i)
        if (name == kButtonNames[i]) {
            out = GamepadButton(i);
            return true;
        }
    return false;
}

const char* Gamepad::AxisName(GamepadAxis axis) {
    int a = int(axis);
    return a >= 0 && a < kAxes ? kAxisNames[a] : nullptr;
}

const char* Gamepad::ButtonName(GamepadButton button) {
    int b = int(button);
    return b >= 0 && b < kButtons ? kButtonNames[b] : nullptr;
}

void Gamepad::Latch() {
    for (auto& [id, pad] : Pads())
        for (size_t b = 0; b < size_t(kButtons); ++b) {
            pad.now[b] = pad.raw[b] || pad.pulse[b];
            pad.pulse[b] = false;
        }
}

void Gamepad::Reset() { Pads().clear(); }
