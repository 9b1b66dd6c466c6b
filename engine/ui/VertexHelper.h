// The mesh a UI graphic builds: vertices in the element's local space and triangles, which mesh
// effects read and rewrite before the canvas draws it.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

struct UIVertex {
    Vector3 position; // local to the element, relative to its pivot
    Color32 color = Color32(255, 255, 255, 255);
    Vector2 uv0;
};

class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
        vertices_.push_back(UIVertex{position, color, uv0});
    }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order round the quad; two triangles.
    void AddUIVertexQuad(const UIVertex quad[4]);

    // Index out of range: the vertex is left as it was, with an error logged.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    // Every triangle's three corners in turn (shared corners repeated).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the mesh with these triangles, three corners each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    std::vector<UIVertex>& vertices() { return vertices_; }
    std::vector<uint32_t>& indices() { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};
