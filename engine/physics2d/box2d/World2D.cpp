// The Box2D world behind the 2D components: bodies and fixtures kept in step with the Transforms
// and stepped in the fixed step.
#include "engine/physics2d/box2d/World2D.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Mirrors the registered 2D components into a Box2D world and carries the simulated motion back.
// Components register by pointer, and their bodies and fixtures are made later, in Step. Step
// first brings bodies in line with the Transforms, then fixtures, which need their carrier's
// current pose, then simulates and writes the placements back. The records in W() hold raw Box2D
// pointers, so code that destroys a body must also clear the pointers to it and to its fixtures. A
// reset frees the Box2D world but keeps the components registered.
struct BodyRec {
    Rigidbody2D* component = nullptr;
    b2Body* body = nullptr;
    Vector2 lastPos;     // the placement last read from or written to the Transform
    float lastAngle = 0; // radians
};

// Fixture and carrier are set and cleared together. ownBody can outlast them, waiting for the
// collider to become active again.
struct ColliderRec {
    Collider2D* component = nullptr;
    b2Body* ownBody = nullptr; // a static body of its own when no 2D body carries it
    b2Body* carrier = nullptr; // the body its fixture hangs on
    b2Fixture* fixture = nullptr;
    std::vector<Vector2> local; // the outline the fixture was made from, in the carrier's frame
    bool sensor = false;
};

struct World {
    std::unique_ptr<b2World> world;
    Vector2 gravity = Vector2(0, -9.81f);
    std::vector<Collider2D*> colliders;
    std::vector<BodyRec> bodies;
    std::vector<ColliderRec> fixtures;
};

World& W() {
    static World* w = new World(); // outlives every component, even at exit
    return *w;
}

// Made on first use, so gravity set earlier is already in it.
b2World& B2() {
    World& w = W();
    if (!w.world) w.world = std::make_unique<b2World>(b2Vec2(w.gravity.x, w.gravity.y));
    return *w.world;
}

bool InRunningScene(const Component* c) {
    GameObject* go = c->gameObject();
    return go && !c->IsBeingDestroyed() && go->activeInHierarchy() && go->scene() && go->scene()->isLoaded();
}

void Placement(const Transform* t, Vector2& pos, float& angle) {
    Vector3 p = t->position();
    Vector3 right = t->right();
    pos = Vector2(p.x, p.y);
    // The angle is that of the object's right axis in the plane: right at (0, 1) reads as half of
    // pi.
    angle = std::atan2(right.y, right.x);
}

b2BodyType TypeOf(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

BodyRec* FindBody(const Rigidbody2D* b) {
    for (BodyRec& r : W().bodies)
        if (r.component == b) return &r;
    return nullptr;
}

// The carrier must still be alive here, since Box2D destroys a fixture through its body. ownBody
// is left alone.
void DropFixture(ColliderRec& r) {
    if (r.fixture && r.carrier) r.carrier->DestroyFixture(r.fixture);
    r.fixture = nullptr;
    r.carrier = nullptr;
    r.local.clear();
}

// The tolerance absorbs rounding from the change of frames, which would otherwise rebuild fixtures
// of moving bodies.
bool Near(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-5f || std::fabs(a[i].y - b[i].y) > 1e-5f) return false;
    return true;
}

void SyncBodies() {
    for (BodyRec& r : W().bodies) {
        Rigidbody2D* rb = r.component;
        bool live = InRunningScene(rb) && rb->simulated;
        if (!r.body) {
            if (!live) continue;
            b2BodyDef def;
            def.type = TypeOf(rb->bodyType);
            Placement(rb->transform(), r.lastPos, r.lastAngle);
            def.position.Set(r.lastPos.x, r.lastPos.y);
            def.angle = r.lastAngle;
            // With no body yet, velocity() returns the value stored in the component, so a
            // velocity set early takes effect here.
            Vector2 v = rb->velocity();
            def.linearVelocity.Set(v.x, v.y);
            def.gravityScale = rb->gravityScale;
            r.body = B2().CreateBody(&def);
        }
        // A body that is not live is kept but disabled, and SyncFixtures then drops the fixtures
        // of its colliders.
        r.body->SetEnabled(live);
        if (!live) continue;
        if (r.body->GetType() != TypeOf(rb->bodyType)) r.body->SetType(TypeOf(rb->bodyType));
        r.body->SetGravityScale(rb->gravityScale);
        Vector2 pos;
        float angle;
        Placement(rb->transform(), pos, angle);
        // Moved by game code since the last step: the body follows.
        if (std::fabs(pos.x - r.lastPos.x) > 1e-5f || std::fabs(pos.y - r.lastPos.y) > 1e-5f ||
            std::fabs(angle - r.lastAngle) > 1e-6f) {
            r.body->SetTransform(b2Vec2(pos.x, pos.y), angle);
            r.lastPos = pos;
            r.lastAngle = angle;
        }
    }
}

