// Vector2 operations that are too long to sit in the header.
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

// Normalises, measures, limits and smooths 2D vectors. MoveTowards and SmoothDamp hand their work
// to the Vector3 versions through implicit conversions, while angles come straight from the 2D
// cross and dot products. SmoothDamp reads and updates the caller's velocity, so the same variable
// has to be passed back on each step. Vectors of length 1e-5 or less normalise to zero, not to a
// direction.
Vector2 Vector2::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return Vector3::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // The cross and dot products both carry the two lengths as a factor, so the inputs need no
    // normalising.
    return std::atan2(std::fabs(from.x * to.y - from.y * to.x), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // From (1, 0) to (0, 1) the cross product is 1, giving +90; swapping the arguments gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The 3D spring with z held at 0 is exactly the 2D one.
    Vector3 v = velocity;
    // v stands in for velocity because the 3D function updates a Vector3, and the new value must
    // be copied back afterwards.
    const Vector2 out = Vector3::SmoothDamp(current, target, v, smoothTime, maxSpeed, deltaTime);
    velocity = v;
    return out;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }
