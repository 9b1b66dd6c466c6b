// Terrains: the description files (hills, flats, layer rules, heightmaps), height sampling and the drawn mesh.
#include "CoreTestSupport.h"
#include "TempAssetFolder.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using coretest::CoreTest;
using coretest::Near;

namespace {

class RenderTerrainTest : public AssetFolderTest {
protected:
    RenderTerrainTest() : AssetFolderTest("harrow-terrain", {"terrains"}) {}
    // Parses a description without a file on disk. A failure is recorded together with the
    // parser's reason, but null is still returned, so tests assert the result before using it.
    std::shared_ptr<TerrainData> FromText(const std::string& text) {
        std::string error;
        auto d = TerrainFiles::FromJson(text, "test.json", error);
        EXPECT_NE(d, nullptr) << error;
        return d;
    }
};

// Heights are fractions of size.y: the base and the flat, both at 0.1, lie at 2 units of 20. Layer
// 2 starts at 0.45, which is 9 units. Layer 0 has no rule and keeps whatever the other two leave.
const char* kHills = R"({"size": [100, 20, 100], "resolution": 65, "seed": 4,
    "height": {"base": 0.1, "hills": [{"scale": 30, "amplitude": 0.6, "octaves": 3}],
               "flats": [{"center": [50, 50], "radius": 15, "falloff": 10, "height": 0.1}]},
    "alphamap": {"resolution": 32, "layers": 3,
                 "rules": [{"layer": 2, "minHeight": 0.45, "maxHeight": 1, "blend": 0.02},
                           {"layer": 1, "minSlope": 30, "maxSlope": 90, "slopeBlend": 2}]}})";

} // namespace

// The flat's height of 0.1 times 20 gives the 2.0 expected below. The two points off the centre
// are sqrt(10 * 10 + 5 * 5) = 11.2 away from it, inside the radius of 15 and so before the falloff
// begins.
TEST_F(RenderTerrainTest, ADescriptionBuildsHillsAroundAFlat) {
    auto d = FromText(kHills);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->heightmapResolution(), 65);
    EXPECT_TRUE(Near(d->size, Vector3(100, 20, 100)));
    // The flat holds its height across its radius.
    for (Vector2 p : {Vector2(50, 50), Vector2(40, 55), Vector2(60, 45)})
        EXPECT_NEAR(d->SampleHeight(p.x, p.y), 2.0f, 1e-3f);
    // Hills rise somewhere outside it.
    float highest = 0;
    for (int z = 0; z < 65; ++z)
        for (int x = 0; x < 65; ++x) highest = std::max(highest, d->GetHeight(x, z));
    // GetHeight returns the fraction, while SampleHeight returns units. 0.3 is three times the
    // base, so a terrain without hills would fail here.
    EXPECT_GT(highest, 0.3f);
}

TEST_F(RenderTerrainTest, LayerRulesPaintByHeightAndSlope) {
    auto d = FromText(kHills);
    ASSERT_NE(d, nullptr);
    // The layer count and the width are asserted because the loops below index layers 0 to 2 and
    // cells up to 31 without further checks.
    ASSERT_EQ(d->alphamapLayers(), 3);
    ASSERT_EQ(d->alphamapWidth(), 32);
    int highCells = 0, flatCells = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Weights are compared with the ground at the centre of their cell: cell 0 is at u =
            // 0.0156, or 1.56 units in.
            float u = (x + 0.5f) / 32, v = (y + 0.5f) / 32;
            // Back to a fraction of the height, the unit in which the rules are written.
            float h = d->SampleHeight(u * 100, v * 100) / 20;
            float sum = d->GetAlpha(x, y, 0) + d->GetAlpha(x, y, 1) + d->GetAlpha(x, y, 2);
            EXPECT_NEAR(sum, 1.0f, 1e-4f) << x << "," << y;
            // The y of a unit normal is the cosine of the slope: 1 on level ground, 0.866 at 30
            // degrees.
            float slope = std::acos(d->GetInterpolatedNormal(u, v).y) * Mathf::Rad2Deg;
            // These limits stand clear of the rules' own edges, 0.45 and 30 degrees, by more than
            // the blends of 0.02 and 2, so cells that mix layers are left out.
            if (h > 0.5f && slope < 25) {
                ++highCells;
                EXPECT_GT(d->GetAlpha(x, y, 2), 0.9f) << "high ground is layer 2 at " << x << "," << y;
            }
            // Four cells a side, with centres from 45.3 to 54.7, lie this close to the middle.
            // They are level and low, so neither rule reaches them.
            if (std::fabs(u * 100 - 50) < 5 && std::fabs(v * 100 - 50) < 5) {
                ++flatCells;
                EXPECT_GT(d->GetAlpha(x, y, 0), 0.99f) << "the flat stays layer 0";
            }
        }
    // Without these counts the test would also pass if no cell had ever met the conditions above.
    EXPECT_GT(highCells, 0);
    EXPECT_GT(flatCells, 0);
}

