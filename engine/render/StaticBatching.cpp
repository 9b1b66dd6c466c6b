// Scenery merged by layer, materials and ground cell; kept in step with its members every frame.
#include "engine/render/StaticBatching.h"

#include "engine/core/EngineHooks.h"
#include "engine/data/SceneFiles.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <typeinfo>

namespace {

// Merges scenery that stays put into shared world-space meshes and drops a member as soon as it
// stops matching what was baked. The scene listener only queues roots; the next Refresh passes
// them to AddScene, which picks candidates, groups them by layer, materials and cell, bakes them
// and calls Refresh again. Each later Refresh compares members with their recorded versions and
// rebuilds the triangle list where something changed. A renderer's staticBatched_ flag says that a
// batch draws it, so it must be lowered whenever a member leaves.
std::vector<std::unique_ptr<StaticBatch>>& All() {
    static std::vector<std::unique_ptr<StaticBatch>> all;
    return all;
}

// Handles, because a queued root may be destroyed before the next Refresh.
std::vector<Ref<GameObject>>& Pending() {
    static std::vector<Ref<GameObject>> pending;
    return pending;
}

// Something above (or on) the object may move it.
bool Movable(const GameObject* go) {
    // Walks up to the root, since a mover on any ancestor carries the object along.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        if (StaticBatching::HasMover(*o, StaticBatching::MoverKind::Body) || o->GetComponent<Animator>() ||
            o->GetComponent<Animation>() || StaticBatching::HasMover(*o, StaticBatching::MoverKind::Agent))
            return true;
    }
    return false;
}

// Whether a renderer can be merged. The exact type test keeps out derived classes,
// SkinnedMeshRenderer among them.
bool Candidate(MeshRenderer* r) {
    if (typeid(*r) != typeid(MeshRenderer) || !r->enabled) return false;
    const std::shared_ptr<Mesh>* mesh = r->drawnMesh();
    if (!mesh || !*mesh) return false;
    const Mesh& m = **mesh;
    if (m.triangles.empty() || m.triangles.size() % 3 != 0) return false;
    // Append shifts indices by the member's first vertex, so one out of range would point into
    // another member's vertices.
    for (int i : m.triangles)
        if (i < 0 || size_t(i) >= m.vertices.size()) return false;
    const auto& mats = r->sharedMaterials();
    if (mats.empty()) return false;
    // Transparent materials stay out: they need back-to-front order, which objects merged into one
    // mesh cannot have. The null and empty checks let AddScene use the first material directly.
    for (const auto& mat : mats)
        if (!mat || mat->renderQueue() >= RenderQueue::kFirstTransparent || mat->shader() == ShaderKind::Skybox)
            return false;
    return !Movable(r->gameObject());
}

// The inverse transpose of the upper 3x3, as the GPU applies it to normals.
Vector3 NormalTransform(const Matrix4x4& m, const Vector3& n) {
    // a, b and c are the matrix columns; their cross products over the determinant form the
    // inverse transpose. Scaling x by 2 turns normal (1, 0, 0) into (0.5, 0, 0): the direction is
    // right, the length is not restored. A flattened matrix gives a zero normal.
    Vector3 a(m(0, 0), m(1, 0), m(2, 0)), b(m(0, 1), m(1, 1), m(2, 1)), c(m(0, 2), m(1, 2), m(2, 2));
    Vector3 bc = Vector3::Cross(b, c), ca = Vector3::Cross(c, a), ab = Vector3::Cross(a, b);
    float det = Vector3::Dot(a, bc);
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    return bc * (n.x * inv) + ca * (n.y * inv) + ab * (n.z * inv);
}

using MoverCheck = bool (*)(const GameObject&);
// Returns the slot itself, so SetMover can write through it. Both slots are null until a check is
// installed.
MoverCheck& Mover(StaticBatching::MoverKind kind) {
    static MoverCheck checks[2] = {nullptr, nullptr};
    return checks[kind == StaticBatching::MoverKind::Body ? 0 : 1];
}

