// A terrain's heights and texture weights. The renderer draws it, the terrain collider collides
// with it and footsteps read its weights.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

#include <vector>

class TerrainData : public Asset {
public:
    static const char* AssetTypeName() { return "TerrainData"; }

    // Width (x), greatest height (y) and length (z) in world units; the terrain's corner sits at
    // its transform's position.
    Vector3 size = Vector3(200, 30, 200);

    // Heights are 0..1 of size.y on a square grid of heightmapResolution^2 samples, row z then x.
    int heightmapResolution() const { return heightRes_; }
    void SetHeightmapResolution(int samples); // flattens
    float GetHeight(int x, int z) const;      // 0..1
    void SetHeight(int x, int z, float h);
    const std::vector<float>& heights() const { return heights_; }
    void SetHeights(const std::vector<float>& heights); // must hold resolution^2 values
    // World height above the terrain's corner at a point given relative to that corner,
    // bilinear between samples; clamped at the edges.
    float SampleHeight(float localX, float localZ) const;
    Vector3 GetInterpolatedNormal(float u, float v) const; // u, v in 0..1

    // Texture weights: alphamapWidth x alphamapHeight cells, `alphamapLayers` weights each.
    int alphamapWidth() const { return alphaW_; }
    int alphamapHeight() const { return alphaH_; }
    int alphamapLayers() const { return layers_; }
    void SetAlphamapSize(int width, int height, int layers); // all weight on layer 0
    float GetAlpha(int x, int y, int layer) const;
    void SetAlpha(int x, int y, int layer, float w);
    // The weights of the cells x..x+w-1, y..y+h-1: [row][column][layer], flattened.
    std::vector<float> GetAlphamaps(int x, int y, int width, int height) const;

    // Bumped by every change, so the renderer and the collider rebuild.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    int heightRes_ = 0;
    std::vector<float> heights_;
    int alphaW_ = 0, alphaH_ = 0, layers_ = 0;
    std::vector<float> alpha_;
    uint64_t version_ = 1;
};
