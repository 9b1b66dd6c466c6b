// Scene queries on the Bullet world (rays, sweeps, overlaps) and the Physics settings.
#include "engine/physics/bullet/PhysicsWorld.h"

#include "engine/physics/Colliders.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

using namespace physics_detail;

namespace {

// Answers rays, sweeps and overlaps by handing Bullet a collector that filters and gathers hits.
// Rays and sweeps go through Prepare, which checks the input and syncs the world, then are cut to
// the length Reach allows; overlaps sync on their own. Filter is applied twice, first to whole
// collision objects and then to the collider behind each hit. Colliders that already hold the
// start of a ray or sweep are ignored, and ToHit turns the winning hit into the public result. The
// settings functions read and write state on the shared PhysicsWorld.
constexpr float kInsideEpsilon = 1e-4f;
constexpr float kStartSlack = 0.01f; // metres from a ray's start within which a hit may be a start inside

// Both checks are needed: AcceptObject lets a body through when just one of its solids matches the
// mask, so hits on its other solids have to be turned down by Accept.
struct Filter {
    uint32_t mask = ~0u;
    bool triggers = true;

    bool Accept(const ColliderEntry* e) const {
        if (!e) return false;
        const Collider* c = e->collider;
        if (!PhysicsWorld::Live(c)) return false; // switched off since the last sync
        // Bit n of the mask stands for layer n: mask 5 takes layers 0 and 2. The & 31 keeps the
        // shift within the 32 bits of the mask.
        if (!((mask >> (c->gameObject()->layer & 31)) & 1u)) return false;
        if (!triggers && c->isTrigger()) return false;
        return true;
    }
    // The broad-phase cut: layer and trigger flag as of the last sync (a sync runs before every
    // query that follows a change); hits are checked in full.
    bool AcceptObject(const btCollisionObject* obj) const {
        if (obj->getUserIndex() == kOwnerCollider) {
            auto* e = static_cast<const ColliderEntry*>(obj->getUserPointer());
            return ((mask >> (e->owner->layer & 31)) & 1u) && (triggers || !e->trigger);
        }
        if (obj->getUserIndex() == kOwnerBody) {
            // A body none of whose colliders the mask takes is left out before Bullet sweeps its
            // shapes (a probe that starts inside the player's own capsule costs a penetration solve).
            for (const ColliderEntry* e : static_cast<const BodyEntry*>(obj->getUserPointer())->solids)
                if ((mask >> (e->owner->layer & 31)) & 1u) return true;
            return false;
        }
        // Objects tagged as neither collider nor body are never reported.
        return false;
    }
};

Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    Filter f;
    // The cast keeps the bits, so a layer mask of -1 takes all 32 layers.
    f.mask = static_cast<uint32_t>(layerMask);
    // The global setting is read anew for each query; an explicit choice overrides it.
    f.triggers = triggers == QueryTriggerInteraction::UseGlobal ? PhysicsWorld::Get().queriesHitTriggers
                                                                : triggers == QueryTriggerInteraction::Collide;
    return f;
}

// A point strictly inside a convex collider (rays do not report colliders they start in; mesh
// and terrain triangles are only hit from the front, which covers them).
bool Inside(const ColliderEntry* e, const btVector3& point) {
    const btCollisionShape* shape = e->shape.get();
    btTransform tr = PhysicsWorld::ShapeWorldTransform(e);
    // The box, sphere and capsule tests work in the shape's own space, where they are centred on
    // the origin.
    btVector3 p = tr.invXform(point);
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // With a half extent of 0.5 the limit is 0.4999, so a point on the surface counts as
        // outside.
        btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        return std::fabs(p.x()) < h.x() - kInsideEpsilon && std::fabs(p.y()) < h.y() - kInsideEpsilon &&
               std::fabs(p.z()) < h.z() - kInsideEpsilon;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        return p.length() < static_cast<const btSphereShape*>(shape)->getRadius() - kInsideEpsilon;
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* cap = static_cast<const btCapsuleShape*>(shape);
        int up = cap->getUpAxis();
        btVector3 q(0, 0, 0); // the nearest point of the spine
        // Clamping to the spine reduces the test to a sphere. With half height 1 and radius 0.5,
        // the point (0.2, 1.3, 0) is nearest to (0, 1, 0), about 0.36 away, and so inside.
        q[up] = std::clamp(p[up], -cap->getHalfHeight(), cap->getHalfHeight());
        return (p - q).length() < cap->getRadius() - kInsideEpsilon;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
        btGjkEpaSolver2::sResults results;
        // This call takes the world-space point and applies the transform itself, so it gets
        // `point` and not `p`. The distance is negative inside the hull.
        return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(shape), tr, results) <
               -kInsideEpsilon;
    }
    default:
        return false;
    }
}

