// Joints between two bodies, for ragdolls: hinge, cone-and-twist (character) and fixed.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace physics_detail {
class PhysicsWorld;
struct JointEntry;
} // namespace physics_detail

struct JointLimits {
    float min = 0; // degrees
    float max = 0;
    float bounciness = 0;
    static void Reflect(StructBuilder<JointLimits>& s);
};

struct SoftJointLimit {
    float limit = 0; // degrees
    float bounciness = 0;
    static void Reflect(StructBuilder<SoftJointLimit>& s);
};

// Joins the Rigidbody on its own object to `connectedBody` (to the world when none was ever
// set). Anchor and axis are in the object's local space. The joint takes the bodies' placement
// at the moment it enters the world as its rest pose. A joint whose connected body is destroyed
// stops acting.
class Joint : public Component {
    HARROW_ABSTRACT_CLASS(Joint, Component)
public:
    ~Joint() override;
    void OnAttached() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3(1, 0, 0);
    bool enableCollision = false; // whether the two bodies still collide with each other

    static void Reflect(ClassBuilder<Joint>& c);

protected:
    Joint() = default; // only the joint kinds are placed on objects
    friend class physics_detail::PhysicsWorld;
    physics_detail::JointEntry* entry_ = nullptr;
};

// Turns about `axis` only, optionally between limits.min and limits.max.
class HingeJoint : public Joint {
    HARROW_CLASS(HingeJoint, Joint)
public:
    bool useLimits = false;
    JointLimits limits;
    // Degrees turned from the rest pose.
    float angle() const;
    static void Reflect(ClassBuilder<HingeJoint>& c);
};

// Twists about `axis` between the twist limits and swings about `swingAxis` (swing1) and the
// axis at right angles to both (swing2): a shoulder or a hip.
class CharacterJoint : public Joint {
    HARROW_CLASS(CharacterJoint, Joint)
public:
    Vector3 swingAxis = Vector3(0, 1, 0);
    SoftJointLimit lowTwistLimit{-20, 0};
    SoftJointLimit highTwistLimit{70, 0};
    SoftJointLimit swing1Limit{40, 0};
    SoftJointLimit swing2Limit{40, 0};
    static void Reflect(ClassBuilder<CharacterJoint>& c);
};

// Holds the two bodies in their relative placement.
class FixedJoint : public Joint {
    HARROW_CLASS(FixedJoint, Joint)
};
