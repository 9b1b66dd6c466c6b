// Tests of Vector2, Vector3 and Vector4: the handedness of Cross, angles, interpolation and smoothing.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    // The tolerance applies to the length of the difference, so one call bounds all three
    // components together. Returning an AssertionResult lets EXPECT_TRUE print both vectors when
    // the check fails.
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

// The first three cases are the cyclic order right, up, forward. The fourth swaps the operands of
// the first, so the result must flip from forward to back; a Cross with the wrong sign fails all
// four.
TEST(MathVector3Test, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::back()},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected)) << c.a << " x " << c.b;
}

// (3, 4, 12) has length 13, so its unit vector is not exact in float and the check needs a
// tolerance. Both forms are covered: normalized() returns a copy, Normalize() changes the vector
// itself.
TEST(MathVector3Test, NormalizeGivesUnitLengthOrZeroWhenTooShort) {
    EXPECT_NEAR(Vector3(3, 4, 12).normalized().magnitude(), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(Vector3(0, 0, -7).normalized(), Vector3::back(), 1e-6f));
    // A length of 1e-6 counts as too short to have a direction. The result must be exactly zero,
    // not (1, 0, 0) and not a NaN from a division.
    const Vector3 tiny(1e-6f, 0, 0);
    EXPECT_EQ(tiny.normalized().x, 0.0f);
    Vector3 v(0, 5, 0);
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::up(), 1e-6f));
}

// A difference of about 1e-6 in one component still compares equal and one of 1e-4 does not, so
// the cutoff has to stay between these two.
TEST(MathVector3Test, EqualityToleratesOnlyFloatNoise) {
    const Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(a == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(a != Vector3(1.001f, 2, 3));
}

TEST(MathVector3Test, ConstructorsAndIndexing) {
    const Vector3 flat(1, 2);
    EXPECT_EQ(flat.z, 0.0f);
    Vector3 v(4, 5, 6);
    EXPECT_EQ(v[0], 4.0f);
    EXPECT_EQ(v[1], 5.0f);
    EXPECT_EQ(v[2], 6.0f);
    // Writing through the index must change the member itself, so operator[] has to return a
    // reference for a non-const vector.
    v[1] = 9;
    EXPECT_EQ(v.y, 9.0f);
    // With v now (4, 9, 6), both terms come to (8, 18, 12) and cancel.
    EXPECT_TRUE(Near(2.0f * v - v / 0.5f, Vector3::zero()));
}

TEST(MathVector3Test, AngleIsUnsignedDegreesAndAccurateWhenSmall) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // Lengths must not matter, as in the tripled forward vector, and a zero vector gives 0 rather
    // than NaN. Up against (0, -1, -1) has a cosine of -1/√2, hence 135.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90},
        {Vector3::forward(), Vector3::back(), 180},
        {Vector3::forward(), Vector3::forward() * 3.0f, 0},
        {Vector3(1, 0, 0), Vector3(1, 1, 0), 45},
        {Vector3::up(), Vector3(0, -1, -1), 135},
        {Vector3::zero(), Vector3::up(), 0},
        // acos of a dot product near 1 would be off by a good fraction of this.
        {Vector3::forward(), Vector3(std::sin(0.001f * 3.14159265f / 180.0f), 0, 1), 0.001f},
    };
    // The tolerance grows with the angle: about 0.09 degrees at 90, but only 0.000101 at 0.001. A
    // result of 0 for the smallest angle therefore fails.
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f + c.degrees * 1e-3f) << c.from << " " << c.to;
}

// The third argument is the axis seen from above the turn. Forward x right is up, so the angle is
// positive about up, and the same turn about down is negative.
TEST(MathVector3Test, SignedAngleIsPositiveForATurnToTheRight) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-4f);
}

TEST(MathVector3Test, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The normal has length 2 on purpose. Project must divide by its squared length: dot 8, over
    // 4, times n gives (0, 4, 0), while a version that assumed a unit normal would give (0, 16,
    // 0).
    const Vector3 n(0, 2, 0);
    EXPECT_TRUE(Near(Vector3::Project(v, n), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, n), Vector3(3, 0, 5)));
    // Projecting onto a zero vector has no direction to use and must give zero, not a division by
    // zero.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    // The part along the normal is taken away twice: (1, -1, 0) - 2 * (-1) * up = (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5)));
    EXPECT_TRUE(Near(Vector3::Min(v, Vector3(4, 1, 5)), Vector3(3, 1, 5)));
    EXPECT_TRUE(Near(Vector3::Max(v, Vector3(4, 1, 5)), Vector3(4, 4, 5)));
}

