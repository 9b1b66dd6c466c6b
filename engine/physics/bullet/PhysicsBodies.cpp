// Rigid bodies in the Bullet world: compound set-up, mass, the kinematic switch and writing poses back.
#include "engine/physics/bullet/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace physics_detail {

namespace {

// Kinematic bodies carry no static flag, so a body can switch in place without leaving the world.
void SetMass(btRigidBody* rb, float mass, const btVector3& inertia) {
    // setMassProps marks a body of zero mass as static, so the flag is cleared after it, not
    // before. The world inertia tensor is then recomputed for the current orientation, or it would
    // still reflect the old mass.
    rb->setMassProps(mass, inertia);
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    rb->updateInertiaTensor();
}

// Per-second drag as the per-step damping Bullet applies (v *= (1 - d)^dt).
float Damping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // The fraction of velocity left after one step. With drag 1 and dt 0.02 it is 0.98, and the
    // result is 1 - 0.98^50, about 0.64; Bullet's own power of dt brings that back to 0.98 per
    // step.
    float keep = 1 - drag * dt;
    // Drag of 1/dt or more stops the body within one step. It also keeps a negative base out of
    // pow, which would give NaN.
    if (keep <= 0) return 1;
    return 1 - std::pow(keep, 1 / dt);
}

} // namespace

btTransform PhysicsWorld::BodyFrame(const BodyEntry* b) const {
    const Transform* t = b->rigidbody->transform();
    return Pose(t->position(), t->rotation());
}

void PhysicsWorld::RebuildBody(BodyEntry* b) {
    b->structureDirty = false;
    if (!b->compound) return;
    btCompoundShape* cs = b->compound.get();
    while (cs->getNumChildShapes() > 0) cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);

    // Collider poses are taken relative to the body's unscaled frame. They are collected first and
    // added to the compound later, since the centre of mass must be known before the children can
    // be shifted by it.
    btTransform frameInv = BodyFrame(b).inverse();
    std::vector<btTransform> locals;
    locals.reserve(b->solids.size());
    float volume = 0;
    btVector3 weighted(0, 0, 0), plain(0, 0, 0);
    for (ColliderEntry* e : b->solids) {
        const Transform* ct = e->collider->transform();
        btTransform local = frameInv * ColliderFrame(e) * e->offset;
        e->seenVersion = ct->changeVersion();
        locals.push_back(local);
        volume += e->volume;
        weighted += local.getOrigin() * e->volume;
        plain += local.getOrigin();
    }
    Vector3 com;
    // A centre set by the user wins. Otherwise it is weighted by volume: volume 1 at x = 0 and
    // volume 3 at x = 4 give x = 3. Colliders without volume get a plain average, and a body with
    // no colliders keeps the origin.
    if (b->comSet)
        com = b->comUser;
    else if (volume > 0)
        com = FromBt(weighted / volume);
    else if (!b->solids.empty())
        com = FromBt(plain / static_cast<float>(b->solids.size()));
    b->com = com;

    btTransform comInv(btQuaternion::getIdentity(), -ToBt(com));
    btVector3 inertia(0, 0, 0);
    const size_t n = b->solids.size();
    for (size_t i = 0; i < n; ++i) {
        ColliderEntry* e = b->solids[i];
        btTransform child = comInv * locals[i];
        cs->addChildShape(child, e->shape.get());
        // Children are added in the order of solids, so a child's index in the compound matches
        // its collider's place there.
        e->childIndex = static_cast<int>(i);
        // Shares add up to a total mass of 1, which makes the inertia below a per-unit-mass value.
        float share = volume > 0 ? e->volume / volume : 1.0f / static_cast<float>(n);
        btVector3 own;
        e->shape->calculateLocalInertia(share, own);
        const btMatrix3x3& r = child.getBasis();
        const btVector3& d = child.getOrigin();
        // Adds the diagonal of the child's inertia turned into body axes, then the parallel-axis
        // term. A share of 0.5 at (2,0,0) adds nothing about x and 2 about y and z. Off-diagonal
        // terms are dropped, as Bullet stores just three values.
        for (int axis = 0; axis < 3; ++axis) {
            float v = 0;
            for (int k = 0; k < 3; ++k) v += r[axis][k] * r[axis][k] * own[k];
            v += share * (d.length2() - d[axis] * d[axis]);
            inertia[axis] += v;
        }
    }
    if (n == 0) {
        if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.05f);
        cs->addChildShape(btTransform::getIdentity(), b->placeholder.get());
        inertia = btVector3(0.1f, 0.1f, 0.1f); // a half-metre ball
    }
    // Bullet reads an inertia of zero as infinite, which would block rotation about that axis.
    for (int axis = 0; axis < 3; ++axis) inertia[axis] = std::max(inertia[axis], 1e-6f);
    // Kept per unit of mass, so that ApplyBodyFields can change the mass by scaling, without a
    // rebuild.
    b->unitInertia = inertia;

    if (b->body) {
        btRigidBody* rb = b->body.get();
        if (b->kinematic)
            SetMass(rb, 0, btVector3(0, 0, 0));
        else
            SetMass(rb, b->mass, inertia * b->mass);
        btTransform pose = BodyFrame(b) * btTransform(btQuaternion::getIdentity(), ToBt(com));
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        b->seenVersion = b->rigidbody->transform()->changeVersion();
        if (b->inWorld) world_->updateSingleAabb(rb);
    }
}

