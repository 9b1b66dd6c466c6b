// The Bullet world: its set-up, the components joining and leaving it, keeping it in line with the
// scene, and the fixed step.
#include "engine/physics/bullet/PhysicsWorld.h"

#include "engine/core/ActivationLog.h"
#include "engine/physics/Colliders.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace physics_detail {

// Contact and solver filter: the layer matrix, ignored pairs, and which kinds of body meet.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld* world) : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return world_->PairAllowed(a, b) && btCollisionDispatcher::needsCollision(a, b);
    }
    // A pair that stopped being allowed may keep an old manifold: the solver must not use it.
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && world_->PairAllowed(a, b);
    }
    // Pairs of our own objects with a trigger side only test for overlap.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override {
        // The shared manifold is not used for trigger pairs, since the overlap algorithm takes its
        // own from the dispatcher. Wrappers with a parent are children of a compound and stay with
        // Bullet.
        const btCollisionObject* oa = a->getCollisionObject();
        const btCollisionObject* ob = b->getCollisionObject();
        if (type == BT_CONTACT_POINT_ALGORITHMS && !a->m_parent && !b->m_parent && oa->getUserIndex() != 0 &&
            ob->getUserIndex() != 0 && (IsTriggerObject(oa) || IsTriggerObject(ob)))
            return NewTriggerOverlap(this);
        return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
    }

private:
    PhysicsWorld* world_;
};

// Bullet has no per-body cap on spin: ours applies after the solver, before positions move.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            BodyEntry* e = PhysicsWorld::BodyOf(body);
            if (!e) continue;
            float cap = std::max(0.0f, e->rigidbody->maxAngularVelocity);
            btVector3 w = body->getAngularVelocity();
            float len2 = w.length2();
            // The direction is kept and only the length is cut: a spin of (0, 14, 0) under a cap
            // of 7 is multiplied by 0.5. Squares are compared so that the root is taken only for
            // bodies over the cap.
            if (len2 > cap * cap && len2 > 0) body->setAngularVelocity(w * (cap / std::sqrt(len2)));
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }
};

namespace {

constexpr float kTeleportDistance = 5.0f; // a kinematic jump this long in one step is a teleport

} // namespace

uint32_t CleanVersion(const Transform* t) {
    t->localToWorldMatrix(); // a clean transform bumps its version at the next change
    return t->changeVersion();
}

namespace {

// Runs for shapes inside a compound, where PairAllowed can't tell the single colliders apart. A
// shape without an entry is let through.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ea = static_cast<const ColliderEntry*>(a->getUserPointer());
    auto* eb = static_cast<const ColliderEntry*>(b->getUserPointer());
    if (!ea || !eb) return true;
    return PhysicsWorld::Get().EntriesAllowed(ea, eb);
}

} // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders of objects torn down at exit still unregister safely.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    for (uint32_t& m : layerMasks) m = ~0u;
    Create();
    // The hooks call Get() only when their phase runs. Calling it during construction would
    // re-enter the static's initialisation.
    EngineHooks::Add(EnginePhase::FixedStep, [] { PhysicsWorld::Get().Step(); });
    EngineHooks::Add(EnginePhase::AfterFixedStep, [] { PhysicsWorld::Get().DispatchContacts(); });
    EngineHooks::Add(EnginePhase::Reset, [] { PhysicsWorld::Get().Reset(); });
}

// Bullet's world keeps plain pointers to the four parts built before it, so they come first here
// and go last in Destroy.
void PhysicsWorld::Create() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity));
    // With this off, the step refreshes bounds for active objects only. Code that moves a static
    // or sleeping object has to call updateSingleAabb itself, or the broadphase keeps looking at
    // the old place.
    world_->setForceUpdateAllAabbs(false);
    gContactAddedCallback = &ContactAddedCallback;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// Everything attached comes off while the world still exists: joints and vehicles before the
