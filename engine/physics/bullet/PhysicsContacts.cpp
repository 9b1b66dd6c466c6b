// Contacts: friction and bounce combine, which pairs touch after a step, and the enter, stay and
// exit callbacks they turn into.
#include "engine/physics/bullet/PhysicsWorld.h"

#include <algorithm>

namespace physics_detail {

namespace {

// Triggers do not get this margin: at a distance of 0.005 a solid pair counts as touching and a
// trigger pair does not.
constexpr float kContactOffset = 0.01f; // solid contacts count this far apart
constexpr float kSlidingSpeed2 = 0.01f; // (m/s)^2 above which a contact slides

// Precedence when two materials ask for different modes; the higher rank wins in Combine.
int Rank(PhysicMaterialCombine c) {
    switch (c) {
    case PhysicMaterialCombine::Average:
        return 0;
    case PhysicMaterialCombine::Minimum:
        return 1;
    case PhysicMaterialCombine::Multiply:
        return 2;
    case PhysicMaterialCombine::Maximum:
        return 3;
    }
    return 0;
}

float Combine(PhysicMaterialCombine a, PhysicMaterialCombine b, float x, float y) {
    // With Average on one side and Maximum on the other, Maximum wins, so 0.2 and 0.6 give 0.6
    // instead of 0.4. The outcome does not depend on the order of the two colliders.
    PhysicMaterialCombine mode = Rank(a) >= Rank(b) ? a : b;
    switch (mode) {
    case PhysicMaterialCombine::Average:
        return 0.5f * (x + y);
    case PhysicMaterialCombine::Minimum:
        return std::min(x, y);
    case PhysicMaterialCombine::Multiply:
        return x * y;
    case PhysicMaterialCombine::Maximum:
        return std::max(x, y);
    }
    return 0.5f * (x + y);
}

btVector3 VelocityAt(const btCollisionObject* obj, const btVector3& point) {
    const btRigidBody* rb = btRigidBody::upcast(obj);
    // An object that is not a rigid body counts as standing still.
    if (!rb) return btVector3(0, 0, 0);
    return rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
}

const PhysicMaterial& MaterialOf(const ColliderEntry* e) {
    // One shared default serves colliders without a material and entries that could not be found,
    // so the caller gets a valid reference either way.
    static const PhysicMaterial fallback;
    if (e && e->collider->sharedMaterial) return *e->collider->sharedMaterial;
    return fallback;
}

Vector3 VelocityOf(const ColliderEntry* e) {
    const BodyEntry* b = e->body;
    if (!b || !b->inWorld) return Vector3();
    // A dynamic body reports its stored preStepVelocity, because its current velocity has already
    // been changed by the solver when contacts are gathered.
    return b->kinematic ? FromBt(b->body->getLinearVelocity()) : b->preStepVelocity;
}

} // namespace

// Bullet calls this for every contact point its narrow phase finds (objects carry the custom
// material flag), with the child shapes of compounds, so each collider's own material counts.
bool ContactAddedCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                          const btCollisionObjectWrapper* w1, int, int) {
    const PhysicMaterial& a = MaterialOf(PhysicsWorld::EntryOf(w0));
    const PhysicMaterial& b = MaterialOf(PhysicsWorld::EntryOf(w1));
    btVector3 rel = VelocityAt(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                    VelocityAt(w1->getCollisionObject(), cp.getPositionWorldOnB());
    // Removes the part along the normal, leaving the sliding part. A relative velocity of (3,-4,0)
    // on a floor with normal (0,1,0) leaves (3,0,0), whose squared length 9 is over the limit, so
    // dynamic friction applies.
    rel -= cp.m_normalWorldOnB * rel.dot(cp.m_normalWorldOnB);
    bool sliding = rel.length2() > kSlidingSpeed2;
    float fa = sliding ? a.dynamicFriction : a.staticFriction;
    float fb = sliding ? b.dynamicFriction : b.staticFriction;
    cp.m_combinedFriction = std::max(0.0f, Combine(a.frictionCombine, b.frictionCombine, fa, fb));
    // Capped at 1, so that a bounce does not return more speed than came in.
    cp.m_combinedRestitution = std::clamp(Combine(a.bounceCombine, b.bounceCombine, a.bounciness, b.bounciness), 0.0f,
                                          1.0f);
    return false;
}

// PairState holds raw entry pointers, so an entry's pairs must be dropped before the entry goes.
// No Exit is emitted here, and if the same pair is found touching later it starts again with
// Enter.
void PhysicsWorld::ForgetPairsOf(uint64_t id) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a->id == id || it->second.b->id == id)
            it = pairs_.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::GatherContacts() {
    std::unordered_map<uint64_t, PairState> now;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, even with no contact points in
        // it.
        if (points == 0) continue;
        const btCollisionObject* A = m->getBody0();
        const btCollisionObject* B = m->getBody1();
        if (!PairAllowed(A, B)) continue; // an old manifold of a pair that may no longer touch
        bool compound = A->getUserIndex() == kOwnerBody || B->getUserIndex() == kOwnerBody;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderEntry* ea = EntryOf(A, p.m_index0);
            ColliderEntry* eb = EntryOf(B, p.m_index1);
            if (!ea || !eb || ea == eb) continue;
            // A compound can hold many colliders, so a pair of objects that may touch can still
            // contain collider pairs that may not.
            if (compound && !EntriesAllowed(ea, eb)) continue;
            bool trigger = ea->trigger || eb->trigger;
            float d = p.getDistance();
            if (trigger ? d > 0 : d > kContactOffset) continue;
            PairState& ps = now[PairKey(ea->id, eb->id)];
            if (!ps.a) {
                // The smaller id becomes a, whichever way round Bullet lists the objects. Several
                // manifolds can then feed one PairState without mixing up its sides.
                bool aFirst = ea->id < eb->id;
                ps.a = aFirst ? ea : eb;
                ps.b = aFirst ? eb : ea;
                ps.trigger = trigger;
            }
            if (trigger) continue;
            RawContact rc;
            if (ps.a == ea) {
                rc.onA = p.getPositionWorldOnA();
                rc.onB = p.getPositionWorldOnB();
                rc.normalOnB = p.m_normalWorldOnB;
            } else {
                // Bullet's order is the reverse of the pair's, so the points swap and the normal
                // flips. With ids 7 and 3, collider 3 is a, and onA must lie on collider 3.
                rc.onA = p.getPositionWorldOnB();
                rc.onB = p.getPositionWorldOnA();
                rc.normalOnB = -p.m_normalWorldOnB;
            }
            rc.distance = d;
            rc.impulse = p.getAppliedImpulse();
            ps.contacts.push_back(rc);
        }
    }

    struct Keyed {
        uint64_t key;
        ContactEvent event;
    };
    std::vector<Keyed> out;
    auto emit = [&](uint64_t key, ContactPhase phase, const PairState& ps) {
        ContactEvent ev;
        ev.phase = phase;
        ev.trigger = ps.trigger;
        ev.a = ps.ca;
        ev.b = ps.cb;
        // On Exit the raw entries may be out of date, so the bodies are found through the collider
        // handles, which can be null. The event then carries no contacts.
        if (phase != ContactPhase::Exit) {
            ev.bodyA = ps.a->body ? ps.a->body->rigidbody : nullptr;
            ev.bodyB = ps.b->body ? ps.b->body->rigidbody : nullptr;
            ev.contacts = ps.contacts;
            ev.velocityA = VelocityOf(ps.a);
            ev.velocityB = VelocityOf(ps.b);
        } else {
            Collider* a = ps.ca.get();
            Collider* b = ps.cb.get();
            ev.bodyA = a ? a->attachedRigidbody() : nullptr;
            ev.bodyB = b ? b->attachedRigidbody() : nullptr;
        }
        out.push_back({key, std::move(ev)});
    };
    for (auto& [key, ps] : now) {
        ps.ca = ps.a->collider;
        ps.cb = ps.b->collider;
        auto old = pairs_.find(key);
        // A pair that changed between trigger and solid is not a continuation: the old kind gets
        // its Exit and the new kind its Enter, both in this round.
        bool had = old != pairs_.end() && old->second.trigger == ps.trigger;
        if (old != pairs_.end() && !had) emit(key, ContactPhase::Exit, old->second);
        emit(key, had ? ContactPhase::Stay : ContactPhase::Enter, ps);
    }
    for (auto& [key, ps] : pairs_)
        if (!now.count(key)) emit(key, ContactPhase::Exit, ps);
    // Replaced after the Exit loop, which still needs the previous step's pairs.
    pairs_ = std::move(now);

    // Creation order of the colliders, exits before the rest.
    std::stable_sort(out.begin(), out.end(), [](const Keyed& x, const Keyed& y) {
        // The maps have no fixed order, so without sorting the callbacks could run in a different
        // order from run to run. Exit comes first within a pair, so a changed trigger flag reads
        // as leave, then enter.
        if (x.key != y.key) return x.key < y.key;
        return (x.event.phase == ContactPhase::Exit) > (y.event.phase == ContactPhase::Exit);
    });
    // Appended rather than assigned, so events from several gathers wait together until
    // DispatchContacts takes them.
    for (Keyed& k : out) events_.push_back(std::move(k.event));
}

