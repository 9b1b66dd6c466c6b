// Tests of AnimationCurve: Hermite segments, key editing and the wrap modes.
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MathCurveTest, EaseInOutHitsEndsMidpointAndNeverTurnsBack) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    float last = c.Evaluate(0);
    // ASSERT rather than EXPECT ends the test at the first drop, and the message names the failing
    // step out of 200.
    for (int i = 1; i <= 200; ++i) {
        const float v = c.Evaluate(i / 200.0f);
        ASSERT_GE(v, last) << i;
        last = v;
    }
    // Flat at both ends.
    EXPECT_LT(c.Evaluate(0.001f), 0.0001f);
    EXPECT_GT(c.Evaluate(0.999f), 0.9999f);
}

TEST(MathCurveTest, EaseInOutOverAnOffsetSpanClampsOutside) {
    const AnimationCurve c = AnimationCurve::EaseInOut(2, 10, 6, 20);
    // Time 4 is halfway from 2 to 6, so the value is halfway from 10 to 20.
    EXPECT_FLOAT_EQ(c.Evaluate(4), 15.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-100), 10.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(100), 20.0f);
    EXPECT_EQ(c.length(), 2);
}

TEST(MathCurveTest, TangentsAreScaledByKeySpacing) {
    // A linear curve over a span that is not 1 stays a straight line only if they are.
    const AnimationCurve c = AnimationCurve::Linear(1, 2, 5, 10);
    // The slope is (10 - 2) / (5 - 1) = 2, so t = 3.3 must give 6.6. Tangents are in value per
    // unit of time, and the Hermite form needs them multiplied by the span of 4.
    for (float t : {1.0f, 1.5f, 2.0f, 3.3f, 4.9f, 5.0f}) EXPECT_NEAR(c.Evaluate(t), 2 + (t - 1) * 2, 1e-5f) << t;
}

TEST(MathCurveTest, UsesOutTangentOnTheLeftAndInTangentOnTheRight) {
    // The middle key arrives with slope 4 and leaves with slope -2, so swapping the two tangents
    // would fail both checks.
    const AnimationCurve c{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 4, -2), Keyframe(2, 0, 0, 0)};
    // One-sided differences stay within a single segment. Curvature shifts the left one by about
    // 0.005, well inside the 0.05 allowed.
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(1) - c.Evaluate(1 - h)) / h, 4.0f, 0.05f);
    EXPECT_NEAR((c.Evaluate(1 + h) - c.Evaluate(1)) / h, -2.0f, 0.05f);
}

TEST(MathCurveTest, ConstantAndDegenerateCurves) {
    const AnimationCurve flat = AnimationCurve::Constant(0, 3, 7);
    for (float t : {-1.0f, 0.0f, 1.2f, 3.0f, 9.0f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), 7.0f);
    // With no keys the value is 0; with one key, that key's value holds at all times.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    const AnimationCurve one{Keyframe(2, 5)};
    EXPECT_EQ(one.Evaluate(-10), 5.0f);
    EXPECT_EQ(one.Evaluate(10), 5.0f);
}

TEST(MathCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // Blending with an infinite tangent cannot give a finite value, so the segment must act as a
    // step. The exact comparisons also rule out a slight drift just before the jump at time 1.
    const AnimationCurve stepped{Keyframe(0, 1, 0, inf), Keyframe(1, 3, inf, 0)};
    EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1), 3.0f);
}

TEST(MathCurveTest, KeysStaySortedThroughEdits) {
    AnimationCurve c;
    // AddKey returns the sorted index where the key landed: time 0 goes in front of time 2, then
    // time 1 goes between them. A time already taken gives -1 and leaves the count at 3.
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1) << "a second key at the same time";
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c[1].time, 1.0f);
    EXPECT_EQ(c[2].time, 2.0f);

    // Moving a key can change its index. Time 0 becomes 3 and passes 1 and 2, so it lands at index
    // 2 and the times are now 1, 2, 3.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(c.keys().front().time, 1.0f);
    EXPECT_EQ(c.keys().back().value, 30.0f);
    // Time 2 belongs to another key and index 7 does not exist; both moves are refused and no key
    // is lost.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 5)), -1);
    EXPECT_EQ(c.MoveKey(7, Keyframe(9, 5)), -1);
    EXPECT_EQ(c.length(), 3);

    c.RemoveKey(1);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[1].time, 3.0f);
    // An index out of range is ignored.
    c.RemoveKey(5);
    EXPECT_EQ(c.length(), 2);

    const AnimationCurve unsorted{Keyframe(5, 1), Keyframe(-1, 2), Keyframe(3, 3)};
    EXPECT_EQ(unsorted[0].time, -1.0f);
    EXPECT_EQ(unsorted[2].time, 5.0f);
}

TEST(MathCurveTest, WrapModesBeforeAndAfterTheKeys) {
    struct Case {
        WrapMode mode;
        float t, expected;
    };
    // The line is value = 2t on 0 to 1, so an expected value is twice the wrapped time. Loop takes
    // -0.25 to 0.75, giving 1.5; PingPong mirrors it to 0.25, giving 0.5.
    const Case cases[] = {
        {WrapMode::Clamp, 1.25f, 2},   {WrapMode::Clamp, -0.5f, 0},        {WrapMode::Loop, 1.25f, 0.5f},
        {WrapMode::Loop, 2.5f, 1},     {WrapMode::Loop, -0.25f, 1.5f},     {WrapMode::PingPong, 1.25f, 1.5f},
        {WrapMode::PingPong, 2.5f, 1}, {WrapMode::PingPong, -0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 2);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.t;
    }
}

} // namespace