TEST_F(RenderTerrainTest, TheSameSeedGivesTheSameTerrain) {
    auto a = FromText(kHills);
    auto b = FromText(kHills);
    std::string other = kHills;
    // The nine characters are the whole text of the seed entry. If kHills gets another seed, find
    // returns npos and replace throws, so the test cannot go on with two equal descriptions.
    other.replace(other.find("\"seed\": 4"), 9, "\"seed\": 5");
    auto c = FromText(other);
    ASSERT_TRUE(a && b && c);
    // Heights are compared without a tolerance: the same seed has to repeat every sample.
    EXPECT_EQ(a->heights(), b->heights());
    EXPECT_NE(a->heights(), c->heights());
}

TEST_F(RenderTerrainTest, BadDescriptionsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        // Part of the message that is expected, enough to show that the right check refused the
        // text. With two layers, for example, the highest valid index is 1, which the message has
        // to say.
        const char* reason;
    };
    const Case cases[] = {
        {R"({"size": [10, 0, 10]})", "above 0"},
        {R"({"size": [10, 10]})", "\"size\""},
        {R"({"height": {"hills": 3}})", "height.hills"},
        {R"({"height": {"flats": [{"radius": 4}]}})", "center"},
        {R"({"alphamap": {"layers": 2, "rules": [{"layer": 2}]}})", "\"layer\" from 0 to 1"},
        {R"({"heightmap": "terrains/none.png"})", "heightmap 'terrains/none.png'"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so that an earlier message cannot satisfy a later one.
        std::string error;
        EXPECT_EQ(TerrainFiles::FromJson(c.text, "bad.json", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST_F(RenderTerrainTest, AHeightmapImageGivesTheHeights) {
    // 8-bit grey reads as 16-bit through stb: a ramp from x = 0 (black) to x = 15 (white).
    Texture2D img(16, 16);
    // A step of 1/15 is 17 of 255, a whole number, so storing the ramp in 8 bits loses nothing.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.SetPixel(x, y, Color(x / 15.0f, x / 15.0f, x / 15.0f, 1));
    std::string error;
    // The writer takes a full path on disk, while the description and the loads below use paths
    // relative to the asset folder.
    ASSERT_TRUE(TextureIO::WritePNG((dir / "terrains" / "ramp.png").string(), img, error)) << error;
    Write("terrains/ramp.json", R"({"size": [30, 10, 30], "heightmap": "terrains/ramp.png"})");
    auto d = AssetDatabase::Load<TerrainData>("terrains/ramp.json");
    ASSERT_NE(d, nullptr);
    // The description gives no resolution; it comes from the image's width.
    EXPECT_EQ(d->heightmapResolution(), 16);
    EXPECT_NEAR(d->SampleHeight(0, 15), 0, 1e-3f);
    EXPECT_NEAR(d->SampleHeight(30, 15), 10, 1e-2f);
    // Sixteen samples span 15 steps of 2 units, so x = 15 falls at step 7.5, halfway between 7/15
    // and 8/15. That is 0.5, or 5 units of 10.
    EXPECT_NEAR(d->SampleHeight(15, 3), 5, 0.1f);
    // The image by itself loads too.
    auto raw = AssetDatabase::Load<TerrainData>("terrains/ramp.png");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->heightmapResolution(), 16);
}

TEST_F(RenderTerrainTest, SampleHeightIsAboveTheTerrainsOwnPosition) {
    auto d = std::make_shared<TerrainData>();
    d->size = Vector3(10, 4, 10);
    // The resolution is set before the heights, so that the nine values below fill a grid of 3 by
    // 3.
    d->SetHeightmapResolution(3);
    // Values go row by row with x running fastest, so each group of three is one row of equal z.
    d->SetHeights({0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1}); // rising along z
    GameObject* go = GameObject::Create("Ground");
    // The position is the terrain's low corner, not its middle: the ground covers -5 to 5 in x and
    // z.
    go->transform()->SetPosition(Vector3(-5, 3, -5));
    auto* t = go->AddComponent<Terrain>();
    t->terrainData = d;
    // Adding the component is enough to make this the active terrain; deactivating its object
    // below clears it again.
    EXPECT_EQ(Terrain::activeTerrain(), t);
    EXPECT_TRUE(Near(t->GetPosition(), Vector3(-5, 3, -5)));
    EXPECT_NEAR(t->SampleHeight(Vector3(0, 100, -5)), 0, 1e-5f);
    // The y of the point plays no part. World z = 0 is 5 units in, on the middle row, so the
    // height is 0.5 * 4 = 2. It is measured from the terrain's base and leaves out its y of 3.
    EXPECT_NEAR(t->SampleHeight(Vector3(0, 100, 0)), 2, 1e-5f);
    EXPECT_NEAR(t->SampleHeight(Vector3(3, -7, 5)), 4, 1e-5f);
    EXPECT_NEAR(t->SampleHeight(Vector3(0, 0, 50)), 4, 1e-5f); // clamped at the edge
    go->SetActive(false);
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST_F(RenderTerrainTest, TheDrawnMeshFollowsTheDataAndCarriesTheWeights) {
    auto d = std::make_shared<TerrainData>();
    d->size = Vector3(20, 5, 20);
    d->SetHeightmapResolution(5);
    d->SetAlphamapSize(2, 2, 2);
    // Arguments are cell x, cell y, layer and weight. Both layers are written so that the cell's
    // weights still sum to 1; the other cells stay on layer 0.
    d->SetAlpha(1, 1, 0, 0);
    d->SetAlpha(1, 1, 1, 1);
    auto* t = GameObject::Create("Ground")->AddComponent<Terrain>();
    t->terrainData = d;
    std::shared_ptr<Mesh> m = t->renderMesh();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertices.size(), 25u);
    // Four by four cells of two triangles, six indices each.
    EXPECT_EQ(m->triangles.size(), size_t(4 * 4 * 6));
    // The heights have not been set yet and start at 0, hence bounds without thickness.
    EXPECT_TRUE(Near(m->bounds().size(), Vector3(20, 0, 20)));
    // Faces point up.
    const auto& v = m->vertices;
    const auto& tr = m->triangles;
    Vector3 face = Vector3::Cross(v[size_t(tr[1])] - v[size_t(tr[0])], v[size_t(tr[2])] - v[size_t(tr[0])]);
    EXPECT_GT(face.y, 0);
    // The far corner carries layer 1's weight, the near corner layer 0's.
    EXPECT_NEAR(m->colors[24].g, 1, 1e-4f);
    // Vertices go row by row, so 0 is the sample at (0, 0) and 24 the one at (4, 4). Red holds
    // layer 0's weight and green layer 1's.
    EXPECT_NEAR(m->colors[0].r, 1, 1e-4f);
    // A change to the data rebuilds it.
    d->SetHeight(2, 2, 1);
    d->MarkChanged();
    // Kept as a number, since renderMesh may refill the same mesh object and a pointer comparison
    // would then show nothing.
    uint64_t before = m->version();
    m = t->renderMesh();
    EXPECT_GT(m->version(), before);
    // Sample (2, 2) is vertex 2 * 5 + 2 = 12, and the full height of 1 is 5 units.
    EXPECT_NEAR(m->vertices[12].y, 5, 1e-4f);
}

TEST_F(RenderTerrainTest, ItDrawsWithAMaterialMadeFromItsLayers) {
    auto d = std::make_shared<TerrainData>();
    d->SetHeightmapResolution(3);
    d->SetAlphamapSize(1, 1, 2);
    auto* t = GameObject::Create("Ground")->AddComponent<Terrain>();
    t->terrainData = d;
    auto grass = std::make_shared<Texture2D>(2, 2);
    // One layer has a texture and the other only a tint, so both ways of filling a slot are
    // covered.
    t->layers = {TerrainLayer{grass, Color(1, 1, 1), 6}, TerrainLayer{nullptr, Color(0.5f, 0.4f, 0.3f), 9}};
    const Matrix4x4* placement = nullptr;
    ASSERT_NE(t->DrawMesh(CameraView(), placement), nullptr);
    ASSERT_EQ(t->drawMaterials().size(), 1u);
    const Material& m = *t->drawMaterials()[0];
    EXPECT_EQ(m.shader(), ShaderKind::Terrain);
    EXPECT_EQ(m.GetTexture("_Splat0"), grass);
    EXPECT_EQ(m.GetColor("_Color1"), Color(0.5f, 0.4f, 0.3f));
    // One tile size for each of four slots: 6 and 9 from the layers, and 10 in the two slots
    // without one.
    EXPECT_EQ(m.GetVector("_TileSize"), Vector4(6, 9, 10, 10));
    // Drawing leaves the renderer's own materials alone.
    EXPECT_TRUE(t->sharedMaterials().empty());
}

TEST_F(RenderTerrainTest, BigHeightmapsDrawWithAtMost129SamplesASide) {
    auto d = std::make_shared<TerrainData>();
    d->SetHeightmapResolution(513);
    d->SetAlphamapSize(1, 1, 1);
    auto* t = GameObject::Create("Ground")->AddComponent<Terrain>();
    t->terrainData = d;
    const auto& m = t->renderMesh();
    ASSERT_NE(m, nullptr);
    // 513 samples make 512 steps; taking every fourth leaves 128 steps and 129 samples.
    EXPECT_EQ(m->vertices.size(), size_t(129 * 129));
    // Thinning has to keep the last row and column, or the mesh would stop short of the terrain's
    // edge. The 200 is the size that TerrainData starts with.
    EXPECT_TRUE(Near(m->bounds().max(), Vector3(200, 0, 200)));
}

namespace {

// The terrain of kHills under a camera, as the draw list sees it.
class TerrainChunkTest : public RenderTerrainTest {
protected:
    void SetUp() override {
        RenderTerrainTest::SetUp();
        GameObject* go = GameObject::Create("Ground");
        go->transform()->SetPosition(Vector3(-50, 0, -50)); // centred on the origin
        terrain = go->AddComponent<Terrain>();
        terrain->terrainData = FromText(kHills);
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // Far enough for the view from a height of 400 to reach the ground.
        camera->farClipPlane = 500;
    }

    // The pointers lead into list.items, so they last only until the list is built again or
    // destroyed. The view is taken from the camera during this call, so Look has to come first.
    std::vector<const DrawItem*> TerrainItems(DrawList& list) {
        list.Build(CameraView::From(*camera), Renderer::Enabled());
        std::vector<const DrawItem*> out;
        for (const DrawItem& d : list.items)
            if (d.renderer == terrain) out.push_back(&d);
        return out;
    }

    // Angles are in degrees. An x of 90 looks straight down; with x at 0, a y of 90 looks along +x
    // and 180 along -z.
    void Look(const Vector3& from, const Vector3& euler) {
        camera->transform()->SetPosition(from);
        camera->transform()->SetEulerAngles(euler);
    }

    Terrain* terrain = nullptr;
    Camera* camera = nullptr;
};

} // namespace

TEST_F(TerrainChunkTest, OnlyTheChunksInTheViewAreDrawn) {
    // 64 sample steps a side: four chunks by four.
    ASSERT_EQ(terrain->chunkCount(), 16);
    DrawList list;
    Look(Vector3(0, 400, 0), Vector3(90, 0, 0)); // high above, looking straight down
    EXPECT_EQ(TerrainItems(list).size(), 16u);
    // The terrain ends at z = -50, so the camera stands 5 units outside with all of it behind.
    Look(Vector3(0, 10, -55), Vector3(0, 180, 0)); // off the south edge, looking away
    EXPECT_TRUE(TerrainItems(list).empty());
    Look(Vector3(0, 30, 0), Vector3(30, 90, 0)); // over the middle, looking east and down
    const auto seen = TerrainItems(list);
    EXPECT_GT(seen.size(), 0u);
    EXPECT_LT(seen.size(), 16u);
    const CameraView view = CameraView::From(*camera);
    for (int k = 0; k < terrain->chunkCount(); ++k) {
        const Bounds b = terrain->chunkBounds(k);
        // A draw item does not say which chunk it is. The bounds identify it, as each chunk covers
        // a square of its own.
        const bool drawn = std::any_of(seen.begin(), seen.end(), [&](const DrawItem* d) { return d->bounds == b; });
        // Checked in both directions: a visible chunk must not be missing and a hidden one must
        // not be drawn.
        EXPECT_EQ(drawn, RenderCulling::InFrustum(view.frustum, b)) << "chunk " << k;
        // Chunk centres lie at x = -37.5, -12.5, 12.5 and 37.5, so this picks the two western
        // columns.
        if (b.center.x < -10) {
            EXPECT_FALSE(drawn) << "chunk " << k << " lies behind the camera";
        }
    }
}

TEST_F(TerrainChunkTest, FarChunksDrawFewerTrianglesWithEdgesThatMeetAnyNeighbour) {
    const float chunkSide = 100.0f / 4;
    for (int k = 0; k < terrain->chunkCount(); ++k) {
        const Mesh& fine = *terrain->chunkMesh(k, 0);
        const Bounds b = terrain->chunkBounds(k);
        // Chunk bounds are in world space, but the vertices are relative to the terrain, so its
        // position is taken off.
        const Vector3 lo = b.min() - terrain->GetPosition(), hi = b.max() - terrain->GetPosition();
        // Samples are 100 / 64 = 1.56 units apart, so the tolerance cannot take in a vertex from
        // the next row.
        auto onEdge = [&](const Vector3& v) {
            return std::fabs(v.x - lo.x) < 1e-3f || std::fabs(v.x - hi.x) < 1e-3f || std::fabs(v.z - lo.z) < 1e-3f ||
                   std::fabs(v.z - hi.z) < 1e-3f;
        };
        // A chunk has 16 steps a side, which puts 64 samples around its edge.
        std::vector<Vector3> fineEdge;
        for (const Vector3& v : fine.vertices)
            if (onEdge(v)) fineEdge.push_back(v);
        // One more than the finest level has, so that level 0 passes the strict comparison as
        // well.
        size_t lastCount = fine.triangles.size() + 1;
        for (int level = 0; level < Terrain::kChunkLevels; ++level) {
            const Mesh& m = *terrain->chunkMesh(k, level);
            EXPECT_LT(m.triangles.size(), lastCount) << "chunk " << k << " level " << level;
            lastCount = m.triangles.size();
            // Every triangle faces up and together they cover the chunk once: no holes, no overlaps.
            double area = 0;
            for (size_t i = 0; i < m.triangles.size(); i += 3) {
                const Vector3& a = m.vertices[size_t(m.triangles[i])];
                const Vector3& p = m.vertices[size_t(m.triangles[i + 1])];
                const Vector3& c = m.vertices[size_t(m.triangles[i + 2])];
                const Vector3 face = Vector3::Cross(p - a, c - a);
                ASSERT_GT(face.y, 0) << "chunk " << k << " level " << level << " triangle " << i / 3;
                // Half of the cross product's y is the triangle's area seen from above. Slopes
                // therefore do not change the sum, which has to come to 25 * 25 = 625. Because
                // every face is known to point up, no triangle can cancel another.
                area += 0.5 * double(face.y);
            }
            EXPECT_NEAR(area, double(chunkSide) * chunkSide, 1e-2) << "chunk " << k << " level " << level;
            // Its vertices are samples of the fine mesh (same height, normal, weights), and its edges
            // keep every one of the fine edge's samples, so a neighbour at any level meets it exactly.
            size_t edge = 0;
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                // Coarser levels must reuse the fine samples. A vertex placed between two of them
                // would not be found, and would open a gap against a finer neighbour.
                const auto same = std::find(fine.vertices.begin(), fine.vertices.end(), m.vertices[i]);
                ASSERT_NE(same, fine.vertices.end()) << "chunk " << k << " level " << level;
                const size_t j = size_t(same - fine.vertices.begin());
                EXPECT_EQ(m.normals[i], fine.normals[j]);
                EXPECT_EQ(m.colors[i], fine.colors[j]);
                // The bool counts as 0 or 1.
                edge += onEdge(m.vertices[i]);
            }
            // The vertices were all found in the fine mesh, so the equal count shows that thinning
            // happened only inside the chunk.
            EXPECT_EQ(edge, fineEdge.size()) << "chunk " << k << " level " << level;
        }
    }
}

TEST_F(TerrainChunkTest, EachChunkDrawsAtTheDetailItsDistanceCallsFor) {
    Look(Vector3(-45, 60, -45), Vector3(45, 45, 0)); // over the south-west corner, facing the far corner
    // Declared here because the items in seen point into it and are read until near the end of the
    // test.
    DrawList list;
    const auto seen = TerrainItems(list);
    ASSERT_FALSE(seen.empty());
    const Vector3 eye = camera->transform()->position();
    int levels[Terrain::kChunkLevels] = {};
    for (const DrawItem* d : seen) {
        int k = 0;
        while (k < terrain->chunkCount() && !(terrain->chunkBounds(k) == d->bounds)) ++k;
        // The search stops at chunkCount when no bounds match, which must fail here before k is
        // used as an index.
        ASSERT_LT(k, terrain->chunkCount());
        // The distance runs to the chunk's bounds, not to its centre, so a chunk counts as near as
        // soon as one side of it is.
        const float away = std::sqrt(d->bounds.SqrDistance(eye));
        // The comparisons are strict: a chunk exactly at a limit keeps the finer level.
        const int want = away > Terrain::lodDistances[1] ? 2 : away > Terrain::lodDistances[0] ? 1 : 0;
        // Compared by address: the list has to draw the very mesh that chunkMesh hands out, not an
        // equal copy.
        EXPECT_EQ(d->mesh->get(), terrain->chunkMesh(k, want).get()) << "chunk " << k << " at " << away << " m";
        ++levels[want];
    }
    // Shows that this viewpoint really takes in more than one level; otherwise the loop could pass
    // with the limits never used.
    EXPECT_GT(levels[0], 0);
    EXPECT_GT(levels[1], 0);
    // Its own placement and material, and a change to the data rebuilds the chunks.
    for (const DrawItem* d : seen) EXPECT_EQ(d->material->shader(), ShaderKind::Terrain);
    const Mesh* before = terrain->chunkMesh(0, 0).get();
    const float was = terrain->chunkMesh(0, 0)->vertices[0].y;
    terrain->terrainData->SetHeight(0, 0, 0.9f);
    terrain->terrainData->MarkChanged();
    EXPECT_NE(terrain->chunkMesh(0, 0).get(), before);
    // Sample (0, 0) is the first vertex of chunk 0, and 0.9 * 20 gives 18.
    EXPECT_NEAR(terrain->chunkMesh(0, 0)->vertices[0].y, 18, 1e-3f);
    // Rules out that the corner was at 18 before the change.
    EXPECT_NE(was, 18.0f);
}
