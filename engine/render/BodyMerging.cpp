// Bodies: parts grouped by look, merged with a bone per part, placed by a palette every frame.
#include "engine/render/BodyMerging.h"

#include "engine/anim/Animator.h"
#include "engine/core/EngineHooks.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <map>
#include <typeinfo>

namespace {

std::vector<std::unique_ptr<BodyGroup>>& All() {
    static std::vector<std::unique_ptr<BodyGroup>> all;
    return all;
}

[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] { BodyMerging::Clear(); });
    return true;
}();

bool Transparent(const Material& m) { return m.renderQueue() >= RenderQueue::kFirstTransparent; }

bool Candidate(MeshRenderer* r) {
    if (typeid(*r) != typeid(MeshRenderer) && typeid(*r) != typeid(SkinnedMeshRenderer)) return false;
    if (r->inStaticBatch()) return false;
    const std::shared_ptr<Mesh>* mesh = r->drawnMesh();
    if (!mesh || !*mesh) return false;
    const Mesh& m = **mesh;
    if (m.triangles.empty() || m.triangles.size() % 3 != 0 || !m.boneIndices.empty()) return false;
    for (int i : m.triangles)
        if (i < 0 || size_t(i) >= m.vertices.size()) return false;
    const auto& mats = r->sharedMaterials();
    if (mats.size() != 1 || !mats[0]) return false;
    const ShaderKind k = mats[0]->shader();
    if (Transparent(*mats[0])) return k == ShaderKind::Transparent || k == ShaderKind::UnlitTransparent;
    return k == ShaderKind::Standard || k == ShaderKind::Unlit;
}

// The part's texture as a layer: null when it draws untextured (the renderer samples white).
std::shared_ptr<Texture2D> LayerTexture(const Material& m) {
    std::shared_ptr<Texture2D> t = m.GetTexture(Material::kMainTex);
    return t && t->width() > 0 && t->height() > 0 ? t : nullptr;
}

// Parts that may share a group whatever their textures and lighting: the same way of drawing.
// Transparent parts only of one material: drawn in any order, equal panes blend the same.
bool SameFamily(const Material& a, const Material& b) {
    if (Transparent(a) || Transparent(b)) return &a == &b;
    auto cull = [](const Material& m) { return std::clamp(int(m.GetFloat(Material::kCull) + 0.5f), 0, 2); };
    return a.renderQueue() == b.renderQueue() && cull(a) == cull(b);
}

// Textures that can be layers of one array: one way of sampling (the array takes the largest size).
bool SameFormat(const Texture2D& a, const Texture2D& b) {
    return a.filterMode == b.filterMode && a.wrapMode == b.wrapMode && a.mipmaps == b.mipmaps;
}

std::map<std::vector<const Texture2D*>, std::weak_ptr<TextureLayers>>& SharedLayers() {
    static std::map<std::vector<const Texture2D*>, std::weak_ptr<TextureLayers>> shared;
    return shared;
}

void BakeColours(BodyGroup& g, const BodyGroup::Part& part, const Mesh& m) {
    auto bake = [&](Mesh& merged, const Mesh& source, int first, int count) {
        Color* out = merged.colors.data() + first;
        const size_t n = std::min(source.vertices.size(), size_t(count));
        for (size_t i = 0; i < n; ++i)
            out[i] = (i < source.colors.size() ? source.colors[i] : Color(1, 1, 1, 1)) * part.color;
    };
    bake(*g.mesh, m, part.firstVertex, part.vertexCount);
    if (g.farMesh) bake(*g.farMesh, m.farDetail ? *m.farDetail : m, part.farFirstVertex, part.farVertexCount);
}

void MarkChanged(BodyGroup& g) {
    g.mesh->MarkChanged();
    if (g.farMesh) g.farMesh->MarkChanged();
}

void Rebuild(BodyGroup& g) {
    std::vector<int>& tris = g.mesh->triangles;
    tris.clear();
    if (g.farMesh) g.farMesh->triangles.clear();
    for (const BodyGroup::Part& p : g.parts)
        if (p.drawn) {
            tris.insert(tris.end(), g.indices.begin() + p.firstIndex, g.indices.begin() + p.firstIndex + p.indexCount);
            if (g.farMesh)
                g.farMesh->triangles.insert(g.farMesh->triangles.end(), g.farIndices.begin() + p.farFirstIndex,
                                            g.farIndices.begin() + p.farFirstIndex + p.farIndexCount);
        }
    MarkChanged(g);
}

// Appends a part's mesh in its own space, its vertices naming its bone and look.
void Append(Mesh& out, std::vector<int>& indices, const Mesh& m, float bone, const Vector2& look, const Vector4& st,
            int& firstVertex, int& vertexCount, int& firstIndex, int& indexCount) {
    const int base = int(out.vertices.size());
    firstVertex = base;
    vertexCount = int(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        out.vertices.push_back(m.vertices[i]);
        out.normals.push_back(i < m.normals.size() ? m.normals[i] : Vector3());
        const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2();
        out.uv.push_back(Vector2(uv.x * st.x + st.z, uv.y * st.y + st.w));
        out.boneIndices.push_back(bone);
        out.looks.push_back(look);
    }
    out.colors.resize(out.vertices.size());
    firstIndex = int(indices.size());
    indexCount = int(m.triangles.size());
    for (int i : m.triangles) indices.push_back(base + i);
}

} // namespace

