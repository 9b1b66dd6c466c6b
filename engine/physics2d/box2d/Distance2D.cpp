// Outline-to-outline separation: Box2D's closest points while apart, the least push apart when overlapping.
#include "engine/physics2d/box2d/World2D.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Measures how two convex, counter-clockwise outlines lie to each other. PolygonDistance first
// asks Box2D for the closest points, which settles the case of outlines that are apart. When they
// touch or overlap that distance is no use, and Penetration tries the edge normals of both
// outlines for the shortest push. Both paths give a normal from A toward B and points that differ
// by normal times distance.
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

void Project(const std::vector<Vector2>& p, const Vector2& axis, float& lo, float& hi) {
    lo = hi = Dot(p[0], axis);
    for (const Vector2& v : p) {
        float d = Dot(v, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Tangent range of the vertices lying at `level` along the axis.
void FaceRange(const std::vector<Vector2>& p, const Vector2& axis, const Vector2& tangent, float level, float eps,
               float& lo, float& hi) {
    // Starts as an inverted range, so the first matching vertex sets both ends.
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    for (const Vector2& v : p)
        if (std::fabs(Dot(v, axis) - level) <= eps) {
            float t = Dot(v, tangent);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
}

// Least push that separates two overlapping convex outlines, along one of their edge normals.
ColliderDistance2D Penetration(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    float best = std::numeric_limits<float>::infinity();
    Vector2 axis(0, 1);
    for (const std::vector<Vector2>* poly : {&a, &b}) {
        const std::vector<Vector2>& p = *poly;
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 e = p[(i + 1) % p.size()] - p[i];
            float len = std::sqrt(Dot(e, e));
            // Repeated vertices make an edge without a direction, which would divide by zero.
            if (len <= 0) continue;
            // For a counter-clockwise outline this points outward: a bottom edge along (1, 0)
            // gives (0, -1).
            Vector2 n(e.y / len, -e.x / len);
            float aLo, aHi, bLo, bHi;
            Project(a, n, aLo, aHi);
            Project(b, n, bLo, bHi);
            // Moving B along +n clears it after aHi - bLo, along -n after bHi - aLo.
            float plus = aHi - bLo, minus = bHi - aLo;
            // With A over 0 to 2 and B over 1.5 to 3.5, plus is 0.5 and minus 3.5. On a tie the
            // earlier axis stays.
            if (plus < best) {
                best = plus;
                axis = n;
            }
            if (minus < best) {
                best = minus;
                axis = Vector2(-n.x, -n.y);
            }
        }
    }
    float aLo, aHi, bLo, bHi;
    Project(a, axis, aLo, aHi);
    Project(b, axis, bLo, bHi);
    float extent = std::max({std::fabs(aLo), std::fabs(aHi), std::fabs(bLo), std::fabs(bHi), 1.0f});
    // Scaled by the coordinates, so that rounding far from the origin does not drop a vertex from
    // its face.
    float eps = extent * 1e-5f;
    Vector2 tangent(-axis.y, axis.x);
    float ta0, ta1, tb0, tb1;
    FaceRange(a, axis, tangent, aHi, eps, ta0, ta1);
    FaceRange(b, axis, tangent, bLo, eps, tb0, tb1);
    float lo = std::max(ta0, tb0), hi = std::min(ta1, tb1);
    // The contact lies midway along the stretch both faces share: 0 to 2 and 1 to 3 give 1.5. If
    // they share none, it lies midway across the gap.
    float mid = lo <= hi ? (lo + hi) * 0.5f : (std::min(ta1, tb1) + std::max(ta0, tb0)) * 0.5f;

    ColliderDistance2D r;
    r.isValid = true;
    // Touching outlines give zero, which does not count as overlapped.
    r.distance = -(aHi - bLo);
    r.normal = axis;
    r.pointA = axis * aHi + tangent * mid;
    r.pointB = axis * bLo + tangent * mid;
    r.isOverlapped = r.distance < 0;
    return r;
}

} // namespace

ColliderDistance2D physics2d_detail::PolygonDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    ColliderDistance2D r;
    // The fixed arrays below hold b2_maxPolygonVertices points; other sizes return the invalid
    // default.
    if (a.size() < 3 || b.size() < 3 || a.size() > size_t(b2_maxPolygonVertices) ||
        b.size() > size_t(b2_maxPolygonVertices))
        return r;
    b2Vec2 va[b2_maxPolygonVertices], vb[b2_maxPolygonVertices];
    for (size_t i = 0; i < a.size(); ++i) va[i].Set(a[i].x, a[i].y);
    for (size_t i = 0; i < b.size(); ++i) vb[i].Set(b[i].x, b[i].y);

    b2DistanceInput in;
    in.proxyA.Set(va, int32(a.size()), 0.0f);
    in.proxyB.Set(vb, int32(b.size()), 0.0f);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so it must be marked empty.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);

    // Below this the points nearly coincide, and dividing by the distance would give a meaningless
    // normal.
    if (out.distance > 1e-6f) {
        r.isValid = true;
        r.distance = out.distance;
        r.pointA = Vector2(out.pointA.x, out.pointA.y);
        r.pointB = Vector2(out.pointB.x, out.pointB.y);
        Vector2 d = r.pointB - r.pointA;
        r.normal = d * (1.0f / out.distance);
        return r;
    }
    return Penetration(a, b);
}
