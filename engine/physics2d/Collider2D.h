// 2D colliders on an object's x-y plane (screen-space markers of the UI), placed by the object's
// Transform: position, z rotation and scale. Distances and point tests read the Transform at the
// time of the query, so a marker moved this frame is measured where it is now.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <limits>
#include <vector>

class Rigidbody2D;

// How two colliders lie: the separation between their outlines, negative when they overlap (then
// its size is the penetration depth: how far B must move along `normal` to get clear).
struct ColliderDistance2D {
    float distance = std::numeric_limits<float>::infinity();
    Vector2 pointA; // on A's outline
    Vector2 pointB; // on B's outline; pointB = pointA + normal * distance
    Vector2 normal; // unit, from A toward B
    bool isOverlapped = false;
    // False when either collider is missing, disabled, on an inactive object or has no area; the
    // distance then reads infinity.
    bool isValid = false;
};

class Collider2D : public Component {
    HARROW_ABSTRACT_CLASS(Collider2D, Component)
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset;         // of the shape's centre, in the object's local units
    bool isTrigger = false; // a sensor in the 2D world: detected, never pushed

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // Enabled, on an object active in a running scene, not being destroyed.
    bool isActive() const;
    // The 2D body this collider moves with: on its object or a parent's; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    ColliderDistance2D Distance(const Collider2D* other) const;
    bool OverlapPoint(const Vector2& point) const;
    Rect boundsRect() const; // world-space box around the outline

    // World-space outline, convex and counter-clockwise; false when it has no area.
    virtual bool WorldPolygon(std::vector<Vector2>& out) const = 0;

    static void Reflect(ClassBuilder<Collider2D>& c);

private:
    bool enabled_ = true;
};

class BoxCollider2D : public Collider2D {
    HARROW_CLASS(BoxCollider2D, Collider2D)
public:
    Vector2 size = Vector2(1, 1); // in the object's local units (times its scale in the world)

    bool WorldPolygon(std::vector<Vector2>& out) const override;

    static void Reflect(ClassBuilder<BoxCollider2D>& c);
};
