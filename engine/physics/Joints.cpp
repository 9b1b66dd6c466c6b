// Joint components: their fields and how they join the physics world.
#include "engine/physics/Joints.h"

#include "engine/physics/bullet/PhysicsWorld.h"

using physics_detail::PhysicsWorld;

// Exposes the joint components' fields by name for reflection and ties a joint's lifetime to the
// physics world: attaching registers it, and destroying it unregisters it if it has an entry. The
// shared link is entry_, whose constraint the hinge reads back to report its angle.
void JointLimits::Reflect(StructBuilder<JointLimits>& s) {
    s.Field("min", &JointLimits::min);
    s.Field("max", &JointLimits::max);
    s.Field("bounciness", &JointLimits::bounciness);
}

void SoftJointLimit::Reflect(StructBuilder<SoftJointLimit>& s) {
    s.Field("limit", &SoftJointLimit::limit);
    s.Field("bounciness", &SoftJointLimit::bounciness);
}

void Joint::Reflect(ClassBuilder<Joint>& c) {
    c.Field("connectedBody", &Joint::connectedBody);
    c.Field("anchor", &Joint::anchor);
    c.Field("axis", &Joint::axis);
    c.Field("enableCollision", &Joint::enableCollision);
}

Joint::~Joint() {
    if (entry_) PhysicsWorld::Get().Unregister(this);
}

void Joint::OnAttached() { PhysicsWorld::Get().Register(this); }

void HingeJoint::Reflect(ClassBuilder<HingeJoint>& c) {
    c.Field("useLimits", &HingeJoint::useLimits);
    c.Field("limits", &HingeJoint::limits);
}

float HingeJoint::angle() const {
    const physics_detail::JointEntry* e = entry_;
    // Without an entry or a constraint the angle reads 0, the same value as at the rest pose.
    if (!e || !e->constraint) return 0;
    // Bullet reports radians, so a quarter turn of about 1.5708 comes out as 90.
    return static_cast<btHingeConstraint*>(e->constraint.get())->getHingeAngle() * 180.0f / 3.14159265358979f;
}

void CharacterJoint::Reflect(ClassBuilder<CharacterJoint>& c) {
    c.Field("swingAxis", &CharacterJoint::swingAxis);
    c.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    c.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    c.Field("swing1Limit", &CharacterJoint::swing1Limit);
    c.Field("swing2Limit", &CharacterJoint::swing2Limit);
}