TEST(MathVector3Test, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(1, 0, 0), 2), Vector3(1, 0, 0)));
}

// Lerp holds t within 0 to 1, so 2 gives b and -1 gives a. LerpUnclamped at 2 goes on to (20, 40,
// 60).
TEST(MathVector3Test, LerpClampsButLerpUnclampedExtrapolates) {
    const Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 5, 7.5f)));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), b * 2.0f));
}

TEST(MathVector3Test, MoveTowardsStepsAndLandsExactly) {
    const Vector3 target(0, 0, 10);
    // The walk relies on a default Vector3 being the origin. It goes 0, 4, 8, 10: the last step
    // has only 2 left to cover, and the exact comparison demands the target itself without
    // rounding residue.
    Vector3 p;
    p = Vector3::MoveTowards(p, target, 4);
    EXPECT_TRUE(Near(p, Vector3(0, 0, 4)));
    p = Vector3::MoveTowards(p, target, 4);
    p = Vector3::MoveTowards(p, target, 4);
    EXPECT_EQ(p.z, 10.0f);
}

// The lengths 1 and 3 blend to 2 while the direction turns by 45 of the 90 degrees. A plain Lerp
// would give (1.5, 0, 0.5), with length 1.58 and about 72 degrees from a.
TEST(MathVector3Test, SlerpTurnsTheDirectionAndLerpsTheLength) {
    const Vector3 a = Vector3::forward(), b = Vector3::right() * 3.0f;
    const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, a), 45.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 0.0f, 1e-5f);
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 0), a));
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 1), b));
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 5), b));

    // Opposite directions still turn through a perpendicular rather than through zero.
    const Vector3 across = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    // Many perpendiculars are equally valid for a half turn, so only the length and the right
    // angle to forward are checked, not which way it went.
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::forward()), 0.0f, 1e-4f);
}

TEST(MathVector3Test, RotateTowardsLimitsTurnAndLengthChange) {
    const float quarter = 3.14159265f / 2.0f;
    // The turn limit is in radians while Angle reports degrees: a third of a quarter turn is 30
    // degrees. The length limit works separately, taking 1 to 2 on the way to 5.
    const Vector3 step = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 5.0f, quarter / 3.0f, 1.0f);
    EXPECT_NEAR(Vector3::Angle(step, Vector3::forward()), 30.0f, 1e-3f);
    EXPECT_NEAR(step.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(step.y, 0.0f, 1e-5f);
    // Both limits exceed what is left, a quarter turn and 4 units of length, so the result lands
    // on the target instead of passing it.
    const Vector3 there = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 5.0f, 10.0f, 100.0f);
    EXPECT_TRUE(Near(there, Vector3::right() * 5.0f));
}

// The velocity is passed by reference and carries the motion from frame to frame, so the same
// variable must go into each call. Starting at the origin lets the target vector double as the
// approach direction in the dot product below.
TEST(MathVector3Test, SmoothDampConvergesWithoutOvershootOnAFixedStep) {
    const Vector3 target(3, -4, 12);
    Vector3 p, velocity;
    float lastDistance = Vector3::Distance(p, target);
    for (int frame = 0; frame < 600; ++frame) {
        p = Vector3::SmoothDamp(p, target, velocity, 0.3f, 1.0f / 60.0f);
        const float d = Vector3::Distance(p, target);
        ASSERT_LE(d, lastDistance + 1e-6f) << "frame " << frame;
        // Still on the near side of the target along the approach line.
        ASSERT_GE(Vector3::Dot(target - p, target), -1e-4f) << "frame " << frame;
        lastDistance = d;
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));
    // Being near the target is not enough; the stored velocity must have died down too, or later
    // frames would still move the point.
    EXPECT_LT(velocity.magnitude(), 1e-2f);
}