namespace {

// Behaviours of the collider's object and of its body's object that take the callback kind.
std::vector<Ref<Behaviour>> Receivers(const Collider* c, const Rigidbody* body, uint32_t bit) {
    std::vector<Ref<Behaviour>> out;
    const GameObject* objects[2] = {c->gameObject(), body ? body->gameObject() : nullptr};
    // A collider on the body's own object would otherwise have its behaviours called twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (const GameObject* go : objects) {
        if (!go || !go->activeInHierarchy()) continue;
        for (Component* comp : go->GetComponents()) {
            auto* b = dynamic_cast<Behaviour*>(comp);
            // The class's callback bits filter out behaviours that do not take this kind, which
            // also lets the dispatcher skip building a Collision when nobody listens.
            if (b && (b->GetClass().callbacks & bit) && !b->IsBeingDestroyed()) out.emplace_back(b);
        }
    }
    return out;
}

// Tested again just before a call, because an earlier callback may have destroyed the behaviour or
// switched its object off after the list was made.
bool Reachable(Behaviour* b) { return b && b->gameObject()->activeInHierarchy() && !b->IsBeingDestroyed(); }

Collision MakeCollision(const ContactEvent& ev, bool sideA) {
    Collision col;
    Collider* self = (sideA ? ev.a : ev.b).get();
    Collider* other = (sideA ? ev.b : ev.a).get();
    Rigidbody* otherBody = (sideA ? ev.bodyB : ev.bodyA).get();
    col.collider = other;
    // Both colliders must be alive here; DispatchContacts checks that before calling.
    col.gameObject = other->gameObject();
    col.rigidbody = otherBody;
    col.transform = otherBody ? otherBody->transform() : other->transform();
    // The receiver's velocity minus the other's. If A falls at (0,-5,0) onto a resting B, A is
    // told (0,-5,0) and B is told (0,5,0).
    col.relativeVelocity = sideA ? ev.velocityA - ev.velocityB : ev.velocityB - ev.velocityA;
    Vector3 impulse;
    for (const RawContact& rc : ev.contacts) {
        ContactPoint cp;
        cp.point = FromBt((rc.onA + rc.onB) * 0.5f);
        Vector3 n = FromBt(rc.normalOnB);
        // Bullet's normal points from B towards A, so it is flipped for side B; either receiver
        // sees a normal pointing towards itself.
        cp.normal = sideA ? n : -n;
        cp.thisCollider = self;
        cp.otherCollider = other;
        cp.separation = rc.distance;
        // Sums the impulses along the normals; friction is not included. With no contacts, as on
        // Exit, nothing is added.
        impulse += cp.normal * rc.impulse;
        col.contacts.push_back(cp);
    }
    col.impulse = impulse;
    return col;
}

} // namespace

