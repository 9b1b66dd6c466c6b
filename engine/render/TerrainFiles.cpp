// The "TerrainData" asset loader: a JSON description (generated hills, flats and layer rules, or
// a heightmap image) or a heightmap PNG by itself (16-bit grey for smooth slopes).
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/internal/RenderFiles.h"
#include "engine/render/Terrain.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using nlohmann::json;

// Seeds shift the noise field far enough that two seeds share nothing visible.
Vector2 SeedOffset(int seed, int salt) {
    // The arithmetic is unsigned, so a negative seed wraps instead of overflowing, and the shifts
    // and multiplies mix the bits so that seeds 1 and 2 don't get neighbouring offsets.
    uint32_t h = uint32_t(seed) * 0x9e3779b9u + uint32_t(salt) * 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    // The two halves of the hash give independent axes: x runs from 0 to about 39976 (65535 *
    // 0.61) and y from 0 to about 24248.
    return Vector2(float(h & 0xffffu) * 0.61f, float(h >> 16) * 0.37f);
}

// Sums octaves of Perlin noise, each at twice the frequency and half the weight of the last, then
// divides by the total weight so that more octaves don't mean taller noise. Three octaves weigh 1,
// 0.5 and 0.25, so the sum is divided by 1.75. `octaves` must be at least 1, or this divides zero
// by zero.
float Fbm(float x, float z, int octaves, Vector2 offset) {
    float sum = 0, amp = 1, norm = 0, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Mathf::PerlinNoise(x * freq + offset.x + float(o) * 17.1f, z * freq + offset.y + float(o) * 9.7f);
        norm += amp;
        amp *= 0.5f;
        freq *= 2;
    }
    return sum / norm;
}

// 1 inside [lo, hi], falling to 0 over `blend` beyond each edge.
float Window(float value, float lo, float hi, float blend) {
    // A hard edge, which also keeps a zero `blend` out of the divisions below.
    if (blend <= 0) return value >= lo && value <= hi ? 1.0f : 0.0f;
    // The ramps lie outside the range: with lo 0.3 and blend 0.1, the value 0.2 gives 0, 0.25
    // gives 0.5 and 0.3 gives 1.
    float a = Mathf::SmoothStep(0, 1, (value - (lo - blend)) / blend);
    float b = Mathf::SmoothStep(0, 1, ((hi + blend) - value) / blend);
    return std::min(a, b);
}

bool ReadHeightmapImage(const std::string& fullPath, TerrainData& d, std::string& error) {
    int w = 0, h = 0, ch = 0;
    // Asking for one channel turns a colour image grey, and stb widens 8-bit files to 16 bits, so
    // full white is 65535 in either case and becomes height 1.
    stbi_us* px = stbi_load_16(fullPath.c_str(), &w, &h, &ch, 1);
    if (!px) {
        const char* why = stbi_failure_reason();
        error = std::string("not a readable heightmap image (") + (why ? why : "unknown reason") + ")";
        return false;
    }
    // The grid is square, so a longer side is cropped rather than resampled: a 600 by 1024 image
    // gives 600 samples a side, taken from its bottom 600 rows.
    const int res = std::clamp(std::min(w, h), 2, 4097);
    d.SetHeightmapResolution(res);
    std::vector<float> heights(size_t(res) * res);
    // Image rows run top (far z) to bottom (near z).
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) heights[size_t(z) * res + x] = float(px[size_t(h - 1 - z) * w + x]) / 65535.0f;
    stbi_image_free(px);
    d.SetHeights(heights);
    return true;
}