TEST(MathVector3Test, SmoothDampMaxSpeedBoundsTheStep) {
    Vector3 p, velocity;
    const float dt = 0.02f, maxSpeed = 2.0f;
    for (int frame = 0; frame < 100; ++frame) {
        // With six arguments the fifth is the speed limit and the time step comes last; the
        // five-argument calls pass the time step fifth. The limit allows 2 * 0.02 = 0.04 units a
        // frame, and the check adds one percent.
        const Vector3 next = Vector3::SmoothDamp(p, Vector3(100, 0, 0), velocity, 0.5f, maxSpeed, dt);
        ASSERT_LE(Vector3::Distance(p, next), maxSpeed * dt * 1.01f) << "frame " << frame;
        p = next;
    }
    EXPECT_GT(p.x, 1.0f);
}

TEST(MathVector2Test, ConvertsToAndFromVector3) {
    // Both conversions are written as plain initialisations, so they have to stay implicit. Going
    // down drops z; going up fills it with 0.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 2.0f);
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_TRUE(Near(lifted, Vector3(4, 5, 0)));
}

// In the plane, right to up is +90. This is the opposite sense to Vector3::SignedAngle about the
// up axis, where a turn to the right is positive.
TEST(MathVector2Test, AnglesAndSignedAnglesAreAnticlockwisePositive) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2(1, 1), Vector2(-1, 1)), 90.0f, 1e-4f);
}

TEST(MathVector2Test, ArithmeticAndHelpers) {
    const Vector2 a(3, 4);
    EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
    EXPECT_TRUE(a.normalized() == Vector2(0.6f, 0.8f));
    EXPECT_TRUE(Vector2(1e-7f, 0).normalized() == Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::Dot(a, Vector2(-4, 3)), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(a, Vector2::zero()), 5.0f);
    EXPECT_TRUE(Vector2::Lerp(a, Vector2::zero(), 3) == Vector2::zero());
    EXPECT_TRUE(Vector2::LerpUnclamped(Vector2::zero(), a, -1) == -a);
    // The distance is 5, so a step of 1 covers a fifth of (3, 4), which is (0.6, 0.8). A step of
    // 10 would pass the end and stops on it.
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero(), a, 1) == Vector2(0.6f, 0.8f));
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero(), a, 10) == a);
    EXPECT_TRUE(Vector2::ClampMagnitude(a, 1) == Vector2(0.6f, 0.8f));
    EXPECT_TRUE(Vector2::Min(a, Vector2(5, 1)) == Vector2(3, 1));
    EXPECT_TRUE(Vector2::Max(a, Vector2(5, 1)) == Vector2(5, 4));
    EXPECT_TRUE(Vector2::Scale(a, Vector2(2, -1)) == Vector2(6, -4));
}

// Both components start above the target at zero, so a negative value on either axis means an
// overshoot.
TEST(MathVector2Test, SmoothDampSettlesOnTheTarget) {
    Vector2 p(10, 10), velocity;
    for (int frame = 0; frame < 600; ++frame) {
        p = Vector2::SmoothDamp(p, Vector2::zero(), velocity, 0.2f, 1.0f / 30.0f);
        ASSERT_GE(p.x, 0.0f);
        ASSERT_GE(p.y, 0.0f);
    }
    EXPECT_TRUE(p == Vector2::zero());
}

// w takes part like the other components: the dot product is 1 + 2 + 3 + 4 = 10, and (0, 0, 0, 3)
// has length 3. Only xyz() leaves it out.
TEST(MathVector4Test, BuildsFromVector3AndNormalises) {
    const Vector4 v(Vector3(1, 2, 3), 4);
    EXPECT_EQ(v.w, 4.0f);
    EXPECT_TRUE(Near(v.xyz(), Vector3(1, 2, 3)));
    EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4(1, 1, 1, 1)), 10.0f);
    EXPECT_FLOAT_EQ(Vector4(2, 0, 0, 0).normalized().x, 1.0f);
    EXPECT_FLOAT_EQ(Vector4(0, 0, 0, 3).magnitude(), 3.0f);
    EXPECT_TRUE(Vector4::Lerp(Vector4::zero(), v, 0.5f) == Vector4(0.5f, 1, 1.5f, 2));
    EXPECT_TRUE(Vector4::Lerp(Vector4::zero(), v, 7) == v);
}

} // namespace
