// Keeps a vertical scroll view's strip within its first and last buttons. It eases on game time
// only, so it stands still while the game is paused.
#pragma once

#include "game/frontend/scrolling/StripKeeper.h"

class ScrollRectSnap_vertical : public StripKeeper {
    HARROW_CLASS(ScrollRectSnap_vertical, StripKeeper)

protected:
    bool Vertical() const override { return true; }
    float EaseFactor() const override;
};