// The probe shape already overlaps the collider where the sweep starts.
bool OverlapsAt(const ColliderEntry* e, const btConvexShape* probeShape, const btTransform& at) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(probeShape));
    probe.setWorldTransform(at);
    btCollisionObject stand;
    btCollisionObject* target = e->object.get();
    // An entry without a collision object of its own is tested through a temporary one that puts
    // its shape at its current world pose.
    if (!target) {
        stand.setCollisionShape(e->shape.get());
        stand.setWorldTransform(PhysicsWorld::ShapeWorldTransform(e));
        target = &stand;
    }
    struct Result : btCollisionWorld::ContactResultCallback {
        bool overlap = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Negative distance is penetration. Shapes that merely touch do not count, so a sweep
            // that starts resting against a collider can still hit it.
            if (cp.getDistance() < -kInsideEpsilon) overlap = true;
            return 0;
        }
    } result;
    PhysicsWorld::Get().world()->contactPairTest(&probe, target, result);
    return result.overlap;
}

// Whether a collider holds the query's start, worked out once per collider and query. Inline: a
// query allocates nothing unless it returns a list.
class StartCache {
public:
    // Results are keyed by collider alone, so one cache must serve one query with one fixed start.
    template <typename F> bool Get(const ColliderEntry* e, F&& compute) {
        for (int i = 0; i < count_; ++i)
            if (seen_[i] == e) return inside_[i];
        bool in = compute();
        // Once eight colliders are stored, further ones are worked out again each time they come
        // up; the answer is the same, only slower.
        if (count_ < kSize) {
            seen_[count_] = e;
            inside_[count_++] = in;
        }
        return in;
    }

private:
    static constexpr int kSize = 8;
    const ColliderEntry* seen_[kSize];
    bool inside_[kSize];
    int count_ = 0;
};

struct Hit {
    // Share of the query's length, from 0 to 1; it becomes a distance only in ToHit.
    float fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    // Null means nothing was hit, which is what callers test before using the other fields.
    ColliderEntry* entry = nullptr;
};

// Rays: every accepted hit, or only the nearest. Rejected hits never shorten the ray.
struct RayCollector : btCollisionWorld::RayResultCallback {
    Filter filter;
    // Both ends, as well as `length`, must be set before the ray test: hit points are interpolated
    // between them and the inside test uses `from`.
    btVector3 from, to;
    // When set, hits go to `hits` and `best` stays empty; otherwise it is the other way round.
    bool all = false;
    const BodyEntry* skipBody = nullptr; // a vehicle's own chassis
    std::vector<Hit> hits;
    Hit best;
    StartCache inside;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (skipBody && PhysicsWorld::BodyOf(obj) == skipBody) return false;
        return filter.AcceptObject(obj);
    }
    bool StartsInside(const ColliderEntry* e) {
        return inside.Get(e, [&] { return Inside(e, from); });
    }
    float length = 0;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in this field, which lets EntryOf
        // find the collider within a body; -1 means no such detail came with the hit.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = PhysicsWorld::EntryOf(r.m_collisionObject, child);
        if (!filter.Accept(e)) return m_closestHitFraction;
        // Bullet's convex ray tests report nothing for a start inside; a hit at the very start is checked.
        if (r.m_hitFraction * length < kStartSlack && StartsInside(e)) return m_closestHitFraction;
        Hit h;
        h.fraction = r.m_hitFraction;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.point = from.lerp(to, r.m_hitFraction);
        h.entry = e;
        // The fraction is left as it was, so Bullet goes on reporting colliders behind this one.
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (!best.entry || h.fraction < best.fraction) {
            best = h;
            // Shortening the ray lets Bullet skip whatever lies farther than the best hit so far.
            m_closestHitFraction = h.fraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
};

