// NavigationStatic: marks an object's static colliders (and its children's) as navigation-mesh geometry.
#pragma once

#include "engine/core/Core.h"

// The mesh is built from every collider on this object and its children that is enabled, not a
// trigger and has no rigid body, on objects active in the hierarchy. A collider belongs to its
// nearest mark, so a child mark overrides its parent's for its own subtree; a disabled mark
// takes its subtree out. With `walkable` false the geometry only blocks (walls, crates, roofs
// nobody should stand on).
//
// The geometry is read when the mesh is next needed after a mark was enabled or disabled;
// changes made to marked colliders after that need NavMesh::Build().
class NavigationStatic : public Behaviour {
    HARROW_CLASS(NavigationStatic, Behaviour)
public:
    bool walkable = true;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<NavigationStatic>& c) { c.Field("walkable", &NavigationStatic::walkable); }
};
