// UI mesh building.
#include "engine/ui/VertexHelper.h"

#include "engine/core/Log.h"

// Vertices must be added before the triangles that name them. A bad index logs an error and adds
// none of the three, so no partial triangle gets in.
void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Log::Error("VertexHelper::AddTriangle: index out of range (", a, ", ", b, ", ", c, " of ", n, " vertices).");
        return;
    }
    indices_.push_back(uint32_t(a));
    indices_.push_back(uint32_t(b));
    indices_.push_back(uint32_t(c));
}

// Both triangles share the diagonal from corner 0 to corner 2. With 4 vertices already present,
// start is 4 and the indices added are 4, 5, 6 and 6, 7, 4.
void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    const int start = currentVertCount();
    for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount()) {
        Log::Error("VertexHelper::PopulateUIVertex: no vertex ", index, " (", currentVertCount(), " vertices).");
        return;
    }
    vertex = vertices_[size_t(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= currentVertCount()) {
        Log::Error("VertexHelper::SetUIVertex: no vertex ", index, " (", currentVertCount(), " vertices).");
        return;
    }
    vertices_[size_t(index)] = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (uint32_t i : indices_) stream.push_back(vertices_[i]);
}

// Clear runs before the stream is read, so the stream must not be this helper's own vertex list.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    // Corners left over after the last full triangle are dropped: 7 corners keep 6.
    const size_t whole = stream.size() - stream.size() % 3;
    vertices_.assign(stream.begin(), stream.begin() + long(whole));
    for (size_t i = 0; i < whole; ++i) indices_.push_back(uint32_t(i));
}
