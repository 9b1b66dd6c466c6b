// Draws a mesh with the renderer's materials.
//
// The mesh is the MeshFilter's on the same object when there is one; otherwise the renderer's
// own "mesh" field, so a scene can say it in one component:
//   {"type": "MeshRenderer", "mesh": "meshes/box.json", "materials": ["materials/crate.json"]}
#pragma once

#include "engine/render/Renderer.h"

class MeshFilter;

class MeshRenderer : public Renderer {
    HARROW_CLASS(MeshRenderer, Renderer)

public:
    // Used when the object has no MeshFilter.
    std::shared_ptr<Mesh> mesh;

    // The mesh it draws (the filter's or its own); null when there is none.
    const std::shared_ptr<Mesh>* drawnMesh() const;

    Bounds bounds() const override;
    const std::shared_ptr<Mesh>* DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) override;
    void OnAttached() override;

    static void Reflect(ClassBuilder<MeshRenderer>& c);

private:
    friend class MeshFilter;
    Ref<MeshFilter> filter_;
};