// The front of the mesh or terrain triangle a sweep touched, in world space; zero when unknown.
btVector3 FaceNormal(const ColliderEntry* e, const btCollisionWorld::LocalShapeInfo* info, const btVector3& point) {
    // The result is not normalized, as the sweep only uses the sign of its dot product with the
    // direction.
    const int type = e->shape->getShapeType();
    if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE && info) {
        // Three indices make a triangle, so triangle 4 uses indices 12 to 14; each index in turn
        // picks three floats from the flat vertex array.
        size_t t = size_t(info->m_triangleIndex) * 3;
        if (info->m_triangleIndex < 0 || t + 2 >= e->indices.size()) return btVector3(0, 0, 0);
        auto vertex = [&](size_t k) {
            size_t i = size_t(e->indices[t + k]) * 3;
            return btVector3(e->vertices[i], e->vertices[i + 1], e->vertices[i + 2]);
        };
        btVector3 a = vertex(0), b = vertex(1), c = vertex(2);
        // The order of the corners decides which side is the front. Only the rotation is applied,
        // since a normal has no position.
        return PhysicsWorld::ShapeWorldTransform(e).getBasis() * (b - a).cross(c - a);
    }
    if (type == TERRAIN_SHAPE_PROXYTYPE) {
        auto* tc = static_cast<const TerrainCollider*>(e->collider);
        if (!tc->terrainData) return btVector3(0, 0, 0);
        const TerrainData& td = *tc->terrainData;
        // Only the terrain's position is subtracted, so its rotation plays no part here.
        Vector3 local = FromBt(point) - e->collider->transform()->position();
        // The lookup takes shares of the terrain's size: 50 m along a 200 m side is 0.25.
        return ToBt(td.GetInterpolatedNormal(local.x / td.size.x, local.z / td.size.z));
    }
    return btVector3(0, 0, 0);
}

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    // Shape, start and direction must be set before the sweep; the overlap and front-face tests in
    // addSingleResult depend on them.
    const btConvexShape* shape = nullptr;
    btTransform start;
    btVector3 direction;
    Hit best;
    StartCache overlapping;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = PhysicsWorld::EntryOf(r.m_hitCollisionObject, child);
        if (!filter.Accept(e)) return m_closestHitFraction;
        // An overlap at the start rules the collider out for the whole sweep, including other
        // parts of it met farther along.
        if (overlapping.Get(e, [&] { return OverlapsAt(e, shape, start); })) return m_closestHitFraction;
        // Like rays, sweeps meet mesh and terrain triangles from the front only.
        if (FaceNormal(e, r.m_localShapeInfo, r.m_hitPointLocal).dot(direction) > 0) return m_closestHitFraction;
        if (!best.entry || r.m_hitFraction < best.fraction) {
            best.fraction = r.m_hitFraction;
            best.normal = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // In spite of its name, Bullet gives this point in world space for convex sweeps.
            best.point = r.m_hitPointLocal;
            best.entry = e;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* probe = nullptr;
    bool stopAtFirst = false;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // One hit settles a yes-or-no query, so the remaining objects are refused before any
        // contact work is done on them.
        if (stopAtFirst && !found.empty()) return false;
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Touching counts as overlap here, with a small tolerance, unlike the stricter start test
        // for sweeps.
        if (cp.getDistance() > kInsideEpsilon) return 0;
        // Bullet may pass the probe on either side of the pair.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        ColliderEntry* e = PhysicsWorld::EntryOf(other);
        if (!filter.Accept(e)) return 0;
        // A pair of shapes can yield several contacts, but each collider is listed once.
        if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
        return 0;
    }
};

// How far a query may usefully reach from `origin`: past the far corner of everything in the world.
float Reach(const btVector3& origin) {
    // Needs an existing world, so rays and sweeps call this only after Prepare has succeeded. The
    // limit keeps the end point finite even when maxDistance is infinite.
    btVector3 lo, hi;
    PhysicsWorld::Get().world()->getBroadphase()->getBroadphaseAabb(lo, hi);
    float far2 = 0;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose low or high for each axis: i = 5 takes high x, low y and
        // high z.
        btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far2 = std::max(far2, (corner - origin).length2());
    }
    // If the farthest corner lies at (3, 4, 12) from the origin, the distance is 13 and the reach
    // 14.
    return std::sqrt(far2) + 1.0f;
}