// bodies they hang on, then bodies, then loose collision objects. The world itself goes before the
// solver, broadphase, dispatcher and configuration it points to.
void PhysicsWorld::Destroy() {
    for (auto& j : joints) DropConstraint(j.get());
    for (VehicleEntry* v : vehicles) DropVehicle(v, world_.get());
    for (auto& b : bodies)
        if (b->inWorld) RemoveBody(b.get());
    for (auto& c : colliders)
        if (c->placed) Unplace(c.get());
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

btDiscreteDynamicsWorld* PhysicsWorld::world() const { return world_.get(); }

void PhysicsWorld::Reset() {
    // The objects are gone by now; whatever is left goes with the old world.
    Destroy();
    // The components can outlive their entries, so their back pointers are cleared before the
    // entries are freed. A later Unregister then finds null and returns.
    for (auto& c : colliders) c->collider->entry_ = nullptr;
    for (auto& b : bodies) b->rigidbody->entry_ = nullptr;
    for (auto& j : joints) j->joint->entry_ = nullptr;
    colliders.clear();
    bodies.clear();
    joints.clear();
    vehicles.clear();
    bodyByObject_.clear();
    liveColliders_.clear();
    watch_.clear(); // empty by now: every collider and body left as it was destroyed
    posesDirty_.clear();
    ignores_.clear();
    pairs_.clear();
    events_.clear();
    gravity = Vector3(0, -9.81f, 0);
    queriesHitTriggers = true;
    for (uint32_t& m : layerMasks) m = ~0u;
    ++bodiesGeneration_;
    structureDirty_ = true;
    Create();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
    // Only the bookkeeping happens here. The shape is built and placed by the next Sync, which
    // structureDirty_ makes visit the whole list. The entry's id stays fixed, while index is its
    // present slot and changes when others leave.
    auto e = std::make_unique<ColliderEntry>();
    e->collider = c;
    e->owner = c->gameObject();
    e->transform = c->transform();
    e->id = nextId_++;
    e->index = colliders.size();
    c->entry_ = e.get();
    Watch(e->transform, e.get(), nullptr);
    colliders.push_back(std::move(e));
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderEntry* e = c->entry_;
    if (!e) return;
    if (e->placed) Unplace(e);
    if (e->ignoreCount > 0) {
        for (auto it = ignores_.begin(); it != ignores_.end();) {
            uint64_t k = *it;
            // A key packs two ids, one in each 32-bit half. Removing id 3 with a key of 3 and 7
            // drops the key and takes one off the count of 7, so that ignoreCount stays equal to
            // the number of keys holding that id.
            if ((k >> 32) == e->id || (k & 0xffffffffu) == e->id) {
                // The partner's count drops too.
                uint64_t other = (k >> 32) == e->id ? (k & 0xffffffffu) : (k >> 32);
                for (auto& o : colliders)
                    if (o->id == other) o->ignoreCount--;
                it = ignores_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ForgetPairsOf(e->id);
    Unwatch(e->transform, e, nullptr);
    c->entry_ = nullptr;
    size_t i = e->index;
    // The last entry fills the gap: removing slot 1 of 5 moves slot 4 there and sets its index to
    // 1. This move frees e, or pop_back does when e was last, so e must not be used afterwards.
    colliders[i] = std::move(colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();
    // Also makes the next Sync rebuild liveColliders_ from scratch, as that list may still hold a
    // pointer to the freed entry.
    structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* r) {
    auto e = std::make_unique<BodyEntry>();
    e->rigidbody = r;
    e->transform = r->transform();
    e->id = nextId_++;
    e->index = bodies.size();
    r->entry_ = e.get();
    Watch(e->transform, nullptr, e.get());
    const GameObject* go = r->gameObject();
    // bodyByObject_ holds one body per object. The extra one keeps its entry but, not being
    // primary, is never made live by Sync.
    if (bodyByObject_.count(go)) {
        Log::Error("'", go->name, "' has a second Rigidbody; only the first one is simulated.");
        e->primary = false;
    } else {
        bodyByObject_[go] = e.get();
    }
    bodies.push_back(std::move(e));
    ++bodiesGeneration_;
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* r) {
    BodyEntry* b = r->entry_;
    if (!b) return;
    if (b->inWorld) RemoveBody(b);
    for (JointEntry* j : std::vector<JointEntry*>(b->joints)) DropConstraint(j);
    // The joint entries outlive the body, so their pointers to it are cleared before it is freed.
    for (auto& j : joints) {
        if (j->a == b) j->a = nullptr;
        if (j->b == b) j->b = nullptr;
    }
    if (b->vehicle) DropVehicle(b->vehicle, world_.get());
    auto it = bodyByObject_.find(r->gameObject());
    if (it != bodyByObject_.end() && it->second == b) bodyByObject_.erase(it);
    Unwatch(b->transform, nullptr, b);
    posesDirty_.erase(std::remove(posesDirty_.begin(), posesDirty_.end(), b), posesDirty_.end());
    r->entry_ = nullptr;
    size_t i = b->index;
    bodies[i] = std::move(bodies.back());
    bodies[i]->index = i;
    bodies.pop_back();
    ++bodiesGeneration_;
    structureDirty_ = true;
}

void PhysicsWorld::Watch(Transform* t, ColliderEntry* collider, BodyEntry* body) {
    Watched& w = watch_[t];
    if (collider) w.colliders.push_back(collider);
    if (body && !w.body) w.body = body;
    t->SetChangeListed(true);
}

void PhysicsWorld::Unwatch(Transform* t, ColliderEntry* collider, BodyEntry* body) {
    auto it = watch_.find(t);
    if (it == watch_.end()) return;
    Watched& w = it->second;
    if (collider) w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), collider), w.colliders.end());
    if (body && w.body == body) w.body = nullptr;
    // The transform stays listed until its last collider and its body are gone; another component
    // may still need its changes.
    if (w.colliders.empty() && !w.body) {
        watch_.erase(it);
        t->SetChangeListed(false);
    }
}

void PhysicsWorld::Register(Joint* j) {
    auto e = std::make_unique<JointEntry>();
    e->joint = j;
    e->index = joints.size();
    j->entry_ = e.get();
    joints.push_back(std::move(e));
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Joint* j) {
    JointEntry* e = j->entry_;
    if (!e) return;
    DropConstraint(e);
    j->entry_ = nullptr;
    size_t i = e->index;
    joints[i] = std::move(joints.back());
    joints[i]->index = i;
    joints.pop_back();
}

void PhysicsWorld::Register(VehicleEntry* v) { vehicles.push_back(v); }

void PhysicsWorld::Unregister(VehicleEntry* v) {
    DropVehicle(v, world_.get());
    vehicles.erase(std::remove(vehicles.begin(), vehicles.end(), v), vehicles.end());
}

// ---------------------------------------------------------------- lookups

bool PhysicsWorld::Live(const Collider* c) {
    return c->enabled() && c->gameObject()->activeInHierarchy() && !c->IsBeingDestroyed();
}

// For a body, childIndex picks from solids, which runs parallel to the compound's children; -1 or
// an index past the end gives null. A collider with its own object ignores the index.
ColliderEntry* PhysicsWorld::EntryOf(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kOwnerCollider) return static_cast<ColliderEntry*>(obj->getUserPointer());
    if (obj->getUserIndex() == kOwnerBody) {
        auto* b = static_cast<BodyEntry*>(obj->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
    }
    return nullptr;
}

ColliderEntry* PhysicsWorld::EntryOf(const btCollisionObjectWrapper* wrap) {
    if (!wrap) return nullptr;
    // The innermost shape is asked first, as it names the exact collider even inside a compound. A
    // shape without a pointer, such as a single triangle Bullet takes out of a mesh, falls back to
    // the object.
    if (auto* e = static_cast<ColliderEntry*>(wrap->getCollisionShape()->getUserPointer())) return e;
    const btCollisionObject* obj = wrap->getCollisionObject();
    if (obj->getUserIndex() == kOwnerCollider) return static_cast<ColliderEntry*>(obj->getUserPointer());
    return nullptr;
}

BodyEntry* PhysicsWorld::BodyOf(const btCollisionObject* obj) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kOwnerBody) return static_cast<BodyEntry*>(obj->getUserPointer());
    if (obj->getUserIndex() == kOwnerCollider) return static_cast<ColliderEntry*>(obj->getUserPointer())->body;
    return nullptr;
}

