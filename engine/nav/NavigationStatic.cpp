// NavigationStatic marks, and gathering the triangles of the colliders they mark.
#include "engine/nav/NavigationStatic.h"

#include "engine/core/Log.h"
#include "engine/nav/detour/NavSystem.h"
#include "engine/physics/Collider.h"

// Collects world-space triangles for the navigation mesh from the colliders under each enabled,
// active mark, with one walkable byte per triangle. Turning a mark on or off only tells NavSystem
// that the geometry is stale. NavSystem::EnsureMesh calls CollectMarkedGeometry later, so several
// toggles before that cost one gathering.
void NavigationStatic::OnEnable() { NavSystem::Get().MarkGeometryDirty(); }

void NavigationStatic::OnDisable() { NavSystem::Get().MarkGeometryDirty(); }

NavMeshGeometry nav_detail::CollectMarkedGeometry() {
    NavMeshGeometry g;
    for (NavigationStatic* mark : Object::FindObjectsOfType<NavigationStatic>()) {
        if (!mark->enabled || !mark->gameObject()->activeInHierarchy()) continue;
        for (Collider* c : mark->GetComponentsInChildren<Collider>()) {
            if (c->GetComponentInParent<NavigationStatic>() != mark) continue; // a nearer mark owns it
            if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
            const size_t firstVertex = g.vertices.size(), firstIndex = g.indices.size();
            c->AppendWorldTriangles(g.vertices, g.indices);
            const size_t added = g.indices.size() - firstIndex;
            bool ok = added % 3 == 0;
            // Indices count from the start of the shared vertex list: with 100 vertices already
            // there, a collider adding 8 must use 100 to 107.
            for (size_t i = firstIndex; ok && i < g.indices.size(); ++i)
                ok = g.indices[i] >= static_cast<int>(firstVertex) &&
                     g.indices[i] < static_cast<int>(g.vertices.size());
            if (!ok) {
                Log::Error("Navigation mesh: the collider on '", c->gameObject()->path(),
                           "' gave triangles with bad indices; it was left out.");
                // Cuts both lists back to where this collider began, so walkable keeps one entry
                // per triangle.
                g.vertices.resize(firstVertex);
                g.indices.resize(firstIndex);
                continue;
            }
            g.walkable.insert(g.walkable.end(), added / 3, mark->walkable ? 1 : 0);
        }
    }
    return g;
}
