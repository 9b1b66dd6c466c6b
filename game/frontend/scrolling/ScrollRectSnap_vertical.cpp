// The vertical strip keeper.
#include "game/frontend/scrolling/ScrollRectSnap_vertical.h"

#include <algorithm>

namespace {
// Eases the vertical strip at speed 15: a 0.02 s frame covers 0.3 of the gap.
constexpr float kEaseSpeed = 15;
}

float ScrollRectSnap_vertical::EaseFactor() const { return std::clamp(Time::deltaTime() * kEaseSpeed, 0.0f, 1.0f); }
