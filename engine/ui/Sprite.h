// Sprite: a rectangle of a texture with a pivot and a nine-slice border, as UI images draw it.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

#include <memory>

class Texture2D;

class Sprite : public Asset {
public:
    static const char* AssetTypeName() { return "Sprite"; }

    // `rect` in texture pixels (origin bottom-left); `pivot` normalised in the rect; `border`
    // (left, bottom, right, top) in pixels. Null, with an error, without a texture or for a rect
    // outside it.
    static std::shared_ptr<Sprite> Create(const std::shared_ptr<Texture2D>& texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100,
                                          const Vector4& border = Vector4());
    // A PNG (or any image stb can read) as a sprite covering the whole picture, centred pivot.
    static std::shared_ptr<Sprite> LoadFromFile(const std::string& fullPath);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Rect& textureRect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    Vector4 border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rect in texture coordinates (0..1).
    Rect uvRect() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_;
    float pixelsPerUnit_ = 100;
};
