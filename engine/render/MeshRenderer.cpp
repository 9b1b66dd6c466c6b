// Mesh renderers and filters.
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

// Decides which mesh a renderer draws and how large it is in the world. The two components link
// through filter_ in whichever order they are attached, and bounds() and DrawMesh() both ask
// drawnMesh(), so they agree on the mesh.
void MeshFilter::Reflect(ClassBuilder<MeshFilter>& c) { c.Field("mesh", &MeshFilter::mesh); }

void MeshFilter::OnAttached() {
    // A renderer added before its filter picks the filter up now.
    for (MeshRenderer* r : gameObject()->GetComponents<MeshRenderer>())
        if (!r->filter_) r->filter_ = this;
}

void MeshRenderer::Reflect(ClassBuilder<MeshRenderer>& c) { c.Field("mesh", &MeshRenderer::mesh); }

void MeshRenderer::OnAttached() { filter_ = gameObject()->GetComponent<MeshFilter>(); }

const std::shared_ptr<Mesh>* MeshRenderer::drawnMesh() const {
    MeshFilter* f = filter_.get();
    if (!f && filter_.WasAssigned()) f = gameObject()->GetComponent<MeshFilter>(); // the filter was replaced
    // A filter without a mesh falls through to the renderer's own field.
    if (f && f->mesh) return &f->mesh;
    if (mesh) return &mesh;
    return nullptr;
}

Bounds MeshRenderer::bounds() const {
    const std::shared_ptr<Mesh>* m = drawnMesh();
    const Matrix4x4& world = transform()->localToWorldMatrix();
    if (!m) return Bounds(world.GetPosition(), Vector3::zero());
    return TransformBounds(world, (*m)->bounds());
}

const std::shared_ptr<Mesh>* MeshRenderer::DrawMesh(const CameraView&, const Matrix4x4*& localToWorld) {
    // Set even when the result is null; it points at the transform's own matrix, not at a copy.
    localToWorld = &transform()->localToWorldMatrix();
    return drawnMesh();
}