bool Prepare(const Vector3& direction, float maxDistance, Vector3& unit) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0)) return false;
    float len = direction.magnitude();
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    // With a unit direction, distances come out in world units whatever the length passed in: (0,
    // 0, 5) becomes (0, 0, 1).
    unit = direction / len;
    // Must run before the query, or Bullet would test against poses and shapes from before the
    // latest changes.
    PhysicsWorld::Get().SyncIfNeeded();
    return PhysicsWorld::Get().world() != nullptr;
}

// `h.entry` must not be null, and `length` must be the one the query ran with, or the distance
// comes out wrong.
RaycastHit ToHit(const Hit& h, float length) {
    RaycastHit out;
    out.point = FromBt(h.point);
    btVector3 n = h.normal;
    if (n.length2() > 1e-12f) n.normalize();
    out.normal = FromBt(n);
    // A fraction of 0.25 on a 40 m query gives 10 m. For a sweep this is how far the shape
    // travelled, not the distance to the contact point.
    out.distance = h.fraction * length;
    out.collider = h.entry->collider;
    out.rigidbody = h.entry->body ? h.entry->body->rigidbody : nullptr;
    out.transform = h.entry->collider->transform();
    return out;
}

bool Sweep(const btConvexShape& shape, const btQuaternion& rotation, const Vector3& center, const Vector3& direction,
           RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!Prepare(direction, maxDistance, unit)) return false;
    btVector3 from = ToBt(center);
    float length = std::min(maxDistance, Reach(from));
    SweepCollector c;
    c.filter = MakeFilter(layerMask, triggers);
    c.shape = &shape;
    c.start = btTransform(rotation, from);
    c.direction = ToBt(unit);
    // Start and end share one rotation, so the shape slides without turning.
    btTransform end(rotation, from + ToBt(unit) * length);
    PhysicsWorld::Get().world()->convexSweepTest(&shape, c.start, end, c, 0);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!c.best.entry) return false;
    hit = ToHit(c.best, length);
    return true;
}

// Bullet's capsule stands along y; this gives the turn that lays it along `axis`. Coinciding end
// points leave no axis, and any rotation would then do.
btQuaternion AxisRotation(const btVector3& axis) {
    if (axis.length2() < 1e-12f) return btQuaternion::getIdentity();
    btVector3 up(0, 1, 0);
    btVector3 to = axis.normalized();
    return shortestArcQuat(up, to);
}

} // namespace

