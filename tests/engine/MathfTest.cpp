// Tests of Mathf: rounding, angle wrapping, lerps, smoothing and Perlin noise.
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Exact halves go to the even whole number on both sides of zero, so 2.5 gives 2 but 3.5 gives 4.
// Rounding halves upward or away from zero would fail here.
TEST(MathfTest, RoundSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // Some inputs catch rounding done by adding 0.5 and flooring. 0.49999997 + 0.5 becomes 1 in
    // float, and at 8388609 neighbouring floats are 1 apart, so adding 0.5 moves to 8388610. The
    // -0.0 case compares equal to 0, so the sign of a zero result is not checked.
    const Case cases[] = {
        {2.5f, 2},        {3.5f, 4},         {-2.5f, -2}, {-3.5f, -4},  {0.5f, 0},
        {1.5f, 2},        {-0.5f, 0},        {2.4f, 2},   {2.6f, 3},    {-2.6f, -3},
        {0.49999997f, 0}, {-1.4999999f, -1}, {7.0f, 7},   {1e7f, 1e7f}, {8388609.0f, 8388609.0f},
        {-0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

// Floor goes towards negative infinity, so -1.5 gives -2, where a plain cast to int would give -1.
// Sign has no zero result: 0 counts as positive.
TEST(MathfTest, FloorCeilAndSign) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.99f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, ClampsAndListMinMax) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
    EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
    // An empty list has no smallest value and yields 0. The list type is spelled out because empty
    // braces give no element type to tell the float and int forms apart.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000.0f), 3.0f);
}

TEST(MathfTest, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest float cannot be represented and rounds to 0. The volatile variable
    // forces the quotient to be stored as a float, so no wider intermediate value can reach the
    // comparison.
    volatile float half = Mathf::Epsilon / 2.0f;
    EXPECT_EQ(half, 0.0f);
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0);
    EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0);
}

TEST(MathfTest, LerpAndInverseLerpClampButUnclampedDoesNot) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 2), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30.0f);
    struct Case {
        float a, b, v, t;
    };
    // A falling range works as well: (2.5 - 10) / (0 - 10) = 0.75. When a equals b the width is
    // zero, and the answer must be 0 for v on or off that point rather than a division by zero.
    const Case cases[] = {
        {10, 20, 15, 0.5f}, {10, 20, 5, 0}, {10, 20, 25, 1}, {10, 0, 2.5f, 0.75f}, {5, 5, 5, 0}, {5, 5, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.t) << c.a << " " << c.b << " " << c.v;
}

// The curve is t * t * (3 - 2t). At 0.25 that is 0.0625 * 2.5 = 0.15625, hence 1.5625 out of 10.
// The last case runs downwards, from 4 to 2.
TEST(MathfTest, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(4, 2, 1), 2.0f);
}

// Results lie in (-180, 180]. From 350 to 10 the raw difference is -340, which wraps to 20. A half
// turn is reported as +180 whichever way it is given, so 90 to -90 gives 180 and not -180.
TEST(MathfTest, DeltaAngleTakesTheShortWayAcross360) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20},  {0, 180, 180},  {0, 540, 180}, {720, 10, 10},
        {-370, 0, 10},  {90, -90, 180}, {179, -179, 2}, {0, 0, 0},     {1e-9f, 0, 0},
    };
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.delta, 1e-3f) << c.current << " -> " << c.target;
        // The range is checked apart from the value because EXPECT_NEAR alone would let a result
        // slightly above 180 through.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(MathfTest, LerpAngleAndMoveTowardsAngleCross360) {
    // The result may lie outside 0 to 360, since 350 plus half of 20 is 360 and not 0. Comparing
    // through DeltaAngle accepts either form of the same direction.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 0.5f), 0), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-3f);
    // The short way from 0 to 270 is -90, so halfway is -45, not 135.
    EXPECT_NEAR(Mathf::LerpAngle(0, 270, 0.5f), -45.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 3), 10), 0.0f, 1e-3f);

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-3f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f, 1e-3f);
    // Once the step covers the remaining angle the target comes back exactly as it was passed: 10
    // here, not 370. For 0 to 720 the remaining angle is already zero, so 720 returns even with a
    // step of 1.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(0, 720, 1), 720.0f);
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershoot) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 4), 6.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, 5, 1), 5.0f);
}

TEST(MathfTest, RepeatAndPingPongHandleNegatives) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat counts up from the multiple of length below t, so -1 over 3 gives 2. PingPong has a
    // period of twice the length: -6.5 lies at 5.5 within 6, and folds back to 3 - |5.5 - 3| =
    // 0.5.
    const Case cases[] = {
        {0, 3, 0, 0},          {1, 3, 1, 1},  {3, 3, 0, 3},  {4, 3, 1, 2},  {6, 3, 0, 0},
        {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1}, {-3, 3, 0, 3}, {-4, 3, 2, 2}, {-6.5f, 3, 2.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
    // A tiny negative rounds onto length itself in float; it must still land inside [0, length).
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360), 360.0f);
    EXPECT_GE(Mathf::Repeat(-1e-9f, 360), 0.0f);
}