bool PhysicsWorld::EntriesAllowed(const ColliderEntry* a, const ColliderEntry* b) const {
    if (!LayersCollide(a->collider->gameObject()->layer, b->collider->gameObject()->layer)) return false;
    // Both counts rise together in SetIgnore, so a zero on either side proves the pair isn't in
    // the set and saves the lookup.
    if (a->ignoreCount > 0 && b->ignoreCount > 0 && Ignored(a, b)) return false;
    return true;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const ColliderEntry* ea = a->getUserIndex() == kOwnerCollider
                                  ? static_cast<const ColliderEntry*>(a->getUserPointer())
                                  : nullptr;
    const ColliderEntry* eb = b->getUserIndex() == kOwnerCollider
                                  ? static_cast<const ColliderEntry*>(b->getUserPointer())
                                  : nullptr;
    const BodyEntry* ba = a->getUserIndex() == kOwnerBody ? static_cast<const BodyEntry*>(a->getUserPointer())
                                                          : nullptr;
    const BodyEntry* bb = b->getUserIndex() == kOwnerBody ? static_cast<const BodyEntry*>(b->getUserPointer())
                                                          : nullptr;
    if ((!ea && !ba) || (!eb && !bb)) return true; // not ours (a vehicle's probe, a bench's object)
    if ((ba && ba->solids.empty()) || (bb && bb->solids.empty())) return false;
    const BodyEntry* ownerA = ba ? ba : ea->body;
    const BodyEntry* ownerB = bb ? bb : eb->body;
    if (ownerA && ownerA == ownerB) return false;
    bool trigger = (ea && ea->trigger) || (eb && eb->trigger);
    if (trigger) {
        // A trigger needs a body on at least one side: two static ones, or a trigger in static
        // scenery, report nothing.
        if (!ownerA && !ownerB) return false;
    } else {
        // Solid contact needs a body that can be pushed, so static and kinematic objects pass
        // through one another.
        bool dynA = ba && !ba->kinematic, dynB = bb && !bb->kinematic;
        if (!dynA && !dynB) return false;
    }
    if (ea && eb) return EntriesAllowed(ea, eb);
    return true; // a body's compound children are filtered one by one
}

