// The base of every collider: trigger flag, enable, bounds, material, the body it belongs to.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

class Rigidbody;

enum class PhysicMaterialCombine { Average, Minimum, Maximum, Multiply };

// Friction and bounce of a surface. Of two touching surfaces the higher-ranked combine mode
// wins (Average < Minimum < Multiply < Maximum).
class PhysicMaterial : public Asset {
public:
    static const char* AssetTypeName() { return "PhysicMaterial"; }
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

class Collider : public Component {
    HARROW_ABSTRACT_CLASS(Collider, Component)
public:
    // The body this collider moves with: on its object or a parent's; null for static colliders.
    virtual Rigidbody* attachedRigidbody() const { return nullptr; }
    // World-space bounding box.
    virtual Bounds bounds() const { return {}; }
    // Triangles of the collider's surface in world space, appended to the lists (indices into
    // `vertices`, wound so that the front face's normal points out of the solid). The
    // navigation-mesh builder reads static geometry through this.
    virtual void AppendWorldTriangles(std::vector<Vector3>& /*vertices*/, std::vector<int>& /*indices*/) const {}

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isTrigger() const { return isTrigger_; }
    virtual void setIsTrigger(bool t) { isTrigger_ = t; }

    std::shared_ptr<PhysicMaterial> sharedMaterial;

protected:
    bool enabled_ = true;
    bool isTrigger_ = false;
};
