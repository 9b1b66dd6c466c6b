// The collider shapes: box, sphere, capsule, mesh and terrain.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"

#include <memory>
#include <vector>

// A box of `size` around `center`, in the object's local space (the transform's scale applies).
class BoxCollider : public Collider {
    HARROW_CLASS(BoxCollider, Collider)
public:
    Vector3 center;
    Vector3 size = Vector3(1, 1, 1);

    Bounds bounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    static void Reflect(ClassBuilder<BoxCollider>& c);
};

class SphereCollider : public Collider {
    HARROW_CLASS(SphereCollider, Collider)
public:
    Vector3 center;
    float radius = 0.5f; // scaled by the largest axis of the transform's scale

    Bounds bounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    static void Reflect(ClassBuilder<SphereCollider>& c);
};

// A capsule along a local axis: `height` is the whole length, end caps included.
class CapsuleCollider : public Collider {
    HARROW_CLASS(CapsuleCollider, Collider)
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1; // 0: x, 1: y, 2: z

    Bounds bounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    // The centres of the two end spheres in world space (what Physics::CapsuleCast takes).
    void GetWorldEnds(Vector3& bottom, Vector3& top, float& worldRadius) const;
    static void Reflect(ClassBuilder<CapsuleCollider>& c);
};

// A triangle mesh. Static meshes collide with their triangles (seen from the front); a convex
// mesh collides with the hull of its vertices. Meshes that move with a Rigidbody are always
// treated as convex. A changed mesh (Mesh::MarkChanged) is rebuilt at the next physics step.
class MeshCollider : public Collider {
    HARROW_CLASS(MeshCollider, Collider)
public:
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

    Bounds bounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    static void Reflect(ClassBuilder<MeshCollider>& c);
};

// The heights of a terrain, its corner at the transform's position (the terrain's own size;
// rotation and scale of the transform are not applied). Always static. The texture weights stay
// readable through terrainData.
class TerrainCollider : public Collider {
    HARROW_CLASS(TerrainCollider, Collider)
public:
    std::shared_ptr<TerrainData> terrainData;

    Bounds bounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    static void Reflect(ClassBuilder<TerrainCollider>& c);
};
