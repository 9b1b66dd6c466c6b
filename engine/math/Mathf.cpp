// Mathf: rounding, angle and smoothing helpers, and Perlin noise.
#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>

namespace {

template <typename T> T ListMin(std::initializer_list<T> values) {
    if (values.size() == 0) return T(0);
    T m = *values.begin();
    for (T v : values) m = v < m ? v : m;
    return m;
}

template <typename T> T ListMax(std::initializer_list<T> values) {
    if (values.size() == 0) return T(0);
    T m = *values.begin();
    for (T v : values) m = v > m ? v : m;
    return m;
}

// Hash of a lattice corner; mixes well enough that neighbouring cells look unrelated.
uint32_t CornerHash(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Dot of the corner's gradient (one of eight directions) with the offset to the point.
float Gradient(uint32_t hash, float dx, float dy) {
    switch (hash & 7u) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx;
    case 5:
        return -dx;
    case 6:
        return dy;
    default:
        return -dy;
    }
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The lattice cell of f as an unsigned integer that wraps instead of overflowing.
uint32_t Cell(double f) { return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(f, 4294967296.0))); }

} // namespace

float Mathf::Min(std::initializer_list<float> values) { return ListMin(values); }
float Mathf::Max(std::initializer_list<float> values) { return ListMax(values); }
int Mathf::Min(std::initializer_list<int> values) { return ListMin(values); }
int Mathf::Max(std::initializer_list<int> values) { return ListMax(values); }

float Mathf::Round(float f) {
    // In double so that x + 0.5 cannot itself round up (0.49999997f + 0.5f == 1 in float).
    const double d = f;
    double r = std::floor(d + 0.5);
    if (r - d == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
    return static_cast<float>(r);
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, close fit of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never past the target: land on it and stop.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length; that is the start of the next lap.
    if (r >= length) return 0.0f;
    return r < 0.0f ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double fx = std::floor(static_cast<double>(x)), fy = std::floor(static_cast<double>(y));
    const float dx = static_cast<float>(x - fx), dy = static_cast<float>(y - fy);
    const uint32_t ix = Cell(fx), iy = Cell(fy);
    const float n00 = Gradient(CornerHash(ix, iy), dx, dy);
    const float n10 = Gradient(CornerHash(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = Gradient(CornerHash(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = Gradient(CornerHash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
    const float u = Fade(dx), v = Fade(dy);
    const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01(0.5f + 0.5f * n);
}
