// Terrain: height sampling, the drawn mesh and its layer material.
#include "engine/render/Terrain.h"

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace {
// Draws a terrain as one generated mesh with one material of its own. Enabled terrains sit in a
// shared list in the order they were enabled, and its front is the active one. DrawMesh gets the
// mesh from renderMesh, which rebuilds it only when the data object or its version differs from
// the last build, then refills the material from the layers and hands back a placement that only
// translates. Layer weights travel in the vertex colours, one channel per layer, while textures,
// tints and tile sizes go through the material.
std::vector<Terrain*>& Terrains() {
    static std::vector<Terrain*> all;
    return all;
}

// Samples along one side of the mesh: 128 cells, so at most 129 * 129 = 16641 vertices.
constexpr int kMaxMeshSamples = 129;

// Bilinear weight of one layer at (u, v). A layer the data doesn't hold weighs 0, which keeps the
// spare colour channels of the mesh at 0.
float SampleAlpha(const TerrainData& d, float u, float v, int layer) {
    if (layer >= d.alphamapLayers()) return 0;
    const int w = d.alphamapWidth(), h = d.alphamapHeight();
    if (w <= 0 || h <= 0) return layer == 0 ? 1.0f : 0.0f;
    // Cell centres sit at (i + 0.5) / w.
    float fx = std::clamp(u * float(w) - 0.5f, 0.0f, float(w - 1));
    float fy = std::clamp(v * float(h) - 0.5f, 0.0f, float(h - 1));
    // With w = 4, u = 0.5 gives fx = 1.5: x0 = 1, x1 = 2, tx = 0.5. At the far edge x1 equals x0,
    // so no cell past the map is read.
    int x0 = std::min(int(fx), w - 1), y0 = std::min(int(fy), h - 1);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float tx = fx - float(x0), ty = fy - float(y0);
    float a = d.GetAlpha(x0, y0, layer), b = d.GetAlpha(x1, y0, layer);
    float c = d.GetAlpha(x0, y1, layer), e = d.GetAlpha(x1, y1, layer);
    return (a + (b - a) * tx) * (1 - ty) + (c + (e - c) * tx) * ty;
}
} // namespace

void TerrainLayer::Reflect(StructBuilder<TerrainLayer>& s) {
    s.Field("texture", &TerrainLayer::texture);
    s.Field("color", &TerrainLayer::color);
    s.Field("tileSize", &TerrainLayer::tileSize);
}

void Terrain::Reflect(ClassBuilder<Terrain>& c) {
    c.Field("terrainData", &Terrain::terrainData);
    c.Field("layers", &Terrain::layers);
}

// A terrain destroyed while still enabled would otherwise leave a dangling pointer in the list.
Terrain::~Terrain() { Unregister(); }

void Terrain::OnEnable() {
    Renderer::OnEnable();
    // A repeated enable must not list the terrain twice.
    if (registered_) return;
    registered_ = true;
    Terrains().push_back(this);
}

void Terrain::OnDisable() {
    Renderer::OnDisable();
    Unregister();
}

// The flag lets OnDisable and the destructor both call this. Removal keeps the order of the rest,
// so when the front terrain goes, the one enabled next after it becomes active.
void Terrain::Unregister() {
    if (!registered_) return;
    auto& all = Terrains();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    registered_ = false;
}

Terrain* Terrain::activeTerrain() { return Terrains().empty() ? nullptr : Terrains().front(); }
// This is the live list, not a copy: enabling or disabling a terrain while looping over it
// invalidates the iterators.
const std::vector<Terrain*>& Terrain::activeTerrains() { return Terrains(); }

// Only the position is taken off, matching DrawMesh, which doesn't rotate or scale the terrain
// either.
float Terrain::SampleHeight(const Vector3& world) const {
    if (!terrainData) return 0;
    Vector3 p = GetPosition();
    return terrainData->SampleHeight(world.x - p.x, world.z - p.z);
}

Bounds Terrain::bounds() const {
    Vector3 p = GetPosition();
    if (!terrainData) return Bounds(p, Vector3::zero());
    Vector3 s = terrainData->size;
    // The position is a corner, so the centre lies half the size away: size (200, 30, 200) at the
    // origin is centred on (100, 15, 100). The box spans the full height range, however flat the
    // data is.
    return Bounds(p + s * 0.5f, s);
}