void PhysicsWorld::DispatchContacts() {
    if (events_.empty()) return;
    std::vector<ContactEvent> events;
    // Taking the list over first keeps the loop valid if a callback leads to new events; those
    // stay in events_ for the next dispatch.
    events.swap(events_);
    for (const ContactEvent& ev : events) {
        for (int side = 0; side < 2; ++side) {
            // A callback may have destroyed either collider.
            Collider* self = (side == 0 ? ev.a : ev.b).get();
            Collider* other = (side == 0 ? ev.b : ev.a).get();
            // Neither side can be told about a pair with a missing collider, so this leaves the
            // whole event.
            if (!self || !other) break;
            Rigidbody* body = (side == 0 ? ev.bodyA : ev.bodyB).get();
            if (ev.trigger) {
                for (const Ref<Behaviour>& r : Receivers(self, body, kHasTrigger)) {
                    Behaviour* b = r.get();
                    // Fetched again for each receiver, since the previous callback may have
                    // destroyed the other collider.
                    other = (side == 0 ? ev.b : ev.a).get();
                    if (!other) break;
                    if (!Reachable(b)) continue;
                    if (ev.phase == ContactPhase::Enter)
                        b->OnTriggerEnter(other);
                    else if (ev.phase == ContactPhase::Stay)
                        b->OnTriggerStay(other);
                    else
                        b->OnTriggerExit(other);
                }
            } else {
                std::vector<Ref<Behaviour>> receivers = Receivers(self, body, kHasCollision);
                // Moves on to the other side, which may still have listeners.
                if (receivers.empty()) continue;
                for (const Ref<Behaviour>& r : receivers) {
                    Behaviour* b = r.get();
                    if (!ev.a.get() || !ev.b.get()) break;
                    if (!Reachable(b)) continue;
                    // Built anew for each receiver, so changes one callback makes to its Collision
                    // do not reach the next.
                    Collision col = MakeCollision(ev, side == 0);
                    if (ev.phase == ContactPhase::Enter)
                        b->OnCollisionEnter(col);
                    else if (ev.phase == ContactPhase::Stay)
                        b->OnCollisionStay(col);
                    else
                        b->OnCollisionExit(col);
                }
            }
        }
    }
}

} // namespace physics_detail