// Starts from a level base, adds every hill, then pulls the ground towards each flat, so a flat
// also levels the hills under it. The size and resolution of `d` must be set before the call. The
// heights are handed over at the end, so an error leaves those of `d` as they were.
bool Generate(const json& j, TerrainData& d, int seed, std::string& error) {
    const int res = d.heightmapResolution();
    float base = render_files::Number(j, "base", 0);
    std::vector<float> h(size_t(res) * res, base);
    // Samples reach both edges: with 129 samples over 200 units, index 0 is at 0, index 64 at 100
    // and index 128 at 200.
    auto cellWorld = [&](int i, float extent) { return float(i) / float(res - 1) * extent; };

    if (auto it = j.find("hills"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"height.hills\" must be a list";
            return false;
        }
        int salt = 0;
        for (const json& hill : *it) {
            if (!hill.is_object()) {
                error = "each of \"height.hills\" must be an object";
                return false;
            }
            float scale = std::max(render_files::Number(hill, "scale", 50), 0.01f);
            float amp = render_files::Number(hill, "amplitude", 0.2f);
            int octaves = std::clamp(render_files::Integer(hill, "octaves", 4), 1, 8);
            // Each hill entry takes the next salt, so two entries with equal settings still
            // differ. Reordering the list therefore changes the terrain.
            Vector2 off = SeedOffset(seed, ++salt);
            for (int z = 0; z < res; ++z)
                for (int x = 0; x < res; ++x)
                    h[size_t(z) * res + x] += amp * Fbm(cellWorld(x, d.size.x) / scale, cellWorld(z, d.size.z) / scale,
                                                        octaves, off);
        }
    }
    if (auto it = j.find("flats"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"height.flats\" must be a list";
            return false;
        }
        for (const json& flat : *it) {
            // The list is [x, z], so `centre.y` holds a world z.
            Vector2 centre;
            if (!flat.is_object() || !flat.contains("center") || !render_files::ReadVector2(flat["center"], centre)) {
                error = "each of \"height.flats\" needs \"center\": [x, z]";
                return false;
            }
            float radius = render_files::Number(flat, "radius", 10);
            float falloff = std::max(render_files::Number(flat, "falloff", 10), 0.0f);
            float level = render_files::Number(flat, "height", base);
            for (int z = 0; z < res; ++z)
                for (int x = 0; x < res; ++x) {
                    float dx = cellWorld(x, d.size.x) - centre.x, dz = cellWorld(z, d.size.z) - centre.y;
                    float dist = std::sqrt(dx * dx + dz * dz);
                    // The weight is 1 within the radius and fades over the falloff: with radius 10
                    // and falloff 10, a sample 15 away gets 0.5 and ends halfway between its old
                    // height and the level. A falloff of 0 gives a sheer edge and skips the
                    // division.
                    float w = dist <= radius ? 1.0f
                              : falloff > 0  ? 1.0f - Mathf::SmoothStep(0, 1, (dist - radius) / falloff)
                                             : 0.0f;
                    float& v = h[size_t(z) * res + x];
                    v += (level - v) * w;
                }
        }
    }
    d.SetHeights(h);
    return true;
}

