// Matrix4x4: column-major 4x4 matrices for placements (TRS) and projections.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <iosfwd>

struct Matrix4x4 {
    // Column-major: element (row, col) is m[col * 4 + row], so m[12..14] hold the translation.
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    static constexpr Matrix4x4 zero() { return {}; }

    // Translation * rotation * scale: scale first, then rotate, then move.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Scale(const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    // Perspective projection for a camera looking along +z; depth maps near..far to -1..1.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // A placement at from whose +z points at to (not a view matrix: invert it for that).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    // Exact, element by element.
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const;

    // A singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, const Vector4& v);
    void SetRow(int i, const Vector4& v);

    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // For a TRS matrix: its rotation. A mirrored matrix reports the mirror in lossyScale().x.
    Quaternion rotation() const;
    // Lengths of the basis columns; x is negative when the matrix mirrors.
    Vector3 lossyScale() const;
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);