const std::shared_ptr<Mesh>& Terrain::renderMesh() {
    const TerrainData* d = terrainData.get();
    // One sample makes no cell, and the u and v below divide by res - 1.
    if (!d || d->heightmapResolution() < 2) {
        mesh_.reset();
        builtFor_ = nullptr;
        return mesh_;
    }
    // The pointer is compared too, since two data objects can carry the same version number.
    // SetHeight and SetAlpha don't change the version, so their edits show only after MarkChanged.
    if (mesh_ && builtFor_ == d && builtVersion_ == d->version()) return mesh_;
    builtFor_ = d;
    builtVersion_ = d->version();

    const int res = d->heightmapResolution();
    // (res - 1) / 128 rounded up: 129 samples give step 1, 130 give 2 and 257 give 2.
    const int step = std::max(1, (res - 1 + kMaxMeshSamples - 2) / (kMaxMeshSamples - 1));
    std::vector<int> samples;
    for (int i = 0; i < res - 1; i += step) samples.push_back(i);
    // The last sample is added by hand so that the mesh reaches the far edge whatever the step.
    // With res = 130 the loop ends at 128 and 129 follows, so the last cell is narrower.
    samples.push_back(res - 1);
    const int n = int(samples.size());

    // An existing mesh is refilled in place, so whoever holds the pointer gets the new shape.
    auto m = mesh_ ? mesh_ : std::make_shared<Mesh>();
    m->name = "Terrain";
    m->vertices.clear();
    m->normals.clear();
    m->uv.clear();
    m->colors.clear();
    m->triangles.clear();
    const Vector3 size = d->size;
    for (int zi = 0; zi < n; ++zi)
        for (int xi = 0; xi < n; ++xi) {
            float u = float(samples[size_t(xi)]) / float(res - 1), v = float(samples[size_t(zi)]) / float(res - 1);
            float x = u * size.x, z = v * size.z;
            float y = d->GetHeight(samples[size_t(xi)], samples[size_t(zi)]) * size.y;
            m->vertices.push_back(Vector3(x, y, z));
            m->normals.push_back(d->GetInterpolatedNormal(u, v));
            m->uv.push_back(Vector2(x, z)); // metres: the shader divides by each layer's tile size
            // Weights are taken at the vertices only, so alphamap detail finer than the vertex
            // spacing is lost: 200 metres over 128 cells is about 1.56 metres.
            m->colors.push_back(Color(SampleAlpha(*d, u, v, 0), SampleAlpha(*d, u, v, 1), SampleAlpha(*d, u, v, 2),
                                      SampleAlpha(*d, u, v, 3)));
        }
    for (int zi = 0; zi + 1 < n; ++zi)
        for (int xi = 0; xi + 1 < n; ++xi) {
            // a is the near corner, b its neighbour in x, e its neighbour in z and c the opposite
            // corner. With n = 3 the first cell is a = 0, b = 1, c = 4, e = 3.
            int a = zi * n + xi, b = a + 1, c = a + n + 1, e = a + n;
            // Seen from above, (a, e, c) and (a, c, b) run clockwise.
            m->triangles.insert(m->triangles.end(), {a, e, c, a, c, b});
        }
    m->MarkChanged();
    mesh_ = m;
    return mesh_;
}

// Runs on each draw that has a mesh, so edits to the layers show at once without a version of
// their own.
void Terrain::UpdateMaterial() {
    if (layerMaterial_.empty()) {
        auto m = std::make_shared<Material>(ShaderKind::Terrain);
        m->name = "Terrain";
        layerMaterial_.push_back(m);
    }
    Material* m = layerMaterial_[0].get();
    static const int tex[kMaxLayers] = {Material::PropertyToID("_Splat0"), Material::PropertyToID("_Splat1"),
                                        Material::PropertyToID("_Splat2"), Material::PropertyToID("_Splat3")};
    static const int col[kMaxLayers] = {Material::PropertyToID("_Color0"), Material::PropertyToID("_Color1"),
                                        Material::PropertyToID("_Color2"), Material::PropertyToID("_Color3")};
    static const int tile = Material::PropertyToID("_TileSize");
    static const int count = Material::PropertyToID("_LayerCount");
    float tiles[kMaxLayers] = {10, 10, 10, 10};
    for (int i = 0; i < kMaxLayers; ++i) {
        const TerrainLayer* l = size_t(i) < layers.size() ? &layers[size_t(i)] : nullptr;
        m->SetTexture(tex[i], l ? l->texture : nullptr);
        m->SetColor(col[i], l ? l->color : Color(0.5f, 0.5f, 0.5f, 1));
        // The shader divides by the tile size, so one near 0 or below falls back to 10, as does a
        // slot without a layer.
        tiles[i] = l && l->tileSize > 1e-3f ? l->tileSize : 10.0f;
    }
    m->SetVector(tile, Vector4(tiles[0], tiles[1], tiles[2], tiles[3]));
    // At least 1, so a terrain with no layers still counts slot 0, which is plain grey by then.
    m->SetFloat(count, float(std::clamp(int(layers.size()), 1, kMaxLayers)));
}

// Both results point at members, so they outlive the call, but the next draw overwrites the
// placement. Without a mesh localToWorld is left as it was.
const std::shared_ptr<Mesh>* Terrain::DrawMesh(const CameraView&, const Matrix4x4*& localToWorld) {
    const std::shared_ptr<Mesh>& m = renderMesh();
    if (!m) return nullptr;
    UpdateMaterial();
    placement_ = Matrix4x4::Translate(GetPosition());
    localToWorld = &placement_;
    return &mesh_;
}
