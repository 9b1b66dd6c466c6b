// The horizontal strip keeper.
#include "game/frontend/scrolling/ScrollRectSnap_CS.h"

#include "game/frontend/scrolling/StripBounds.h"

namespace {
// Eases the horizontal strip at speed 10: a 0.02 s frame covers 0.2 of the remaining gap.
constexpr float kEaseSpeed = 10;
}

float ScrollRectSnap_CS::EaseFactor() const { return strip::PausableFactor(kEaseSpeed); }