void PhysicsWorld::SetIgnore(ColliderEntry* a, ColliderEntry* b, bool ignore) {
    if (!a || !b || a == b) return;
    uint64_t key = PairKey(a->id, b->id);
    if (ignore) {
        // Counts change only when the set does, so ignoring the same pair twice still leaves one
        // key and one count each.
        if (ignores_.insert(key).second) {
            ++a->ignoreCount;
            ++b->ignoreCount;
        }
    } else if (ignores_.erase(key)) {
        --a->ignoreCount;
        --b->ignoreCount;
    }
}

bool PhysicsWorld::Ignored(const ColliderEntry* a, const ColliderEntry* b) const {
    return ignores_.count(PairKey(a->id, b->id)) > 0;
}

void PhysicsWorld::ApplyGravity() {
    // Bodies take the new gravity when their fields are next read.
    world_->setGravity(ToBt(gravity));
}

// A placed collider is read from Bullet, either from its own object or as a compound child within
// its body. One not placed yet is worked out from the scene. The shape's offset is included in
// each case.
btTransform PhysicsWorld::ShapeWorldTransform(const ColliderEntry* e) {
    if (e->object) return e->object->getWorldTransform();
    if (e->body && e->body->body && e->childIndex >= 0)
        return e->body->body->getWorldTransform() * e->body->compound->getChildTransform(e->childIndex);
    return ColliderFrame(e) * e->offset;
}

