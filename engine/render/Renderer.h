// Renderers: the components the draw list collects. The base holds the materials; MeshRenderer,
// Terrain, LineRenderer and TrailRenderer say what they draw.
//
// Scene field of every renderer: "materials", a list of material files
//   {"type": "MeshRenderer", "materials": ["materials/crate.json"], "mesh": "meshes/box.json"}
// Extra materials beyond the first draw the same mesh again (extra passes).
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

class Mesh;
struct CameraView;

class Renderer : public Behaviour {
    HARROW_ABSTRACT_CLASS(Renderer, Behaviour)

public:
    ~Renderer() override;

    // The first shared material (null when there is none). After material() has made the
    // renderer its own copy, that copy is what this returns, as the renderer now uses it.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer's own copy of its first material, made on first access (null without one).
    std::shared_ptr<Material> material();
    // Uses m as this renderer's own material (no further copy is made of it).
    void SetMaterial(std::shared_ptr<Material> m);
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Inside the view of some enabled camera (frustum, culling mask and layer cull distance).
    // Computed from the cameras, so it reads the same headless and windowed.
    bool isVisible() const;

    // For the draw list: the mesh to draw for this camera and where (null: nothing this frame).
    // World-space meshes (lines, trails) give the identity placement.
    virtual const std::shared_ptr<Mesh>* DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) = 0;

    // Renderers drawn in pieces, each culled on its own (a terrain's chunks): the pieces this view
    // should draw, in the space of DrawMesh's placement, with their world boxes. Null: the renderer
    // draws DrawMesh's mesh whole.
    struct DrawPiece {
        const std::shared_ptr<Mesh>* mesh = nullptr;
        Bounds bounds; // world
    };
    virtual const std::vector<DrawPiece>* DrawPieces(const CameraView& view) {
        (void)view;
        return nullptr;
    }

    // The materials the draw list draws with: the shared ones, unless the renderer makes its own
    // (Terrain draws with one built from its layers).
    virtual const std::vector<std::shared_ptr<Material>>& drawMaterials() const { return materials_; }

    // The renderers on active objects and enabled, in no particular order.
    static const std::vector<Renderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Renderer>& c) { c.Field("materials", &Renderer::materials_); }

    // Drawn as part of a merged group of scenery (StaticBatching), not on its own.
    bool inStaticBatch() const { return staticBatched_; }
    // Drawn as a part of a merged body (BodyMerging), not on its own.
    bool inBody() const { return bodyPart_; }

protected:
    std::vector<std::shared_ptr<Material>> materials_;

private:
    friend class StaticBatching;
    friend class BodyMerging;
    void Unregister();
    bool staticBatched_ = false;
    bool bodyPart_ = false;
    bool bodyChecked_ = false;               // BodyMerging has looked for its body
    std::vector<const Material*> instances_; // the copies material() made, by slot
    int registryIndex_ = -1;
};