[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] { StaticBatching::Clear(); });
    // A level's scenery draws in a few merged groups rather than one draw per prop.
    SceneFiles::AddSceneBuiltListener(
        [](const std::vector<GameObject*>& roots) { StaticBatching::AddSceneWhenDrawn(roots); });
    return true;
}();

// Compares bits, with no tolerance: the smallest difference in placement counts as a move.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

// A member's vertex colours, times its material's colour in a tinted group, into the near mesh
// and the far one.
void BakeColours(StaticBatch& batch, const StaticBatch::Member& member, const Mesh& m) {
    // Writes only within the member's own vertex range, so Append must have set that range first.
    // Vertices without a colour count as white.
    auto bake = [&](Mesh& out, const Mesh& source, int first, int count) {
        Color* dst = out.colors.data() + first;
        const size_t n = std::min(source.vertices.size(), size_t(count));
        for (size_t i = 0; i < n; ++i) {
            const Color c = i < source.colors.size() ? source.colors[i] : Color(1, 1, 1, 1);
            // A tinted group's material is white, so the member's colour has to live in its
            // vertices: white vertices under a red material become red.
            dst[i] = batch.tinted ? c * member.color : c;
        }
    };
    bake(*batch.mesh, m, member.firstVertex, member.vertexCount);
    if (batch.farMesh)
        bake(*batch.farMesh, m.farDetail ? *m.farDetail : m, member.farFirstVertex, member.farVertexCount);
}

// Appends a mesh, placed in the world, to out's vertices and its triangles to indices.
void Append(Mesh& out, std::vector<int>& indices, const Mesh& m, const Matrix4x4& world, int& firstVertex,
            int& vertexCount, int& firstIndex, int& indexCount) {
    const int base = int(out.vertices.size());
    const size_t n = m.vertices.size();
    firstVertex = base;
    vertexCount = int(n);
    for (size_t i = 0; i < n; ++i) {
        out.vertices.push_back(world.MultiplyPoint3x4(m.vertices[i]));
        // Missing normals and UVs are filled in so that the arrays stay parallel to the vertices;
        // otherwise later members would read the wrong entries.
        out.normals.push_back(i < m.normals.size() ? NormalTransform(world, m.normals[i]) : Vector3());
        out.uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2());
    }
    out.colors.resize(out.vertices.size());
    firstIndex = int(indices.size());
    indexCount = int(m.triangles.size());
    // Indices go to a separate full list, not to out.triangles, so Rebuild can pick the drawn
    // members. With 24 vertices already present, index 3 becomes 27.
    for (int i : m.triangles) indices.push_back(base + i);
}

// Bakes a member's mesh, placed in the world, into the batch (and its far copy into the far mesh).
void Bake(StaticBatch& batch, StaticBatch::Member& member, const Mesh& m, const Matrix4x4& world) {
    Append(*batch.mesh, batch.indices, m, world, member.firstVertex, member.vertexCount, member.firstIndex,
           member.indexCount);
    // A member without a far copy puts its normal mesh into the far one, so it does not vanish at
    // a distance.
    if (batch.farMesh)
        Append(*batch.farMesh, batch.farIndices, m.farDetail ? *m.farDetail : m, world, member.farFirstVertex,
               member.farVertexCount, member.farFirstIndex, member.farIndexCount);
    BakeColours(batch, member, m);
    member.bounds = TransformBounds(world, m.bounds());
    // Kept as the placement that was baked; Refresh compares the live matrix with it.
    member.world = world;
}

// Rebuilds the drawn triangles from the members drawn now.
void Rebuild(StaticBatch& batch) {
    std::vector<int>& tris = batch.mesh->triangles;
    tris.clear();
    if (batch.farMesh) batch.farMesh->triangles.clear();
    batch.any = false;
    for (const StaticBatch::Member& m : batch.members) {
        if (!m.drawn) continue;
        tris.insert(tris.end(), batch.indices.begin() + m.firstIndex,
                    batch.indices.begin() + m.firstIndex + m.indexCount);
        if (batch.farMesh)
            batch.farMesh->triangles.insert(batch.farMesh->triangles.end(), batch.farIndices.begin() + m.farFirstIndex,
                                            batch.farIndices.begin() + m.farFirstIndex + m.farIndexCount);
        // The first drawn member starts the box, so bounds left from an earlier build do not widen
        // it. With nobody drawn, any stays false and bounds keeps its old value.
        if (!batch.any)
            batch.bounds = m.bounds;
        else
            batch.bounds.Encapsulate(m.bounds);
        batch.any = true;
    }
    batch.mesh->MarkChanged();
    if (batch.farMesh) batch.farMesh->MarkChanged();
}

} // namespace

