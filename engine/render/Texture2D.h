// Textures: RGBA8 pixels on the CPU side; the renderer uploads them when their version changes.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Asset {
public:
    static const char* AssetTypeName() { return "Texture2D"; }

    Texture2D() = default;
    Texture2D(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height); // clears to transparent black
    // Rows from the bottom up, four bytes per pixel.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Call after changing pixels so the renderer uploads them again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool mipmaps = true;

    // A 1x1 white texture shared by everything that draws untextured.
    static const std::shared_ptr<Texture2D>& White();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};
