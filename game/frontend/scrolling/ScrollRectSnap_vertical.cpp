// The vertical strip keeper: eases on game time only, so it stands still while the game is paused.
#include "game/frontend/scrolling/ScrollRectSnap_vertical.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frontend/scrolling/StripBounds.h"

#include <algorithm>

namespace {
constexpr float kEaseSpeed = 15;
}

void ScrollRectSnap_vertical::Reflect(ClassBuilder<ScrollRectSnap_vertical>& c) {
    c.Field("panel", &ScrollRectSnap_vertical::panel);
    c.Field("bttn", &ScrollRectSnap_vertical::bttn);
    c.Field("center", &ScrollRectSnap_vertical::center);
    c.Field("dragging", &ScrollRectSnap_vertical::dragging);
    c.Op("StartDrag", &ScrollRectSnap_vertical::StartDrag);
    c.Op("EndDrag", &ScrollRectSnap_vertical::EndDrag);
}

void ScrollRectSnap_vertical::Update() {
    if (bttn.size() < 2 || !panel) {
        strip::ReportShortWiring(reported_, "ScrollRectSnap_vertical", "needs a strip and two buttons");
        return;
    }
    float target = 0;
    if (!dragging && strip::OutOfBounds(panel.get(), bttn, true, target)) LerpToBttn(target);
}

void ScrollRectSnap_vertical::LerpToBttn(float position) {
    strip::EaseAxis(panel.get(), true, position, std::clamp(Time::deltaTime() * kEaseSpeed, 0.0f, 1.0f));
}
