// Vector2: screen, UI and texture coordinates; converts to and from Vector3 (z dropped / 0).
#pragma once

#include "engine/math/Vector3.h"

#include <cmath>
#include <iosfwd>

// Holds two floats and does component arithmetic on them by value. Implicit conversions in both
// directions let a Vector2 go wherever a Vector3 is expected and take its result back, which the
// longer operations use to share the 3D code. Short operations are inline and mostly constexpr;
// those that need a square root are not constexpr. Equality is approximate, unlike the exact
// comparison of the floats themselves.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Deliberately not explicit, so a Vector3 loses its z without a cast wherever a Vector2 is
    // expected.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, 0}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: dividing by 0 gives infinities or NaN under the usual
    // floating-point rules.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    // The compound operators go through the plain ones, so a change to the arithmetic there
    // carries over here.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // Index 0, 1 for x, y; anything else reads y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    // Approximate: the difference is shorter than 1e-5.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Approximate equality does not chain: x values of 0, 0.8e-5 and 1.6e-5 match their
    // neighbours, yet the first and last differ. That makes it unsuitable for hashing or for keys.
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    // Avoids the square root, so it is the cheaper choice for comparing lengths, provided the
    // limit is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    // A vector too short to have a direction becomes zero, so the result is not guaranteed to have
    // length 1.
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5) and t = 1.5 runs past the end to (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when from -> to turns anticlockwise (x towards y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Works on each component separately, so the result may be neither input: (1, 5) and (3, 2)
    // give (1, 2). Together with Max it yields the corners of a bounding box.
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float deltaTime);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);
