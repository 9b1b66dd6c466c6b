// Fonts on stb_truetype: metrics, glyph rasterising into a growing atlas, and the "Font" asset loader.
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Texture2D.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#ifndef HARROW_FONT_FILE
// Turns TrueType data into text metrics and glyph pictures packed in one atlas texture per font.
// Loading checks the table directory, hands the bytes to stb_truetype and keeps them in Impl for
// the font's life. Metrics are cached per codepoint in font units and scaled on request; pictures
// are cached per codepoint and pixel size and drawn on first use by GetGlyph. The atlas starts
// small, doubles up to a limit and is then emptied, and each replacement raises the generation,
// after which UVs handed out earlier no longer hold.
#define HARROW_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace {
constexpr int kAtlasStart = 512;
constexpr int kAtlasMax = 2048;
constexpr int kMaxPixelSize = 512;

// In font units, so one entry serves all sizes. Glyph 0 is the font's missing-glyph picture.
struct Metrics {
    int glyph = 0;
    int advance = 0;
};

struct Raster {
    int x = 0, y = 0, w = 0, h = 0;     // picture in the atlas (inside a 1-pixel margin), rows bottom-up
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // box from the pen in pixels, y down (as stb reports it)
};
} // namespace

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged as long as info is used.
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    bool valid = false;
    // Em scaling is linear, so this times a size gives the scale for that size. With 2048 units
    // per em it is 1/2048, and an advance of 1024 at size 20 comes to 10.
    float unitScale = 0; // em scale for a size of 1
    int ascent = 0, descent = 0, lineGap = 0;

    std::unordered_map<uint32_t, Metrics> metrics;
    std::unordered_map<uint64_t, Raster> rasters;

    std::shared_ptr<Texture2D> atlas;
    // Next free spot in the current row, and the height of the tallest picture in that row so far.
    int penX = 0, penY = 0, rowH = 0;
    uint32_t generation = 1;
    bool warnedFull = false;

    // Codepoints the font lacks are cached too, as glyph 0. References into an unordered_map
    // survive later insertions, so the result stays good while metrics is not erased from.
    const Metrics& MetricsOf(uint32_t cp) {
        auto it = metrics.find(cp);
        if (it != metrics.end()) return it->second;
        Metrics m;
        if (valid) {
            m.glyph = stbtt_FindGlyphIndex(&info, int(cp));
            int lsb = 0;
            stbtt_GetGlyphHMetrics(&info, m.glyph, &m.advance, &lsb);
        }
        return metrics.emplace(cp, m).first->second;
    }

    void NewAtlas(int w, int h) {
        auto t = std::make_shared<Texture2D>(w, h);
        t->name = "font atlas";
        t->wrapMode = TextureWrapMode::Clamp;
        t->mipmaps = false;
        if (atlas) {
            // Rows fill from the bottom, so the old pictures keep their pixel places.
            const int ow = atlas->width(), oh = atlas->height();
            for (int y = 0; y < oh; ++y)
                std::memcpy(&t->pixels()[(size_t(y) * size_t(w)) * 4], &atlas->pixels()[(size_t(y) * size_t(ow)) * 4],
                            size_t(ow) * 4);
        }
        atlas = t;
        // Growth counts as well: pixel places stay, but UVs are fractions of the atlas size. A
        // picture at x 256 moves from u 0.5 to 0.25 when the width goes from 512 to 1024.
        ++generation;
    }

    // Raster pointers obtained earlier dangle after this. The old atlas is dropped before NewAtlas
    // so that nothing is copied over; whoever still shares the old texture keeps it alive.
    void ClearAtlas() {
        rasters.clear();
        atlas.reset();
        penX = penY = rowH = 0;
        NewAtlas(kAtlasMax, kAtlasMax);
    }

    // A free place of w x h pixels; grows the atlas, then clears it once. False when it can't fit at all.
    bool Place(int w, int h, int& x, int& y) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int W = atlas->width(), H = atlas->height();
            if (w > W || h > H) {
                if (W >= kAtlasMax) return false;
                NewAtlas(std::min(W * 2, kAtlasMax), std::min(H * 2, kAtlasMax));
                continue;
            }
            // Starts a new row above the tallest picture of the last one. In a 512 wide atlas with
            // penX at 500 and rowH 30, a picture 20 wide goes to x 0, 30 pixels higher.
            if (penX + w > W) {
                penY += rowH;
                penX = 0;
                rowH = 0;
            }
            if (penY + h <= H) {
                x = penX;
                y = penY;
                penX += w;
                rowH = std::max(rowH, h);
                return true;
            }
            if (W < kAtlasMax) {
                // The pen is kept, so after growing the current row carries on into the new width.
                NewAtlas(std::min(W * 2, kAtlasMax), std::min(H * 2, kAtlasMax));
            } else {
                if (!warnedFull) {
                    warnedFull = true;
                    Log::Warning("Font '", atlasOwnerName, "': the glyph atlas is full; starting it afresh.");
                }
                ClearAtlas();
            }
        }
        return false;
    }

    const Raster* RasterOf(uint32_t cp, int pixelSize) {
        // The size takes the low 16 bits, which is enough because GetGlyph clamps it to
        // kMaxPixelSize. 'A' (65) at 32 pixels gives 65 * 65536 + 32 = 4259872.
        const uint64_t key = (uint64_t(cp) << 16) | uint64_t(pixelSize);
        auto it = rasters.find(key);
        if (it != rasters.end()) return &it->second;
        Raster r;
        const Metrics& m = MetricsOf(cp);
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
        stbtt_GetGlyphBitmapBox(&info, m.glyph, scale, scale, &r.x0, &r.y0, &r.x1, &r.y1);
        r.w = r.x1 - r.x0;
        r.h = r.y1 - r.y0;
        if (r.w > 0 && r.h > 0) {
            int ax = 0, ay = 0;
            // Two extra pixels each way leave the 1-pixel margin, so filtered sampling at the edge
            // doesn't pick up a neighbour. Place may clear rasters, which is why r is a local
            // inserted only at the end. A failure is not cached.
            if (!Place(r.w + 2, r.h + 2, ax, ay)) return nullptr;
            r.x = ax + 1;
            r.y = ay + 1;
            std::vector<unsigned char> cover(size_t(r.w) * size_t(r.h));
            stbtt_MakeGlyphBitmap(&info, cover.data(), r.w, r.h, r.w, scale, scale, m.glyph);
            auto& px = atlas->pixels();
            const size_t W = size_t(atlas->width());
            for (int row = 0; row < r.h; ++row) {
                // stb writes the top row first while the atlas runs bottom-up, so rows are
                // flipped: with h 3, row 0 lands at r.y + 2.
                uint8_t* dst = &px[(size_t(r.y + (r.h - 1 - row)) * W + size_t(r.x)) * 4];
                const unsigned char* src = &cover[size_t(row) * size_t(r.w)];
                for (int col = 0; col < r.w; ++col) {
                    // White everywhere with the coverage in alpha, so the picture itself brings no
                    // colour.
                    dst[col * 4 + 0] = 255;
                    dst[col * 4 + 1] = 255;
                    dst[col * 4 + 2] = 255;
                    dst[col * 4 + 3] = src[col];
                }
            }
            atlas->Apply();
        } else {
            // Blank glyphs such as the space take no atlas room but are cached, with w 0 as the
            // sign GetGlyph looks for.
            r.w = r.h = 0;
        }
        return &rasters.emplace(key, r).first->second;
    }

    std::string atlasOwnerName;
};

