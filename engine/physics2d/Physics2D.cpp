// 2D queries over the colliders that exist.
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/box2d/World2D.h"

// Answers 2D queries by walking the registered colliders in order and testing their current
// outlines, so no simulation step is needed first; gravity and counts are passed on to
// physics2d_detail.
ColliderDistance2D Physics2D::Distance(const Collider2D* a, const Collider2D* b) {
    return a ? a->Distance(b) : ColliderDistance2D{};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    std::vector<Collider2D*> out;
    // A layer is one bit of the mask: layer 3 tests the value 8. Masking with 31 keeps the shift
    // within an int.
    for (Collider2D* c : physics2d_detail::Colliders())
        if (c->gameObject() && (layerMask & (1 << (c->gameObject()->layer & 31))) && c->OverlapPoint(point))
            out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    for (Collider2D* c : physics2d_detail::Colliders())
        if (c->gameObject() && (layerMask & (1 << (c->gameObject()->layer & 31))) && c->OverlapPoint(point)) return c;
    return nullptr;
}

Vector2 Physics2D::gravity() { return physics2d_detail::Gravity(); }
void Physics2D::setGravity(const Vector2& g) { physics2d_detail::SetGravity(g); }

int Physics2D::colliderCount() { return int(physics2d_detail::Colliders().size()); }
int Physics2D::bodyCount() { return physics2d_detail::BodyCount(); }