void BodyMerging::AddPart(BodyGroup& g, MeshRenderer* r) {
    const Mesh& m = **r->drawnMesh();
    const std::shared_ptr<Material>& own = r->sharedMaterials()[0];
    BodyGroup::Part part;
    part.renderer = r;
    part.mesh = &m;
    part.meshVersion = m.version();
    part.own = own;
    part.look = std::make_shared<Material>(*own);
    part.materialVersion = own->version();
    part.color = own->GetColor(Material::kColor);
    Mesh& out = *g.mesh;
    const int base = int(out.vertices.size());
    const float bone = float(g.parts.size());
    std::vector<std::shared_ptr<Texture2D>>& layers = g.layers->textures;
    const std::shared_ptr<Texture2D> texture = LayerTexture(*own);
    size_t layer = size_t(std::find(layers.begin(), layers.end(), texture) - layers.begin());
    if (layer == layers.size()) layers.push_back(texture);
    const bool unlit = own->shader() == ShaderKind::Unlit || own->shader() == ShaderKind::UnlitTransparent;
    const Vector2 look(float(layer), unlit ? -1.0f : own->GetFloat(Material::kGlossiness));
    // The tiling goes into the UVs: the group draws untiled.
    const Vector4 st = own->GetVector(Material::kMainTexST);
    Append(out, g.indices, m, bone, look, st, part.firstVertex, part.vertexCount, part.firstIndex, part.indexCount);
    if (m.farDetail && !g.farMesh) {
        // The first part with a far copy: the far mesh starts as the near one so far.
        g.farMesh = std::make_shared<Mesh>(out);
        g.farMesh->name = out.name + " (far)";
        g.farMesh->vertices.resize(size_t(base));
        g.farMesh->normals.resize(size_t(base));
        g.farMesh->uv.resize(size_t(base));
        g.farMesh->colors.resize(size_t(base));
        g.farMesh->boneIndices.resize(size_t(base));
        g.farMesh->looks.resize(size_t(base));
        g.farIndices.assign(g.indices.begin(), g.indices.begin() + part.firstIndex);
        for (BodyGroup::Part& p : g.parts) {
            p.farFirstVertex = p.firstVertex, p.farVertexCount = p.vertexCount;
            p.farFirstIndex = p.firstIndex, p.farIndexCount = p.indexCount;
        }
    }
    if (g.farMesh)
        Append(*g.farMesh, g.farIndices, m.farDetail ? *m.farDetail : m, bone, look, st, part.farFirstVertex,
               part.farVertexCount, part.farFirstIndex, part.farIndexCount);
    g.parts.push_back(part);
    BakeColours(g, g.parts.back(), m);
    r->bodyPart_ = true;
}

void BodyMerging::ShareLayers(BodyGroup& g) {
    std::vector<const Texture2D*> key;
    for (const auto& t : g.layers->textures) key.push_back(t.get());
    std::weak_ptr<TextureLayers>& shared = SharedLayers()[key];
    if (auto same = shared.lock())
        g.layers = same;
    else
        shared = g.layers;
}

void BodyMerging::MakeBody(GameObject* root) {
    struct Open {
        int layer;
        const Material* look;    // the first part's: shader, queue, culling
        const Texture2D* format; // the first texture's size and sampling; null while untextured
        BodyGroup* group;
    };
    std::vector<Open> open;
    auto make = [&](MeshRenderer* r, const Texture2D* format) {
        const Material& mat = *r->sharedMaterials()[0];
        All().push_back(std::make_unique<BodyGroup>());
        BodyGroup* group = All().back().get();
        group->layer = r->gameObject()->layer;
        auto white = std::make_shared<Material>(mat);
        white->name = mat.name + " (Body)";
        white->setColor(Color(1, 1, 1, 1));
        white->SetVector(Material::kMainTexST, Vector4(1, 1, 0, 0));
        if (!Transparent(mat)) white->SetShader(ShaderKind::Standard); // lights the parts that are lit
        group->materials = {white};
        group->layers = std::make_shared<TextureLayers>();
        group->mesh = std::make_shared<Mesh>();
        group->mesh->name = root->name + " body";
        open.push_back({group->layer, &mat, format, group});
        return group;
    };
    auto room = [](const Open& o) { return kMaxBones - int(o.group->parts.size()); };
    // Textured parts first, each into a group of its textures' format; then the untextured ones
    // into the group with the most room, so the parts fill as few groups as they can.
    std::vector<MeshRenderer*> untextured;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        if (r->bodyChecked_) continue;
        r->bodyChecked_ = true;
        if (!Candidate(r)) continue;
        const Material& mat = *r->sharedMaterials()[0];
        const std::shared_ptr<Texture2D> texture = LayerTexture(mat);
        if (!texture) {
            untextured.push_back(r);
            continue;
        }
        BodyGroup* group = nullptr;
        for (Open& o : open)
            if (o.layer == r->gameObject()->layer && o.format && SameFamily(*o.look, mat) &&
                SameFormat(*o.format, *texture) && room(o) > 0)
                group = o.group;
        AddPart(group ? *group : *make(r, texture.get()), r);
    }
    for (MeshRenderer* r : untextured) {
        const Material& mat = *r->sharedMaterials()[0];
        Open* best = nullptr;
        for (Open& o : open)
            if (o.layer == r->gameObject()->layer && SameFamily(*o.look, mat) && room(o) > 0 &&
                (!best || room(o) > room(*best)))
                best = &o;
        AddPart(best ? *best->group : *make(r, nullptr), r);
    }
    for (Open& o : open) {
        // A part with nothing to merge with draws as it always did.
        if (o.group->parts.size() == 1) {
            if (MeshRenderer* r = o.group->parts[0].renderer.get()) r->bodyPart_ = false;
            o.group->parts[0].gone = true;
        }
        ShareLayers(*o.group);
    }
}

