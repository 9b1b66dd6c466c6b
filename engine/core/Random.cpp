// Random: one xoshiro128** generator, seeded through splitmix so every seed gives a good state.
#include "engine/core/Random.h"

#include <cmath>

namespace {
// Produces repeatable pseudo-random numbers from one global state. Seed fills the four state
// words, NextBits advances them, and the integer, float and geometric helpers all draw from that
// stream, so any call shifts the results of later ones.
uint32_t g_seed = 0;
uint32_t g_s[4];

// k must be 1 to 31, as a shift by 32 would be undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void Seed(uint32_t seed) {
    g_seed = seed;
    uint64_t z = seed;
    for (auto& s : g_s) {
        z += 0x9E3779B97F4A7C15ull;
        uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        s = static_cast<uint32_t>((x ^ (x >> 31)) >> 16);
    }
    // An all-zero state would yield zeros forever, since the update only shifts, rotates and xors.
    if (!(g_s[0] | g_s[1] | g_s[2] | g_s[3])) g_s[0] = 1;
}

struct Init {
    Init() { Seed(0); }
} g_init;

// A float in [0, 1] with both ends reachable.
float Unit() { return static_cast<float>(Random::NextBits() >> 8) / static_cast<float>((1u << 24) - 1); }
} // namespace

void Random::InitState(uint32_t seed) { Seed(seed); }
uint32_t Random::seed() { return g_seed; }

uint32_t Random::NextBits() {
    uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
    // Taken before g_s[1] changes below; the order of these updates defines the sequence.
    uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Also keeps span from being zero in the modulo below.
    if (minInclusive == maxExclusive) return minInclusive;
    // Unbiased: draw in [0, span) by rejection, with a bounded number of tries.
    bool reversed = maxExclusive < minInclusive;
    // Widened to 64 bits because the distance between two ints can overflow an int.
    uint64_t span = reversed ? static_cast<uint64_t>(static_cast<int64_t>(minInclusive) - maxExclusive)
                             : static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of span within 2^32. For span 10 it is 4294967290, so the top six
    // values are redrawn rather than favouring 0 to 5.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r = NextBits();
    for (int i = 0; i < 8 && r >= limit; ++i) r = NextBits();
    // Range(5, 2) has span 3, so off is 0 to 2 and the result 5, 4 or 3.
    int64_t off = static_cast<int64_t>(r % span);
    // Reversed bounds give (max, min], counting down from min.
    return static_cast<int>(reversed ? minInclusive - off : minInclusive + off);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Unit();
}

float Random::value() { return Unit(); }

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.28318530718f);
    // Clamped in case rounding takes the value below zero.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z);
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly instead of
// crowding the centre.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 6.28318530718f);
    // Area grows with the square of the radius: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    float r = std::sqrt(Unit());
    return Vector2(r * std::cos(a), r * std::sin(a));
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = Unit(), u2 = Range(0.0f, 6.28318530718f), u3 = Range(0.0f, 6.28318530718f);
    // The squares of a and b sum to 1, so the quaternion has unit length.
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    Quaternion q;
    q.x = a * std::sin(u2);
    q.y = a * std::cos(u2);
    q.z = b * std::sin(u3);
    q.w = b * std::cos(u3);
    return q;
}
