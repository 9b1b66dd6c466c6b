// Vector4 operations that are too long to sit in the header.
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"

#include <ostream>

Vector4 Vector4::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
