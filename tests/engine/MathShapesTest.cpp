// Tests of Rect, Bounds, Ray, Plane and Color: edge rules, ray casts and the HSV conversion.
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    // The length of the difference is compared, so small errors on several axes add up: 0.0001 on
    // all three gives about 0.00017 and fails the default tolerance.
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

TEST(MathRectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The rectangle spans x 10 to 40 and y 20 to 60. Leaving out the max edges means that a point
    // on the border between two adjoining rectangles belongs to just one of them.
    const Case cases[] = {
        {{10, 20}, true},  {{25, 40}, true},     {{39.99f, 59.99f}, true}, {{40, 30}, false},    {{20, 60}, false},
        {{40, 60}, false}, {{9.99f, 30}, false}, {{20, 19.99f}, false},    {{10, 59.99f}, true}, {{39.99f, 20}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
}

TEST(MathRectTest, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    // Containment without crossing edges counts as overlap, whichever rectangle asks.
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    // Sharing only the edge x = 10 is not an overlap, because no area is common; the next case
    // touches along y = 0 in the same way.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 5, 5)));
}

TEST(MathRectTest, MinMaxRectAndGetters) {
    // The arguments are two corners, not a corner and a size: the width is 6 - (-2) = 8.
    const Rect r = Rect::MinMaxRect(-2, 1, 6, 5);
    EXPECT_EQ(r.x, -2.0f);
    EXPECT_EQ(r.y, 1.0f);
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_EQ(r.height, 4.0f);
    EXPECT_EQ(r.xMax(), 6.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
    EXPECT_TRUE(r.center() == Vector2(2, 3));
    EXPECT_TRUE(r.size() == Vector2(8, 4));
    EXPECT_TRUE(r.position() == Vector2(-2, 1));
}

TEST(MathBoundsTest, SizeMinMaxAndEncapsulate) {
    // The constructor takes a centre and a full size, but half the size is stored as extents.
    Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_TRUE(Near(b.extents, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(b.min(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(2, 4, 6)));

    // A point already inside must not change the box.
    b.Encapsulate(Vector3(1, 1, 1));
    EXPECT_TRUE(Near(b.min(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(2, 4, 6)));
    // Only the sides that the point passes may move: min x goes to -3 and max y to 5.
    b.Encapsulate(Vector3(-3, 5, 2));
    EXPECT_TRUE(Near(b.min(), Vector3(-3, 0, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(2, 5, 6)));

    // The added box spans 9 to 11 in x and -1 to 1 in y and z, so its corners count, not just its
    // centre.
    b.Encapsulate(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(b.min(), Vector3(-3, -1, -1)));
    EXPECT_TRUE(Near(b.max(), Vector3(11, 5, 6)));

    // The amount is added to the full size, half on each side: 14 x 6 x 7 becomes 16 x 8 x 9, and
    // min moves by 1.
    b.Expand(2);
    EXPECT_TRUE(Near(b.min(), Vector3(-4, -2, -2)));
    EXPECT_TRUE(Near(b.size(), Vector3(16, 8, 9)));

    Bounds fromCorners;
    fromCorners.SetMinMax(Vector3(-1, -1, -1), Vector3(3, 1, 1));
    EXPECT_TRUE(Near(fromCorners.center, Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(fromCorners.extents, Vector3(2, 1, 1)));
}

TEST(MathBoundsTest, ContainsIntersectsAndClosestPoint) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    // Unlike Rect, a Bounds includes its max faces.
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(0, -1, 0.5f)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    // The first box ends at x = 1, where the second begins, and touching faces count as
    // intersecting.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.1f, 0.1f))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(0, 3, 0), Vector3(1, 1, 1))));
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(0.5f, 0.2f, -0.3f)), Vector3(0.5f, 0.2f, -0.3f)));
    // Coordinates are clamped separately: 5 becomes 1, 0.5 stays and -7 becomes -1.
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(5, 0.5f, -7)), Vector3(1, 0.5f, -1)));
    // The nearest point is (1, 1, 0), with gaps of 3 and 4. The result stays squared, and points
    // inside give 0.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
}

TEST(MathBoundsTest, IntersectRayReportsTheEntryDistance) {
    const Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distances are in world units because Ray normalises its direction: (10, 0, 10) from x = -10
    // enters after 9 along both axes, so 9 * sqrt(2). Along (1, 1, 1) the ray leaves the x range
    // at 1, long before z reaches 9, so it misses.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, 9},
        {{0, 0, 0}, {0, 0, -1}, false, 0},
        {{0, 0, 10}, {1, 0, 0}, true, 0}, // starts inside
        {{0, 0, 20}, {0, 0, -1}, true, 9},
        {{0, 2, 0}, {0, 0, 1}, false, 0}, // parallel, outside the y slab
        {{0, 1, 0}, {0, 0, 1}, true, 9},  // parallel, grazing the top face
        {{-5, 0, 10}, {1, 0, 0}, true, 4},
        {{0, 0, 0}, {1, 1, 1}, false, 0},
        {{-10, 0, 0}, {10, 0, 10}, true, 9 * std::sqrt(2.0f)},
        {{0, 5, 10}, {0.01f, -1, 0}, true, 4},
    };
    for (const Case& c : cases) {
        const Ray ray(c.origin, c.direction);
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(ray, distance), c.hit) << c.origin << " " << c.direction;
        EXPECT_EQ(box.IntersectRay(ray), c.hit);
        // The distance is only checked on a hit; no value is promised for a miss.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-3f) << c.origin << " " << c.direction;
        }
    }
}