void PhysicsWorld::PlaceBody(BodyEntry* b) {
    Rigidbody* r = b->rigidbody;
    if (!b->compound) b->compound = std::make_unique<btCompoundShape>(true, 0);
    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(), btVector3(1, 1, 1));
        info.m_friction = 0.6f;
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(b);
        b->body->setUserIndex(kOwnerBody);
        b->body->setSleepingThresholds(0.05f, 0.05f);
        // Gravity is set per body in ApplyBodyFields; without this flag addRigidBody would
        // overwrite it with the Bullet world's own.
        b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    btRigidBody* rb = b->body.get();
    // RebuildBody reads both kinematic and mass, so they must be set before it.
    b->kinematic = r->isKinematic;
    b->mass = std::max(r->mass, 1e-7f);
    RebuildBody(b);
    // This flag makes Bullet call ContactAddedCallback for the body's contacts.
    int flags = rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b->kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    world_->addRigidBody(rb, -1, -1);
    if (b->kinematic) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    b->inWorld = true;
    ++bodiesGeneration_;
    // Values that do not match the fields, so the comparisons in ApplyBodyFields fail and the
    // settings are sent to Bullet afresh.
    b->drag = b->angularDrag = b->dampingStep = -1;
    b->locks = -1;
    b->useGravity = !r->useGravity; // re-applied below
    ApplyBodyFields(b);
    b->seenVersion = CleanVersion(r->transform());
}

void PhysicsWorld::RemoveBody(BodyEntry* b) {
    // Joints and the vehicle refer to the body, so they go before it leaves the world. The loop
    // runs over a copy, so it stays valid if DropConstraint edits b->joints.
    for (JointEntry* j : std::vector<JointEntry*>(b->joints)) DropConstraint(j);
    if (b->vehicle) DropVehicle(b->vehicle, world_.get());
    if (b->inWorld && world_) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
    ++bodiesGeneration_;
    for (ColliderEntry* e : b->solids) {
        e->placed = false;
        e->body = nullptr;
        e->childIndex = -1;
    }
    b->solids.clear();
    for (ColliderEntry* e : std::vector<ColliderEntry*>(b->followers)) Unplace(e);
    b->followers.clear();
    // With solids now empty this leaves just the placeholder in the compound, which otherwise
    // would keep raw pointers to shapes it does not own.
    if (b->compound) RebuildBody(b);
    structureDirty_ = true;
}

