// Matrix4x4 construction, products, inversion and decomposition.
#include "engine/math/Matrix4x4.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace {

// Gaussian elimination with partial pivoting on a copy in double. Fills inv when asked;
// returns the determinant (0 when singular).
double Eliminate(const Matrix4x4& src, Matrix4x4* inv) {
    // The left half starts as src and the right half as the identity. Row operations run across
    // all eight columns, so when the left half has become the identity, the right half holds the
    // inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = src(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        // Bringing up the largest entry at or below the diagonal keeps the divisor from being
        // needlessly small, which would magnify rounding. It also lets an invertible matrix with a
        // 0 on its diagonal through.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // This exit leaves inv unwritten, so callers must check for 0 before using it.
        if (std::fabs(a[pivot][col]) < 1e-30) return 0.0;
        if (pivot != col) {
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
            // Swapping two rows flips the sign of the determinant.
            det = -det;
        }
        // p is a copy because the division below turns a[col][col] into 1 partway through the row,
        // and later columns would then be divided by 1.
        const double p = a[col][col];
        det *= p;
        for (int c = 0; c < 8; ++c) a[col][c] /= p;
        // Clearing the column above the pivot as well as below it means no back substitution is
        // needed afterwards.
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    if (inv)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) (*inv)(r, c) = static_cast<float>(a[r][c + 4]);
    return det;
}

} // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The element formulas below hold only for a unit quaternion. A zero one becomes the identity
    // here.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is the image of one axis times that axis's scale. A 90 degree turn about y has
    // yy = wy = 0.5, so with scale 1 column 0 is (0, 0, -1): +x lands on -z.
    r(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
    r(1, 0) = 2 * (xy + wz) * scale.x;
    r(2, 0) = 2 * (xz - wy) * scale.x;
    r(0, 1) = 2 * (xy - wz) * scale.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
    r(2, 1) = 2 * (yz + wx) * scale.y;
    r(0, 2) = 2 * (xz + wy) * scale.z;
    r(1, 2) = 2 * (yz - wx) * scale.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    // Starting from the identity keeps the diagonal at 1; a default matrix is all zero and would
    // collapse every point onto the offset.
    Matrix4x4 r = identity();
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }

// zNear and zFar must differ and aspect must not be 0, since both end up as divisors. The field of
// view is the full vertical angle: aspect narrows x only.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3. Depth 1 gives (2 - 3) / 1 = -1 and depth
    // 3 gives (6 - 3) / 3 = 1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // w takes the view depth, so the divide shrinks what is far away.
    r(3, 2) = 1.0f;
    return r;
}

// Each axis gets a scale and an offset that map its two bounds to -1 and 1, so the bounds of a
// pair must differ. Left 0 and right 4 give 0.5 and -1: x = 4 becomes 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When from equals to there is no direction, LookRotation returns the identity and the result
    // is a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The product builds up in a separate matrix, so assigning it back to an operand, as in a = a
    // * b, reads no half-written elements.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    return r;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // A Perspective matrix gives w = 0 for points at view depth 0. They come back undivided rather
    // than as infinities.
    if (r.w == 0.0f) return r.xyz();
    return r.xyz() / r.w;
}

// Agrees with MultiplyPoint only while the bottom row is 0, 0, 0, 1, so it does not suit
// projections.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const { return MultiplyVector(p) + GetPosition(); }

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    // The test uses the double result. A uniform scale of 1e-20 has determinant 1e-60, which still
    // inverts here although determinant() rounds it to 0.
    if (Eliminate(*this, &r) == 0.0) return zero();
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

float Matrix4x4::determinant() const { return static_cast<float>(Eliminate(*this, nullptr)); }

// Indices are masked to 0..3 so a bad one reads the wrong column rather than memory past the end.
Vector4 Matrix4x4::GetColumn(int i) const {
    // Masking turns 5 into 1 and -1 into 3.
    const int c = (i & 3) * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

Vector4 Matrix4x4::GetRow(int i) const {
    const int r = i & 3;
    return {m[r], m[r + 4], m[r + 8], m[r + 12]};
}

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    const int c = (i & 3) * 4;
    m[c] = v.x;
    m[c + 1] = v.y;
    m[c + 2] = v.z;
    m[c + 3] = v.w;
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    const int r = i & 3;
    m[r] = v.x;
    m[r + 4] = v.y;
    m[r + 8] = v.z;
    m[r + 12] = v.w;
}

Quaternion Matrix4x4::rotation() const {
    // Built from the z and y columns only, so scale and a mirrored x both drop out.
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 c0 = GetColumn(0).xyz(), c1 = GetColumn(1).xyz(), c2 = GetColumn(2).xyz();
    // The triple product is the determinant of the upper 3x3 part, negative when an odd number of
    // axes are flipped. Which axis was flipped cannot be recovered: a scale of (1, -1, 1) reads
    // back as (-1, 1, 1), and rotation() supplies the matching half turn about z.
    const float mirror = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f ? -1.0f : 1.0f;
    return {c0.magnitude() * mirror, c1.magnitude(), c2.magnitude()};
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& a) {
    for (int row = 0; row < 4; ++row)
        os << (row ? "\n" : "") << a(row, 0) << '\t' << a(row, 1) << '\t' << a(row, 2) << '\t' << a(row, 3);
    return os;
}
