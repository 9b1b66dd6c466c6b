// Terrain: height sampling, the drawn mesh and its layer material.
#include "engine/render/Terrain.h"

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace {
// A function-local static is built on first use, so a terrain can register at any time. The list
// holds bare pointers in the order terrains were enabled, and each terrain must take itself out
// before it dies.
std::vector<Terrain*>& Terrains() {
    static std::vector<Terrain*> all;
    return all;
}

// 129 samples make 128 steps, which cut into exactly 8 chunks of kChunkQuads (16) a side.
constexpr int kMaxMeshSamples = 129;

// Bilinear blend of the four cells around (u, v). A layer the data does not have weighs 0, so
// AddSample can ask for four layers whatever the data holds.
float SampleAlpha(const TerrainData& d, float u, float v, int layer) {
    if (layer >= d.alphamapLayers()) return 0;
    const int w = d.alphamapWidth(), h = d.alphamapHeight();
    if (w <= 0 || h <= 0) return layer == 0 ? 1.0f : 0.0f;
    // Cell centres sit at (i + 0.5) / w.
    float fx = std::clamp(u * float(w) - 0.5f, 0.0f, float(w - 1));
    // With h = 4, v = 0.5 gives 1.5, an even blend of rows 1 and 2. v = 0 would give -0.5 and is
    // clamped to row 0, so the outer half cell keeps the edge's weight.
    float fy = std::clamp(v * float(h) - 0.5f, 0.0f, float(h - 1));
    int x0 = std::min(int(fx), w - 1), y0 = std::min(int(fy), h - 1);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float tx = fx - float(x0), ty = fy - float(y0);
    float a = d.GetAlpha(x0, y0, layer), b = d.GetAlpha(x1, y0, layer);
    float c = d.GetAlpha(x0, y1, layer), e = d.GetAlpha(x1, y1, layer);
    return (a + (b - a) * tx) * (1 - ty) + (c + (e - c) * tx) * ty;
}

// The heightmap samples a drawn mesh uses along each side: at most kMaxMeshSamples, the last always.
std::vector<int> MeshSamples(int res) {
    // (res - 1) / 128 rounded up, and at least 1. A resolution of 513 gives step 4 and 129
    // samples; 129 gives step 1.
    const int step = std::max(1, (res - 1 + kMaxMeshSamples - 2) / (kMaxMeshSamples - 1));
    std::vector<int> samples;
    for (int i = 0; i < res - 1; i += step) samples.push_back(i);
    // The loop stops short of the last sample, so the mesh reaches the terrain's far edge even
    // when the step doesn't divide evenly: resolution 200 has step 2, giving 0, 2 ... 198 and then
    // 199.
    samples.push_back(res - 1);
    return samples;
}

// Appends the vertex of heightmap sample (sx, sz); returns its index.
int AddSample(Mesh& m, const TerrainData& d, int sx, int sz) {
    const int res = d.heightmapResolution();
    const Vector3 size = d.size;
    // Needs a resolution of at least 2, or this divides by zero; renderMesh() and UpdateChunks()
    // turn smaller ones away first.
    const float u = float(sx) / float(res - 1), v = float(sz) / float(res - 1);
    const float x = u * size.x, z = v * size.z;
    m.vertices.push_back(Vector3(x, d.GetHeight(sx, sz) * size.y, z));
    m.normals.push_back(d.GetInterpolatedNormal(u, v));
    m.uv.push_back(Vector2(x, z)); // metres: the shader divides by each layer's tile size
    // The four colour channels carry the weights of layers 0 to 3, not a colour.
    m.colors.push_back(
        Color(SampleAlpha(d, u, v, 0), SampleAlpha(d, u, v, 1), SampleAlpha(d, u, v, 2), SampleAlpha(d, u, v, 3)));
    return int(m.vertices.size()) - 1;
}

// A chunk's quads [x0, x1) x [z0, z1) of the sample grid `samples`, taking every `step`-th
// sample inside. Cells on the chunk's edge fan from their centre to every sample along that
// edge, so the edge matches a neighbour drawn at any step.
void BuildChunk(Mesh& m, const TerrainData& d, const std::vector<int>& samples, int x0, int z0, int x1, int z1,
                int step) {
    const int w = x1 - x0, h = z1 - z0;
    // Vertex index of each grid point, -1 until a triangle first asks for it. Neighbouring
    // triangles then share vertices, and points a coarse step skips add none.
    std::vector<int> index(size_t((w + 1) * (h + 1)), -1);
    auto at = [&](int i, int j) { // chunk-local grid point
        int& k = index[size_t(j * (w + 1) + i)];
        if (k < 0) k = AddSample(m, d, samples[size_t(x0 + i)], samples[size_t(z0 + j)]);
        return k;
    };
    // Seen from above, (a, e, c) and (a, c, b) run clockwise.
    auto quad = [&](int i0, int j0, int i1, int j1) {
        int a = at(i0, j0), b = at(i1, j0), c = at(i1, j1), e = at(i0, j1);
        m.triangles.insert(m.triangles.end(), {a, e, c, a, c, b});
    };
    // At full detail the plain quads already use every sample along the edges, so no fans are
    // needed.
    if (step <= 1) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) quad(i, j, i + 1, j + 1);
        return;
    }
    // From here on, step must divide both w and h: otherwise i1 or j1 would run past the chunk and
    // the east and north edges would not be recognised. chunkMesh() picks the step accordingly.
    std::vector<int> ring;
    for (int j0 = 0; j0 < h; j0 += step)
        for (int i0 = 0; i0 < w; i0 += step) {
            const int i1 = i0 + step, j1 = j0 + step;
            const bool west = i0 == 0, east = i1 == w, south = j0 == 0, north = j1 == h;
            if (!west && !east && !south && !north) {
                quad(i0, j0, i1, j1);
                continue;
            }
            // Round the cell the way the quads' triangles turn: up its west side, along the north,
            // down the east, back along the south; edge sides take every sample.
            ring.clear();
            // Each side stops before its end corner, which the next side adds, so no corner
            // appears twice. A cell with step 2 on the west edge only gets 2 + 1 + 1 + 1 = 5
            // points, hence 5 triangles.
            for (int j = j0; j < j1; j += west ? 1 : step) ring.push_back(at(i0, j));
            for (int i = i0; i < i1; i += north ? 1 : step) ring.push_back(at(i, j1));
            for (int j = j1; j > j0; j -= east ? 1 : step) ring.push_back(at(i1, j));
            for (int i = i1; i > i0; i -= south ? 1 : step) ring.push_back(at(i, j0));
            // The step is 2 or 4 here, so half of it lands on a real grid point.
            const int centre = at(i0 + step / 2, j0 + step / 2);
            for (size_t k = 0; k < ring.size(); ++k)
                m.triangles.insert(m.triangles.end(), {centre, ring[k], ring[(k + 1) % ring.size()]});
        }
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