// Paints the layer weights rule by rule, each rule over the result of those before it, so later
// rules cover earlier ones. It samples heights and normals from `d`, so the heights must be in
// place first.
bool ApplyRules(const json& a, TerrainData& d, int seed, std::string& error) {
    const int res = std::clamp(render_files::Integer(a, "resolution", 64), 1, 2048);
    const int layers = std::clamp(render_files::Integer(a, "layers", 1), 1, 16);
    d.SetAlphamapSize(res, res, layers);
    auto it = a.find("rules");
    if (it == a.end()) return true;
    if (!it->is_array()) {
        error = "\"alphamap.rules\" must be a list";
        return false;
    }
    std::vector<float> weights(static_cast<size_t>(layers), 0.0f);
    // Rule salts count from 101 while hill salts count from 1, which keeps the layer noise from
    // repeating the pattern of the first hundred hills.
    int salt = 100;
    for (const json& rule : *it) {
        if (!rule.is_object()) {
            error = "each alphamap rule must be an object";
            return false;
        }
        int layer = render_files::Integer(rule, "layer", -1);
        if (layer < 0 || layer >= layers) {
            error = "an alphamap rule needs \"layer\" from 0 to " + std::to_string(layers - 1);
            return false;
        }
        // Naming one bound is enough to switch a test on; the other then takes its default, 0 or 1
        // for height and 0 or 90 degrees for slope.
        const bool byHeight = rule.contains("minHeight") || rule.contains("maxHeight");
        const bool bySlope = rule.contains("minSlope") || rule.contains("maxSlope");
        const json* noise = rule.contains("noise") ? &rule["noise"] : nullptr;
        if (noise && !noise->is_object()) {
            error = "an alphamap rule's \"noise\" must be an object";
            return false;
        }
        float minH = render_files::Number(rule, "minHeight", 0), maxH = render_files::Number(rule, "maxHeight", 1);
        float minS = render_files::Number(rule, "minSlope", 0), maxS = render_files::Number(rule, "maxSlope", 90);
        float blend = render_files::Number(rule, "blend", 0.05f);
        float slopeBlend = render_files::Number(rule, "slopeBlend", 5);
        float strength = std::clamp(render_files::Number(rule, "strength", 1), 0.0f, 1.0f);
        float nScale = noise ? std::max(render_files::Number(*noise, "scale", 20), 0.01f) : 1;
        float nThreshold = noise ? render_files::Number(*noise, "threshold", 0.5f) : 0;
        float nBlend = noise ? std::max(render_files::Number(*noise, "blend", 0.1f), 1e-4f) : 1;
        Vector2 off = SeedOffset(seed, ++salt);
        for (int y = 0; y < res; ++y)
            for (int x = 0; x < res; ++x) {
                // Cells are sampled at their centres: with 64 cells the first is at 0.5 / 64,
                // about 0.008, and the last at about 0.992.
                float u = (float(x) + 0.5f) / float(res), v = (float(y) + 0.5f) / float(res);
                // The tests multiply, so all must pass: strength 1 with a height window of 0.5 and
                // a slope window of 0.5 leaves 0.25.
                float w = strength;
                if (byHeight)
                    w *= Window(d.SampleHeight(u * d.size.x, v * d.size.z) / std::max(d.size.y, 1e-4f), minH, maxH,
                                blend);
                if (bySlope) {
                    // The slope is the angle between the normal and straight up: a y of 1 is 0
                    // degrees and 0.5 is 60. The clamp matters because rounding can push y just
                    // past 1, where acos gives NaN.
                    float slope = std::acos(std::clamp(d.GetInterpolatedNormal(u, v).y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
                    w *= Window(slope, minS, maxS, slopeBlend);
                }
                if (noise) {
                    float n = Fbm(u * d.size.x / nScale, v * d.size.z / nScale, 3, off);
                    // The ramp is centred on the threshold: threshold 0.5 and blend 0.1 give 0 at
                    // noise 0.4, 0.5 at 0.5 and 1 at 0.6.
                    w *= Mathf::SmoothStep(0, 1, (n - (nThreshold - nBlend)) / (2 * nBlend));
                }
                if (w <= 0) continue;
                // The old weights shrink by what the rule adds, so a sum of 1 stays 1: weights (1,
                // 0) and w 0.25 on layer 1 give (0.75, 0.25).
                for (int l = 0; l < layers; ++l) weights[size_t(l)] = d.GetAlpha(x, y, l) * (1 - w);
                weights[size_t(layer)] += w;
                for (int l = 0; l < layers; ++l) d.SetAlpha(x, y, l, weights[size_t(l)]);
            }
    }
    d.MarkChanged();
    return true;
}

} // namespace

std::shared_ptr<TerrainData> TerrainFiles::FromJson(const std::string& text, const std::string& source,
                                                    std::string& error) {
    json j;
    if (!render_files::Parse(text, j, error)) return nullptr;
    auto d = std::make_shared<TerrainData>();
    if (j.contains("size") && !render_files::ReadVector3(j["size"], d->size)) {
        error = "\"size\" must be [width, height, length]";
        return nullptr;
    }
    if (d->size.x <= 0 || d->size.y <= 0 || d->size.z <= 0) {
        error = "\"size\" must be above 0 on every axis";
        return nullptr;
    }
    const int seed = render_files::Integer(j, "seed", 1);
    // An image takes precedence: "height" and "resolution" aren't read when "heightmap" is
    // present.
    if (j.contains("heightmap")) {
        std::string rel = render_files::String(j, "heightmap");
        if (rel.empty()) {
            error = "\"heightmap\" must be an image path in the asset folder";
            return nullptr;
        }
        if (!ReadHeightmapImage(AssetDatabase::FullPath(rel), *d, error)) {
            error = "heightmap '" + rel + "': " + error;
            return nullptr;
        }
    } else {
        // The lower limit of 2 keeps `res - 1` from being zero in Generate.
        d->SetHeightmapResolution(std::clamp(render_files::Integer(j, "resolution", 129), 2, 4097));
        json height = j.contains("height") ? j["height"] : json::object();
        if (!height.is_object()) {
            error = "\"height\" must be an object";
            return nullptr;
        }
        if (!Generate(height, *d, seed, error)) return nullptr;
    }
    // A missing "alphamap" counts as an empty one, so ApplyRules still sizes the map, to 64 by 64
    // with one layer.
    json alpha = j.contains("alphamap") ? j["alphamap"] : json::object();
    if (!alpha.is_object()) {
        error = "\"alphamap\" must be an object";
        return nullptr;
    }
    if (!ApplyRules(alpha, *d, seed, error)) return nullptr;
    d->name = std::filesystem::path(source).stem().string();
    return d;
}

namespace {
// Initialising this constant registers the loader as a side effect; nothing reads the value.
[[maybe_unused]] const bool gRegistered = [] {
    AssetDatabase::RegisterLoader(TerrainData::AssetTypeName(),
                                  [](const std::string& fullPath) -> std::shared_ptr<Asset> {
                                      std::string rel = render_files::RelativeToAssets(fullPath), error;
                                      std::string ext = std::filesystem::path(fullPath).extension().string();
                                      std::shared_ptr<TerrainData> d;
                                      if (ext == ".json") {
                                          std::string text;
                                          if (!render_files::ReadText(fullPath, text))
                                              error = "can't read the file";
                                          else
                                              d = TerrainFiles::FromJson(text, rel, error);
                                      } else {
                                          // A bare image carries no size or rules, so the terrain
                                          // keeps its default size and gets a single alphamap cell
                                          // with one layer.
                                          d = std::make_shared<TerrainData>();
                                          if (!ReadHeightmapImage(fullPath, *d, error))
                                              d.reset();
                                          else
                                              d->SetAlphamapSize(1, 1, 1);
                                      }
                                      if (!d) Log::Error("Terrain: ", rel, ": ", error);
                                      return d;
                                  });
    return true;
}();
} // namespace