// ---------------------------------------------------------------- keeping in line

void PhysicsWorld::SyncIfNeeded() {
    // The cheap gate in front of the light pass: a structural change, a moved transform or an
    // object switched on or off lets it run; otherwise nothing is touched.
    if (structureDirty_ || Transform::HasChanged() || seenActivation_ != GameObject::activationCounter()) Sync(false);
}

BodyEntry* PhysicsWorld::Prepare(const Rigidbody* r) {
    BodyEntry* b = EntryOf(r);
    if (!b) return nullptr;
    // A body still outside the world on an active object forces a sync even if no flag is raised,
    // since the caller is about to use it. Null comes back if it stays outside, as a second
    // Rigidbody does.
    if (!b->inWorld && r->gameObject()->activeInHierarchy())
        Sync(false);
    else
        SyncIfNeeded();
    return b->inWorld ? b : nullptr;
}

btTransform ColliderFrame(const ColliderEntry* e) {
    const Transform* t = e->collider->transform();
    if (e->positionOnly) return btTransform(btQuaternion::getIdentity(), ToBt(t->position()));
    return Pose(t->position(), t->rotation());
}

namespace {
bool PlaceableAt(const btTransform& pose, const GameObject* go) {
    const btVector3& o = pose.getOrigin();
    if (std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::fabs(o.x()) < 1e9f &&
        std::fabs(o.y()) < 1e9f && std::fabs(o.z()) < 1e9f)
        return true;
    Log::Error("'", go->path(), "' is placed at a position physics can't take; it keeps its last one.");
    return false;
}
} // namespace

void PhysicsWorld::UpdateOwnPose(ColliderEntry* e) {
    const Transform* t = e->collider->transform();
    btTransform pose = ColliderFrame(e) * e->offset;
    // Noted before the check, so a bad position is logged once per change and not on each sync.
    e->seenVersion = t->changeVersion();
    if (!PlaceableAt(pose, e->owner)) return;
    e->object->setWorldTransform(pose);
    e->object->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(e->object.get());
}

BodyEntry* PhysicsWorld::ResolveBody(ColliderEntry* e) const {
    // Climbs from the collider to the nearest live body and records each transform passed, the
    // body's own included, for ChainValid to compare later. Terrain climbs to the root but never
    // takes a body, so the shape kind must already be known.
    e->chain.clear();
    BodyEntry* found = nullptr;
    for (const Transform* t = e->collider->transform(); t; t = t->parent()) {
        e->chain.push_back(t);
        if (e->params.kind == ShapeKind::Terrain) continue;
        auto it = bodyByObject_.find(t->gameObject());
        if (it != bodyByObject_.end() && it->second->live) {
            found = it->second;
            break;
        }
    }
    return found;
}

// The hierarchy between the collider and its body (or its root) is still the one it was placed in.
bool PhysicsWorld::ChainValid(const ColliderEntry* e) {
    const size_t n = e->chain.size();
    if (n == 0) return false;
    for (size_t i = 0; i + 1 < n; ++i)
        if (e->chain[i]->parent() != e->chain[i + 1]) return false;
    // Without a body the chain ended at a root; if that has gained a parent since, there may be a
    // body above it now.
    return e->body || e->chain[n - 1]->parent() == nullptr;
}

// A solid collider on a body becomes part of its compound and gets no object of its own. A
// trigger, or a collider without a body, gets a separate object that UpdateOwnPose moves.
void PhysicsWorld::Place(ColliderEntry* e, BodyEntry* body, bool trigger) {
    e->trigger = trigger;
    e->body = body;
    e->placed = true;
    if (body && !trigger) {
        body->solids.push_back(e);
        body->structureDirty = true;
        structureDirty_ = true; // the compound takes it in a full pass
        e->seenVersion = CleanVersion(e->collider->transform());
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e->shape.get());
    obj->setUserPointer(e);
    obj->setUserIndex(kOwnerCollider);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(0.6f);
    e->object = std::move(obj);
    // All group and mask bits are set, so Bullet's own filter passes the pair and PairAllowed
    // decides.
    world_->addCollisionObject(e->object.get(), -1, -1);
    // A follower stays awake so that its bounds are refreshed in each step. A static one starts
    // asleep: with a sleeping body it makes a pair that costs no narrow phase.
    e->object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (body) body->followers.push_back(e);
    UpdateOwnPose(e);
}

