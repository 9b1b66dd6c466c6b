// Quaternion construction, conversion to and from Euler angles, and interpolation.
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace {

// Degrees wrapped into [0, 360).
float Wrap360(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    const float f = static_cast<float>(a);
    // A tiny negative such as -1e-9 becomes just under 360 in double but rounds to 360 as a float,
    // which would break the half-open range.
    return f >= 360.0f ? 0.0f : f;
}

// The quaternion of an orthonormal basis given as its three columns.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal element picks x, y or z as the divisor. A half turn about x has
    // diagonal 1, -1, -1 and w = 0: the first branch would divide by zero, while the second gets s
    // = 4 and x = 1.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

} // namespace

// Nothing is normalised here, so the tolerance only means an angle when both quaternions have unit
// length.
bool Quaternion::operator==(const Quaternion& q) const { return std::fabs(Dot(*this, q)) > 1.0f - 1e-6f; }

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first, so changing this order would break the round trip with
    // eulerAngles().
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion n = normalized();
    const double x_ = n.x, y_ = n.y, z_ = n.z, w_ = n.w;
    // The matrix elements of Y * X * Z that the three angles can be read from.
    const double m00 = 1 - 2 * (y_ * y_ + z_ * z_);
    const double m01 = 2 * (x_ * y_ - w_ * z_);
    const double m02 = 2 * (x_ * z_ + w_ * y_);
    const double m10 = 2 * (x_ * y_ + w_ * z_);
    const double m11 = 1 - 2 * (x_ * x_ + z_ * z_);
    const double m12 = 2 * (y_ * z_ - w_ * x_);
    const double m20 = 2 * (x_ * z_ - w_ * y_);
    const double m21 = 2 * (y_ * z_ + w_ * x_);
    const double m22 = 1 - 2 * (x_ * x_ + y_ * y_);
    // This is the absolute cosine of the pitch, so pitch comes out within -90..90 before wrapping.
    // Euler(100, 0, 0) therefore reads back as about (80, 180, 180): the same rotation in
    // different numbers.
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosPitch);
    // Looking straight up or down, yaw and roll turn about the same axis: keep it all in yaw.
    const double yaw = cosPitch > 1e-5 ? std::atan2(m02, m22) : std::atan2(-m20, m00);
    // Roll from what is left once the yaw is undone. Near the vertical the yaw is poorly
    // determined, and taking the roll from the same elements keeps the pair consistent.
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    // Undoing the yaw leaves X * Z, whose top row is (cos roll, -sin roll, 0). The two arguments
    // are that sine and cosine.
    const double roll = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
    const double toDeg = 180.0 / 3.14159265358979323846;
    return {Wrap360(pitch * toDeg), Wrap360(yaw * toDeg), Wrap360(roll * toDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 a = axis.normalized();
    // A zero axis gives no direction to turn about, so the result is no rotation at all.
    if (a.sqrMagnitude() == 0.0f) return identity();
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion n = normalized();
    const Vector3 v{n.x, n.y, n.z};
    const float s = v.magnitude();
    // s is never negative, so the half angle falls in 0..180 degrees. A negative w gives more than
    // 180: negating a 90 degree turn about +y reports 270 about -y.
    angle = 2.0f * std::atan2(s, n.w) * Mathf::Rad2Deg;
    axis = s > 1e-7f ? v / s : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const float fl = forward.magnitude();
    if (fl < 1e-7f) return identity();
    const Vector3 f = forward / fl;
    Vector3 r = Vector3::Cross(up.normalized(), f);
    // This length is the sine of the angle between up and f, so it vanishes when they are
    // parallel.
    const float rl = r.magnitude();
    // No usable up: the shortest turn of +z onto forward.
    if (rl < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r /= rl;
    // The y column is recomputed from the other two because up need not be perpendicular to
    // forward, and FromBasis relies on an orthonormal basis.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    // Near -1 both the cross product and 1 + d shrink towards zero, and normalising that would
    // lose the axis or fall back to the identity.
    if (d < -0.999999f) {
        // Opposite: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when a lies along the x axis.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    const Vector3 c = Vector3::Cross(a, b);
    // For perpendicular vectors d is 0 and c has length 1, so normalising gives sine and cosine of
    // 45 degrees, the half angle of a 90 degree turn.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion e = b;
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Same rotation, shorter arc.
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) approaches 0, so plain linear weights replace the
    // division. This branch also catches a d that rounding has pushed above 1, where acos has no
    // result.
    if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating the weight of b has the same effect as negating b, which selects the shorter arc.
    const float sb = Dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 30 degrees to go and a step of 10, t is 1/3. The cap at 1 prevents overshoot, while a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion r = Inverse(a.normalized()) * b.normalized();
    const float s = Vector3(r.x, r.y, r.z).magnitude();
    // Taking |w| measures the shorter way round. atan2 stays accurate for tiny angles, where acos
    // of a value near 1 would lose most digits.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    // Dividing the conjugate by the squared length makes this a true inverse for quaternions that
    // are not unit length too.
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-6f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
