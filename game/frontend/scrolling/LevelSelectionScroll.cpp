// Glides a level strip to bring a chosen button into view.
#include "game/frontend/scrolling/LevelSelectionScroll.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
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

namespace {
// Where an object stands now; a UI element is laid out first, as it may have just been switched on.
Vector3 PlacedPosition(GameObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>()) (void)rt->localToScreenMatrix();
    return o->transform()->position();
}
} // namespace

// A UI strip may not be laid out yet when its panel opens: its placement is kept in layout units,
// which are right from the start.
void LevelSelectionScroll::OnEnable() {
    if (!panel) return;
    if (auto* rt = panel->GetComponent<RectTransform>())
        OriginalPos_PanelObj = rt->anchoredPosition3D();
    else
        OriginalPos_PanelObj = panel->transform()->position();
}

void LevelSelectionScroll::OnDisable() {
    start = false;
    if (!panel) return;
    // The panel reopens where it was first placed, before any glide.
    if (auto* rt = panel->GetComponent<RectTransform>())
        rt->SetAnchoredPosition3D(OriginalPos_PanelObj);
    else
        panel->transform()->SetPosition(OriginalPos_PanelObj);
}

Routine LevelSelectionScroll::StartScrolling(Ref<GameObject> Level) {
    co_await nullptr;
    if (!panel || !Level || frames <= 0) co_return;
    time_Fac = 1 / frames;
    distance = DistanceX(Com1.get(), Level.get());
    InitalPos = PlacedPosition(panel.get());
    DestPos = InitalPos;
    // The strip goes the same way whichever side of the reference the level lies.
    if (Scroll_Type == selectType::VERTICAL)
        DestPos.y += distance;
    else
        DestPos.x -= distance;
    start = true;
}

void LevelSelectionScroll::Update() {
    if (!start) return;
    if (time_Fac > 1 || !panel) {
        start = false;
        return;
    }
    panel->transform()->SetPosition(InitalPos + (DestPos - InitalPos) * std::clamp(time_Fac, 0.0f, 1.0f));
    time_Fac += 1 / frames;
}

void LevelSelectionScroll::StartDrag() { start = false; }

float LevelSelectionScroll::DistanceX(GameObject* A, GameObject* B) {
    if (!A || !B) return 0;
    Vector3 a = PlacedPosition(A), b = PlacedPosition(B);
    return Scroll_Type == selectType::VERTICAL ? std::fabs(a.y - b.y) : std::fabs(a.x - b.x);
}
