// Gradient evaluation.
#include "engine/ui/Gradient.h"

#include <cmath>

namespace {

// The keys just at or before t and just at or after it; the scan keeps unsorted keys working.
template <typename K, typename V>
V Sample(const std::vector<K>& keys, float t, GradientMode mode, V (*value)(const K&),
         V (*lerp)(const V&, const V&, float), V fallback) {
    if (keys.empty()) return fallback;
    const K* before = nullptr;
    const K* after = nullptr;
    for (const K& k : keys) {
        // Ties are split by list order: the last listed key wins for before, the first listed for
        // after.
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    if (!before) return value(*after);
    if (!after) return value(*before);
    // With keys at 0.5 and 1, a t of 0.3 takes the value of the 0.5 key.
    if (mode == GradientMode::Fixed) return value(*after);
    float span = after->time - before->time;
    // When t sits exactly on a key the span is 0, and the division below would be 0/0.
    if (span <= 0) return value(*after);
    // Keys at 0.2 and 0.6 with t = 0.3 give a weight of 0.1 / 0.4 = 0.25.
    return lerp(value(*before), value(*after), (t - before->time) / span);
}

Color ColorOf(const GradientColorKey& k) { return k.color; }
float AlphaOf(const GradientAlphaKey& k) { return k.alpha; }
Color LerpColor(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
float LerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }

} // namespace

Color Gradient::Evaluate(float t) const {
    if (!std::isfinite(t)) t = 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    Color c = Sample<GradientColorKey, Color>(colorKeys, t, mode, &ColorOf, &LerpColor, Color::white());
    // Alpha comes from its own keys; the alpha stored in a colour key is overwritten.
    c.a = Sample<GradientAlphaKey, float>(alphaKeys, t, mode, &AlphaOf, &LerpFloat, 1.0f);
    return c;
}
