// Soldiers and vehicles drawn in a draw or two instead of one per part.
//
// A body is the hierarchy under the outermost object with an Animator or a Rigidbody (a soldier,
// a barrel, the player and what it holds), else the whole hierarchy (a vehicle its controller
// drives, something made at run time); scenery merged at load is not in one. Its opaque parts (MeshRenderers and
// SkinnedMeshRenderers, whatever the template has when the body is first drawn) are grouped by
// layer, queue, culling and the sampling of their textures; lit and unlit parts go together.
// Each group's meshes are merged into one mesh in the parts' own spaces with a bone index per
// vertex. What differs between the parts' looks travels with their vertices: the colour baked
// into the vertex colours, the texture as a layer of the group's texture array (untextured parts
// sample a white layer; smaller textures are scaled up to the largest), its tiling baked into the
// UVs, and the glossiness (unlit: below 0). Each part is its own bone: every frame the palette
// takes the parts' current placements, so animation, the ragdoll and anything else that moves a
// part still moves it, and the GPU places the vertices (skinning). A group holds at most
// kMaxBones parts.
//
// Parts switched off leave their group's triangles until switched on; a part whose mesh, layer,
// materials (material swaps, material() copies) or material look changes draws alone again, and a
// colour change (also a copy that differs only in colour) is baked in again. The game sees no
// difference. Parts whose meshes have a coarser far copy (Mesh::farDetail) are merged a second
// time from it, and a body wholly beyond farDetailDistance draws that.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

class Mesh;
class MeshRenderer;
class Renderer;
class Texture2D;

// The textures of a merged group, one layer each, all of one size and sampling; a null entry is
// a white layer. Groups with the same textures share one.
struct TextureLayers {
    std::vector<std::shared_ptr<Texture2D>> textures;
};

struct BodyGroup {
    struct Part {
        Ref<MeshRenderer> renderer;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        std::shared_ptr<Material> own;
        std::shared_ptr<Material> look; // a copy of its material when it joined: changes are seen against it
        uint32_t materialVersion = 0;
        Color color;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        // The same in the far mesh (its mesh's farDetail, or the mesh itself).
        int farFirstVertex = 0, farVertexCount = 0;
        int farFirstIndex = 0, farIndexCount = 0;
        bool drawn = false;
        bool gone = false;
    };
    int layer = 0;
    std::vector<std::shared_ptr<Material>> materials; // the white, untiled copy of the first part's look
    std::shared_ptr<TextureLayers> layers;            // what the mesh's looks name
    std::vector<Part> parts;                          // part k is bone k
    std::vector<int> indices;                         // every part's triangles
    std::shared_ptr<Mesh> mesh;
    // The same parts from their meshes' far copies (the same bones), drawn when the whole body is
    // beyond farDetailDistance; null when no part has a far copy.
    std::shared_ptr<Mesh> farMesh;
    std::vector<int> farIndices;
    std::vector<float> palette; // three rows of each part's placement, by bone
    Bounds bounds;
    bool any = false;
};

class BodyMerging {
public:
    static constexpr int kMaxBones = 256;
    // A body whose nearest point is further than this draws its far mesh, in metres.
    inline static float farDetailDistance = 30.0f;
    // Off: every part draws alone.
    inline static bool enabled = true;

    // Makes the body of a renderer's nearest animated ancestor when it has none yet; false when
    // the renderer is not part of a body.
    static bool Adopt(Renderer* renderer);
    // Brings every group up to date: parts on and off, palettes, bounds.
    static void Refresh();
    static const std::vector<std::unique_ptr<BodyGroup>>& Groups();
    static void Clear();

private:
    static void MakeBody(GameObject* root);
    static void AddPart(BodyGroup& group, MeshRenderer* renderer);
    static void ShareLayers(BodyGroup& group);
};
