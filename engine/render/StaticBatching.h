// Static scenery merged by material when a scene loads, so a level draws in a few hundred calls
// instead of one per prop.
//
// The plain MeshRenderers of a loaded scene (inactive ones too: an environment switched on later
// is scenery as well) that nothing moves (no rigidbody, animator, animation or agent above them)
// and that draw opaque materials are grouped by layer, material and a square cell of the ground,
// and each group's meshes are baked into one world-space mesh (a look with little geometry in all
// is one group for the whole scene). Props with one material that
// differs from others only in its colour share a group: the colour goes into their vertex colours
// (the shaders multiply the two) and the group draws with a white copy of the material. The draw
// list then draws a group as one item per material, culled by the cell's box and the layer's
// cull distance.
//
// Members whose meshes have a coarser far copy (Mesh::farDetail) are baked a second time from it,
// and a group wholly beyond farDetailDistance draws that far mesh instead.
//
// Nothing about the game changes: a member that is switched off leaves its group's triangles until
// it is on again; a colour change is baked again; one that moves, changes mesh, layer or
// materials (material() makes a copy) or another property of its material leaves its group for
// good and draws alone again, as does one destroyed.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

class Mesh;
class MeshRenderer;

// What the GL backend reads of an opaque material, apart from its colour, is the same.
bool SameLookApartFromColour(const Material& a, const Material& b);

// A merged member's own material, looked at again after its version moved on: still the group's
// look with the same colour, a new colour (now in `colour`), or another look.
enum class MaterialChange { None, Colour, Look };
MaterialChange FollowMaterial(const Material& own, const Material& look, uint32_t& version, Color& colour);

struct StaticBatch {
    struct Member {
        Ref<MeshRenderer> renderer;
        uint32_t transformVersion = 0;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        int firstIndex = 0, indexCount = 0; // into `indices`
        int firstVertex = 0, vertexCount = 0;
        // The same in the far mesh (its mesh's farDetail, or the mesh itself).
        int farFirstIndex = 0, farIndexCount = 0;
        int farFirstVertex = 0, farVertexCount = 0;
        // Tinted groups: the member's own material, its version and the colour baked from it.
        std::shared_ptr<Material> own;
        uint32_t materialVersion = 0;
        Color color;
        Bounds bounds;
        Matrix4x4 world;    // the placement it was baked with
        bool drawn = false; // its triangles are in the mesh
        bool gone = false;  // left the group for good
    };
    int layer = 0;
    bool tinted = false; // members' colours are in the vertices; `materials` is the white copy
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Member> members;
    std::vector<int> indices;   // every member's triangles into the merged vertices
    std::shared_ptr<Mesh> mesh; // world space; triangles of the members drawn now
    // The same members from their meshes' far copies, drawn when the whole group is beyond
    // farDetailDistance; null when no member has a far copy.
    std::shared_ptr<Mesh> farMesh;
    std::vector<int> farIndices;
    Bounds bounds;    // of the members drawn now
    bool any = false; // some member is drawn
};

class StaticBatching {
public:
    // Side of the ground cells scenery is grouped by, in metres.
    static constexpr float kCellSize = 32.0f;
    // A look with no more vertices than this in the whole scene is one group, not one per cell.
    inline static int smallLookVertices = 16384;
    // A group whose nearest point is further than this draws its far mesh, in metres.
    inline static float farDetailDistance = 45.0f;
    // Off: every renderer draws alone (tests compare the two).
    inline static bool enabled = true;

    // Groups the scenery under these roots (a scene just built).
    static void AddScene(const std::vector<GameObject*>& roots);
    // The same, done when the scene is first drawn (a headless run never pays for it).
    static void AddSceneWhenDrawn(const std::vector<GameObject*>& roots);
    // Brings every group up to date with its members; the draw list calls it before collecting.
    static void Refresh();
    static const std::vector<std::unique_ptr<StaticBatch>>& Batches();

    // Components of the folders above that move their object by themselves (a physics body, a
    // navigation agent) keep it out of merged groups; those folders name theirs here at start-up.
    enum class MoverKind { Body, Agent };
    static void SetMover(MoverKind kind, bool (*has)(const GameObject& object));
    static bool HasMover(const GameObject& object, MoverKind kind);
    // Renderers merged into some group right now.
    static int MemberCount();
    static void Clear();
};
