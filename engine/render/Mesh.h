// Meshes: vertex data on the CPU side (the renderer uploads it) and the primitive shapes.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh : public Asset {
public:
    static const char* AssetTypeName() { return "Mesh"; }

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals; // one per vertex, or empty
    std::vector<Vector2> uv;      // one per vertex, or empty
    std::vector<Color> colors;    // one per vertex, or empty (white)
    std::vector<int> triangles;   // three indices per triangle, clockwise seen from the front
    // Skinned meshes (merged bodies): one per vertex, the entry of the draw's bone palette that
    // places it; empty for meshes placed by their renderer's transform.
    std::vector<float> boneIndices;
    // Merged bodies: one per vertex, the layer of the body's textures it samples and its
    // glossiness (its part's look); empty otherwise.
    std::vector<Vector2> looks;
    // The same shape in fewer triangles, for merged scenery seen from afar (primitive files with
    // many segments have one); null: this mesh is drawn at every distance.
    std::shared_ptr<const Mesh> farDetail;

    Bounds bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Call after changing the data so the renderer uploads it again (also recomputes bounds and
    // drops farDetail).
    void MarkChanged();
    uint64_t version() const { return version_; }

    // Primitives centred on the origin, in the game's units.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1, 1, 1));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y: total height, end-cap radius.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    // A flat square in the xz plane facing up.
    static std::shared_ptr<Mesh> Plane(float size = 10, int subdivisions = 10);
    // A square in the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(float size = 1);
    // "box", "sphere", "capsule", "cylinder", "plane", "quad" with their default sizes; null otherwise.
    static std::shared_ptr<Mesh> Primitive(const std::string& name);

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};
