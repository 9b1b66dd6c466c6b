// Quaternion: rotations. Euler angles are degrees applied z, then x, then y (Y * X * Z).
#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Composition: (a * b) * v == a * (b * v), so b is applied first.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }
    // Rotates v.
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    // Same rotation within about 0.16 degrees (q and -q count as equal).
    bool operator==(const Quaternion& q) const;
    bool operator!=(const Quaternion& q) const { return !(*this == q); }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Degrees, each in [0, 360). At pitch +-90 the roll is folded into the yaw and read back as 0.
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in degrees 0..360 and a unit axis; the identity gives 0 about +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Turns +z onto forward and +y as close to up as it can go. Zero forward gives the identity;
    // forward parallel to up still gives a rotation that points +z along forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation that turns from onto to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend along the shorter arc; t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Degrees between the two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit length; a zero quaternion becomes the identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);