void SyncFixtures() {
    std::vector<Vector2> world, local;
    for (ColliderRec& r : W().fixtures) {
        Collider2D* c = r.component;
        bool live = c->isActive() && c->WorldPolygon(world);
        BodyRec* carrierRec = nullptr;
        if (live) {
            if (Rigidbody2D* rb = c->attachedRigidbody()) {
                carrierRec = FindBody(rb);
                // A collider whose body is off leaves the world too, instead of becoming a static
                // obstacle.
                if (carrierRec && (!carrierRec->body || !carrierRec->body->IsEnabled())) live = false;
            }
        }
        if (!live) {
            DropFixture(r);
            continue;
        }
        if (carrierRec && r.ownBody) {
            // Now carried by a 2D body: the static stand-in goes, with its fixture.
            if (r.carrier == r.ownBody) {
                r.fixture = nullptr;
                r.carrier = nullptr;
                r.local.clear();
            }
            B2().DestroyBody(r.ownBody);
            r.ownBody = nullptr;
        }
        b2Body* carrier = carrierRec ? carrierRec->body : r.ownBody;
        if (!carrier) {
            b2BodyDef def; // static, at the origin: its fixture is the world outline itself
            carrier = r.ownBody = B2().CreateBody(&def);
        }
        const b2Transform& xf = carrier->GetTransform();
        local.clear();
        for (const Vector2& p : world) {
            // Takes the world point into the carrier's frame: a carrier at (5, 0) without rotation
            // turns (6, 1) into (1, 1). The local outline therefore stays the same while the body
            // moves.
            b2Vec2 l = b2MulT(xf, b2Vec2(p.x, p.y));
            local.emplace_back(l.x, l.y);
        }
        // An unchanged fixture is kept, because making it anew would discard its contacts.
        if (r.fixture && r.carrier == carrier && r.sensor == c->isTrigger && Near(local, r.local)) continue;
        DropFixture(r);
        // Box2D welds corners closer than its slop: a sliver has no body in the world.
        float area = 0;
        for (size_t i = 0; i < local.size(); ++i) {
            const Vector2& p = local[i];
            const Vector2& q = local[(i + 1) % local.size()];
            area += p.x * q.y - q.x * p.y;
        }
        // Here area is still doubled, hence the half. With a slop of 0.005 the smallest accepted
        // area is 0.0001. A rejected outline has no fixture and is tried again at the next step.
        if (local.size() < 3 || local.size() > size_t(b2_maxPolygonVertices) ||
            area * 0.5f < 4 * b2_linearSlop * b2_linearSlop)
            continue;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < local.size(); ++i) pts[i].Set(local[i].x, local[i].y);
        b2PolygonShape shape;
        shape.Set(pts, int32(local.size()));
        b2FixtureDef def;
        def.shape = &shape;
        // Mass follows from area: a 2 by 1 box adds 2.
        def.density = 1;
        def.isSensor = c->isTrigger;
        r.fixture = carrier->CreateFixture(&def);
        r.carrier = carrier;
        r.local = local;
        r.sensor = c->isTrigger;
    }
}