bool SameLookApartFromColour(const Material& a, const Material& b) {
    // The cull mode is stored as a float, so it is rounded and limited to 0..2 before comparing:
    // 1.6 reads as 2.
    auto cull = [](const Material& m) { return std::clamp(int(m.GetFloat(Material::kCull) + 0.5f), 0, 2); };
    return a.shader() == b.shader() && a.renderQueue() == b.renderQueue() &&
           a.GetTexture(Material::kMainTex) == b.GetTexture(Material::kMainTex) &&
           a.GetVector(Material::kMainTexST) == b.GetVector(Material::kMainTexST) &&
           a.GetFloat(Material::kGlossiness) == b.GetFloat(Material::kGlossiness) && cull(a) == cull(b);
}

MaterialChange FollowMaterial(const Material& own, const Material& look, uint32_t& version, Color& colour) {
    // Recorded before the comparison, so each change is looked at once, even when it turns out to
    // be no visible change. When the look differs, colour is left untouched.
    version = own.version();
    if (!SameLookApartFromColour(own, look)) return MaterialChange::Look;
    const Color now = own.GetColor(Material::kColor);
    if (now == colour) return MaterialChange::None;
    colour = now;
    return MaterialChange::Colour;
}

// Works in two passes: the first collects candidates and counts vertices per look, the second
// places each in a group. The counts must be complete before any cell is chosen.
void StaticBatching::AddScene(const std::vector<GameObject*>& roots) {
    if (!enabled) return;
    // Layer, tinted or not, the materials (a tinted group's: the first member's), cell.
    using Key = std::tuple<int, bool, std::vector<const Material*>, int, int>;
    std::map<Key, StaticBatch*> groups;
    std::vector<const Material*> looks; // one material for each look apart from colour
    auto& all = All();
    // First the candidates and their looks, so a look with little geometry in all can go in one
    // group for the whole scene (culled as one) instead of one per cell.
    struct Pick {
        MeshRenderer* r;
        Bounds bounds;
        int layer;
        bool tinted;
        std::vector<const Material*> mats;
    };
    std::vector<Pick> picks;
    std::map<std::tuple<int, bool, std::vector<const Material*>>, size_t> lookVertices;
    for (GameObject* root : roots) {
        if (!root) continue;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r->staticBatched_ || !Candidate(r)) continue;
            const Mesh& mesh = **r->drawnMesh();
            Pick pick{r,
                      TransformBounds(r->transform()->localToWorldMatrix(), mesh.bounds()),
                      r->gameObject()->layer,
                      r->sharedMaterials().size() == 1,
                      {}};
            const auto& shared = r->sharedMaterials();
            if (pick.tinted) {
                const Material* look = nullptr;
                // Materials that differ only in colour share one representative pointer, so their
                // keys are equal and they fall into the same group. Renderers with several
                // materials are grouped by the exact material pointers instead.
                for (const Material* l : looks)
                    if (SameLookApartFromColour(*l, *shared[0])) look = l;
                if (!look) looks.push_back(look = shared[0].get());
                pick.mats.push_back(look);
            } else {
                for (const auto& m : shared) pick.mats.push_back(m.get());
            }
            lookVertices[{pick.layer, pick.tinted, pick.mats}] += mesh.vertices.size();
            picks.push_back(std::move(pick));
        }
    }
    for (Pick& pick : picks) {
        MeshRenderer* r = pick.r;
        const Matrix4x4& world = r->transform()->localToWorldMatrix();
        const Mesh& mesh = **r->drawnMesh();
        const Bounds& b = pick.bounds;
        const int layer = pick.layer;
        const bool tinted = pick.tinted;
        const auto& shared = r->sharedMaterials();
        {
            const bool small = lookVertices[{layer, tinted, pick.mats}] <= size_t(std::max(smallLookVertices, 0));
            // floor gives negative positions their own cells: half a cell below zero is cell -1,
            // where truncation would give 0. The large z value keeps a scene-wide group apart from
            // the real cells at x 0.
            Key key(layer, tinted, pick.mats, small ? 0 : int(std::floor(b.center.x / kCellSize)),
                    small ? 1 << 30 : int(std::floor(b.center.z / kCellSize)));
            StaticBatch*& batch = groups[key];
            if (!batch) {
                // Batches are held by unique_ptr, so the pointers in groups stay valid while the
                // list grows.
                all.push_back(std::make_unique<StaticBatch>());
                batch = all.back().get();
                batch->layer = layer;
                batch->tinted = tinted;
                if (tinted) {
                    // A copy, since whitening the shared material would recolour everything else
                    // that uses it.
                    auto white = std::make_shared<Material>(*shared[0]);
                    white->name = shared[0]->name + " (Merged)";
                    white->setColor(Color(1, 1, 1, 1));
                    batch->materials = {white};
                } else {
                    batch->materials = shared;
                }
                batch->mesh = std::make_shared<Mesh>();
                batch->mesh->name = "Static batch";
            }
            StaticBatch::Member member;
            member.renderer = r;
            // These recorded versions and pointers are what Refresh tests against; they must
            // describe the state that is baked below.
            member.transformVersion = r->transform()->changeVersion();
            member.mesh = &mesh;
            member.meshVersion = mesh.version();
            if (batch->tinted) {
                member.own = shared[0];
                member.materialVersion = shared[0]->version();
                member.color = shared[0]->GetColor(Material::kColor);
            }
            if (mesh.farDetail && !batch->farMesh) {
                // The first member with a far copy: the far mesh starts as the near one so far.
                batch->farMesh = std::make_shared<Mesh>(*batch->mesh);
                batch->farMesh->name = "Static batch (far)";
                batch->farIndices = batch->indices;
                // Earlier members had no far copy, so their near ranges are also right in the
                // copied mesh.
                for (StaticBatch::Member& m : batch->members) {
                    m.farFirstIndex = m.firstIndex;
                    m.farIndexCount = m.indexCount;
                    m.farFirstVertex = m.firstVertex;
                    m.farVertexCount = m.vertexCount;
                }
            }
            // Comes after the far mesh exists, so this member goes into both, and before
            // push_back, which copies the ranges Bake fills in.
            Bake(*batch, member, mesh, world);
            batch->members.push_back(member);
            r->staticBatched_ = true;
        }
    }
    for (auto& [key, batch] : groups) {
        if (batch->members.size() < 2) {
            // Nothing to merge with: it draws as it always did.
            batch->members[0].renderer->staticBatched_ = false;
            // The emptied batch has no member alive, so the Refresh below erases it.
            batch->members.clear();
        }
        // Members start as not drawn; Refresh puts in those that are on.
    }
    Refresh();
}

