// The strip keepers' shared easing and bound test.
#include "game/frontend/scrolling/StripBounds.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace strip {

// Supplies the arithmetic that pulls a scroll strip back between its end buttons. OutOfBounds()
// finds the position to return to, and EaseAxis() moves the strip part of the way there, by a
// share that PausableFactor() or the caller works out. Strip and button coordinates have opposite
// signs: a button at 300 is centred by a strip at -300.
void EaseAxis(RectTransform* rt, bool vertical, float position, float t) {
    if (!rt) return;
    Vector2 p = rt->anchoredPosition();
    float& v = vertical ? p.y : p.x;
    v = v + (position - v) * t;
    rt->SetAnchoredPosition(p);
}

float PausableFactor(float speed) {
    // Frame time shrinks with the time scale, so near zero the product would barely move the
    // strip.
    if (Time::timeScale() < kPausedBelow) return kPausedStep;
    // The clamp prevents overshoot: speed 10 over a 0.15 s frame gives 1.5, cut to 1, which lands
    // exactly on the target.
    return std::clamp(Time::deltaTime() * speed, 0.0f, 1.0f);
}

// Returns false and leaves `out` unchanged for an index past the end, an empty entry or a button
// without a RectTransform.
bool ButtonCoordinate(const std::vector<Ref<Button>>& buttons, size_t index, bool vertical, float& out) {
    if (index >= buttons.size() || !buttons[index]) return false;
    auto* rt = buttons[index]->GetComponent<RectTransform>();
    if (!rt) return false;
    Vector2 p = rt->anchoredPosition();
    out = vertical ? p.y : p.x;
    return true;
}

bool OutOfBounds(RectTransform* rt, const std::vector<Ref<Button>>& buttons, bool vertical, float& target) {
    float first = 0, last = 0;
    // Button 0 is tested first, so an empty array stops here before size() - 1 can wrap around.
    if (!rt || !ButtonCoordinate(buttons, 0, vertical, first) ||
        !ButtonCoordinate(buttons, buttons.size() - 1, vertical, last))
        return false;
    Vector2 p = rt->anchoredPosition();
    if (!vertical) {
        // With buttons from x = 0 to 900 the strip may lie between -900 and 0: at 50 it is sent to
        // 0, at -950 to -900.
        if (p.x > -first) return target = -first, true;
        if (p.x < -last) return target = -last, true;
        return false;
    }
    // The tests are mirrored because a vertical list runs downward: buttons from y = 0 to -900
    // allow the strip 0 to 900.
    if (p.y < -first) return target = -first, true;
    if (p.y > -last) return target = -last, true;
    return false;
}

// The caller owns the flag, so a component that calls this every frame still logs only its first
// message.
void ReportShortWiring(bool& reported, const char* component, const std::string& what) {
    if (reported) return;
    reported = true;
    Log::Warning(component, ": ", what, "; nothing moves until the scene is mended");
}

} // namespace strip
