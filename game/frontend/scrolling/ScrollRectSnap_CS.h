// Keeps a horizontal scroll view's strip within its first and last buttons (it never snaps to a
// button). While paused it still eases, by a fixed step per frame.
#pragma once

#include "game/frontend/scrolling/StripKeeper.h"

class ScrollRectSnap_CS : public StripKeeper {
    HARROW_CLASS(ScrollRectSnap_CS, StripKeeper)

protected:
    bool Vertical() const override { return false; }
    float EaseFactor() const override;
};
