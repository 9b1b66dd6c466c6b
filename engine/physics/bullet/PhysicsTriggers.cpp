// Trigger pairs: a trigger only needs to know whether it overlaps, never where or how deep, so its
// pairs skip Bullet's contact generation (whose penetration solver runs every step for a shape
// resting inside another) and keep one marker point per overlapping pair of colliders.
#include "engine/physics/bullet/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <vector>

namespace physics_detail {

namespace {

// The convex shapes touch or overlap, margins (the rounding Bullet's contacts use) included.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return r.distance <= a->getMargin() + b->getMargin();
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    // The distance search gave up (a degenerate shape): ask the full solver.
    return btGjkEpaSolver2::Penetration(a, ta, b, tb, guess, r);
}

// Any triangle of the concave shape near the convex one overlaps it.
struct TriangleOverlap : btTriangleCallback {
    const btConvexShape* convex = nullptr;
    btTransform convexInConcave; // the convex shape's pose in the concave shape's frame
    btScalar margin = 0;
    bool hit = false;

    void processTriangle(btVector3* triangle, int, int) override {
        if (hit) return;
        btTriangleShape tri(triangle[0], triangle[1], triangle[2]);
        tri.setMargin(margin);
        hit = ConvexOverlap(convex, convexInConcave, &tri, btTransform::getIdentity());
    }
};

// Two boxes, square-cornered as Bullet's box-box contacts take them: no separating axis among
// the faces of either and the cross products of their edges.
bool BoxesOverlap(const btBoxShape* a, const btTransform& ta, const btBoxShape* b, const btTransform& tb) {
    const btVector3 ea = a->getHalfExtentsWithMargin(), eb = b->getHalfExtentsWithMargin();
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = A.getColumn(i);
    for (int i = 0; i < 3; ++i) axes[n++] = B.getColumn(i);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            btVector3 c = A.getColumn(i).cross(B.getColumn(j));
            if (c.length2() > 1e-10f) axes[n++] = c.normalized(); // parallel edges add nothing
        }
    for (int k = 0; k < n; ++k) {
        const btVector3& L = axes[k];
        btScalar ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ea[i] * btFabs(A.getColumn(i).dot(L));
            rb += eb[i] * btFabs(B.getColumn(i).dot(L));
        }
        if (btFabs(d.dot(L)) > ra + rb) return false;
    }
    return true;
}

bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
    if (a->getShapeType() == BOX_SHAPE_PROXYTYPE && b->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxesOverlap(static_cast<const btBoxShape*>(a), ta, static_cast<const btBoxShape*>(b), tb);
    if (a->isConvex() && b->isConvex())
        return ConvexOverlap(static_cast<const btConvexShape*>(a), ta, static_cast<const btConvexShape*>(b), tb);
    if (a->isConcave() && b->isConvex()) return ShapesOverlap(b, tb, a, ta);
    if (!a->isConvex() || !b->isConcave()) return false; // two concave shapes never meet, as in Bullet
    TriangleOverlap cb;
    cb.convex = static_cast<const btConvexShape*>(a);
    cb.convexInConcave = tb.inverse() * ta;
    cb.margin = b->getMargin();
    btVector3 lo, hi;
    cb.convex->getAabb(cb.convexInConcave, lo, hi);
    static_cast<const btConcaveShape*>(b)->processAllTriangles(&cb, lo, hi);
    return cb.hit;
}

// The collider shapes an object carries: itself, or a body's compound children.
struct Part {
    const btCollisionShape* shape;
    btTransform pose;
    int child; // -1 for an object of its own
    const ColliderEntry* entry;
};

void PartsOf(const btCollisionObject* obj, std::vector<Part>& out) {
    out.clear();
    const btCollisionShape* shape = obj->getCollisionShape();
    if (obj->getUserIndex() == kOwnerBody && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        auto* body = static_cast<const BodyEntry*>(obj->getUserPointer());
        const int n = std::min(compound->getNumChildShapes(), static_cast<int>(body->solids.size()));
        for (int i = 0; i < n; ++i)
            out.push_back({compound->getChildShape(i), obj->getWorldTransform() * compound->getChildTransform(i), i,
                           body->solids[i]});
        return;
    }
    out.push_back({shape, obj->getWorldTransform(), -1, PhysicsWorld::EntryOf(obj, -1)});
}

class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}

    ~TriggerOverlapAlgorithm() override {
        for (btPersistentManifold* m : manifolds_) m_dispatcher->releaseManifold(m);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult*) override {
        const btCollisionObject* o0 = w0->getCollisionObject();
        const btCollisionObject* o1 = w1->getCollisionObject();
        PartsOf(o0, parts0_);
        PartsOf(o1, parts1_);
        const PhysicsWorld& world = PhysicsWorld::Get();
        size_t used = 0;
        for (const Part& p : parts0_) {
            for (const Part& q : parts1_) {
                if (p.entry && q.entry && (p.child >= 0 || q.child >= 0) && !world.EntriesAllowed(p.entry, q.entry))
                    continue;
                if (!ShapesOverlap(p.shape, p.pose, q.shape, q.pose)) continue;
                if (used == manifolds_.size()) manifolds_.push_back(m_dispatcher->getNewManifold(o0, o1));
                btPersistentManifold* m = manifolds_[used++];
                m->setBodies(o0, o1);
                m->clearManifold();
                btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), 0);
                point.m_positionWorldOnA = p.pose.getOrigin();
                point.m_positionWorldOnB = q.pose.getOrigin();
                point.m_index0 = p.child;
                point.m_index1 = q.child;
                m->addManifoldPoint(point);
            }
        }
        for (size_t i = used; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        for (btPersistentManifold* m : manifolds_) out.push_back(m);
    }

private:
    std::vector<btPersistentManifold*> manifolds_;
    std::vector<Part> parts0_, parts1_;
};

} // namespace

bool IsTriggerObject(const btCollisionObject* obj) {
    return obj->getUserIndex() == kOwnerCollider && static_cast<const ColliderEntry*>(obj->getUserPointer())->trigger;
}

btCollisionAlgorithm* NewTriggerOverlap(btDispatcher* dispatcher) {
    btCollisionAlgorithmConstructionInfo ci(dispatcher, 1);
    void* mem = dispatcher->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (mem) TriggerOverlapAlgorithm(ci);
}

} // namespace physics_detail