// The atlas exists from here on even without a face, so the accessors can rely on it.
Font::Font() : impl_(std::make_unique<Impl>()) { impl_->NewAtlas(kAtlasStart, kAtlasStart); }
// Defined where Impl is complete, which unique_ptr needs to delete it.
Font::~Font() = default;

namespace {
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// stb trusts the table directory; a truncated or foreign file must not send it past the end.
bool PlausibleFont(const std::vector<uint8_t>& d) {
    if (d.size() < 12) return false;
    const size_t tables = size_t(d[4]) << 8 | d[5];
    // The header is 12 bytes and each table record 16, so 10 tables need at least 172 bytes.
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const uint8_t* rec = &d[12 + i * 16];
        // Two 32-bit values added in 64 bits can't wrap round and slip past the size test.
        const uint64_t offset = Be32(rec + 8), length = Be32(rec + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}
} // namespace

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> bytes, const std::string& fontName) {
    auto f = std::make_shared<Font>();
    Impl& im = *f->impl_;
    im.data = std::move(bytes);
    im.atlasOwnerName = fontName;
    f->name = fontName;
    // The check must come before any stb call on the bytes; a failed one gives -1, which skips
    // stbtt_InitFont.
    const int offset = PlausibleFont(im.data) ? stbtt_GetFontOffsetForIndex(im.data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&im.info, im.data.data(), offset)) {
        Log::Error("Font '", fontName, "': not a TrueType font.");
        return nullptr;
    }
    im.valid = true;
    im.unitScale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    return f;
}

