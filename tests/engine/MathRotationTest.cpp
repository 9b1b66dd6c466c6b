// Tests of Quaternion and Matrix4x4: the Euler convention, look and from-to rotations, interpolation,
// TRS placement, inversion and projection.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    // Written as "within tolerance succeeds" so that a NaN in either vector fails the comparison
    // and is reported.
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

// Same rotation (q and -q both count), within tol degrees.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDegrees = 0.01f) {
    // The angle between the rotations is compared, not the four components, because q and -q
    // differ in all nonzero components yet turn a vector the same way.
    const float angle = Quaternion::Angle(a, b);
    if (angle <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << angle << " degrees";
}

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    // The tolerance applies to single elements, and with tol 0 even one rounding step is a
    // failure. The reported index is in storage order, row + 4 * column, so element 12 is row 0 of
    // column 3.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ":\n" << a << "\nvs\n" << b;
    return ::testing::AssertionSuccess();
}

// Difference of two angles in degrees, ignoring whole turns.
float AngleGap(float a, float b) {
    // For 359.99 and 0 the remainder is 359.99, and taking it from 360 gives the true gap of 0.01.
    // The absolute value makes the order of the arguments irrelevant.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// A quaternion's dot product with itself is its squared length; a valid rotation has length 1.
float Length(const Quaternion& q) { return std::sqrt(Quaternion::Dot(q, q)); }

TEST(MathQuaternionTest, EulerTurnsTheGameAxesAsDocumented) {
    struct Case {
        // Angles are in degrees: x is pitch, y is yaw and z is roll.
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // Order: z, then x, then y. Pitch down then yaw keeps pointing down; the other way round
        // would leave it pointing right.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Roll up to left, then yaw left to forward; yaw first would give left.
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        // Roll right to up, pitch up to forward, yaw forward to right; the reverse order ends at left.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
    };
    // Near is needed even for these quarter turns, since the sines and cosines behind them are
    // rounded in float.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << c.euler;
}

// In a product the rightmost factor acts first, so this order rolls, then pitches, then yaws. The
// triples include angles outside 0 to 90 and a pitch of 89, close to where yaw and roll merge.
TEST(MathQuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 triples[] = {{10, 20, 30}, {-45, 170, 80}, {89, -30, 200}, {300, 45, -60}};
    for (const Vector3& e : triples) {
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
        // The overload taking three floats must use the same order as the one taking a vector.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), composed)) << e;
    }
}

// Angles come back from 0 up to but not including 360, with pitch either in 0 to 90 or in 270 to
// 360. A pitch of 100 therefore returns as 80 with yaw and roll both turned by 180.
TEST(MathQuaternionTest, EulerAnglesReadBackInTheCanonicalRange) {
    struct Case {
        Vector3 in, readBack;
    };
    // At pitch 90 only yaw minus roll matters: yaw 0 with roll 30 reads back as yaw 330, and 40
    // with 40 as 0. At pitch -90 it is yaw plus roll, so the same roll of 30 reads back as yaw 30.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -720, 0}, {0, 0, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, 0, 270}, {0, 0, 270}},
        {{-90 + 1e-3f, 0, 0}, {270 + 1e-3f, 0, 0}},
        // Pitch past the vertical comes back as the same rotation with pitch under 90.
        {{100, 0, 0}, {80, 180, 180}},
        // Looking straight down or up: the roll folds into the yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 0, 30}, {90, 330, 0}},
        {{-90, 0, 30}, {270, 30, 0}},
        {{90, 40, 40}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // AngleGap is used because rounding may return 359.999 where 0 is listed, which is the
        // same direction.
        EXPECT_LT(AngleGap(e.x, c.readBack.x), 0.01f) << c.in << " read back " << e;
        EXPECT_LT(AngleGap(e.y, c.readBack.y), 0.01f) << c.in << " read back " << e;
        EXPECT_LT(AngleGap(e.z, c.readBack.z), 0.01f) << c.in << " read back " << e;
    }
}

TEST(MathQuaternionTest, EulerAnglesRoundTripEverywhereIncludingNearTheVertical) {
    // The pitches crowd around 90 and -90, where yaw and roll become hard to separate and an
    // extraction formula loses precision. With 9 yaws and 9 rolls this makes 14 * 81 = 1134
    // combinations.
    const float pitches[] = {-90, -89.999f, -89.9f, -60, -1, 0, 0.5f, 45, 89.9f, 89.99f, 89.999f, 90, 120, 269.99f};
    const float turns[] = {-179, -90, -0.1f, 0, 33, 90, 179.9f, 180, 275};
    for (float x : pitches)
        for (float y : turns)
            for (float z : turns) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                // The upper limit is exclusive. Adding 360 to a tiny negative angle can round to
                // exactly 360 in float, and that result must not come out.
                for (float a : {e.x, e.y, e.z}) {
                    ASSERT_GE(a, 0.0f) << Vector3(x, y, z);
                    ASSERT_LT(a, 360.0f) << Vector3(x, y, z);
                }
                // Rotations are compared instead of angles, because a pitch of 120 legitimately
                // reads back as a different triple.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01f)) << Vector3(x, y, z) << " -> " << e;
            }
}