// Covers a terrain destroyed while still registered, which would leave a dangling pointer in the
// list. After OnDisable() this does nothing.
Terrain::~Terrain() { Unregister(); }

void Terrain::OnEnable() {
    Renderer::OnEnable();
    // Enabling twice must not list the terrain twice.
    if (registered_) return;
    registered_ = true;
    Terrains().push_back(this);
}

void Terrain::OnDisable() {
    Renderer::OnDisable();
    Unregister();
}

void Terrain::Unregister() {
    if (!registered_) return;
    auto& all = Terrains();
    // Keeps the order of the others, so when the first terrain leaves, the next one enabled
    // becomes activeTerrain().
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    registered_ = false;
}

Terrain* Terrain::activeTerrain() { return Terrains().empty() ? nullptr : Terrains().front(); }
const std::vector<Terrain*>& Terrain::activeTerrains() { return Terrains(); }

// Only the position is taken off, so the object's rotation and scale play no part, as in drawing.
// The point's y is ignored.
float Terrain::SampleHeight(const Vector3& world) const {
    if (!terrainData) return 0;
    Vector3 p = GetPosition();
    return terrainData->SampleHeight(world.x - p.x, world.z - p.z);
}

// Spans the full height range, not the heights in use: the default size (200, 30, 200) at the
// origin is centred on (100, 15, 100).
Bounds Terrain::bounds() const {
    Vector3 p = GetPosition();
    if (!terrainData) return Bounds(p, Vector3::zero());
    Vector3 s = terrainData->size;
    return Bounds(p + s * 0.5f, s);
}

