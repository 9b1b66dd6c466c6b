// What the strip keepers share: one easing step of a strip's anchored position along its axis, and
// the test that keeps a strip within its first and last buttons.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Button;
class RectTransform;

namespace strip {

// While paused (a store opened from a level) the keepers still move by a fixed step per frame.
inline constexpr float kPausedStep = 0.2f;
inline constexpr float kPausedBelow = 0.1f;

// Moves the strip's anchored x (or y) by t of the way toward `position`.
void EaseAxis(RectTransform* strip, bool vertical, float position, float t);

// t for a keeper easing at `speed`: the frame time times speed, or the fixed step while paused.
float PausableFactor(float speed);

// The anchored x (or y) of a button of the array, or false when it is missing.
bool ButtonCoordinate(const std::vector<Ref<Button>>& buttons, size_t index, bool vertical, float& out);

// The target the keeper pulls the strip back to, or false when the strip lies within its ends.
bool OutOfBounds(RectTransform* strip, const std::vector<Ref<Button>>& buttons, bool vertical, float& target);

// Logs once per component which wiring is missing.
void ReportShortWiring(bool& reported, const char* component, const std::string& what);

} // namespace strip