TEST(MathQuaternionTest, CompositionAppliesTheRightFactorFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    const Vector3 v = Vector3::forward();
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    // Pitching first sends forward down, and a yaw about the vertical leaves it there. In the next
    // check the yaw comes first and sends forward to right, which is the pitch axis, so the pitch
    // cannot move it.
    EXPECT_TRUE(Near((yaw * pitch) * v, Vector3::down()));
    EXPECT_TRUE(Near((pitch * yaw) * v, Vector3::right()));
    Quaternion q = yaw;
    // The compound form multiplies on the right, so the new factor acts before the rotation
    // already held in q.
    q *= pitch;
    EXPECT_TRUE(SameRotation(q, yaw * pitch));
}

TEST(MathQuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(30, -70, 110);
    const Vector3 v(1, 2, 3);
    // The axes of this rotation are not aligned with the world axes, so an inverse that flips the
    // wrong component signs does not bring v back.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    // A rotation keeps lengths: v is about 3.742 long before and after.
    EXPECT_NEAR((q * v).magnitude(), v.magnitude(), 1e-4f);
}

TEST(MathQuaternionTest, EqualityIgnoresSignAndFloatNoise) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components leaves the rotation unchanged, so the two must compare equal.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // The tolerance has to absorb 0.0001 degrees yet separate one degree. Quaternions one degree
    // apart have a dot product of cos(0.5°), about 0.99996, so a dot-based test needs a margin
    // finer than 0.00004.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.0001f));
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_TRUE(q != Quaternion::identity());
}

TEST(MathQuaternionTest, AngleAxisRoundTripsThroughToAngleAxis) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // Several axes are not unit length, so AngleAxis has to normalise them or the result would not
    // have length 1. The 250 degree case must come back as 250, not as 110 about the opposite
    // axis.
    const Case cases[] = {
        {30, Vector3::up()},         {90, Vector3(1, 1, 0)}, {170, Vector3(0, 0, -3)},
        {250, Vector3(1, -2, 0.5f)}, {1, Vector3::right()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f) << c.axis;
        EXPECT_TRUE(Near(axis, c.axis.normalized())) << c.axis;
    }
    // Starting at -1 proves that ToAngleAxis writes the angle. The identity has no axis of its
    // own, yet callers still receive one of unit length.
    float angle = -1;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // A zero axis cannot be normalised; the result is the identity, whatever the angle.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
}