// The tolerance follows the size of the values: 0.5 is noise at a million, while 0.00001 is a real
// difference at 1. Close to zero it shrinks to almost nothing, so 1e-6 differs from 0.
TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(MathfTest, SmoothDampReachesTheTargetWithoutOvershootOnAFixedStep) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    // The last two cases are the hard ones: a time step half as long as the smoothing time, and a
    // smoothing time of zero, which must not turn into a division by zero.
    const Case cases[] = {
        {0, 10, 0.3f, 1.0f / 60},
        {10, -5, 0.1f, 1.0f / 30},
        {0, 1, 1.0f, 0.5f},
        {0, 100, 0.0f, 1.0f / 60},
    };
    for (const Case& c : cases) {
        float x = c.from, velocity = 0;
        // Multiplying by dir lets the same two checks serve both directions. From 10 to -5, a
        // position of -6 gives (-6 + 5) * -1 = 1, which is above 0 and counts as passing the
        // target. Neither check has a tolerance.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        float last = x;
        for (int frame = 0; frame < 2000; ++frame) {
            x = Mathf::SmoothDamp(x, c.to, velocity, c.smoothTime, c.dt);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(velocity));
            ASSERT_LE((x - c.to) * dir, 0.0f) << "passed the target at frame " << frame;
            ASSERT_GE((x - last) * dir, 0.0f) << "went backwards at frame " << frame;
            last = x;
        }
        EXPECT_NEAR(x, c.to, 1e-3f) << c.from << " -> " << c.to;
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampRespectsMaxSpeedAndZeroDeltaTime) {
    float x = 0, velocity = 0;
    // The target is so far away that the limit governs the motion: at most 0.06 units a frame, or
    // 12 over the 200 frames. Reaching 5 shows that the limit does not stall it.
    const float dt = 0.02f, maxSpeed = 3;
    for (int frame = 0; frame < 200; ++frame) {
        const float next = Mathf::SmoothDamp(x, 1000, velocity, 0.5f, maxSpeed, dt);
        ASSERT_LE(next - x, maxSpeed * dt * 1.01f) << "frame " << frame;
        x = next;
    }
    EXPECT_GT(x, 5.0f);

    float v = 2;
    // A frame with no elapsed time must leave both position and velocity as they were, so the
    // motion can carry on afterwards. Deriving a velocity by dividing by this time step would
    // break it.
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, v, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(v, 2.0f);
}

// The angle keeps counting up past 360, from 350 towards 370, and is not wrapped back to 10. The
// range checks depend on that, and the final comparison goes through DeltaAngle because 370 and 10
// are the same direction.
TEST(MathfTest, SmoothDampAngleTurnsAcross360) {
    float angle = 350, velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, 1.0f / 60);
        ASSERT_GE(angle, 350.0f) << "turned the long way at frame " << frame;
        ASSERT_LE(angle, 370.0f) << "frame " << frame;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-2f);
}

TEST(MathfTest, PerlinNoiseIsBoundedSmoothAndDeterministic) {
    std::vector<float> first;
    // The bounds start at the wrong ends of the range, so the first sample replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 150; ++i)
        for (int j = 0; j < 150; ++j) {
            // The fractional steps spread the samples between the whole-number grid points, on
            // both sides of zero along both axes.
            const float x = -40.0f + i * 0.537f, y = -25.0f + j * 0.391f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = Mathf::Min(lo, n);
            hi = Mathf::Max(hi, n);
            first.push_back(n);
            // Smooth: a tiny step moves the value only a little.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x, y + 0.001f) - n), 0.01f);
        }
    EXPECT_GT(hi - lo, 0.5f) << "noise barely varies";
    // The second pass visits the points in the same nested order as the first, so k matches each
    // stored value to its point. Equality is exact: the noise may not depend on earlier calls.
    size_t k = 0;
    for (int i = 0; i < 150; ++i)
        for (int j = 0; j < 150; ++j)
            ASSERT_EQ(Mathf::PerlinNoise(-40.0f + i * 0.537f, -25.0f + j * 0.391f), first[k++]);
}

TEST(MathfTest, PerlinNoiseVariesAlongBothAxesAndFarFromTheOrigin) {
    // Lines at whole-number y or x must still vary: a fault that drops one coordinate shows here.
    const float alongX[] = {Mathf::PerlinNoise(0.3f, 2), Mathf::PerlinNoise(1.7f, 2), Mathf::PerlinNoise(5.5f, 2)};
    const float alongY[] = {Mathf::PerlinNoise(3, 0.3f), Mathf::PerlinNoise(3, 1.7f), Mathf::PerlinNoise(3, 5.5f)};
    // Two samples may agree by chance, so only three equal values along a line count as a failure.
    EXPECT_FALSE(alongX[0] == alongX[1] && alongX[1] == alongX[2]);
    EXPECT_FALSE(alongY[0] == alongY[1] && alongY[1] == alongY[2]);
    EXPECT_NE(Mathf::PerlinNoise(0.25f, 0.75f), Mathf::PerlinNoise(0.25f, 1.75f));
    // At 2e9 neighbouring floats are 128 apart, so the added 0.5 is lost and the fraction there is
    // zero. Only the range of the result is checked this far out.
    for (float far : {1e5f, -3e6f, 2e9f}) {
        const float n = Mathf::PerlinNoise(far + 0.5f, 0.5f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
    }
}

} // namespace
