// A character's body renderer. The game only swaps and tints its materials, so it draws like a
// MeshRenderer (no skinning); scene fields as MeshRenderer's.
#pragma once

#include "engine/render/MeshRenderer.h"

class SkinnedMeshRenderer : public MeshRenderer {
    HARROW_CLASS(SkinnedMeshRenderer, MeshRenderer)

public:
    // The mesh it draws, under the name the game uses.
    std::shared_ptr<Mesh> sharedMesh() const { return drawnMesh() ? *drawnMesh() : nullptr; }
};
