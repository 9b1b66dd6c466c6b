// The one seedable random generator: every random draw of the game goes through it.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t seed();

    // Integers: min included, max excluded; equal bounds give min; reversed bounds give (max, min].
    static int Range(int minInclusive, int maxExclusive);
    // Floats: both ends included.
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // 0..1, both included

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    // Raw 32 random bits (for engine use).
    static uint32_t NextBits();
};
