// Rigidbody: fields, velocities, placement and forces, on the body the physics world keeps for it.
#include "engine/physics/Rigidbody.h"

#include "engine/physics/bullet/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

using namespace physics_detail;

namespace {

// The body, in the world and with its kinematic switch and mass as the fields say now.
BodyEntry* Ready(const Rigidbody* r) {
    PhysicsWorld& w = PhysicsWorld::Get();
    BodyEntry* b = w.Prepare(r);
    // The mass test uses the same 1e-7 floor as ApplyBodyFields; without it a mass of 0 would
    // differ from the stored 1e-7 on each call. A kinematic body skips the test, since b->mass is
    // not refreshed until it turns dynamic again.
    if (b && (b->kinematic != r->isKinematic || (!b->kinematic && b->mass != std::max(r->mass, 1e-7f))))
        w.ApplyBodyFields(b);
    return b;
}

// Bullet puts a body's origin at its centre of mass, so this translation leads from the
// transform's frame to the body's, and its inverse leads back. With com (0,1,0) and an unrotated
// object at (0,5,0), the body sits at (0,6,0).
btTransform ComOffset(const BodyEntry* b) { return btTransform(btQuaternion::getIdentity(), ToBt(b->com)); }

} // namespace

void Rigidbody::Reflect(ClassBuilder<Rigidbody>& c) {
    c.Field("mass", &Rigidbody::mass);
    c.Field("drag", &Rigidbody::drag);
    c.Field("angularDrag", &Rigidbody::angularDrag);
    c.Field("useGravity", &Rigidbody::useGravity);
    c.Field("isKinematic", &Rigidbody::isKinematic);
    c.Field("freezeRotation", &Rigidbody::freezeRotation);
    c.Field("constraints", &Rigidbody::constraints);
    c.Field("interpolation", &Rigidbody::interpolation);
    c.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
}

Rigidbody::~Rigidbody() {
    // entry_ starts as null, so a component that was never registered has nothing to take out.
    if (entry_) PhysicsWorld::Get().Unregister(this);
}

void Rigidbody::OnAttached() { PhysicsWorld::Get().Register(this); }

Vector3 Rigidbody::velocity() const {
    BodyEntry* b = Ready(this);
    return b ? FromBt(b->body->getLinearVelocity()) : Vector3();
}