std::shared_ptr<Font> Font::LoadFromFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Log::Error("Font: can't open '", fullPath, "'.");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With no slash, find_last_of gives npos and adding 1 wraps to 0, keeping the whole path. Only
    // the last extension goes: "fonts/A.b.ttf" is named "A.b".
    std::string stem = fullPath.substr(fullPath.find_last_of('/') + 1);
    return FromMemory(std::move(bytes), stem.substr(0, stem.find_last_of('.')));
}

const char* Font::DefaultFile() { return HARROW_FONT_FILE; }

std::shared_ptr<Font> Font::Default() {
    // Loaded once, on first call, and shared from then on. A failed load is remembered as a font
    // without a face, so callers never get null and the file isn't tried again.
    static const std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f = LoadFromFile(HARROW_FONT_FILE);
        if (!f) {
            Log::Error("Font: the default face '", HARROW_FONT_FILE, "' is missing; text will have no glyphs.");
            f = std::make_shared<Font>();
            f->name = "missing";
        }
        return f;
    }();
    return font;
}

bool Font::HasCharacter(uint32_t codepoint) const { return impl_->valid && impl_->MetricsOf(codepoint).glyph != 0; }

// Without a face, text still lays out: plain proportions of the size.
float Font::Ascent(float size) const { return impl_->valid ? impl_->ascent * impl_->unitScale * size : 0.8f * size; }
float Font::Descent(float size) const { return impl_->valid ? impl_->descent * impl_->unitScale * size : -0.2f * size; }
float Font::LineHeight(float size) const {
    if (!impl_->valid) return 1.2f * size;
    // Descent is negative below the baseline, so subtracting it adds to the height: 1900, -500 and
    // a gap of 100 make 2500 units.
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->unitScale * size;
}
float Font::Advance(uint32_t codepoint, float size) const {
    if (!impl_->valid) return 0.5f * size;
    return float(impl_->MetricsOf(codepoint).advance) * impl_->unitScale * size;
}

// False means no picture could be made; a blank glyph returns true with out left at its defaults.
// Ask for the atlas after this call, since drawing a new glyph may replace it.
bool Font::GetGlyph(uint32_t codepoint, float size, int pixelSize, Glyph& out) {
    out = Glyph();
    if (!impl_->valid || size <= 0) return false;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const Raster* r = impl_->RasterOf(codepoint, pixelSize);
    if (!r) return false;
    if (r->w == 0) return true;
    const float k = size / float(pixelSize);
    // Scales from raster pixels to the asked size and turns y upwards, swapping top and bottom. At
    // size 32 from 16 pixels k is 2, so x 1..9 and y -12..0 become x 2..18 and y 0..24.
    out.box = Rect::MinMaxRect(float(r->x0) * k, float(-r->y1) * k, float(r->x1) * k, float(-r->y0) * k);
    const float W = float(impl_->atlas->width()), H = float(impl_->atlas->height());
    out.uv = Rect::MinMaxRect(float(r->x) / W, float(r->y) / H, float(r->x + r->w) / W, float(r->y + r->h) / H);
    out.visible = true;
    return true;
}

const std::shared_ptr<Texture2D>& Font::atlas() const { return impl_->atlas; }
uint32_t Font::atlasGeneration() const { return impl_->generation; }

namespace {
// Initialising this constant is what registers the loader; its value carries no information.
const bool registered = [] {
    AssetDatabase::RegisterLoader(Font::AssetTypeName(), [](const std::string& path) -> std::shared_ptr<Asset> {
        return Font::LoadFromFile(path);
    });
    return true;
}();
} // namespace
