// Texture pixels on the CPU side.
#include "engine/render/Texture2D.h"

#include <memory>

// Keeps pixels as bytes and converts them to and from float colours. Resize clears the content and
// bumps the version, but SetPixel doesn't, so a batch of writes ends with Apply. Reads outside
// take the nearest edge pixel; writes there are dropped.
void Texture2D::Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color(0, 0, 0, 0);
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    // Clamps, then rounds to the nearest byte: 0.5 becomes 128.
    auto to8 = [](float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : int(f * 255.0f + 0.5f)); };
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // Built on the first call and then shared, so changing its pixels would affect every user.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetPixel(0, 0, Color(1, 1, 1, 1));
        t->name = "white";
        return t;
    }();
    return white;
}
