// The level swipe with coasting.
#include "game/frontend/scrolling/SwipeLevelSelection.h"

#include "game/frontend/startup/LogController.h"

namespace {
// How much the coasting speeds lose per frame: the background slowly, the panel quickly.
constexpr float kEnvSlowdown = 1;
// With a SpeedPanel of 100 the coast moves the panel by 60, 20 and -20, then ends because the
// speed is below zero.
constexpr float kPanelSlowdown = 40;
constexpr int kCounterReset = 50;

// Shifts along world x only. A missing object is ignored, so the panel or the background may be
// left unset.
void MoveX(GameObject* o, float dx) {
    if (!o) return;
    Vector3 p = o->transform()->position();
    p.x += dx;
    o->transform()->SetPosition(p);
}
} // namespace

void SwipeLevelSelection::Reflect(ClassBuilder<SwipeLevelSelection>& c) {
    c.Field("LevelPanel", &SwipeLevelSelection::LevelPanel);
    c.Field("Env", &SwipeLevelSelection::Env);
    c.Field("SpeedEnv", &SwipeLevelSelection::SpeedEnv);
    c.Field("SpeedPanel", &SwipeLevelSelection::SpeedPanel);
    c.Field("IsStopped", &SwipeLevelSelection::IsStopped);
    c.Op("RotateRight", &SwipeLevelSelection::RotateRight);
    c.Op("RotateLeft", &SwipeLevelSelection::RotateLeft);
}

// Only sets the point that the first Drag() compares with. A coast still running ends at that drag
// event, not at the press.
void SwipeLevelSelection::PointerDown(const Vector2& pointer) {
    if (LogController::can_show_logs) Log::Info("fjashfhf");
    LastMousePos = pointer;
}

// Only the direction counts: moving 3 or 300 pixels to the right between two events gives the same
// single step. Equal x moves nothing, so a purely vertical drag has no effect beyond ending a
// coast.
void SwipeLevelSelection::Drag(const Vector2& pointer) {
    IsStopped = false;
    if (pointer.x > LastMousePos.x)
        RotateRight();
    else if (pointer.x < LastMousePos.x)
        RotateLeft();
    else
        return;
    LastMousePos = pointer;
}

// The coast starts from the full set speeds, however fast the drag was. Its direction comes from
// the flag that the last rotate call left.
void SwipeLevelSelection::Release() {
    currentSpeedEnv = SpeedEnv;
    CurrentSpeedPanel = SpeedPanel;
    IsStopped = true;
}

// Besides moving one step, this records the direction, which Update() needs after the release. The
// two flags must stay opposite, so each rotate method sets both.
void SwipeLevelSelection::RotateRight() {
    isFromRotateRight = true;
    isFromRotateLeft = false;
    MoveX(Env.get(), SpeedEnv);
    MoveX(LevelPanel.get(), SpeedPanel);
}

void SwipeLevelSelection::RotateLeft() {
    isFromRotateLeft = true;
    isFromRotateRight = false;
    MoveX(Env.get(), -SpeedEnv);
    MoveX(LevelPanel.get(), -SpeedPanel);
}

void SwipeLevelSelection::Update() {
    // IsStopped means the pointer was released, not that the strip stands still: coasting runs
    // only while it is true.
    if (!IsStopped) return;
    const float sign = isFromRotateLeft ? -1.0f : 1.0f;
    // The decrement comes first, so the last coasting step is negative and moves back a little.
    if (currentSpeedEnv >= 0) {
        currentSpeedEnv -= kEnvSlowdown;
        MoveX(Env.get(), sign * currentSpeedEnv);
        if (--counterForEnv <= 0) counterForEnv = kCounterReset;
    }
    if (CurrentSpeedPanel >= 0) {
        CurrentSpeedPanel -= kPanelSlowdown;
        MoveX(LevelPanel.get(), sign * CurrentSpeedPanel);
        if (--counterForPanel <= 0) counterForPanel = kCounterReset;
    }
}