// Only queues, so members are baked with the placement and materials they have at the next
// Refresh, not those at scene build.
void StaticBatching::AddSceneWhenDrawn(const std::vector<GameObject*>& roots) {
    if (!enabled) return;
    for (GameObject* r : roots)
        if (r) Pending().push_back(r);
}

void StaticBatching::Refresh() {
    if (!Pending().empty()) {
        std::vector<GameObject*> roots;
        for (const Ref<GameObject>& r : Pending())
            if (GameObject* go = r.get()) roots.push_back(go);
        // Emptied before AddScene, whose closing Refresh would otherwise find the same roots and
        // recurse without end.
        Pending().clear();
        AddScene(roots); // refreshes at its end
        return;
    }
    auto& all = All();
    // bi moves on only when the batch stays; after an erase the next batch has slid into the same
    // index.
    for (size_t bi = 0; bi < all.size();) {
        StaticBatch& batch = *all[bi];
        bool changed = false, alive = false, recolour = false;
        for (StaticBatch::Member& m : batch.members) {
            // A member that left never returns to this batch. Its entry and baked vertices remain,
            // so the other members' ranges stay valid.
            if (m.gone) continue;
            MeshRenderer* r = m.renderer.get();
            bool leave = !r;
            if (r) {
                const Transform* t = r->transform();
                // The version is the cheap test; matrices are compared only when it differs. An
                // unchanged placement just takes over the new version, which spares the comparison
                // next time.
                if (t->changeVersion() != m.transformVersion) {
                    // Marked as moved; it leaves the group only if its placement really changed.
                    if (SameMatrix(t->localToWorldMatrix(), m.world))
                        m.transformVersion = t->changeVersion();
                    else
                        leave = true;
                }
                const std::shared_ptr<Mesh>* mesh = r->drawnMesh();
                if (!mesh || mesh->get() != m.mesh || (*mesh)->version() != m.meshVersion) leave = true;
                if (r->gameObject()->layer != batch.layer) leave = true;
                if (!batch.tinted) {
                    if (r->sharedMaterials() != batch.materials) leave = true;
                } else if (r->sharedMaterials().size() != 1 || r->sharedMaterials()[0] != m.own) {
                    // Skipped for a member already leaving. It also means the mesh test above has
                    // passed, so m.mesh is still the renderer's current mesh when the colours are
                    // baked from it.
                    leave = true;
                } else if (!leave && m.own->version() != m.materialVersion) {
                    // Its material changed: a new colour is baked in; any other change draws it alone.
                    switch (FollowMaterial(*m.own, *batch.materials[0], m.materialVersion, m.color)) {
                    case MaterialChange::Look:
                        leave = true;
                        break;
                    case MaterialChange::Colour:
                        BakeColours(batch, m, *m.mesh);
                        recolour = true;
                        break;
                    case MaterialChange::None:
                        break;
                    }
                }
            }
            if (leave) {
                // From here the renderer draws on its own again. The triangles need rebuilding
                // only if the member was among the drawn ones.
                if (r) r->staticBatched_ = false;
                m.gone = true;
                if (m.drawn) changed = true;
                m.drawn = false;
                continue;
            }
            alive = true;
            // A member that is switched off stays in the batch without its triangles, so switching
            // it back on needs no new bake.
            const bool on = r->isActiveAndEnabled();
            if (on != m.drawn) {
                m.drawn = on;
                changed = true;
            }
        }
        if (!alive) {
            all.erase(all.begin() + std::ptrdiff_t(bi));
            continue;
        }
        // Rebuild marks the meshes itself. A colour change alone leaves the triangles as they are
        // and needs only the mark, set once however many members changed.
        if (changed)
            Rebuild(batch);
        else if (recolour) {
            batch.mesh->MarkChanged();
            if (batch.farMesh) batch.farMesh->MarkChanged();
        }
        ++bi;
    }
}

const std::vector<std::unique_ptr<StaticBatch>>& StaticBatching::Batches() { return All(); }

// Counts members that are switched off too, but not those that left.
int StaticBatching::MemberCount() {
    int n = 0;
    for (const auto& b : All())
        for (const auto& m : b->members) n += !m.gone;
    return n;
}

// Flags are lowered before the batches go; a renderer left flagged would count as merged and
// AddScene would pass it over.
void StaticBatching::Clear() {
    Pending().clear();
    for (const auto& b : All())
        for (auto& m : b->members)
            if (MeshRenderer* r = m.renderer.get()) r->staticBatched_ = false;
    All().clear();
}

void StaticBatching::SetMover(MoverKind kind, bool (*has)(const GameObject& object)) { Mover(kind) = has; }

// Answers false while no check is installed for that kind, so such objects then count as unmoving.
bool StaticBatching::HasMover(const GameObject& object, MoverKind kind) {
    const MoverCheck check = Mover(kind);
    return check && check(object);
}
