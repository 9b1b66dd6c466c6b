// Sprites, and the "Sprite" asset loader that reads picture files with stb_image.
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Texture2D.h"

#include <stb_image.h>

#include <cstring>

// Makes sprites, each a pixel rect on a texture, and loads whole pictures as sprites for the asset
// database. LoadFromFile decodes a file, copies it into a new texture and passes that to Create,
// which checks the rect. An unreadable file or a bad rect logs an error and gives null.
std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Texture2D>& texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit, const Vector4& border) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture.");
        return nullptr;
    }
    // Slack in pixels, so rounding doesn't reject a rect that ends on the texture's edge.
    const float eps = 0.001f;
    if (rect.width <= 0 || rect.height <= 0 || rect.x < -eps || rect.y < -eps ||
        rect.xMax() > float(texture->width()) + eps || rect.yMax() > float(texture->height()) + eps) {
        Log::Error("Sprite::Create: the rect (", rect.x, ", ", rect.y, ", ", rect.width, ", ", rect.height,
                   ") is not inside the texture '", texture->name, "' (", texture->width(), " x ", texture->height(),
                   ").");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->texture_ = texture;
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    s->name = texture->name;
    return s;
}

Rect Sprite::uvRect() const {
    // Without a texture, or with an empty one, the whole uv range is returned, which also avoids
    // dividing by zero.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return Rect(0, 0, 1, 1);
    const float w = float(texture_->width()), h = float(texture_->height());
    // A rect at (64, 0) of 64 x 32 in a 256 x 128 texture gives (0.25, 0, 0.25, 0.25).
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::string& fullPath) {
    int w = 0, h = 0, channels = 0;
    // The 4 forces four bytes per pixel whatever the file holds; the row size below relies on it.
    stbi_uc* data = stbi_load(fullPath.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Sprite: can't read the picture '", fullPath, "': ", stbi_failure_reason(), ".");
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h);
    // stb gives rows from the top; textures keep them from the bottom.
    const size_t row = size_t(w) * 4;
    // With h = 4, source row 0 lands in row 3 and row 3 in row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&tex->pixels()[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
    stbi_image_free(data);
    tex->wrapMode = TextureWrapMode::Clamp;
    tex->mipmaps = false;
    tex->Apply();
    return Create(tex, Rect(0, 0, float(w), float(h)));
}

namespace {
const bool registered = [] {
    AssetDatabase::RegisterLoader(Sprite::AssetTypeName(), [](const std::string& path) -> std::shared_ptr<Asset> {
        return Sprite::LoadFromFile(path);
    });
    return true;
}();
} // namespace
