// The horizontal strip keeper.
#include "game/frontend/scrolling/ScrollRectSnap_CS.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frontend/scrolling/StripBounds.h"

namespace {
constexpr float kEaseSpeed = 10;
}

void ScrollRectSnap_CS::Reflect(ClassBuilder<ScrollRectSnap_CS>& c) {
    c.Field("panel", &ScrollRectSnap_CS::panel);
    c.Field("bttn", &ScrollRectSnap_CS::bttn);
    c.Field("center", &ScrollRectSnap_CS::center);
    c.Field("dragging", &ScrollRectSnap_CS::dragging);
    c.Op("StartDrag", &ScrollRectSnap_CS::StartDrag);
    c.Op("EndDrag", &ScrollRectSnap_CS::EndDrag);
}

void ScrollRectSnap_CS::Update() {
    if (bttn.size() < 2 || !panel) {
        strip::ReportShortWiring(reported_, "ScrollRectSnap_CS", "needs a strip and two buttons");
        return;
    }
    float target = 0;
    if (!dragging && strip::OutOfBounds(panel.get(), bttn, false, target)) LerpToBttn(target);
}

void ScrollRectSnap_CS::LerpToBttn(float position) {
    strip::EaseAxis(panel.get(), false, position, strip::PausableFactor(kEaseSpeed));
}