void PhysicsWorld::Unplace(ColliderEntry* e) {
    if (!e->placed) return;
    BodyEntry* body = e->body;
    if (e->object) {
        world_->removeCollisionObject(e->object.get());
        e->object.reset();
        if (body)
            body->followers.erase(std::remove(body->followers.begin(), body->followers.end(), e),
                                  body->followers.end());
    } else if (body) {
        body->solids.erase(std::remove(body->solids.begin(), body->solids.end(), e), body->solids.end());
        // The compound must not keep the shape a moment longer.
        if (body->compound) RebuildBody(body);
        body->structureDirty = true;
    }
    e->placed = false;
    e->body = nullptr;
    e->childIndex = -1;
    structureDirty_ = true;
}

// Brings one collider in line in a fixed order: leave the world if not live, refresh the shape,
// settle which body it belongs to, then follow movement. ResolveBody reads the shape kind, so the
// shape comes first. full also rereads the collider's fields; without it only a missing shape is
// built.
void PhysicsWorld::SyncCollider(ColliderEntry* e, bool full) {
    Collider* c = e->collider;
    if (!Live(c)) {
        if (e->placed) Unplace(e);
        return;
    }
    const bool moved = c->transform()->changeVersion() != e->seenVersion;
    if (full || (!e->shape && !e->rejected)) {
        bool fresh = !e->shape && !e->rejected;
        // A rejected collider has no shape but isn't fresh: it is tried again only once its fields
        // differ. Null is passed after a move because the scale may have changed with it.
        ShapeParams p = ReadParams(c, moved || fresh ? nullptr : &e->params);
        if (!p.Same(e->params) || fresh) {
            if (e->placed) Unplace(e);
            BuildShape(e, p);
        }
    }
    if (!e->shape) return;
    bool trigger = c->isTrigger();
    // ResolveBody walks the hierarchy, so it runs only for an unplaced collider, a new body
    // generation, a flipped trigger flag or a changed chain of parents.
    if (!e->placed || e->resolvedGeneration != bodiesGeneration_ || trigger != e->trigger ||
        (moved && !ChainValid(e))) {
        BodyEntry* want = ResolveBody(e);
        // A mesh that moves with a body collides as its hull.
        bool hull = want && !trigger && e->params.kind == ShapeKind::Mesh && !e->params.convex;
        // Works both ways: a mesh put under a body becomes a hull, and one taken off it gets its
        // triangles back.
        if (hull != e->hull) {
            if (e->placed) Unplace(e);
            e->hull = hull;
            BuildShape(e, e->params);
            if (!e->shape) return;
        }
        if (e->placed && (e->body != want || e->trigger != trigger)) Unplace(e);
        e->resolvedGeneration = bodiesGeneration_;
        if (!e->placed) {
            Place(e, want, trigger);
            return;
        }
    }
    if (moved) {
        if (e->object) {
            UpdateOwnPose(e);
            // Awake, so its pairs with sleeping bodies are looked at again (a moved trigger is left).
            if (!e->body) e->object->forceActivationState(ACTIVE_TAG);
        } else if (e->body) {
            MarkChildPoses(e->body);
        }
    }
}

void PhysicsWorld::MarkChildPoses(BodyEntry* b) {
    if (b->childPosesDirty) return;
    b->childPosesDirty = true;
    posesDirty_.push_back(b);
}

