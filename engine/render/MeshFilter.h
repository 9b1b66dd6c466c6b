// The mesh of an object, drawn by the MeshRenderer on the same object.
//
// Scene field: mesh (a mesh file: "meshes/box.json" for a primitive, or an .obj).
#pragma once

#include "engine/core/Core.h"

#include <memory>

class Mesh;

class MeshFilter : public Component {
    HARROW_CLASS(MeshFilter, Component)

public:
    std::shared_ptr<Mesh> mesh;
    // The same mesh: this engine shares meshes as shared pointers; a copy is made by hand.
    std::shared_ptr<Mesh>& sharedMesh() { return mesh; }

    void OnAttached() override;

    static void Reflect(ClassBuilder<MeshFilter>& c);
};
