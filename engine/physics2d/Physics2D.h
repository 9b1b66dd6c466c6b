// The 2D world: queries over the 2D colliders and its gravity. The world steps in the fixed step,
// moving dynamic and kinematic 2D bodies and writing their placement back to their Transforms;
// the engine reset empties it.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

class Physics2D {
public:
    static constexpr int AllLayers = -1;

    static ColliderDistance2D Distance(const Collider2D* a, const Collider2D* b);
    // The first active collider (in creation order) on the layers whose outline holds the point.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = AllLayers);

    static Vector2 gravity(); // default (0, -9.81)
    static void setGravity(const Vector2& g);

    // Colliders and bodies the world knows now (for tests and reports).
    static int colliderCount();
    static int bodyCount();
};