TEST(MathQuaternionTest, LookRotationPointsForwardAndKeepsUpwards) {
    struct Case {
        Vector3 forward, up, expectedUp;
    };
    // The expected up is the given up with its part along forward removed, then normalised.
    // Looking along (0, 1, 1) with up (0, 1, 0), removing (0, 0.5, 0.5) leaves (0, 0.5, -0.5).
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), Vector3::up()},
        {Vector3::right(), Vector3::up(), Vector3::up()},
        {Vector3(1, 0, -1), Vector3::up(), Vector3::up()},
        {Vector3::forward(), Vector3::right(), Vector3::right()},
        // An up that leans along forward is straightened.
        {Vector3::forward(), Vector3(0, 1, 1), Vector3::up()},
        {Vector3(0, 1, 1), Vector3::up(), Vector3(0, 1, -1).normalized()},
        {Vector3(3, 0, 0), Vector3(0, 5, 0), Vector3::up()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        // Forward has priority and must match exactly in direction; up only settles the roll
        // around it.
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward << " up " << c.up;
        EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp)) << c.forward << " up " << c.up;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Looking straight down with no up given still has a definite roll: a plain pitch of 90, which
    // turns the top towards world forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
}

TEST(MathQuaternionTest, LookRotationDegenerateInputsStayValid) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // Where up is zero or parallel to forward, their cross product is zero and gives no sideways
    // axis, so another one has to be chosen.
    const Vector3 parallel[][2] = {
        {Vector3::up(), Vector3::up()},
        {Vector3::down(), Vector3::up()},
        {Vector3(0, 4, 0), Vector3(0, -2, 0)},
        {Vector3::right(), Vector3::zero()},
    };
    for (const auto& p : parallel) {
        const Quaternion q = Quaternion::LookRotation(p[0], p[1]);
        // Finite components are asserted first, since the later checks mean nothing on NaN.
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        // Only forward is checked, because the roll is arbitrary for these inputs.
        EXPECT_TRUE(Near(q * Vector3::forward(), p[0].normalized())) << p[0] << " up " << p[1];
    }
}

TEST(MathQuaternionTest, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // The vectors differ in length, so only their directions may count. For exact opposites the
    // cross product is zero and supplies no axis. The last pair is about 0.006 degrees short of
    // opposite, where that cross product is nearly zero.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::up(), Vector3(1, 1, 0)},
        {Vector3(2, 0, 0), Vector3(0, 0, -5)},
        {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
        {Vector3::up(), Vector3::up()},
        // Opposites: any half turn will do, but it must be a real one.
        {Vector3::up(), Vector3::down()},
        {Vector3::right(), Vector3::left()},
        {Vector3(1, 1, 1), Vector3(-1, -1, -1)},
        {Vector3::forward(), Vector3(1e-4f, 0, -1)},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 2e-4f)) << c.from << " -> " << c.to;
        // Reaching the target is not enough: the turn must equal the angle between the vectors.
        // From up to (1, 1, 0) that is 45 degrees, with no extra twist around the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
    }
    // A zero vector has no direction to turn from, so no rotation results.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity()));
}

TEST(MathQuaternionTest, SlerpEndpointsMidpointAndClamping) {
    // Both ends lie on one axis, so a fraction reads directly as degrees: 0.25 of 90 is 22.5.
    const Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up())));
    // Slerp holds the fraction within 0 to 1, while SlerpUnclamped carries on at the same rate, so
    // a fraction of 2 reaches 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::up())));
    // -b is the same rotation; the blend must not take the long way round.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and negB is negative. Unless one of them is flipped first, the halfway
    // point would lie on the long arc and miss 45 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    // Blending components directly gives a quaternion shorter than 1, so Lerp has to normalise its
    // result.
    const Quaternion lerped = Quaternion::Lerp(a, Quaternion::Euler(40, 170, 10), 0.3f);
    EXPECT_NEAR(Length(lerped), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5), b));
}

TEST(MathQuaternionTest, AngleAndRotateTowards) {
    const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by about 0.0000001, barely more than one float
    // step. The tolerance is therefore looser here, but the result must not collapse to 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.05f, 0)), 0.05f, 2e-3f);
    // A turn of 270 one way is 90 the other way, and Angle reports the smaller.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);

    Quaternion q = a;
    q = Quaternion::RotateTowards(q, b, 30);
    // The third argument is a limit in degrees: 10 + 30 = 40.
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 40, 0)));
    // Two more steps reach 70 and 100; the other three must stay on the target without
    // overshooting.
    for (int i = 0; i < 5; ++i) q = Quaternion::RotateTowards(q, b, 30);
    EXPECT_TRUE(SameRotation(q, b));
}