const std::shared_ptr<Mesh>& Terrain::renderMesh() {
    const TerrainData* d = terrainData.get();
    if (!d || d->heightmapResolution() < 2) {
        mesh_.reset();
        builtFor_ = nullptr;
        return mesh_;
    }
    // Both are compared because versions count per data object, and two objects can have the same
    // one. `size` is a plain field, so a new size is picked up only once MarkChanged() is called
    // on the data.
    if (mesh_ && builtFor_ == d && builtVersion_ == d->version()) return mesh_;
    builtFor_ = d;
    builtVersion_ = d->version();

    const std::vector<int> samples = MeshSamples(d->heightmapResolution());
    const int n = int(samples.size());

    // The same Mesh object is refilled, so whoever holds it sees the new terrain; MarkChanged() at
    // the end announces it.
    auto m = mesh_ ? mesh_ : std::make_shared<Mesh>();
    m->name = "Terrain";
    m->vertices.clear();
    m->normals.clear();
    m->uv.clear();
    m->colors.clear();
    m->triangles.clear();
    // Row by row, so sample (xi, zi) is vertex zi * n + xi, which the triangles below count on.
    for (int zi = 0; zi < n; ++zi)
        for (int xi = 0; xi < n; ++xi) AddSample(*m, *d, samples[size_t(xi)], samples[size_t(zi)]);
    for (int zi = 0; zi + 1 < n; ++zi)
        for (int xi = 0; xi + 1 < n; ++xi) {
            // With n = 3, the cell (1, 1) has a = 4, b = 5, c = 8 and e = 7.
            int a = zi * n + xi, b = a + 1, c = a + n + 1, e = a + n;
            // Seen from above, (a, e, c) and (a, c, b) run clockwise.
            m->triangles.insert(m->triangles.end(), {a, e, c, a, c, b});
        }
    m->MarkChanged();
    mesh_ = m;
    return mesh_;
}

// Runs on every DrawMesh() call, so edits to `layers` show without a version to track. The
// material is made once and then overwritten.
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
        // Slots past the end of `layers` are reset too, so a removed layer's texture doesn't
        // linger.
        const TerrainLayer* l = size_t(i) < layers.size() ? &layers[size_t(i)] : nullptr;
        m->SetTexture(tex[i], l ? l->texture : nullptr);
        m->SetColor(col[i], l ? l->color : Color(0.5f, 0.5f, 0.5f, 1));
        // The shader divides by the tile size, so zero, negative or tiny sizes become 10.
        tiles[i] = l && l->tileSize > 1e-3f ? l->tileSize : 10.0f;
    }
    m->SetVector(tile, Vector4(tiles[0], tiles[1], tiles[2], tiles[3]));
    // No layers still counts as 1, leaving the grey of slot 0; six layers count as 4.
    m->SetFloat(count, float(std::clamp(int(layers.size()), 1, kMaxLayers)));
}

const std::shared_ptr<Mesh>* Terrain::DrawMesh(const CameraView&, const Matrix4x4*& localToWorld) {
    UpdateChunks();
    if (chunks_.empty()) return nullptr;
    UpdateMaterial();
    // Kept in a member because the caller receives a pointer to it, which must outlive this call.
    placement_ = Matrix4x4::Translate(GetPosition());
    localToWorld = &placement_;
    // What the chunks are cut from (the draw list draws the chunks, not this).
    return &chunkMesh(0, 0);
}

