// Bullet shapes built from the collider fields, with the transform's scale baked in.
#include "engine/physics/bullet/PhysicsWorld.h"

#include "engine/physics/Colliders.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace physics_detail {

namespace {

// Turns collider fields into a Bullet shape in two steps: the fields are copied into a ShapeParams
// snapshot, and a build step makes the shape, its offset and its volume from that snapshot.
// Comparing two snapshots tells a caller whether a rebuild is needed at all. The entry owns the
// vertex, index and height arrays because Bullet's triangle and height field shapes keep pointers
// into them. A collider that can't be built is marked rejected and left without a shape.
constexpr float kPi = 3.14159265358979f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
float MaxAbs(float a, float b, float c) { return std::max(MaxAbs(a, b), std::fabs(c)); }

// The collider's kind: by class identity first (one comparison each), by cast for subclasses.
ShapeKind KindOf(const Collider* c) {
    const ClassInfo* cls = &c->GetClass();
    if (cls == &BoxCollider::StaticClass()) return ShapeKind::Box;
    if (cls == &SphereCollider::StaticClass()) return ShapeKind::Sphere;
    if (cls == &CapsuleCollider::StaticClass()) return ShapeKind::Capsule;
    if (cls == &MeshCollider::StaticClass()) return ShapeKind::Mesh;
    if (cls == &TerrainCollider::StaticClass()) return ShapeKind::Terrain;
    if (dynamic_cast<const BoxCollider*>(c)) return ShapeKind::Box;
    if (dynamic_cast<const SphereCollider*>(c)) return ShapeKind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(c)) return ShapeKind::Capsule;
    if (dynamic_cast<const MeshCollider*>(c)) return ShapeKind::Mesh;
    if (dynamic_cast<const TerrainCollider*>(c)) return ShapeKind::Terrain;
    return ShapeKind::None;
}

} // namespace

// Floats are compared exactly, so the smallest edit counts as a change. The asset is compared by
// address, and its version catches edits made in place. A field added to ShapeParams has to be
// added here too, or changing it won't rebuild the shape.
bool ShapeParams::Same(const ShapeParams& o) const {
    return kind == o.kind && center == o.center && size == o.size && scale == o.scale && radius == o.radius &&
           height == o.height && direction == o.direction && convex == o.convex && asset == o.asset &&
           assetVersion == o.assetVersion;
}

// Pass previous only when it came from this collider and the scale can't have changed: kind and
// scale are then copied, which saves the type tests and the scale lookup. With null both are read
// afresh.
ShapeParams PhysicsWorld::ReadParams(const Collider* c, const ShapeParams* previous) {
    ShapeParams p;
    p.kind = previous && previous->kind != ShapeKind::None ? previous->kind : KindOf(c);
    // A changed scale always comes with a changed transform version; the caller knows.
    p.scale = previous ? previous->scale : c->transform()->lossyScale();
    switch (p.kind) {
    case ShapeKind::Box: {
        auto* box = static_cast<const BoxCollider*>(c);
        p.center = box->center;
        p.size = box->size;
        break;
    }
    case ShapeKind::Sphere: {
        auto* sphere = static_cast<const SphereCollider*>(c);
        p.center = sphere->center;
        p.radius = sphere->radius;
        break;
    }
    case ShapeKind::Capsule: {
        auto* capsule = static_cast<const CapsuleCollider*>(c);
        p.center = capsule->center;
        p.radius = capsule->radius;
        p.height = capsule->height;
        p.direction = capsule->direction;
        break;
    }
    case ShapeKind::Mesh: {
        auto* mesh = static_cast<const MeshCollider*>(c);
        p.convex = mesh->convex;
        p.asset = mesh->sharedMesh.get();
        p.assetVersion = mesh->sharedMesh ? mesh->sharedMesh->version() : 0;
        break;
    }
    case ShapeKind::Terrain: {
        auto* terrain = static_cast<const TerrainCollider*>(c);
        p.scale = Vector3(1, 1, 1);
        p.asset = terrain->terrainData.get();
        if (terrain->terrainData) {
            p.assetVersion = terrain->terrainData->version();
            p.size = terrain->terrainData->size;
        }
        break;
    }
    default:
        break;
    }
    return p;
}

