// Terrains: a height field (TerrainData) drawn with up to four texture layers blended by the
// data's alphamap weights. The terrain's corner sits at its object's position.
//
// Scene fields: terrainData (a terrain file: a JSON description or a 16-bit PNG heightmap, see
// assets/README.md "Terrains") and layers (list of {"texture": "textures/grass.json",
// "color": [1, 1, 1], "tileSize": 8}, one per alphamap layer). Renderer's materials are not
// drawn: the layers say how it looks.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TerrainData.h"

#include <memory>
#include <vector>

class Texture2D;

struct TerrainLayer {
    std::shared_ptr<Texture2D> texture; // null: plain colour
    Color color = Color(1, 1, 1, 1);    // multiplies the texture
    float tileSize = 10;                // world metres one repeat of the texture covers

    static void Reflect(StructBuilder<TerrainLayer>& s);
};

class Terrain : public Renderer {
    HARROW_CLASS(Terrain, Renderer)

public:
    ~Terrain() override;

    std::shared_ptr<TerrainData> terrainData;
    std::vector<TerrainLayer> layers;

    // The first enabled terrain; null when there is none.
    static Terrain* activeTerrain();
    static const std::vector<Terrain*>& activeTerrains();

    Vector3 GetPosition() const { return transform()->position(); }
    // The terrain's height under a world point, above the terrain's own position (add
    // GetPosition().y for a world height); 0 without data.
    float SampleHeight(const Vector3& worldPosition) const;

    // The most layers the renderer blends.
    static constexpr int kMaxLayers = 4;

    Bounds bounds() const override;
    const std::shared_ptr<Mesh>* DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) override;
    // The chunks in the view's frustum and layer distance, each at the detail its distance calls for.
    const std::vector<DrawPiece>* DrawPieces(const CameraView& view) override;
    const std::vector<std::shared_ptr<Material>>& drawMaterials() const override { return layerMaterial_; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Terrain>& c);

    // The drawn mesh, rebuilt when the data changes: at most 129 x 129 samples, the layer
    // weights of the first four layers in its vertex colours. For tests and the renderer.
    const std::shared_ptr<Mesh>& renderMesh();

    // The drawn mesh is cut into square chunks of this many sample steps a side, each culled on
    // its own. Far chunks draw every 2nd or 4th sample inside; their edges keep every sample, so
    // they meet any neighbour without cracks.
    static constexpr int kChunkQuads = 16;
    static constexpr int kChunkLevels = 3; // every sample, every 2nd, every 4th
    // A chunk whose nearest point is beyond lodDistances[k] draws level k + 1, in metres.
    inline static float lodDistances[kChunkLevels - 1] = {70, 140};
    int chunkCount();
    // A chunk's world box, and its mesh at a level (0: every sample); for tests and the renderer.
    Bounds chunkBounds(int chunk);
    const std::shared_ptr<Mesh>& chunkMesh(int chunk, int level);

private:
    void Unregister();
    void UpdateMaterial();
    bool registered_ = false;
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> layerMaterial_; // one, built from the layers
    Matrix4x4 placement_ = Matrix4x4::identity();
    const TerrainData* builtFor_ = nullptr;
    uint64_t builtVersion_ = 0;

    struct Chunk {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0; // its quads: sample columns x0..x1, rows z0..z1
        Bounds bounds;                      // from the terrain's corner
        std::shared_ptr<Mesh> levels[kChunkLevels];
    };
    void UpdateChunks();
    std::vector<int> samples_; // the heightmap samples the drawn meshes use, per side
    std::vector<Chunk> chunks_;
    std::vector<DrawPiece> pieces_;
    const TerrainData* chunksFor_ = nullptr;
    uint64_t chunksVersion_ = 0;
};

namespace TerrainFiles {
// A terrain description (JSON text) as terrain data; null with the reason in `error`.
std::shared_ptr<TerrainData> FromJson(const std::string& text, const std::string& source, std::string& error);
} // namespace TerrainFiles