TEST(MathQuaternionTest, NormalizeAndEulerAnglesOfTheIdentity) {
    // Dividing by the length of about 2.83 gives (0, 0.7071, 0, 0.7071), a quarter turn about y.
    const Quaternion q = Quaternion::Normalize(Quaternion(0, 2, 0, 2));
    EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 90, 0)));
    // A zero quaternion has no length to divide by, so it normalises to the identity.
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::identity().eulerAngles(), Vector3::zero()));
}

TEST(MathMatrixTest, ElementsAreColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // Storage index is row + 4 * column, so the translation, in column 3, sits at 12, 13 and 14.
    // The call operator takes row first and then column, so t(0, 3) is the same element as m[12].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(3, 3), 1.0f);
    EXPECT_TRUE(Near(t.GetColumn(3).xyz(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(t.GetRow(0).xyz(), Vector3(1, 0, 0)));
    EXPECT_EQ(t.GetRow(0).w, 1.0f);
    EXPECT_TRUE(Near(t.GetPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(NearMatrix(t.transpose().transpose(), t, 0));
    // Transposing moves the x translation from row 0, column 3 to row 3, column 0.
    EXPECT_EQ(t.transpose()(3, 0), 1.0f);
}

TEST(MathMatrixTest, TRSScalesThenRotatesThenMoves) {
    struct Case {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // One scale is uneven and another has a negative x, so a wrong order of scale and rotation, or
    // a lost mirror, shows up.
    const Case cases[] = {
        {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
        {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
        {{-4, 0, 9}, Quaternion::Euler(30, -60, 145), {2, 0.5f, 3}},
        {{0, 5, 0}, Quaternion::Euler(90, 0, 0), {-1, 2, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3f, -2, 5}};
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        for (const Vector3& p : points) {
            // The expected point is worked out without a matrix: scale first, then rotate, then
            // add the position.
            const Vector3 expected = c.position + c.rotation * Vector3::Scale(c.scale, p);
            // The last row of a TRS matrix is 0, 0, 0, 1, so w stays 1 and the version without the
            // divide must agree with the full one.
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected)) << c.position << " " << p;
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected)) << c.position << " " << p;
            // MultiplyVector leaves out the position, because a direction has no place.
            EXPECT_TRUE(Near(m.MultiplyVector(p), c.rotation * Vector3::Scale(c.scale, p)));
        }
        EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) *
                                      Matrix4x4::Scale(c.scale)));
        // A rotation has determinant 1, so only the scales remain: 2 * 0.5 * 3 = 3, while the
        // mirrored case gives -1 * 2 * 1 = -2.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
}

TEST(MathMatrixTest, ProductAppliesTheRightMatrixFirst) {
    const Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0), Vector3::one());
    const Matrix4x4 b = Matrix4x4::TRS(Vector3(0, 0, 5), Quaternion::Euler(45, 0, 0), Vector3(2, 2, 2));
    const Vector3 p(1, 2, 3);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // Confirms that the two orders really differ for these matrices; otherwise the check above
    // would pass with the order reversed.
    EXPECT_FALSE(Near((b * a).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    EXPECT_TRUE(NearMatrix(a * Matrix4x4::identity(), a, 0));
    // A point needs w = 1 for the translation to be added, and w stays exactly 1 because a has no
    // perspective.
    const Vector4 v = a * Vector4(p, 1);
    EXPECT_TRUE(Near(v.xyz(), a.MultiplyPoint3x4(p)));
    EXPECT_EQ(v.w, 1.0f);
}

TEST(MathMatrixTest, InverseUndoesAndSingularGivesZero) {
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(3, -2, 7), Quaternion::Euler(20, 130, -40), Vector3(0.5f, 2, 4));
    const Matrix4x4 inv = m.inverse();
    EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity()));
    EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity()));
    const Vector3 p(5, 6, 7);
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
    // A projection's last row is not 0, 0, 0, 1, so this needs the general 4x4 inverse; a shortcut
    // meant for TRS matrices would fail.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
    EXPECT_TRUE(NearMatrix(projection * projection.inverse(), Matrix4x4::identity()));

    // Scaling y by 0 flattens space and cannot be undone. The determinant is 0, and callers
    // receive an all-zero matrix rather than infinities.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero(), 0));
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero().inverse(), Matrix4x4::zero(), 0));
}

