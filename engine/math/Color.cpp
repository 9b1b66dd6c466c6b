// Color blending, HSV conversion and the 8-bit form.
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

// Blends colours, converts between RGB and HSV with hue as a 0..1 turn, and rounds channels to
// bytes. This form clamps t and leaves the blend to LerpUnclamped.
Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.maxColorComponent();
    const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    // Black has no saturation; the test avoids dividing by zero.
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sextant;
    if (max == rgb.r)
        sextant = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sextant = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sextant = 4.0f + (rgb.r - rgb.g) / delta;
    // Red as the largest channel can give a negative sextant: (1, 0, 0.5) gives -0.5, which wraps
    // to a hue of about 0.917.
    h = Mathf::Repeat(sextant / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int sextant = static_cast<int>(h6) % 6;
    // Position within the sextant; q falls and t rises with it. Hue 0.5 at full s and v lands in
    // case 3 and gives (0, 1, 1).
    const float f = h6 - std::floor(h6);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sextant) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

namespace {
// Clamping first keeps the result in 0..255, so the cast cannot wrap; 0.5 becomes 128.
uint8_t ToByte(float f) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); }
} // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
