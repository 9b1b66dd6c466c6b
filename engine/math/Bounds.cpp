// Bounds growth, containment and ray tests.
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

#include <cmath>

// Edits and queries an axis-aligned box held as a centre and half-size. Growing by a point
// rebuilds both through SetMinMax, while the tests first turn them back into low and high corners.
// Here corners (0, 0, 0) and (4, 2, 2) give extents and centre of (2, 1, 1).
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& b) {
    // Two opposite corners are enough to cover the whole box.
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
}

void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

// Gives 0 for a point inside, as ClosestPoint then returns p itself.
float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the ray is inside the box while it is inside all three pairs of faces.
    const Vector3 lo = min(), hi = max();
    float enter = Mathf::NegativeInfinity, exit = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        // A ray parallel to these faces never crosses them, so it misses unless it starts between
        // them. Dividing by such a d could give infinities or NaN.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o) / d, t1 = (hi[i] - o) / d;
        if (t0 > t1) {
            const float s = t0;
            t0 = t1;
            t1 = s;
        }
        // Keeps the latest entry and the earliest exit. Faces at -1 and 1 with o = -3 and d = 1
        // give 2 and 4.
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
        if (enter > exit) return false;
    }
    // The whole box lies behind the origin. distance is written only on a hit.
    if (exit < 0.0f) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}