bool BodyMerging::Adopt(Renderer* renderer) {
    if (renderer->bodyChecked_) return renderer->bodyPart_;
    renderer->bodyChecked_ = true;
    if (!enabled || !dynamic_cast<MeshRenderer*>(renderer)) return false;
    // The outermost animated or physical ancestor: a soldier (an animator above ragdoll bodies),
    // a barrel, the player (its walker) with what it holds; else the top of the hierarchy (a
    // vehicle its controller drives, a prop made at run time).
    GameObject* root = nullptr;
    for (Transform* t = renderer->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Animator>() ||
            StaticBatching::HasMover(*t->gameObject(), StaticBatching::MoverKind::Body))
            root = t->gameObject();
    if (!root) root = renderer->transform()->root()->gameObject();
    renderer->bodyChecked_ = false; // the body looks at it with the others
    MakeBody(root);
    return renderer->bodyPart_;
}

void BodyMerging::Refresh() {
    auto& all = All();
    for (size_t gi = 0; gi < all.size();) {
        BodyGroup& g = *all[gi];
        bool changed = false, alive = false, recolour = false;
        g.palette.resize(g.parts.size() * 12);
        g.any = false;
        for (size_t k = 0; k < g.parts.size(); ++k) {
            BodyGroup::Part& p = g.parts[k];
            if (p.gone) continue;
            MeshRenderer* r = p.renderer.get();
            bool leave = !r;
            if (r) {
                const std::shared_ptr<Mesh>* mesh = r->drawnMesh();
                if (!mesh || mesh->get() != p.mesh || (*mesh)->version() != p.meshVersion) leave = true;
                const auto& mats = r->sharedMaterials();
                if (r->gameObject()->layer != g.layer || mats.size() != 1 || !mats[0]) {
                    leave = true;
                } else if (mats[0] != p.own) {
                    // Another material (a material() copy, say) that differs only in colour stays;
                    // a transparent part's would change how its group's panes blend.
                    if (Transparent(*p.look) || !SameLookApartFromColour(*mats[0], *p.look)) leave = true;
                    p.own = mats[0];
                    p.materialVersion = p.own->version() - 1;
                }
                if (!leave && p.own->version() != p.materialVersion) {
                    switch (FollowMaterial(*p.own, *p.look, p.materialVersion, p.color)) {
                    case MaterialChange::Look:
                        leave = true;
                        break;
                    case MaterialChange::Colour:
                        BakeColours(g, p, *p.mesh);
                        recolour = true;
                        break;
                    case MaterialChange::None:
                        break;
                    }
                }
            }
            if (leave) {
                if (r) r->bodyPart_ = false;
                p.gone = true;
                changed |= p.drawn;
                p.drawn = false;
                continue;
            }
            alive = true;
            const bool on = r->isActiveAndEnabled();
            if (on != p.drawn) {
                p.drawn = on;
                changed = true;
            }
            if (on) {
                // Only parts drawn need their bone: the others' triangles are out of the mesh.
                const Matrix4x4& w = r->transform()->localToWorldMatrix();
                float* rows = &g.palette[k * 12];
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 4; ++col) rows[row * 4 + col] = w(row, col);
                const Bounds b = TransformBounds(w, p.mesh->bounds());
                if (!g.any)
                    g.bounds = b;
                else
                    g.bounds.Encapsulate(b);
                g.any = true;
            }
        }
        if (!alive) {
            all.erase(all.begin() + std::ptrdiff_t(gi));
            continue;
        }
        if (changed)
            Rebuild(g);
        else if (recolour)
            MarkChanged(g);
        ++gi;
    }
}

const std::vector<std::unique_ptr<BodyGroup>>& BodyMerging::Groups() { return All(); }

void BodyMerging::Clear() {
    for (const auto& g : All())
        for (auto& p : g->parts)
            if (MeshRenderer* r = p.renderer.get()) r->bodyPart_ = false;
    All().clear();
}