void Rigidbody::setVelocity(const Vector3& v) {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    // The linear factor is 0 on a frozen axis and 1 on a free one: (3,2,0) under FreezePositionY
    // becomes (3,0,0). Setting a zero velocity does not wake a sleeping body.
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    if (v.sqrMagnitude() > 0) b->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    BodyEntry* b = Ready(this);
    return b ? FromBt(b->body->getAngularVelocity()) : Vector3();
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    btVector3 v = ToBt(w) * b->body->getAngularFactor();
    float cap = std::max(0.0f, maxAngularVelocity);
    // Past the cap the vector is shortened but keeps its direction: 10 rad/s under a cap of 7 is
    // scaled by 0.7. A negative maxAngularVelocity counts as 0 and stops the spin.
    if (v.length2() > cap * cap && v.length2() > 0) v *= cap / v.length();
    b->body->setAngularVelocity(v);
    if (w.sqrMagnitude() > 0) b->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    BodyEntry* b = Ready(this);
    if (!b) return Vector3();
    // Bullet wants the offset from the centre of mass, not a world point. Spinning at 2 rad/s
    // about y, a point one metre out from that axis gains 2 m/s.
    return FromBt(b->body->getVelocityInLocalPoint(ToBt(worldPoint) - b->body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    BodyEntry* b = Ready(this);
    if (!b) return transform()->position();
    return FromBt((b->body->getWorldTransform() * ComOffset(b).inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    BodyEntry* b = Ready(this);
    if (!b) return transform()->rotation();
    return FromBt(b->body->getWorldTransform().getRotation());
}

namespace {
void Teleport(Rigidbody* r, const Vector3& p, const Quaternion& q) {
    // The transform is written before the body is asked for, so the object moves even when Ready
    // returns null.
    r->transform()->SetPositionAndRotation(p, q);
    BodyEntry* b = Ready(r);
    if (!b) return;
    btTransform pose = Pose(p, q) * ComOffset(b);
    b->body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms. Setting both closes the gap, so a teleport is not taken for a fast sweep.
    b->body->setInterpolationWorldTransform(pose);
    b->seenVersion = CleanVersion(r->transform());
    PhysicsWorld::Get().MarkChildPoses(b);
    // A move queued earlier would otherwise still be pending and override the teleport.
    b->moveQueued = false;
    PhysicsWorld::Get().world()->updateSingleAabb(b->body.get());
    PhysicsWorld::Get().MarkStructureDirty(); // children and triggers follow at the next sync
}
} // namespace

void Rigidbody::setPosition(const Vector3& p) { Teleport(this, p, rotation()); }
void Rigidbody::setRotation(const Quaternion& q) { Teleport(this, position(), q); }

void Rigidbody::MovePosition(const Vector3& p) {
    BodyEntry* b = Ready(this);
    if (!b) return;
    // The first call of a pair fills in the half it was not given from the current pose; the
    // second finds moveQueued set and keeps what the first stored. MovePosition and MoveRotation
    // therefore combine in either order.
    if (!b->moveQueued) b->moveRotation = rotation();
    b->movePosition = p;
    b->moveQueued = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    BodyEntry* b = Ready(this);
    if (!b) return;
    if (!b->moveQueued) b->movePosition = position();
    b->moveRotation = q.normalized();
    b->moveQueued = true;
}

Vector3 Rigidbody::centerOfMass() const {
    BodyEntry* b = Ready(this);
    return b ? b->com : (entry_ && entry_->comSet ? entry_->comUser : Vector3());
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    // Works on entry_ rather than through Ready, so the override is kept while the body is out of
    // the world. The new centre takes effect when RebuildBody next runs, which is why both dirty
    // flags are set.
    if (!entry_) return;
    entry_->comSet = true;
    entry_->comUser = local;
    entry_->structureDirty = true;
    PhysicsWorld::Get().MarkStructureDirty();
}

void Rigidbody::ResetCenterOfMass() {
    if (!entry_) return;
    entry_->comSet = false;
    entry_->structureDirty = true;
    PhysicsWorld::Get().MarkStructureDirty();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    BodyEntry* b = Ready(this);
    return b ? FromBt(b->body->getCenterOfMassPosition()) : transform()->position();
}

bool Rigidbody::IsSleeping() const {
    BodyEntry* b = Ready(this);
    return b && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (BodyEntry* b = Ready(this); b && !b->kinematic) b->body->activate(true);
}

void Rigidbody::Sleep() {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    // Bullet keeps a sleeping body's velocities, so without this it would resume its old motion on
    // waking.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->forceActivationState(ISLAND_SLEEPING);
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    btRigidBody* rb = b->body.get();
    btVector3 f = ToBt(force);
    // For a mass of 2, a vector of length 10 and a step of 0.02 s, the speed gained is 0.1 for
    // Force, 0.2 for Acceleration, 5 for Impulse and 10 for VelocityChange. The first two build up
    // in Bullet until the step; the others change the velocity at once.
    switch (mode) {
    case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        rb->applyCentralForce(f * b->mass);
        break;
    case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
        break;
    }
    if (force.sqrMagnitude() > 0) rb->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    btRigidBody* rb = b->body.get();
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(worldPosition) - rb->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        rb->applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        rb->applyForce(f * b->mass, rel);
        break;
    case ForceMode::Impulse:
        rb->applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        // An impulse of f * mass changes the centre's velocity by f, and the offset rel turns the
        // same impulse into spin.
        rb->applyImpulse(f * b->mass, rel);
        break;
    }
    if (force.sqrMagnitude() > 0) rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    btRigidBody* rb = b->body.get();
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb->applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        // Torque = inertia * angular acceleration, in the body's principal frame.
        const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
        // The transpose undoes the rotation, because unitInertia is given per body axis. With a
        // unit inertia of 2 about local y and a mass of 2, an acceleration of 1 about that axis
        // needs a torque of 4, which is then turned back to world axes.
        btVector3 local = basis.transpose() * t;
        btVector3 inertia = b->unitInertia * b->mass;
        rb->applyTorque(basis * (local * inertia));
        break;
    }
    case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    }
    if (torque.sqrMagnitude() > 0) rb->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    BodyEntry* b = Ready(this);
    if (!b || b->kinematic) return;
    btVector3 at = ToBt(position);
    // Distance to the nearest point of the body's colliders (zero inside one).
    float nearest = (b->body->getCenterOfMassPosition() - at).length();
    for (const ColliderEntry* e : b->solids) {
        if (!e->shape->isConvex()) continue;
        btGjkEpaSolver2::sResults res;
        float d = btGjkEpaSolver2::SignedDistance(at, 0, static_cast<const btConvexShape*>(e->shape.get()),
                                                  PhysicsWorld::ShapeWorldTransform(e), res);
        nearest = std::min(nearest, std::max(0.0f, d));
    }
    if (radius > 0 && nearest > radius) return;
    // With radius 5 and the nearest point 2 away the factor is 0.6, so a force of 100 becomes 60.
    float falloff = radius > 0 ? 1.0f - nearest / radius : 1.0f;
    // The lowered centre affects the direction alone; the distance above used the real position. A
    // body 2 m to the side with a modifier of 1 is pushed along (2,1,0) normalised.
    Vector3 center = position - Vector3::up() * upwardsModifier;
    Vector3 dir = FromBt(b->body->getCenterOfMassPosition()) - center;
    dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : Vector3::up();
    AddForce(dir * (force * falloff), mode);
}
