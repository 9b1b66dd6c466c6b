// Color (float RGBA, 0..1) and Color32 (8-bit RGBA).
#pragma once

#include <cstdint>
#include <iosfwd>

// Stores colours as four floats for arithmetic or four bytes for compact storage, with implicit
// conversion in both directions. Float arithmetic works on all four channels, alpha included, and
// does not clamp, so intermediate results may leave 0..1. The limit is applied when a Color
// becomes a Color32, which also loses whatever lies between byte steps.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not pure (1, 1, 0), and comparing it with that colour gives false.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    // Transparent black, so a blend towards white darkens on the way: halfway is (0.5, 0.5, 0.5,
    // 0.5).
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white() * 0.5f is half transparent, not just darker.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    constexpr Color& operator/=(float s) { return *this = *this / s; }

    // Equal to within float noise (squared difference below 1e-10).
    constexpr bool operator==(const Color& o) const {
        const Color d = *this - o;
        // A lone channel may differ by just under 1e-5. A NaN channel makes the colour unequal
        // even to itself.
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    static Color Lerp(const Color& a, const Color& b, float t);
    // Values of t outside 0..1 extrapolate: black to white at 1.5 gives 1.5 in r, g and b.
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha plays no part.
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

    // Hue, saturation and value all in 0..1.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Hue wraps, so -0.25 means 0.75, but s and v are used unclamped. The result's alpha is 1.
    static Color HSVToRGB(float h, float s, float v);
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Clamped to 0..1 and rounded to the nearest step.
    Color32(const Color& c);
    // Dividing by 255 maps 255 to exactly 1, and converting back restores the same byte.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Color& c);