void PhysicsWorld::ApplyBodyFields(BodyEntry* b) {
    Rigidbody* r = b->rigidbody;
    btRigidBody* rb = b->body.get();
    float mass = std::max(r->mass, 1e-7f);
    if (r->isKinematic != b->kinematic) {
        b->kinematic = r->isKinematic;
        if (b->kinematic) {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            SetMass(rb, 0, btVector3(0, 0, 0));
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            rb->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Keeps the velocity its kinematic motion had: a ragdoll carries on with the animation's swing.
            rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Forces the mass branch below to run, since the kinematic state had set Bullet's mass
            // to zero.
            b->mass = -1;
            rb->forceActivationState(ACTIVE_TAG);
            rb->activate(true);
            rb->setInterpolationWorldTransform(rb->getWorldTransform());
        }
        // Forces gravity to be sent again. Bullet stores it as a force computed from the mass and
        // ignores setGravity's force while the mass is zero, so the mass must be applied first.
        b->useGravity = !r->useGravity;
    }
    if (!b->kinematic && mass != b->mass) {
        b->mass = mass;
        SetMass(rb, mass, b->unitInertia * mass);
    }
    float dt = Time::fixedDeltaTime();
    if (r->drag != b->drag || r->angularDrag != b->angularDrag || dt != b->dampingStep) {
        b->drag = r->drag;
        b->angularDrag = r->angularDrag;
        b->dampingStep = dt;
        rb->setDamping(Damping(r->drag, dt), Damping(r->angularDrag, dt));
    }
    if (r->useGravity != b->useGravity || !(gravity == b->gravity)) {
        b->useGravity = r->useGravity;
        b->gravity = gravity;
        rb->setGravity(r->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    }
    // The flag and the bits are merged: FreezePositionX (2) with freezeRotation (112) gives 114.
    int locks = r->constraints | (r->freezeRotation ? RigidbodyConstraints::FreezeRotation : 0);
    if (locks != b->locks) {
        b->locks = locks;
        auto free = [&](int bit) { return (locks & bit) ? 0.0f : 1.0f; };
        rb->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                      free(RigidbodyConstraints::FreezePositionY),
                                      free(RigidbodyConstraints::FreezePositionZ)));
        btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                          free(RigidbodyConstraints::FreezeRotationZ));
        rb->setAngularFactor(angular);
        // The factor limits later changes, so spin already present about a newly frozen axis is
        // removed here.
        rb->setAngularVelocity(rb->getAngularVelocity() * angular);
    }
}

void PhysicsWorld::WriteBack() {
    struct Item {
        int depth;
        BodyEntry* body;
    };
    std::vector<Item> moved;
    for (auto& up : bodies) {
        BodyEntry* b = up.get();
        if (!b->inWorld) continue;
        // Sleeping bodies have not moved and are skipped. A kinematic body is written back just
        // when a move was queued, since otherwise its transform is what leads.
        bool dynamicMoved = !b->kinematic && b->body->isActive();
        if (!dynamicMoved && !b->moveQueued) continue;
        int depth = 0;
        for (const Transform* t = b->rigidbody->transform()->parent(); t; t = t->parent()) ++depth;
        moved.push_back({depth, b});
    }
    // Parents first, so a child body is placed under its parent's new pose.
    std::stable_sort(moved.begin(), moved.end(), [](const Item& x, const Item& y) { return x.depth < y.depth; });
    for (const Item& it : moved) {
        BodyEntry* b = it.body;
        btTransform frame = b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -ToBt(b->com));
        b->rigidbody->transform()->SetPositionAndRotation(FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
        b->moveQueued = false;
    }
    // A second pass, because writing a parent's transform also changes its children's. Versions
    // recorded in the first pass could be out of date by its end.
    for (const Item& it : moved) {
        BodyEntry* b = it.body;
        b->seenVersion = CleanVersion(b->rigidbody->transform());
        for (ColliderEntry* e : b->solids) e->seenVersion = CleanVersion(e->collider->transform());
        for (ColliderEntry* e : b->followers) UpdateOwnPose(e);
    }
}

} // namespace physics_detail