// Cuts the sample grid into chunks with their boxes, but builds no meshes. Every chunk method
// calls it first; it returns at once while the data and its version are unchanged.
void Terrain::UpdateChunks() {
    const TerrainData* d = terrainData.get();
    if (!d || d->heightmapResolution() < 2) {
        chunks_.clear();
        chunksFor_ = nullptr;
        return;
    }
    if (chunksFor_ == d && chunksVersion_ == d->version()) return;
    chunksFor_ = d;
    chunksVersion_ = d->version();
    samples_ = MeshSamples(d->heightmapResolution());
    const int quads = int(samples_.size()) - 1;
    // Drops the meshes of all levels along with the chunks, so pointers from chunkMesh() or
    // DrawPieces() must not be kept across a data change.
    chunks_.clear();
    const float scaleX = d->size.x / float(d->heightmapResolution() - 1);
    const float scaleZ = d->size.z / float(d->heightmapResolution() - 1);
    for (int z0 = 0; z0 < quads; z0 += kChunkQuads)
        for (int x0 = 0; x0 < quads; x0 += kChunkQuads) {
            Chunk c;
            c.x0 = x0, c.z0 = z0;
            // The last chunk of a row or column may be short: 100 quads make six chunks of 16 and
            // one of 4.
            c.x1 = std::min(x0 + kChunkQuads, quads), c.z1 = std::min(z0 + kChunkQuads, quads);
            // Heights lie in 0..1, so starting from the opposite ends lets the first sample set
            // both.
            float lo = 1, hi = 0;
            // The end row and column are included: they are the chunk's own edge, shared with its
            // neighbour.
            for (int j = c.z0; j <= c.z1; ++j)
                for (int i = c.x0; i <= c.x1; ++i) {
                    const float y = d->GetHeight(samples_[size_t(i)], samples_[size_t(j)]);
                    lo = std::min(lo, y), hi = std::max(hi, y);
                }
            Vector3 mn(float(samples_[size_t(c.x0)]) * scaleX, lo * d->size.y, float(samples_[size_t(c.z0)]) * scaleZ);
            Vector3 mx(float(samples_[size_t(c.x1)]) * scaleX, hi * d->size.y, float(samples_[size_t(c.z1)]) * scaleZ);
            c.bounds.SetMinMax(mn, mx);
            chunks_.push_back(std::move(c));
        }
}

int Terrain::chunkCount() {
    UpdateChunks();
    return int(chunks_.size());
}

Bounds Terrain::chunkBounds(int chunk) {
    UpdateChunks();
    if (chunk < 0 || size_t(chunk) >= chunks_.size()) return Bounds();
    Bounds b = chunks_[size_t(chunk)].bounds;
    // Boxes are stored relative to the corner, so moving the terrain needs no recut.
    b.center += GetPosition();
    return b;
}

// Builds a level the first time it is asked for and keeps it until the next recut. A chunk index
// out of range gives a null mesh.
const std::shared_ptr<Mesh>& Terrain::chunkMesh(int chunk, int level) {
    static const std::shared_ptr<Mesh> none;
    UpdateChunks();
    if (chunk < 0 || size_t(chunk) >= chunks_.size()) return none;
    // Levels 0, 1 and 2 mean steps 1, 2 and 4. For a chunk 6 quads wide, level 2 falls back to
    // step 2; for one 5 wide, to step 1.
    level = std::clamp(level, 0, kChunkLevels - 1);
    Chunk& c = chunks_[size_t(chunk)];
    std::shared_ptr<Mesh>& m = c.levels[level];
    if (!m) {
        // A step that doesn't divide the chunk (a short last chunk) falls back to a finer one.
        int step = 1 << level;
        while (step > 1 && ((c.x1 - c.x0) % step != 0 || (c.z1 - c.z0) % step != 0)) step /= 2;
        m = std::make_shared<Mesh>();
        m->name = "Terrain chunk";
        BuildChunk(*m, *terrainData, samples_, c.x0, c.z0, c.x1, c.z1, step);
        m->MarkChanged();
    }
    return m;
}

const std::vector<Renderer::DrawPiece>* Terrain::DrawPieces(const CameraView& view) {
    UpdateChunks();
    // The list is reused, so the result holds only until the next call, also when that is for
    // another view.
    pieces_.clear();
    const int layer = gameObject()->layer;
    const Vector3 at = GetPosition();
    for (size_t k = 0; k < chunks_.size(); ++k) {
        Bounds b = chunks_[k].bounds;
        b.center += at;
        // Culling comes before chunkMesh(), so chunks that have never been in view cost no mesh.
        if (!RenderCulling::IsVisible(view, b, layer)) continue;
        const float away = std::sqrt(b.SqrDistance(view.position));
        // At 100 m this stops at level 1 (beyond 70, not beyond 140); exactly 70 m is still level
        // 0. The distances must ascend, since the loop stops at the first one not exceeded.
        int level = 0;
        while (level < kChunkLevels - 1 && away > lodDistances[level]) ++level;
        // chunkMesh() checks for a recut again but finds nothing changed, so the mesh pointers
        // already in the list stay valid.
        pieces_.push_back({&chunkMesh(int(k), level), b});
    }
    return &pieces_;
}