void PhysicsWorld::SyncBodyPose(BodyEntry* b, bool full) {
    Transform* t = b->rigidbody->transform();
    if (t->changeVersion() == b->seenVersion && !b->moveQueued) return;
    btTransform frame = b->moveQueued ? Pose(b->movePosition, b->moveRotation) : BodyFrame(b);
    b->seenVersion = t->changeVersion();
    // A Bullet body's origin is its centre of mass, so com is added in the body's own frame: an
    // unrotated body at (0, 5, 0) with com (0, 1, 0) is put at (0, 6, 0).
    btTransform target = frame * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
    if (!PlaceableAt(target, b->rigidbody->gameObject())) {
        b->moveQueued = false;
        return;
    }
    btRigidBody* rb = b->body.get();
    bool teleport = !b->kinematic ||
                    (target.getOrigin() - rb->getWorldTransform().getOrigin()).length() > kTeleportDistance;
    if (!b->kinematic && b->moveQueued) b->moveQueued = false; // placed now; kinematic moves sweep
    rb->setWorldTransform(target);
    // Bullet takes a kinematic body's speed from the gap between its interpolation and world
    // poses. Moving both at once closes the gap, so a teleport doesn't fling what it lands on; a
    // move of 0.1 in a step of 0.02 still counts as 5 units a second.
    if (teleport) rb->setInterpolationWorldTransform(target);
    if (!b->kinematic) rb->activate(true);
    if (!full) world_->updateSingleAabb(rb); // the step itself updates bodies that are awake
    MarkChildPoses(b);
}

void PhysicsWorld::SyncChildPoses(BodyEntry* b, bool full) {
    if (!b->childPosesDirty) return;
    b->childPosesDirty = false;
    if (!b->inWorld || !b->compound) return;
    btTransform inv = (BodyFrame(b) * btTransform(btQuaternion::getIdentity(), ToBt(b->com))).inverse();
    bool changed = false;
    for (size_t i = 0; i < b->solids.size(); ++i) {
        ColliderEntry* e = b->solids[i];
        const Transform* ct = e->collider->transform();
        btTransform local = inv * ColliderFrame(e) * e->offset;
        e->seenVersion = ct->changeVersion();
        const btTransform& old = b->compound->getChildTransform(static_cast<int>(i));
        // A shift within 0.00001 units (1e-10 is its square) and a turn within 0.00001 radians
        // count as unmoved. Rounding after a plain move of the whole body would otherwise
        // recompute the bounds each time.
        if ((old.getOrigin() - local.getOrigin()).length2() > 1e-10f ||
            old.getRotation().angleShortestPath(local.getRotation()) > 1e-5f) {
            // false puts off the compound's bounds, which are then recalculated once after the
            // loop.
            b->compound->updateChildTransform(static_cast<int>(i), local, false);
            changed = true;
        }
    }
    if (changed) {
        b->compound->recalculateLocalAabb();
        if (!full || !b->body->isActive()) world_->updateSingleAabb(b->body.get());
    }
}

