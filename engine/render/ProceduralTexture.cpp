// Generated textures: tileable value noise shaped into the looks of the primitive art.
#include "engine/render/ProceduralTexture.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Builds square RGBA textures from a seeded integer hash. Generate checks the kind, walks the
// pixels and asks Shade for the colour at each pixel centre, except for "dot", which it works out
// itself from the radius. Shade mixes fixed colours by weights from Noise and Fbm, which
// interpolate Lattice values, and Lattice hashes cell coordinates wrapped to a period. Tiling
// holds because each noise call passes a period equal to its coordinate scale, so change the two
// together.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// The second modulo handles negative cells, since % keeps the sign: with period 4, x = -1 gives
// -1, then 3. Periods must be above zero. The result lies in 0..1, both ends included.
float Lattice(int x, int y, int periodX, int periodY, uint32_t seed) {
    x = ((x % periodX) + periodX) % periodX;
    y = ((y % periodY) + periodY) % periodY;
    return float(Hash(uint32_t(x), uint32_t(y), seed) & 0xffffu) / 65535.0f;
}

// Value noise that repeats every `period` cells, so the texture tiles without seams.
float Noise(float x, float y, int periodX, int periodY, uint32_t seed) {
    // A plain cast would round towards zero; floor puts -0.25 in cell -1 with fraction 0.75.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float tx = x - float(x0), ty = y - float(y0);
    // The fade curve is flat at 0 and 1, so neighbouring cells join without a crease; 0.25 becomes
    // 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Lattice(x0, y0, periodX, periodY, seed), b = Lattice(x0 + 1, y0, periodX, periodY, seed);
    float c = Lattice(x0, y0 + 1, periodX, periodY, seed), d = Lattice(x0 + 1, y0 + 1, periodX, periodY, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}
float Noise(float x, float y, int period, uint32_t seed) { return Noise(x, y, period, period, seed); }

// Fractal sum over the unit square u, v in 0..1, starting at `cells` cells across.
float Fbm(float u, float v, int cells, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the scale and the period together, so all of them repeat over the
        // unit square; the seed step gives each its own lattice.
        sum += amp * Noise(u * float(cells), v * float(cells), cells, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; five octaves add up to 0.96875. It
    // needs at least one octave, or this is 0 / 0.
    return sum / norm;
}

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) {
    // Shade relies on this clamp to turn a scaled and shifted noise value into a threshold.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

Rgb Shade(const std::string& kind, float u, float v, uint32_t seed) {
    if (kind == "grass") {
        float base = Fbm(u, v, 4, 5, seed);
        float blades = Noise(u * 96, v * 96, 96, seed + 7);
        Rgb c = Mix({0.20f, 0.36f, 0.12f}, {0.38f, 0.55f, 0.20f}, base * 1.3f - 0.15f);
        // The light tint starts where blades passes 0.7 and reaches a weight of 0.75 at most.
        c = Mix(c, {0.47f, 0.60f, 0.26f}, (blades - 0.7f) * 2.5f);
        return Scale(c, 0.85f + 0.3f * blades);
    }
    if (kind == "dirt") {
        float base = Fbm(u, v, 4, 5, seed);
        float pebbles = Noise(u * 64, v * 64, 64, seed + 3);
        Rgb c = Mix({0.30f, 0.22f, 0.14f}, {0.50f, 0.39f, 0.27f}, base * 1.4f - 0.2f);
        return Mix(c, {0.58f, 0.53f, 0.46f}, (pebbles - 0.82f) * 6.0f);
    }
    if (kind == "rock") {
        float base = Fbm(u, v, 3, 6, seed);
        // ridge peaks at 1 where the noise crosses 0.5. The eighth power below narrows that to
        // thin dark lines: 0.9 already drops to about 0.43.
        float ridge = 1.0f - std::fabs(Fbm(u, v, 6, 3, seed + 11) * 2 - 1);
        Rgb c = Mix({0.33f, 0.32f, 0.30f}, {0.60f, 0.58f, 0.55f}, base * 1.5f - 0.25f);
        return Scale(c, 0.75f + 0.35f * (1.0f - std::pow(ridge, 8.0f)));
    }
    if (kind == "concrete") {
        float fine = Noise(u * 128, v * 128, 128, seed);
        float blotch = Fbm(u, v, 4, 4, seed + 5);
        Rgb c = Mix({0.55f, 0.55f, 0.53f}, {0.70f, 0.70f, 0.68f}, blotch * 1.5f - 0.25f);
        return Scale(c, 0.92f + 0.12f * fine);
    }
    if (kind == "metal") {
        // Few cells along u and many along v stretch the noise into long streaks.
        float streak = 0.6f * Noise(u * 2, v * 48, 2, 48, seed) + 0.4f * Noise(u * 4, v * 96, 4, 96, seed + 1);
        float grain = Noise(u * 128, v * 128, 128, seed + 9);
        Rgb c = Mix({0.42f, 0.45f, 0.48f}, {0.62f, 0.65f, 0.68f}, streak);
        return Scale(c, 0.94f + 0.1f * grain);
    }
    if (kind == "camo") {
        float a = Fbm(u, v, 3, 4, seed), b = Fbm(u, v, 4, 4, seed + 13), c = Fbm(u, v, 5, 3, seed + 29);
        // The first match wins, so dark patches cover brown ones, and brown covers green.
        if (c > 0.62f) return {0.12f, 0.12f, 0.09f};
        if (b > 0.56f) return {0.40f, 0.30f, 0.18f};
        if (a > 0.50f) return {0.22f, 0.30f, 0.14f};
        return {0.42f, 0.44f, 0.28f};
    }
    if (kind == "wood") {
        // Four planks with grain running along them and dark seams between.
        float warp = Fbm(u, v, 4, 4, seed);
        // v * 8 gives eight whole cycles, so the sine meets itself at the texture's edge; warp
        // bends the rings and tiles too.
        float rings = 0.5f + 0.5f * std::sin((v * 8.0f + warp * 1.2f) * 6.2831853f);
        float grain = Noise(u * 4, v * 96, 4, 96, seed + 17);
        // One lattice value per plank gives it an even tint; v = 0.6 falls in plank 2.
        float plank = Lattice(int(v * 4), 0, 4, 1, seed + 23);
        Rgb c = Mix({0.40f, 0.25f, 0.13f}, {0.60f, 0.42f, 0.24f}, rings * 0.5f + grain * 0.35f + plank * 0.3f);
        float seam = std::fmod(v * 4.0f, 1.0f);
        if (seam < 0.025f || seam > 0.975f) c = Scale(c, 0.45f);
        return c;
    }
    return {1, 1, 1};
}

} // namespace

// Keep this list in step with the branches in Shade and Generate: a kind absent here is refused,
// and one listed without a branch comes out white.
bool ProceduralTexture::IsKnown(const std::string& kind) {
    static const char* kinds[] = {"grass", "dirt", "rock", "concrete", "metal", "camo", "wood", "dot", "white"};
    return std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; }) !=
           std::end(kinds);
}

std::shared_ptr<Texture2D> ProceduralTexture::Generate(const std::string& kind, int size, unsigned seed) {
    if (!IsKnown(kind)) return nullptr;
    size = std::clamp(size, 4, 1024);
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->name = kind;
    std::vector<uint8_t>& px = tex->pixels();
    auto to8 = [](float f) { return uint8_t(std::clamp(int(f * 255.0f + 0.5f), 0, 255)); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres keep u and v strictly between 0 and 1, so the plank index for wood
            // stays within 0..3.
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            if (kind == "dot") {
                float dx = u * 2 - 1, dy = v * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                p[0] = p[1] = p[2] = 255;
                // Alpha reaches zero at radius 1, which leaves the corners fully transparent while
                // the colour stays white.
                p[3] = to8(a * a * (3 - 2 * a));
                continue;
            }
            Rgb c = Shade(kind, u, v, seed);
            p[0] = to8(c.r);
            p[1] = to8(c.g);
            p[2] = to8(c.b);
            p[3] = 255;
        }
    if (kind == "dot") tex->wrapMode = TextureWrapMode::Clamp;
    tex->Apply();
    return tex;
}
