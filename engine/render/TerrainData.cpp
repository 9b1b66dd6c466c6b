// Terrain heights and texture weights.
#include "engine/render/TerrainData.h"

#include <algorithm>
#include <cmath>

// Stores heights and layer weights in flat arrays and reads them by grid index or interpolated
// over the terrain's size. Setting a resolution or an alphamap size throws the old content away,
// so it comes before filling. Those calls and SetHeights bump the version, but SetHeight and
// SetAlpha don't: after a run of single edits the caller must call MarkChanged once.
void TerrainData::SetHeightmapResolution(int samples) {
    heightRes_ = std::max(samples, 2);
    heights_.assign(size_t(heightRes_) * heightRes_, 0.0f);
    MarkChanged();
}

float TerrainData::GetHeight(int x, int z) const {
    if (heightRes_ == 0) return 0;
    // Reads outside the grid take the nearest edge sample, whereas SetHeight ignores such indices.
    x = std::clamp(x, 0, heightRes_ - 1);
    z = std::clamp(z, 0, heightRes_ - 1);
    return heights_[size_t(z) * heightRes_ + x];
}

void TerrainData::SetHeight(int x, int z, float h) {
    if (x < 0 || z < 0 || x >= heightRes_ || z >= heightRes_) return;
    heights_[size_t(z) * heightRes_ + x] = std::clamp(h, 0.0f, 1.0f);
}

void TerrainData::SetHeights(const std::vector<float>& heights) {
    // A list of the wrong length changes nothing, not even the version, so the resolution must be
    // set first.
    if (heights.size() != heights_.size()) return;
    for (size_t i = 0; i < heights.size(); ++i) heights_[i] = std::clamp(heights[i], 0.0f, 1.0f);
    MarkChanged();
}

float TerrainData::SampleHeight(float localX, float localZ) const {
    if (heightRes_ < 2 || size.x <= 0 || size.z <= 0) return 0;
    float fx = std::clamp(localX / size.x, 0.0f, 1.0f) * float(heightRes_ - 1);
    float fz = std::clamp(localZ / size.z, 0.0f, 1.0f) * float(heightRes_ - 1);
    // Stopping at heightRes_ - 2 keeps x0 + 1 on the grid. With 5 samples the far edge has fx = 4,
    // so x0 = 3 and tx = 1, which yields exactly sample 4.
    int x0 = std::min(int(fx), heightRes_ - 2), z0 = std::min(int(fz), heightRes_ - 2);
    float tx = fx - float(x0), tz = fz - float(z0);
    float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    float h = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
    return h * size.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    if (heightRes_ < 2) return Vector3::up();
    float dx = size.x / float(heightRes_ - 1), dz = size.z / float(heightRes_ - 1);
    float x = u * size.x, z = v * size.z;
    float hl = SampleHeight(x - dx, z), hr = SampleHeight(x + dx, z);
    float hd = SampleHeight(x, z - dz), hu = SampleHeight(x, z + dz);
    // The height differences span two cells, hence the 2 in the upward part. With 1 metre cells
    // and a rise of 1 metre per metre in x this is (-2, 2, 0), a 45 degree slope.
    return Vector3(hl - hr, 2.0f * std::min(dx, dz), hd - hu).normalized();
}

void TerrainData::SetAlphamapSize(int width, int height, int layers) {
    alphaW_ = std::max(width, 1);
    alphaH_ = std::max(height, 1);
    layers_ = std::max(layers, 1);
    alpha_.assign(size_t(alphaW_) * alphaH_ * layers_, 0.0f);
    // A cell's weights lie side by side, so stepping by layers_ hits layer 0 of each cell: two
    // layers give 1, 0, 1, 0 and so on.
    for (size_t i = 0; i < alpha_.size(); i += layers_) alpha_[i] = 1.0f;
    MarkChanged();
}

float TerrainData::GetAlpha(int x, int y, int layer) const {
    if (x < 0 || y < 0 || x >= alphaW_ || y >= alphaH_ || layer < 0 || layer >= layers_) return 0;
    return alpha_[(size_t(y) * alphaW_ + x) * layers_ + layer];
}

void TerrainData::SetAlpha(int x, int y, int layer, float w) {
    if (x < 0 || y < 0 || x >= alphaW_ || y >= alphaH_ || layer < 0 || layer >= layers_) return;
    alpha_[(size_t(y) * alphaW_ + x) * layers_ + layer] = w;
}

// Cells outside the map repeat the nearest edge cell, so column -1 reads as column 0 and the block
// keeps its full size. Before SetAlphamapSize there are no layers and the result is empty.
std::vector<float> TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    std::vector<float> out;
    if (width <= 0 || height <= 0) return out;
    out.reserve(size_t(width) * height * layers_);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            for (int l = 0; l < layers_; ++l)
                out.push_back(GetAlpha(std::clamp(x + col, 0, alphaW_ - 1), std::clamp(y + row, 0, alphaH_ - 1), l));
    return out;
}