// Pulls scene changes into Bullet at one of two costs. The light pass visits just the transforms
// that moved. A structural or full pass settles which bodies are live, then the colliders, then
// places the bodies, their child poses and the joints. The step asks for full, which also rereads
// the fields.
void PhysicsWorld::Sync(bool full) {
    if (!world_) return;
    std::vector<Transform*>& changed = changedScratch_;
    Transform::TakeChanged(changed);
    bool structural = structureDirty_ || seenActivation_ != GameObject::activationCounter();
    bool restructured = structureDirty_; // more than objects switched on or off
    const bool scan = full || structural;
    // Cleared before the work, because Place and Unplace raise it again; the light pass reads that
    // at its end.
    structureDirty_ = false;
    seenActivation_ = GameObject::activationCounter();

    if (!scan) {
        // Only what moved: each listed transform's own colliders and body.
        for (Transform* t : changed) {
            auto it = watch_.find(t);
            if (it == watch_.end()) continue;
            for (ColliderEntry* e : it->second.colliders) SyncCollider(e, false);
            if (BodyEntry* b = it->second.body; b && b->inWorld) SyncBodyPose(b, false);
        }
        for (BodyEntry* b : posesDirty_) SyncChildPoses(b, false);
        posesDirty_.clear();
        if (!structureDirty_) return;
        structureDirty_ = false; // something moved into another body: one full pass
        structural = true;
        restructured = true;
    }

    // Comes before the colliders, since ResolveBody accepts only live bodies and a changed
    // generation makes colliders ask again.
    for (auto& up : bodies) {
        BodyEntry* b = up.get();
        Rigidbody* r = b->rigidbody;
        bool live = b->primary && r->gameObject()->activeInHierarchy() && !r->IsBeingDestroyed();
        if (live != b->live) {
            b->live = live;
            ++bodiesGeneration_;
        }
        if (!live && b->inWorld) RemoveBody(b);
    }
    if (structural) {
        // Only a change of structure or activation can bring a collider into the world: the
        // others (a switched-off environment's scenery) wait for the next one.
        const bool flipsKnown = core_detail::TakeActivationChanges(flipped_);
        if (!restructured && flipsKnown) {
            // Objects only switched on or off: what was in the world and the colliders of what
            // switched are all that can change, visited in the order of the whole list.
            std::vector<ColliderEntry*>& visit = visitScratch_;
            visit.assign(liveColliders_.begin(), liveColliders_.end());
            for (const RefBase& r : flipped_)
                if (auto* go = static_cast<GameObject*>(r.GetObject()))
                    for (int i = 0; i < go->componentCount(); ++i)
                        if (auto* c = dynamic_cast<Collider*>(go->componentAt(i)); c && c->entry_)
                            visit.push_back(c->entry_);
            // Sorted by slot so that duplicates, such as a live collider on a switched object, sit
            // side by side for unique to remove.
            std::sort(visit.begin(), visit.end(),
                      [](const ColliderEntry* a, const ColliderEntry* b) { return a->index < b->index; });
            visit.erase(std::unique(visit.begin(), visit.end()), visit.end());
            liveColliders_.clear();
            for (ColliderEntry* e : visit) {
                SyncCollider(e, full);
                if (Live(e->collider)) liveColliders_.push_back(e);
            }
        } else {
            liveColliders_.clear();
            for (size_t i = 0; i < colliders.size(); ++i) {
                ColliderEntry* e = colliders[i].get();
                SyncCollider(e, full);
                if (Live(e->collider)) liveColliders_.push_back(e);
            }
        }
    } else {
        // With no structural change the list of live ones is still right, so dormant colliders
        // aren't visited.
        for (size_t i = 0; i < liveColliders_.size(); ++i) SyncCollider(liveColliders_[i], full);
    }
    for (auto& up : bodies) {
        BodyEntry* b = up.get();
        if (!b->live) continue;
        // The collider pass has filled solids by now. A body enters the world first, then gets its
        // compound, its fields and its pose.
        if (!b->inWorld) PlaceBody(b);
        if (b->structureDirty) RebuildBody(b);
        if (full) ApplyBodyFields(b);
        SyncBodyPose(b, full);
    }
    for (BodyEntry* b : posesDirty_) SyncChildPoses(b, full);
    posesDirty_.clear();
    for (auto& j : joints) SyncJoint(j.get());
    // Place and Unplace raised this during the pass, and the rebuilds above have dealt with it.
    structureDirty_ = false;
}
// ---------------------------------------------------------------- the step

void PhysicsWorld::Step() {
    float dt = Time::fixedDeltaTime();
    if (dt <= 0 || !world_) return;
    lastStep_ = dt;
    Sync(true);
    // Kept from before the solver runs, which changes the velocities of bodies that collide.
    for (auto& b : bodies)
        if (b->inWorld) b->preStepVelocity = FromBt(b->body->getLinearVelocity());
    for (VehicleEntry* v : std::vector<VehicleEntry*>(vehicles)) StepVehicle(v, *this, dt);
    // Zero substeps makes Bullet take exactly one step of dt, with no leftover time and no
    // interpolation, as the engine already calls at a fixed rate.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    for (VehicleEntry* v : vehicles) AfterVehicleStep(v);
    GatherContacts();
}

} // namespace physics_detail