TEST(MathMatrixTest, RotationAndLossyScaleRecoverTheTRSParts) {
    struct Case {
        Quaternion rotation;
        Vector3 scale;
    };
    // A negative determinant shows that there is a mirror but not on which axis. The last case has
    // it on x, and there rotation and scale both come back as given.
    const Case cases[] = {
        {Quaternion::identity(), {1, 1, 1}},
        {Quaternion::Euler(10, 200, 30), {2, 3, 4}},
        {Quaternion::Euler(-80, 45, 0), {0.1f, 5, 1}},
        {Quaternion::Euler(0, 90, 0), {-2, 1, 1}},
    };
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), c.rotation, c.scale);
        EXPECT_TRUE(SameRotation(m.rotation(), c.rotation)) << c.scale;
        EXPECT_TRUE(Near(m.lossyScale(), c.scale)) << c.scale;
    }
    // A mirror on another axis still rebuilds the same matrix.
    const Matrix4x4 mirrored = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(30, 60, 90), Vector3(1, 1, -3));
    // A flip on z equals a flip on x combined with a half turn about y. The separate parts may
    // therefore differ from the inputs, and only the rebuilt matrix is compared.
    EXPECT_TRUE(
        NearMatrix(Matrix4x4::TRS(mirrored.GetPosition(), mirrored.rotation(), mirrored.lossyScale()), mirrored));
}

TEST(MathMatrixTest, PerspectiveMapsNearToMinusOneAndFarToOne) {
    const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Points in front of the camera have positive z, and the divide by w puts the near plane at
    // exactly -1.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zNear)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zFar)).z, 1.0f, 1e-4f);
    // Depth is not linear: z = 10 out of 1000 already maps to about 0.94, since most of the
    // precision goes to the near range.
    const float mid = p.MultiplyPoint(Vector3(0, 0, 10)).z;
    EXPECT_GT(mid, -1.0f);
    EXPECT_LT(mid, 1.0f);
    // The field of view is vertical; the aspect widens x.
    const float halfHeight = std::tan(fov * 0.5f * 3.14159265f / 180.0f) * 50.0f;
    // At distance 50 the half height is tan(30°) * 50, about 28.87, and the half width is 16/9 of
    // that, about 51.32. This corner must land on (1, 1).
    const Vector3 corner = p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, 50));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    // Without the divide the depth is not normalised.
    EXPECT_GT(std::fabs(p.MultiplyPoint3x4(Vector3(0, 0, zFar)).z), 10.0f);
}

TEST(MathMatrixTest, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 20);
    // The arguments run left, right, bottom, top, near, far; the low corner of the box maps to -1
    // on all axes, including depth.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, -1, 0.5f)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(6, 3, 20)), Vector3(1, 1, 1)));
    // The centre is the average of the limits: (-4 + 6) / 2 = 1, (-1 + 3) / 2 = 1 and (0.5 + 20) /
    // 2 = 10.25.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(1, 1, 10.25f)), Vector3(0, 0, 0)));
}

TEST(MathMatrixTest, LookAtPlacesAtFromFacingTo) {
    const Vector3 from(1, 2, 3), to(4, 2, -1);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_TRUE(Near(m.GetPosition(), from));
    // The offset between the points is (3, 0, -4), of length 5, so five units along local forward
    // end exactly at the target.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward() * 5.0f), to));
    // The line of sight is level, so up needs no straightening and stays vertical.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up()), Vector3::up()));
}

} // namespace
