// The scroll-view keepers' frame step.
#include "game/frontend/scrolling/StripKeeper.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frontend/scrolling/StripBounds.h"

// Checks each frame whether the strip lies past its first or last button and, if so, eases it one
// step back. The subclass decides the axis and the size of the step. StartDrag() and EndDrag() are
// registered as operations and switch the pull off and on.
void StripKeeper::Reflect(ClassBuilder<StripKeeper>& c) {
    c.Field("panel", &StripKeeper::panel);
    c.Field("bttn", &StripKeeper::bttn);
    c.Field("center", &StripKeeper::center);
    c.Field("dragging", &StripKeeper::dragging);
    c.Op("StartDrag", &StripKeeper::StartDrag);
    c.Op("EndDrag", &StripKeeper::EndDrag);
}

void StripKeeper::Update() {
    // One button would make both ends the same, leaving no range to scroll in.
    if (bttn.size() < 2 || !panel) {
        strip::ReportShortWiring(reported_, GetClass().name.c_str(), "needs a strip and two buttons");
        return;
    }
    float target = 0;
    // The pull waits while the player drags; otherwise it would work against the pointer.
    if (!dragging && strip::OutOfBounds(panel.get(), bttn, Vertical(), target)) LerpToBttn(target);
}

void StripKeeper::LerpToBttn(float position) { strip::EaseAxis(panel.get(), Vertical(), position, EaseFactor()); }