TEST(MathRayTest, DirectionIsNormalised) {
    const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
    EXPECT_TRUE(Near(ray.direction, Vector3::forward()));
    // With a unit direction the parameter is a true distance: 3 moves three units, not fifteen.
    EXPECT_TRUE(Near(ray.GetPoint(3), Vector3(1, 0, 3)));
}

TEST(MathPlaneTest, DistanceSideAndClosestPoint) {
    // Made from a normal and a point on the plane. The normal is cut to unit length, and distance
    // is minus its dot product with the point, hence -5 for a plane at height 5.
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 5, 0));
    EXPECT_TRUE(Near(ground.normal, Vector3::up()));
    EXPECT_FLOAT_EQ(ground.distance, -5.0f);
    // Distances are signed, normal · point + distance: 8 - 5 = 3 above the plane and 1 - 5 = -4
    // below it.
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(3, 8, 1)), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(3, 1, 1)), -4.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 6, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 4, 0)));
    EXPECT_TRUE(ground.SameSide(Vector3(0, 6, 0), Vector3(9, 7, -3)));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane(Vector3(3, -2, 4)), Vector3(3, 5, 4)));
    // Flipping reverses the normal and the stored distance together, so the plane stays in place
    // and only the sign of the result changes.
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint(Vector3(3, 8, 1)), -3.0f);
}

TEST(MathPlaneTest, ThreePointsGiveCrossProductNormal) {
    const Vector3 a(1, 2, 3), b(4, 2, 3), c(1, 2, 7);
    const Plane p(a, b, c);
    EXPECT_TRUE(Near(p.normal, Vector3::Cross(b - a, c - a).normalized()));
    // The edges are (3, 0, 0) and (0, 0, 4), and their cross product is (0, -12, 0). Listing the
    // points in the opposite order would make the normal point up.
    EXPECT_TRUE(Near(p.normal, Vector3::down()));
    for (const Vector3& q : {a, b, c}) EXPECT_NEAR(p.GetDistanceToPoint(q), 0.0f, 1e-5f);
}

