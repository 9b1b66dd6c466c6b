// Vector3 operations that are too long to sit in the header.
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace {

// Turns unit vector a by angle radians about unit axis k, which is perpendicular to a.
Vector3 TurnAbout(const Vector3& a, const Vector3& k, float angle) {
    // Rodrigues' rotation formula without its third term, which vanishes only because k is
    // perpendicular to a. Forward turned 90 degrees about up gives Cross(up, forward), which is
    // right.
    return a * std::cos(angle) + Vector3::Cross(k, a) * std::sin(angle);
}

// A unit axis to turn a (unit) towards b (unit) about; any perpendicular when they are opposite.
Vector3 TurnAxis(const Vector3& a, const Vector3& b) {
    Vector3 k = Vector3::Cross(a, b);
    // For unit inputs the squared length is the squared sine of the angle, so this accepts sines
    // above 1e-6. It divides by hand because normalized() would return zero for lengths up to
    // 1e-5.
    if (k.sqrMagnitude() > 1e-12f) return k / k.magnitude();
    k = Vector3::Cross(a, Vector3::right());
    // When a lies nearly along right, that cross product vanishes too. Up then works, since a
    // cannot be parallel to both.
    if (k.sqrMagnitude() < 1e-6f) k = Vector3::Cross(a, Vector3::up());
    return k.normalized();
}

// Radians between two vectors; atan2 keeps small angles accurate where acos would not.
float RadiansBetween(const Vector3& a, const Vector3& b) {
    return std::atan2(Vector3::Cross(a, b).magnitude(), Vector3::Dot(a, b));
}

} // namespace

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    // Vectors no longer than 1e-5 give zero instead of a division by almost nothing, so a caller
    // can get a result that is not unit length.
    return m > 1e-5f ? *this / m : zero();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // The zero test still matters when maxDistanceDelta is negative, because the division below
    // would then run with dist 0. A normal step from 0 towards 10 with a delta of 3 lands on 3.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting how far away the goal may seem. With an infinite maxSpeed the
    // comparison is never true and the offset stays whole.
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    // Equals target unless the offset was shortened; then it is a point on the way there,
    // maxChange from current.
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 out = goal + (change + temp) * decay;
    // Never past the target: land on it and stop.
    if (Dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = zero();
    }
    return out;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) { return RadiansBetween(from, to) * Mathf::Rad2Deg; }

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis supplies only the sign. The size is the full angle between the vectors, not the
    // angle between their projections on the plane across the axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // a factor of 6 / 4, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

// A near-zero planeNormal leaves v unchanged, since Project then returns zero.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector this short has no usable direction to turn from or to, so the blend is linear.
    if (la < 1e-5f || lb < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 da = a / la, db = b / lb;
    const float angle = RadiansBetween(da, db);
    const float length = la + (lb - la) * t;
    // Nearly parallel directions give an unreliable turn axis; over so small an angle a
    // renormalised straight blend is as good.
    if (angle < 1e-5f) return LerpUnclamped(da, db, t).normalized() * length;
    return TurnAbout(da, TurnAxis(da, db), angle * t) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float la = current.magnitude(), lb = target.magnitude();
    if (la < 1e-5f || lb < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 da = current / la, db = target / lb;
    const float angle = RadiansBetween(da, db);
    const float length = Mathf::MoveTowards(la, lb, maxMagnitudeDelta);
    // Direction and length have separate limits, so the direction can arrive while the length is
    // still on its way. Returning db also avoids turning past the target.
    if (angle <= maxRadiansDelta) return db * length;
    return TurnAbout(da, TurnAxis(da, db), maxRadiansDelta) * length;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