// ---------------------------------------------------------------- rays

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!Prepare(direction, maxDistance, unit)) return false;
    RayCollector c;
    c.filter = MakeFilter(layerMask, triggers);
    c.from = ToBt(origin);
    float length = std::min(maxDistance, Reach(c.from));
    c.length = length;
    c.to = c.from + ToBt(unit) * length;
    // Leaves out mesh and terrain triangles seen from behind; the inside test counts on this, as
    // it answers false for those shapes.
    c.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    PhysicsWorld::Get().world()->rayTest(c.from, c.to, c);
    if (!c.best.entry) return false;
    hit = ToHit(c.best, length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 unit;
    if (!Prepare(direction, maxDistance, unit)) return out;
    RayCollector c;
    c.filter = MakeFilter(layerMask, triggers);
    // Keeps every hit, since the nearest one per collider can only be picked after sorting.
    c.all = true;
    c.from = ToBt(origin);
    float length = std::min(maxDistance, Reach(c.from));
    c.length = length;
    c.to = c.from + ToBt(unit) * length;
    c.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    PhysicsWorld::Get().world()->rayTest(c.from, c.to, c);
    // Bullet reports in no order, and a mesh or terrain may be hit more than once: nearest hit per collider.
    std::stable_sort(c.hits.begin(), c.hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    // The hits are in ascending order by now, so the first one seen for a collider is its nearest.
    // A mesh hit at 0.2 and 0.6 with a box at 0.4 gives the mesh at 0.2, then the box.
    std::vector<const ColliderEntry*> seen;
    for (const Hit& h : c.hits) {
        if (std::find(seen.begin(), seen.end(), h.entry) != seen.end()) continue;
        seen.push_back(h.entry);
        out.push_back(ToHit(h, length));
    }
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    // The offset serves as direction and its length as the limit, so nothing beyond `end` is hit.
    // Equal points give length 0, which Prepare refuses, and the result is false.
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// ---------------------------------------------------------------- sweeps

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // A zero, negative or NaN radius turns the cast into a plain ray, whereas CapsuleCast and
    // CheckCapsule return false for it.
    if (!(radius > 0)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    btSphereShape sphere(radius);
    return Sweep(sphere, btQuaternion::getIdentity(), origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (!(radius > 0)) return false;
    btVector3 axis = ToBt(point2 - point1);
    // Bullet's capsule height is the distance between the two cap centres: points 1 m apart with
    // radius 0.5 make a capsule 2 m long overall.
    btCapsuleShape capsule(radius, axis.length());
    // The shape's origin is its middle, hence the midpoint of the two points.
    return Sweep(capsule, AxisRotation(axis), (point1 + point2) * 0.5f, direction, hit, maxDistance, layerMask,
                 triggers);
}

// ---------------------------------------------------------------- overlaps

namespace {

std::vector<ColliderEntry*> Overlap(const btCollisionShape& shape, const btTransform& at, int layerMask,
                                    QueryTriggerInteraction triggers, bool stopAtFirst) {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Overlaps do not pass through Prepare, so the sync has to happen here.
    w.SyncIfNeeded();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(at);
    OverlapCollector c;
    c.filter = MakeFilter(layerMask, triggers);
    // The collector needs the probe's address to tell which side of a contact is the other
    // collider.
    c.probe = &probe;
    c.stopAtFirst = stopAtFirst;
    w.world()->contactTest(&probe, c);
    // Sorting by id makes the order independent of the one in which Bullet finds its pairs.
    std::sort(c.found.begin(), c.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    return c.found;
}

} // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Zero is allowed and acts almost as a point test, as the radius is raised to 0.0001 below;
    // negative and NaN radii give an empty list.
    if (!(radius >= 0)) return out;
    btSphereShape sphere(std::max(radius, 1e-4f));
    for (ColliderEntry* e :
         Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers, false))
        out.push_back(e->collider);
    return out;
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    if (!(radius > 0)) return false;
    btVector3 axis = ToBt(end - start);
    btCapsuleShape capsule(radius, axis.length());
    btTransform at(AxisRotation(axis), ToBt((start + end) * 0.5f));
    // Only whether something was found matters, so the search may stop at the first collider.
    return !Overlap(capsule, at, layerMask, triggers, true).empty();
}

// ---------------------------------------------------------------- settings

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }

void Physics::setGravity(const Vector3& g) {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Stored before ApplyGravity, which is given no value and so has to work from the world's own
    // state.
    w.gravity = g;
    w.ApplyGravity();
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
// Affects later queries that pass UseGlobal; those that ask for or against triggers explicitly are
// unchanged.
void Physics::setQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The layers serve as array index and shift count below, so both must lie in range.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics::IgnoreLayerCollision: layers must be 0..31, not ", layer1, " and ", layer2, ".");
        return;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    if (ignore) {
        // Both masks are changed to keep the relation symmetric: for layers 3 and 5, bit 5 goes
        // from mask 3 and bit 3 from mask 5. The same layer given twice just touches one bit.
        w.layerMasks[layer1] &= ~(1u << layer2);
        w.layerMasks[layer2] &= ~(1u << layer1);
    } else {
        w.layerMasks[layer1] |= 1u << layer2;
        w.layerMasks[layer2] |= 1u << layer1;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Layers out of range are reported as not ignored, without the error that the setter logs.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Error("Physics::IgnoreCollision needs two colliders.");
        return;
    }
    PhysicsWorld::Get().SetIgnore(PhysicsWorld::EntryOf(a), PhysicsWorld::EntryOf(b), ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    const ColliderEntry* ea = PhysicsWorld::EntryOf(a);
    const ColliderEntry* eb = PhysicsWorld::EntryOf(b);
    // A collider without an entry cannot be part of an ignored pair, so the answer is false.
    return ea && eb && PhysicsWorld::Get().Ignored(ea, eb);
}

// Brings the world up to date at once instead of leaving it to the next query.
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(true); }
