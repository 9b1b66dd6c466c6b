// The base of every collider: trigger flag, enable, bounds, material, the body it belongs to.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

class Rigidbody;

namespace physics_detail {
class PhysicsWorld;
struct ColliderEntry;
} // namespace physics_detail

enum class PhysicMaterialCombine { Average, Minimum, Maximum, Multiply };

// Friction and bounce of a surface. Of two touching surfaces the higher-ranked combine mode
// wins (Average < Minimum < Multiply < Maximum). Static friction holds a contact at rest,
// dynamic friction brakes a sliding one. Loaded from JSON files (asset type "PhysicMaterial"):
// {"dynamicFriction": 0.2, "staticFriction": 0.3, "bounciness": 0, "frictionCombine": "Minimum",
//  "bounceCombine": "Average"} (combine modes by name or number).
class PhysicMaterial : public Asset {
public:
    static const char* AssetTypeName() { return "PhysicMaterial"; }
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// A collider is in the physics world while it is enabled and its object is active. It moves with
// the nearest Rigidbody on its object or a parent; without one it is static and follows its
// transform. Shape fields (size, radius, height, centre...) can be changed at run time; the
// world picks the change up at the next physics step.
class Collider : public Component {
    HARROW_ABSTRACT_CLASS(Collider, Component)
public:
    ~Collider() override;
    void OnAttached() override;

    // The body this collider moves with: on its object or a parent's; null for static colliders.
    virtual Rigidbody* attachedRigidbody() const;
    // World-space bounding box; empty while the collider is disabled or its object inactive.
    virtual Bounds bounds() const { return {}; }
    // Triangles of the collider's surface in world space, appended to the lists (indices into
    // `vertices`, wound so that the front face's normal points out of the solid). The
    // navigation-mesh builder reads static geometry through this.
    virtual void AppendWorldTriangles(std::vector<Vector3>& /*vertices*/, std::vector<int>& /*indices*/) const {}

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isTrigger() const { return isTrigger_; }
    virtual void setIsTrigger(bool t);

    std::shared_ptr<PhysicMaterial> sharedMaterial;

    static void Reflect(ClassBuilder<Collider>& c);

protected:
    Collider() = default; // only the shapes are placed on objects

    // Enabled and on an active object that is not being destroyed.
    bool InWorldState() const;

    bool enabled_ = true;
    bool isTrigger_ = false;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::ColliderEntry* entry_ = nullptr;
};
