// Font: a TrueType face the UI lays text out with, and the glyph atlas its text draws from.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture2D;

class Font : public Asset {
public:
    static const char* AssetTypeName() { return "Font"; }

    Font();
    ~Font() override;

    // The UI's default face (DejaVu Sans), loaded once. A machine without it gets a face that
    // lays text out with plain metrics and draws no glyphs, after an error.
    static std::shared_ptr<Font> Default();
    // Where the default face is read from.
    static const char* DefaultFile();
    // A .ttf file; null, with an error, when it can't be read as a font.
    static std::shared_ptr<Font> LoadFromFile(const std::string& fullPath);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> bytes, const std::string& name);

    bool HasCharacter(uint32_t codepoint) const;

    // Metrics at a font size (the em square, in canvas units). Descent is negative.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;

    struct Glyph {
        Rect box;             // from the pen on the baseline, y up, in size units
        Rect uv;              // in the atlas
        bool visible = false; // blanks have an advance and no picture
    };
    // The glyph's picture rasterised at `pixelSize` (the size in screen pixels) into the atlas.
    // Adding pictures may enlarge or, when it is full, clear the atlas: atlasGeneration() then
    // changes and meshes built on the old one must be built again.
    bool GetGlyph(uint32_t codepoint, float size, int pixelSize, Glyph& out);

    // Glyph coverage in alpha, white colour.
    const std::shared_ptr<Texture2D>& atlas() const;
    uint32_t atlasGeneration() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