// The old shape is freed here, so a placed collider has to be taken out of the world first.
// Returns false, with no shape left, when the collider is rejected.
bool PhysicsWorld::BuildShape(ColliderEntry* e, const ShapeParams& p) {
    const Collider* c = e->collider;
    bool wasRejected = e->rejected;
    e->params = p;
    // The shape goes before the arrays it points into: triangle shape, then index array object,
    // then the raw vertices and indices.
    e->shape.reset();
    e->meshArray.reset();
    e->vertices.clear();
    e->indices.clear();
    e->heights.clear();
    e->offset = btTransform::getIdentity();
    e->volume = 0;
    e->rejected = false;
    e->positionOnly = false;
    const Vector3& s = p.scale;
    auto reject = [&](const char* why) {
        // wasRejected holds the state from before the reset, so a collider that stays unbuildable
        // is logged once and not on each new attempt.
        if (!wasRejected) Log::Error("Collider on '", c->gameObject()->path(), "' is left out of physics: ", why, ".");
        e->rejected = true;
        return false;
    };

    switch (p.kind) {
    case ShapeKind::None:
        return reject("unknown collider type");
    case ShapeKind::Box: {
        btVector3 half(std::fabs(p.size.x * s.x) * 0.5f, std::fabs(p.size.y * s.y) * 0.5f,
                       std::fabs(p.size.z * s.z) * 0.5f);
        for (int i = 0; i < 3; ++i) half[i] = std::max(half[i], 0.0005f);
        auto box = std::make_unique<btBoxShape>(half);
        // The margin stays within a quarter of the thinnest half extent: half extents (0.5, 0.05,
        // 0.5) give 0.0125, while a box with 1 on each axis takes the cap of 0.04.
        box->setMargin(std::min(0.04f, 0.25f * std::min(half.x(), std::min(half.y(), half.z()))));
        e->volume = 8 * half.x() * half.y() * half.z();
        e->shape = std::move(box);
        // The centre is in the collider's local units, so it scales with sign: centre (1, 0, 0)
        // under scale (-2, 1, 1) lands at x = -2.
        e->offset.setOrigin(ToBt(Vector3::Scale(p.center, s)));
        break;
    }
    case ShapeKind::Sphere: {
        // A sphere can't stretch, so the largest axis scale wins: radius 0.5 under scale (1, 3, 2)
        // becomes 1.5.
        float r = std::max(std::fabs(p.radius) * MaxAbs(s.x, s.y, s.z), 1e-4f);
        e->shape = std::make_unique<btSphereShape>(r);
        e->volume = 4.0f / 3.0f * kPi * r * r * r;
        e->offset.setOrigin(ToBt(Vector3::Scale(p.center, s)));
        break;
    }
    case ShapeKind::Capsule: {
        int axis = std::clamp(p.direction, 0, 2);
        // The radius follows the larger of the two scales across the axis, the height the one
        // along it. Direction 1, radius 0.5, height 2 and scale (2, 3, 1) give r = 1, h = 6 and a
        // cylinder of 4.
        float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
        float r = std::max(std::fabs(p.radius) * across, 1e-4f);
        float h = std::fabs(p.height * s[axis]);
        // Bullet's capsule height leaves out the round ends, so both radii come off. A height
        // under 2 * r ends at zero, which is a sphere.
        float cylinder = std::max(0.0f, h - 2 * r);
        if (axis == 0)
            e->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            e->shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            e->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        e->volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
        e->offset.setOrigin(ToBt(Vector3::Scale(p.center, s)));
        break;
    }
    case ShapeKind::Mesh: {
        auto* mc = static_cast<const MeshCollider*>(c);
        const Mesh* mesh = mc->sharedMesh.get();
        if (!mesh) return reject("the mesh collider has no mesh");
        const int nv = static_cast<int>(mesh->vertices.size());
        if (nv == 0) return reject("the mesh has no vertices");
        e->vertices.reserve(size_t(nv) * 3);
        for (const Vector3& v : mesh->vertices) {
            e->vertices.push_back(v.x * s.x);
            e->vertices.push_back(v.y * s.y);
            e->vertices.push_back(v.z * s.z);
        }
        if (p.convex || e->hull) {
            auto hull = std::make_unique<btConvexHullShape>(e->vertices.data(), nv, int(3 * sizeof(float)));
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = hi - lo;
            e->volume = 0.5f * ext.x() * ext.y() * ext.z(); // a hull fills about half its box
            e->shape = std::move(hull);
            break;
        }
        const auto& tris = mesh->triangles;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = tris[i], b = tris[i + 1], d = tris[i + 2];
            if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) continue; // a bad index drops its triangle
            // A mirroring scale turns the winding over; keep the fronts facing out.
            bool mirrored = s.x * s.y * s.z < 0;
            e->indices.push_back(a);
            e->indices.push_back(mirrored ? d : b);
            e->indices.push_back(mirrored ? b : d);
        }
        if (e->indices.empty()) return reject("the mesh has no valid triangles");
        // Bullet stores these pointers and copies nothing, so the entry's vectors must not grow or
        // be freed while the shape exists.
        e->meshArray = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(e->indices.size() / 3),
                                                                    e->indices.data(), int(3 * sizeof(int)), nv,
                                                                    e->vertices.data(), int(3 * sizeof(float)));
        e->shape = std::make_unique<btBvhTriangleMeshShape>(e->meshArray.get(), true);
        break;
    }
    case ShapeKind::ConvexMesh:
        return reject("unknown collider type");
    case ShapeKind::Terrain: {
        auto* tc = static_cast<const TerrainCollider*>(c);
        const TerrainData* td = tc->terrainData.get();
        if (!td) return reject("the terrain collider has no terrain data");
        int res = td->heightmapResolution();
        // At least two samples a side are needed because the spacing below divides by res - 1.
        if (res < 2) return reject("the terrain has no height map");
        if (td->size.x <= 0 || td->size.z <= 0) return reject("the terrain has no size");
        e->heights.resize(size_t(res) * res);
        const auto& h = td->heights();
        for (size_t i = 0; i < e->heights.size(); ++i) e->heights[i] = h[i] * td->size.y;
        float top = std::max(td->size.y, 0.001f);
        auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, e->heights.data(), 0.0f, top, 1, false);
        // The samples sit one unit apart in Bullet's field, so scaling spreads them over the size:
        // 129 samples over 256 units leave 128 gaps of 2. Heights were multiplied above and keep a
        // factor of 1.
        field->setLocalScaling(btVector3(td->size.x / float(res - 1), 1, td->size.z / float(res - 1)));
        e->shape = std::move(field);
        // Bullet centres the field on its bounds; the terrain's corner sits at the transform.
        e->offset.setOrigin(btVector3(td->size.x * 0.5f, top * 0.5f, td->size.z * 0.5f));
        e->positionOnly = true;
        break;
    }
    }
    // The pointer leads from a shape back to its entry, which is how EntryOf and ChildPairAllowed
    // know a compound's child.
    e->shape->setUserPointer(e);
    return true;
}

} // namespace physics_detail
