// Joints as Bullet constraints: hinge, cone-twist and fixed, framed at the bodies' pose on entry.
#include "engine/physics/bullet/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace physics_detail {

namespace {

// Keeps one Bullet constraint in step with each joint component. SyncJoint compares the joint's
// present state with what it saw last, drops a constraint whose bodies changed, and builds a new
// one when both ends are available. Each build places one world frame at the joint's anchor and
// expresses it in both bodies' space, so the pose at that moment becomes the rest pose.
// DropConstraint undoes the links a build makes: the world's reference and the entries in both
// bodies' joint lists.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Columns x, y, z with x along `x` and y as close to `yHint` as it can be.
btMatrix3x3 Basis(btVector3 x, btVector3 yHint) {
    // A zero axis falls back to world x, since normalizing it would divide by zero.
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    // Taking out the part of the hint along x leaves the perpendicular rest: x (1,0,0) with hint
    // (1,1,0) gives y (0,1,0) and z (0,0,1). A hint that is zero or parallel to x leaves nothing,
    // so any perpendicular is used.
    btVector3 y = yHint - x * x.dot(yHint);
    if (y.length2() < 1e-8f) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// The sign is dropped and the span is at least one degree: -30 gives 30 degrees, 0 gives 1 degree.
float SpanRad(float degrees) { return std::max(std::fabs(degrees), 1.0f) * kDegToRad; }

} // namespace

void PhysicsWorld::DropConstraint(JointEntry* j) {
    if (j->constraint) {
        // The world holds a raw pointer to the constraint, so it must let go before the reset
        // frees it.
        if (world_) world_->removeConstraint(j->constraint.get());
        j->constraint.reset();
    }
    for (BodyEntry* b : {j->a, j->b})
        if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), j), b->joints.end());
    j->a = j->b = nullptr;
}

void PhysicsWorld::SyncJoint(JointEntry* j) {
    Joint* jt = j->joint;
    bool live = jt->gameObject()->activeInHierarchy() && !jt->IsBeingDestroyed();
    const Rigidbody* connected = jt->connectedBody.get();
    // Failed attempts are recorded too, so a joint that could not be built is tried again only
    // after one of these three values changes.
    if (j->seenGeneration == bodiesGeneration_ && j->seenConnected == connected && j->seenLive == live) return;
    auto own = bodyByObject_.find(jt->gameObject());
    BodyEntry* a = own != bodyByObject_.end() && own->second->inWorld ? own->second : nullptr;
    BodyEntry* b = EntryOf(connected);
    if (b && !b->inWorld) b = nullptr;
    bool toWorld = !jt->connectedBody.WasAssigned();
    // A reference that was assigned but yields no body in the world does not turn into a joint to
    // the world; the joint stays unbuilt.
    bool ok = live && a && (toWorld || b) && a != b;
    if (live && own == bodyByObject_.end() && !j->failed) {
        Log::Error("Joint on '", jt->gameObject()->path(), "' needs a Rigidbody on the same object.");
        j->failed = true;
    }
    if (j->constraint && (!ok || j->a != a || j->b != b)) DropConstraint(j);
    if (!j->constraint && ok) {
        btRigidBody& ra = *a->body;
        btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
        const Transform* t = jt->transform();
        btVector3 pivot = ToBt(t->TransformPoint(jt->anchor));
        btVector3 axis = ToBt(t->TransformDirection(jt->axis));
        const ClassInfo& cls = jt->GetClass();
        btTransform world;
        world.setOrigin(pivot);
        // The fixed body stands at the origin, so a joint to the world keeps its second frame in
        // world space.
        btTransform bInv = b ? rb.getWorldTransform().inverse() : btTransform::getIdentity();
        if (auto* hinge = dynamic_cast<const HingeJoint*>(jt)) {
            // Bullet hinges turn about their frame's z axis.
            btVector3 x, y;
            btVector3 z = axis.length2() > 1e-12f ? axis.normalized() : btVector3(1, 0, 0);
            btPlaneSpace1(z, x, y);
            y = z.cross(x);
            world.setBasis(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()));
            auto c = std::make_unique<btHingeConstraint>(ra, rb, ra.getWorldTransform().inverse() * world,
                                                         bInv * world);
            if (hinge->useLimits)
                c->setLimit(hinge->limits.min * kDegToRad, hinge->limits.max * kDegToRad, 0.9f, 0.3f,
                            std::clamp(1.0f - hinge->limits.bounciness, 0.0f, 1.0f));
            j->constraint = std::move(c);
        } else if (auto* character = dynamic_cast<const CharacterJoint*>(jt)) {
            // Twist about x, swing1 about the swing axis (y), swing2 about z. Bullet's twist range is
            // symmetric, so the frame on this body is turned to the middle of the asked range.
            world.setBasis(Basis(axis, ToBt(t->TransformDirection(character->swingAxis))));
            float low = character->lowTwistLimit.limit, high = character->highTwistLimit.limit;
            if (high < low) std::swap(low, high);
            btTransform frameA = ra.getWorldTransform().inverse() * world;
            // For limits -20 and 70 the middle is 25: the frame turns by -25 degrees about its own
            // x and the twist span below becomes 45.
            frameA.setBasis(frameA.getBasis() *
                            btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -0.5f * (low + high) * kDegToRad)));
            auto c = std::make_unique<btConeTwistConstraint>(ra, rb, frameA, bInv * world);
            // Bullet takes the span about z first, hence swing2 before swing1.
            c->setLimit(SpanRad(character->swing2Limit.limit), SpanRad(character->swing1Limit.limit),
                        SpanRad(0.5f * (high - low)));
            j->constraint = std::move(c);
        } else if (dynamic_cast<const FixedJoint*>(jt)) {
            // Any basis would do here, because both body frames come from the same world frame.
            world.setBasis(btMatrix3x3::getIdentity());
            j->constraint = std::make_unique<btFixedConstraint>(ra, rb, ra.getWorldTransform().inverse() * world,
                                                                bInv * world);
        } else {
            if (!j->failed)
                Log::Error("Joint type '", cls.name, "' on '", jt->gameObject()->path(), "' is not supported.");
            j->failed = true;
        }
        if (j->constraint) {
            world_->addConstraint(j->constraint.get(), !jt->enableCollision);
            j->a = a;
            j->b = b;
            a->joints.push_back(j);
            if (b) b->joints.push_back(j);
            // A sleeping body would not respond to the new constraint until something else woke
            // it.
            ra.activate(true);
            if (b) rb.activate(true);
        }
    }
    j->seenGeneration = bodiesGeneration_;
    j->seenConnected = connected;
    j->seenLive = live;
}

} // namespace physics_detail
