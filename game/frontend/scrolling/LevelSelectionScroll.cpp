// Glides a level strip to bring a chosen button into view.
#include "game/frontend/scrolling/LevelSelectionScroll.h"

#include <cmath>

// Registers the scroller's settings and its two entry points by name, and measures how far apart
// two objects are along the strip's axis. StartScrolling is a routine that finishes without moving
// anything, and StartDrag clears the start flag.
void LevelSelectionScroll::Reflect(ClassBuilder<LevelSelectionScroll>& c) {
    c.Field("Scroll_Type", &LevelSelectionScroll::Scroll_Type);
    c.Field("frames", &LevelSelectionScroll::frames);
    c.Field("Com1", &LevelSelectionScroll::Com1);
    c.Field("panel", &LevelSelectionScroll::panel);
    c.Field("OriginalPos_PanelObj", &LevelSelectionScroll::OriginalPos_PanelObj);
    c.Field("start", &LevelSelectionScroll::start);
    c.Field("distance", &LevelSelectionScroll::distance);
    c.Field("InitalPos", &LevelSelectionScroll::InitalPos);
    c.Field("DestPos", &LevelSelectionScroll::DestPos);
    c.Field("InitalPosNew", &LevelSelectionScroll::InitalPosNew);
    c.Field("DestPosNew", &LevelSelectionScroll::DestPosNew);
    c.Field("time_Fac", &LevelSelectionScroll::time_Fac);
    c.Op("StartScrolling", &LevelSelectionScroll::StartScrolling);
    c.Op("StartDrag", &LevelSelectionScroll::StartDrag);
}

Routine LevelSelectionScroll::StartScrolling(Ref<GameObject> Level) {
    (void)Level;
    // This co_return is what makes the function a coroutine. Without it or another coroutine
    // keyword, the body would have to return a Routine object itself.
    co_return;
}

void LevelSelectionScroll::StartDrag() {
    start = false;
}

// Despite its name it measures along y when Scroll_Type is VERTICAL: heights of 5 and -3 give 8.
// The result is never negative, and a missing object gives 0, the same as two objects level with
// each other.
float LevelSelectionScroll::DistanceX(GameObject* A, GameObject* B) {
    if (!A || !B) return 0;
    Vector3 a = A->transform()->position(), b = B->transform()->position();
    return Scroll_Type == selectType::VERTICAL ? std::fabs(a.y - b.y) : std::fabs(a.x - b.x);
}