void WriteBack() {
    for (BodyRec& r : W().bodies) {
        if (!r.body || !r.body->IsEnabled() || r.body->GetType() == b2_staticBody) continue;
        b2Vec2 p = r.body->GetPosition();
        float angle = r.body->GetAngle();
        // Skipping leaves lastPos and lastAngle as they were, so slow drift adds up until it is
        // large enough to write.
        if (std::fabs(p.x - r.lastPos.x) <= 1e-6f && std::fabs(p.y - r.lastPos.y) <= 1e-6f &&
            std::fabs(angle - r.lastAngle) <= 1e-7f)
            continue;
        Transform* t = r.component->transform();
        Vector3 now = t->position();
        // The world is flat, so the object keeps its own depth.
        t->SetPosition(Vector3(p.x, p.y, now.z));
        float turn = angle - r.lastAngle;
        // The turn is applied about the world's z axis on top of the current rotation, which keeps
        // any tilt. 0.1 radians is about 5.73 degrees. lastAngle wraps at pi and Box2D's angle
        // does not, but the extra full turn changes nothing.
        if (turn != 0) t->SetRotation(Quaternion::AngleAxis(turn * 57.29578f, Vector3(0, 0, 1)) * t->rotation());
        // Read back from the Transform, so its rounding is not taken for a move at the next
        // SyncBodies.
        Placement(t, r.lastPos, r.lastAngle);
    }
}

void Step() {
    World& w = W();
    if (w.bodies.empty()) return; // colliders alone never move: the queries read their Transforms
    SyncBodies();
    SyncFixtures();
    B2().Step(Time::fixedDeltaTime(), 8, 3);
    WriteBack();
}

// Destroying the b2World frees its bodies and fixtures, so the records' pointers are cleared
// first. The next Step rebuilds from the records that remain.
void ResetWorld() {
    World& w = W();
    for (BodyRec& r : w.bodies) r.body = nullptr;
    for (ColliderRec& r : w.fixtures) {
        r.ownBody = r.carrier = nullptr;
        r.fixture = nullptr;
        r.local.clear();
    }
    w.world.reset();
    w.gravity = Vector2(0, -9.81f);
}

// The constant exists for its initialiser, which adds the hooks during static initialisation.
const bool registered = [] {
    EngineHooks::Add(EnginePhase::FixedStep, [] { Step(); });
    EngineHooks::Add(EnginePhase::Reset, [] { ResetWorld(); });
    return true;
}();

} // namespace

// The collider goes into two lists: one for the queries, one for the simulation.
void physics2d_detail::Register(Collider2D* c) {
    W().colliders.push_back(c);
    ColliderRec r;
    r.component = c;
    W().fixtures.push_back(r);
}

void physics2d_detail::Unregister(Collider2D* c) {
    World& w = W();
    w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), c), w.colliders.end());
    for (auto it = w.fixtures.begin(); it != w.fixtures.end(); ++it)
        if (it->component == c) {
            // The fixture goes before ownBody, which may be its carrier; the other way round, it
            // would already be freed.
            DropFixture(*it);
            if (it->ownBody && w.world) w.world->DestroyBody(it->ownBody);
            w.fixtures.erase(it);
            break;
        }
}

void physics2d_detail::Register(Rigidbody2D* b) {
    BodyRec r;
    r.component = b;
    W().bodies.push_back(r);
}

void physics2d_detail::Unregister(Rigidbody2D* b) {
    World& w = W();
    for (auto it = w.bodies.begin(); it != w.bodies.end(); ++it)
        if (it->component == b) {
            if (it->body) {
                // Its fixtures go with it; the colliders find a new carrier at the next step.
                for (ColliderRec& c : w.fixtures)
                    if (c.carrier == it->body) {
                        // Left in place, these pointers would make a later DropFixture use a
                        // destroyed body.
                        c.fixture = nullptr;
                        c.carrier = nullptr;
                        c.local.clear();
                    }
                if (w.world) w.world->DestroyBody(it->body);
            }
            w.bodies.erase(it);
            break;
        }
}

const std::vector<Collider2D*>& physics2d_detail::Colliders() { return W().colliders; }
int physics2d_detail::BodyCount() { return int(W().bodies.size()); }

// Returns false and leaves out untouched when the component has no body yet.
bool physics2d_detail::BodyVelocity(const Rigidbody2D* b, Vector2& out) {
    BodyRec* r = FindBody(b);
    if (!r || !r->body) return false;
    b2Vec2 v = r->body->GetLinearVelocity();
    out = Vector2(v.x, v.y);
    return true;
}

void physics2d_detail::SetBodyVelocity(const Rigidbody2D* b, const Vector2& v) {
    BodyRec* r = FindBody(b);
    if (r && r->body) r->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

Vector2 physics2d_detail::Gravity() { return W().gravity; }

// Stored even without a world, so that B2() starts with it.
void physics2d_detail::SetGravity(const Vector2& g) {
    W().gravity = g;
    if (W().world) W().world->SetGravity(b2Vec2(g.x, g.y));
}