TEST(MathPlaneTest, RaycastHitsAheadOnly) {
    const Plane wall(Vector3::back(), Vector3(0, 0, 10));
    float enter = -1;
    EXPECT_TRUE(wall.Raycast(Ray(Vector3::zero(), Vector3(0, 0, 1)), enter));
    EXPECT_FLOAT_EQ(enter, 10.0f);
    // The unit direction is (0, 0.6, 0.8), so covering 10 in z takes 10 / 0.8 = 12.5. The ray also
    // runs against the normal, which does not prevent a hit.
    EXPECT_TRUE(wall.Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 3, 4)), enter));
    EXPECT_NEAR(enter, 12.5f, 1e-4f);
    // A plane behind the origin is a miss, yet enter still receives the negative distance. A
    // caller must test the return value first.
    EXPECT_FALSE(wall.Raycast(Ray(Vector3::zero(), Vector3(0, 0, -1)), enter));
    EXPECT_LT(enter, 0.0f);
    // A parallel ray never meets the plane; enter is set to 0 to avoid a division by zero.
    EXPECT_FALSE(wall.Raycast(Ray(Vector3::zero(), Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);
}

TEST(MathColorTest, HSVRoundTripsAndKnownHues) {
    // The greys have no hue, so h must still be set to something in range. The last colour lies
    // just below red: its raw hue is about -0.0017 and has to wrap to about 0.9983.
    const Color colors[] = {
        Color::red(),       Color::green(), Color::blue(),           Color::white(),          Color::black(),
        Color::gray(),      Color::cyan(),  Color(0.2f, 0.4f, 0.6f), Color(0.9f, 0.1f, 0.5f), Color(0.3f, 0.3f, 0.1f),
        Color(1, 0, 0.01f),
    };
    for (const Color& c : colors) {
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f) << c;
        EXPECT_NEAR(back.g, c.g, 1e-5f) << c;
        EXPECT_NEAR(back.b, c.b, 1e-5f) << c;
        // HSV carries no alpha, so the colour comes back opaque.
        EXPECT_EQ(back.a, 1.0f);
    }
    struct Hue {
        Color c;
        float h;
    };
    // Hue is a fraction of a full turn, not degrees: green is at 120 / 360.
    const Hue hues[] = {{Color::red(), 0},
                        {Color::green(), 1.0f / 3},
                        {Color::blue(), 2.0f / 3},
                        {Color::magenta(), 5.0f / 6}};
    for (const Hue& k : hues) {
        float h, s, v;
        Color::RGBToHSV(k.c, h, s, v);
        EXPECT_NEAR(h, k.h, 1e-5f) << k.c;
        EXPECT_FLOAT_EQ(s, 1.0f);
        EXPECT_FLOAT_EQ(v, 1.0f);
    }
    // Hue 1 completes the circle and equals hue 0. With saturation 0 the hue has no effect, and
    // the value alone sets the grey.
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1, 1) == Color::red());
    EXPECT_TRUE(Color::HSVToRGB(0.5f, 0, 0.25f) == Color(0.25f, 0.25f, 0.25f));
}

TEST(MathColorTest, ArithmeticLerpAndGrayscale) {
    const Color a(0.2f, 0.4f, 0.6f, 0.8f);
    // Arithmetic includes alpha and does not clamp, so channels may exceed 1.
    EXPECT_TRUE(a * 2.0f == Color(0.4f, 0.8f, 1.2f, 1.6f));
    EXPECT_TRUE(a * Color(0.5f, 0.5f, 0.5f, 0.5f) == a / 2.0f);
    EXPECT_TRUE(a + a - a == a);
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 4) == Color::white());
    // From (0, 0, 0, 0) towards (0.5, 0.5, 0.5, 1), a factor of 2 doubles the target, alpha
    // included.
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear(), Color::gray(), 2) == Color(1, 1, 1, 2));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::black().grayscale(), 0.0f);
    // The channels are weighted unequally, green most and blue least, as the eye sees them, so a
    // plain average would fail here.
    EXPECT_GT(Color::green().grayscale(), Color::red().grayscale());
    EXPECT_GT(Color::red().grayscale(), Color::blue().grayscale());
    EXPECT_TRUE(Color::grey() == Color::gray());
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
}

TEST(MathColorTest, Color32ClampsAndRounds) {
    // Channels are clamped to 0 to 1 before scaling, so 2 gives 255 and -1 gives 0. Then 0.5 * 255
    // = 127.5 rounds up to 128, and 0.2 gives 51.
    const Color32 c = Color(2.0f, -1.0f, 0.5f, 0.2f);
    EXPECT_EQ(c, Color32(255, 0, 128, 51));
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_TRUE(back == Color(1, 0, 0.2f, 1));
    // All 256 byte values must survive the trip through float. Truncating would lose one wherever
    // i / 255 * 255 lands just under i. The counter is an int because a uint8_t could never reach
    // 256 to end the loop.
    for (int i = 0; i < 256; ++i) {
        const uint8_t b = static_cast<uint8_t>(i);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << i;
    }
}

} // namespace
