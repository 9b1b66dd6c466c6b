// Engine-internal: the 2D world's bookkeeping shared by the 2D components and queries.
#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <vector>

namespace physics2d_detail {

void Register(Collider2D* c);
void Unregister(Collider2D* c);
void Register(Rigidbody2D* b);
void Unregister(Rigidbody2D* b);

// Every 2D collider that exists, in creation order (active or not).
const std::vector<Collider2D*>& Colliders();
int BodyCount();

// The simulated body's velocity, when the world has made one for this component.
bool BodyVelocity(const Rigidbody2D* b, Vector2& out);
void SetBodyVelocity(const Rigidbody2D* b, const Vector2& v);

// Separation of two convex counter-clockwise outlines (see ColliderDistance2D).
ColliderDistance2D PolygonDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b);

Vector2 Gravity();
void SetGravity(const Vector2& g);

} // namespace physics2d_detail
