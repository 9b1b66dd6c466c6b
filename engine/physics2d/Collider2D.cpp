// 2D colliders: outlines from the Transform, distances and point tests.
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Scene.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/box2d/World2D.h"

#include <algorithm>
#include <cmath>

// Builds a collider's world outline from its shape fields and Transform, and answers distance,
// point and bounds queries from it. The queries call WorldPolygon afresh, so nothing cached can go
// stale. Constructor and destructor keep the collider in the shared list of physics2d_detail for
// its whole life, even while disabled; Distance and OverlapPoint therefore check isActive
// themselves, whereas boundsRect needs just an outline.
Collider2D::Collider2D() { physics2d_detail::Register(this); }
Collider2D::~Collider2D() { physics2d_detail::Unregister(this); }

void Collider2D::Reflect(ClassBuilder<Collider2D>& c) {
    c.Field("offset", &Collider2D::offset);
    c.Field("isTrigger", &Collider2D::isTrigger);
}

bool Collider2D::isActive() const {
    GameObject* go = gameObject();
    return enabled_ && go && !IsBeingDestroyed() && go->activeInHierarchy() && go->scene() && go->scene()->isLoaded();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? GetComponentInParent<Rigidbody2D>() : nullptr;
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
    ColliderDistance2D none;
    if (!other || !isActive() || !other->isActive()) return none;
    std::vector<Vector2> a, b;
    if (!WorldPolygon(a) || !other->WorldPolygon(b)) return none;
    return physics2d_detail::PolygonDistance(a, b);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    std::vector<Vector2> p;
    if (!isActive() || !WorldPolygon(p)) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        // Counter-clockwise: inside is left of every edge (the outline itself counts).
        if ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) < 0) return false;
    }
    return true;
}

Rect Collider2D::boundsRect() const {
    std::vector<Vector2> p;
    // Without an area the result is an empty rectangle at the object's position, leaving the
    // offset out. Past this check p has points, so p[0] exists.
    if (!WorldPolygon(p)) {
        Vector3 at = gameObject() ? transform()->position() : Vector3();
        return Rect(at.x, at.y, 0, 0);
    }
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void BoxCollider2D::Reflect(ClassBuilder<BoxCollider2D>& c) { c.Field("size", &BoxCollider2D::size); }

bool BoxCollider2D::WorldPolygon(std::vector<Vector2>& out) const {
    out.clear();
    if (!gameObject()) return false;
    const Transform* t = transform();
    // Size (2, 1) with offset (1, 0) gives corners from (0, -0.5) to (2, 0.5).
    Vector2 h = size * 0.5f;
    const Vector2 corners[4] = {{offset.x - h.x, offset.y - h.y},
                                {offset.x + h.x, offset.y - h.y},
                                {offset.x + h.x, offset.y + h.y},
                                {offset.x - h.x, offset.y + h.y}};
    for (const Vector2& c : corners) {
        Vector3 w = t->TransformPoint(Vector3(c.x, c.y, 0));
        // Dropping z projects the box onto the x-y plane, so tilting it about x or y narrows the
        // outline.
        out.emplace_back(w.x, w.y);
    }
    float area2 = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2& a = out[i];
        const Vector2& b = out[(i + 1) % 4];
        // The sum is twice the signed area, positive when counter-clockwise: a 2 by 1 box gives 4.
        area2 += a.x * b.y - b.x * a.y;
    }
    // A negative size or scale mirrors the box: keep the outline counter-clockwise.
    if (area2 < 0) std::reverse(out.begin(), out.end());
    float extent = std::max({std::fabs(out[0].x - out[2].x), std::fabs(out[0].y - out[2].y),
                             std::fabs(out[1].x - out[3].x), std::fabs(out[1].y - out[3].y)});
    // The tolerance grows with the square of the larger diagonal extent, as area does: an extent
    // of 100 needs more than 1e-6.
    return std::fabs(area2) > 1e-10f * std::max(1.0f, extent * extent);
}
