// Image meshes: simple, nine-sliced and filled (bars and radial sweeps), and raw images.
#include "engine/ui/Image.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTau = 6.28318530718f;

// Maps a point in the rect to the matching point in the uv area, so a partly filled image is
// cropped and not squeezed. A side of zero length maps to the start of the uv area.
struct Mapper {
    Rect rect, uv;
    Vector2 UvAt(const Vector2& p) const {
        const float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        const float v = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
        return Vector2(uv.x + u * uv.width, uv.y + v * uv.height);
    }
};

// Corners go bottom-left, top-left, top-right, bottom-right, with the uv corners in the same
// order.
void AddQuad(VertexHelper& vh, const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
             const Color32& c) {
    UIVertex q[4];
    q[0] = UIVertex{Vector3(min.x, min.y, 0), c, Vector2(uvMin.x, uvMin.y)};
    q[1] = UIVertex{Vector3(min.x, max.y, 0), c, Vector2(uvMin.x, uvMax.y)};
    q[2] = UIVertex{Vector3(max.x, max.y, 0), c, Vector2(uvMax.x, uvMax.y)};
    q[3] = UIVertex{Vector3(max.x, min.y, 0), c, Vector2(uvMax.x, uvMin.y)};
    vh.AddUIVertexQuad(q);
}

// The rect the sprite fills: the whole rect, or the sprite's proportions fitted in it about the pivot.
Rect DrawingRect(const Rect& r, const Sprite* sprite, bool preserveAspect) {
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    const float sw = sprite->rect().width, sh = sprite->rect().height;
    if (sw <= 0 || sh <= 0) return r;
    const float spriteAspect = sw / sh, rectAspect = r.width / r.height;
    // The rect is in the element's own space, where the pivot is the origin, so its fraction
    // follows from the rect's corner. A 100 x 100 rect at (-50, -50) has pivot 0.5, 0.5; a 2:1
    // sprite in it becomes 50 high with y = -50 + 50 * 0.5 = -25.
    const Vector2 pivot(-r.x / r.width, -r.y / r.height);
    Rect out = r;
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

// Where a ray from p at angle a leaves the rect.
Vector2 Exit(const Rect& r, const Vector2& p, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = INFINITY;
    // Near-zero components must be ignored. The float cosine of 90 degrees is a tiny negative
    // number, and for a pivot on the left edge it would give a distance of 0 and end the upward
    // ray at the pivot.
    const float eps = 1e-6f;
    if (dx > eps) t = std::min(t, (r.xMax() - p.x) / dx);
    if (dx < -eps) t = std::min(t, (r.xMin() - p.x) / dx);
    if (dy > eps) t = std::min(t, (r.yMax() - p.y) / dy);
    if (dy < -eps) t = std::min(t, (r.yMin() - p.y) / dy);
    if (!std::isfinite(t) || t < 0) return p;
    return Vector2(p.x + dx * t, p.y + dy * t);
}

// The part of the rect swept from the ray at `start` through `sweep` radians (negative: clockwise)
// about `pivot`, as a fan: the pivot, the start ray's exit, the corners passed, the end ray's exit.
void RadialFan(VertexHelper& vh, const Rect& r, const Mapper& map, const Color32& c, const Vector2& pivot, float start,
               float sweep) {
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    const Vector2 corners[4] = {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())};
    struct Passed {
        float d;
        Vector2 p;
    };
    Passed passed[4];
    int count = 0;
    for (const Vector2& k : corners) {
        const Vector2 rel = k - pivot;
        // A corner the pivot sits on has no direction, and the fan already starts there.
        if (rel.sqrMagnitude() < 1e-8f) continue;
        // Angle from the start ray to the corner, measured the way the sweep turns and wrapped
        // into 0..360 degrees. Clockwise from -90, the corner at -135 is 45 along and the one at
        // 135 is 135 along.
        float d = (std::atan2(rel.y, rel.x) - start) * dir;
        d = std::fmod(d, kTau);
        if (d < 0) d += kTau;
        // Corners on the start or end ray are left out, because Exit adds those points itself.
        if (d > 1e-5f && d < span - 1e-5f) passed[count++] = Passed{d, k};
    }
    // At most four: an insertion sort (std::sort trips a false array-bounds warning here).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && passed[j].d < passed[j - 1].d; --j) std::swap(passed[j], passed[j - 1]);

    const int base = vh.currentVertCount();
    auto add = [&](const Vector2& p) { vh.AddVert(Vector3(p.x, p.y, 0), c, map.UvAt(p)); };
    add(pivot);
    add(Exit(r, pivot, start));
    for (int i = 0; i < count; ++i) add(passed[i].p);
    add(Exit(r, pivot, start + sweep));
    const int rim = vh.currentVertCount() - base - 1;
    // A square swept a quarter turn clockwise from the bottom about its centre has three rim
    // points (bottom middle, bottom-left corner, left middle), which makes two triangles.
    for (int i = 1; i < rim; ++i) vh.AddTriangle(base, base + i, base + i + 1);
}

} // namespace

void Image::Reflect(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite);
    c.Field("type", &Image::type);
    c.Field("preserveAspect", &Image::preserveAspect);
    c.Field("fillCenter", &Image::fillCenter);
    c.Field("fillMethod", &Image::fillMethod);
    // Reflection binds the field directly, so values read this way skip SetFillAmount; this is why
    // the users of fillAmount_ clamp it again.
    c.Field("fillAmount", &Image::fillAmount_);
    c.Field("fillOrigin", &Image::fillOrigin);
    c.Field("fillClockwise", &Image::fillClockwise);
}

void Image::SetFillAmount(float v) { fillAmount_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

std::shared_ptr<Texture2D> Image::mainTexture() const { return sprite ? sprite->texture() : nullptr; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // Sizes are taken at 100 canvas units per sprite unit: at 50 pixels per unit, a sprite 64
    // pixels wide becomes 128 wide.
    const float k = 100.0f / sprite->pixelsPerUnit();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(sprite->rect().width * k, sprite->rect().height * k));
}

// The sprite is compared by address, so a change inside the same sprite needs SetAllDirty. A field
// added to the mesh code must be added both here and in SaveContent.
bool Image::ContentChanged() const {
    const float fill = std::clamp(fillAmount_, 0.0f, 1.0f);
    return built_.sprite != sprite.get() || built_.type != type || built_.preserveAspect != preserveAspect ||
           built_.fillCenter != fillCenter || built_.fillClockwise != fillClockwise ||
           built_.fillMethod != fillMethod || built_.fillOrigin != fillOrigin || built_.fillAmount != fill;
}

void Image::SaveContent() {
    built_.sprite = sprite.get();
    built_.type = type;
    built_.preserveAspect = preserveAspect;
    built_.fillCenter = fillCenter;
    built_.fillClockwise = fillClockwise;
    built_.fillMethod = fillMethod;
    built_.fillOrigin = fillOrigin;
    // Clamped as in ContentChanged. Saving a raw 1.5 there would never equal the clamped 1, and
    // the mesh would be rebuilt each time.
    built_.fillAmount = std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect full = currentRect();
    // An empty rect leaves the mesh empty, and the divisions by width and height further on rely
    // on that.
    if (full.width <= 0 || full.height <= 0) return;
    const Color32 c(color);
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);

    // A sliced image without a sprite or border goes on to the plain quad below.
    if (type == Type::Sliced && sprite && sprite->border().sqrMagnitude() > 0) {
        const Vector4 b = sprite->border(); // left, bottom, right, top
        const float k = 100.0f / sprite->pixelsPerUnit();
        float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
        // Borders wider than the rect shrink together.
        if (l + ri > full.width && l + ri > 0) {
            // Borders of 30 and 10 in a rect 20 wide scale by 0.5 to 15 and 5, leaving no middle
            // column.
            const float s = full.width / (l + ri);
            l *= s;
            ri *= s;
        }
        if (bo + t > full.height && bo + t > 0) {
            const float s = full.height / (bo + t);
            bo *= s;
            t *= s;
        }
        const float tw = sprite->texture() ? float(sprite->texture()->width()) : 1;
        const float th = sprite->texture() ? float(sprite->texture()->height()) : 1;
        const float xs[4] = {full.xMin(), full.xMin() + l, full.xMax() - ri, full.xMax()};
        const float ys[4] = {full.yMin(), full.yMin() + bo, full.yMax() - t, full.yMax()};
        // The uv cuts use the unscaled border in texture pixels, so shrunken borders still show
        // their whole picture.
        const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                if (xi == 1 && yi == 1 && !fillCenter) continue;
                // Drops cells with no area, such as the sides without a border or a middle
                // squeezed out.
                if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
                AddQuad(vh, Vector2(xs[xi], ys[yi]), Vector2(xs[xi + 1], ys[yi + 1]), Vector2(us[xi], vs[yi]),
                        Vector2(us[xi + 1], vs[yi + 1]), c);
            }
        return;
    }

    // Keeping the proportions applies to simple and filled images; sliced ones stretch to the
    // whole rect.
    const Rect r = DrawingRect(full, sprite.get(), preserveAspect && type != Type::Sliced);
    if (type != Type::Filled) {
        AddQuad(vh, r.min(), r.max(), uv.min(), uv.max(), c);
        return;
    }

    const float fill = std::clamp(fillAmount_, 0.0f, 1.0f);
    // Below a thousandth nothing is drawn, which also spares the radial code an empty sweep.
    if (fill < 0.001f) return;
    const Mapper map{r, uv};
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        // fillOrigin is a plain int whose meaning depends on the fill method; here anything but
        // Right fills from the left. With a 200 wide rect starting at 0 and a fill of 0.25, the
        // quad ends at x = 50, a quarter of the way through the uv area.
        Vector2 lo = r.min(), hi = r.max();
        if (fillOrigin == int(OriginHorizontal::Right))
            lo.x = r.xMax() - r.width * fill;
        else
            hi.x = r.xMin() + r.width * fill;
        AddQuad(vh, lo, hi, map.UvAt(lo), map.UvAt(hi), c);
        return;
    }
    case FillMethod::Vertical: {
        Vector2 lo = r.min(), hi = r.max();
        if (fillOrigin == int(OriginVertical::Top))
            lo.y = r.yMax() - r.height * fill;
        else
            hi.y = r.yMin() + r.height * fill;
        AddQuad(vh, lo, hi, map.UvAt(lo), map.UvAt(hi), c);
        return;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
        break;
    }

    // The pivot of the sweep and, for a clockwise fill, the direction it starts from (degrees).
    Vector2 pivot = r.center();
    float startCw = -90, total = 360;
    // Keeps the index inside the four-entry tables whatever was stored: 4 reads as 0.
    const int o = fillOrigin & 3;
    if (fillMethod == FillMethod::Radial90) {
        total = 90;
        const Vector2 at[4] = {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())};
        // Each direction runs along one edge at the corner, and 90 degrees clockwise from it is
        // the other edge. From the bottom-left the sweep goes from up (90) to right (0).
        const float from[4] = {90, 0, -90, 180}; // bottom-left, top-left, top-right, bottom-right
        pivot = at[o];
        startCw = from[o];
    } else if (fillMethod == FillMethod::Radial180) {
        total = 180;
        const Vector2 at[4] = {Vector2(r.center().x, r.yMin()), Vector2(r.xMin(), r.center().y),
                               Vector2(r.center().x, r.yMax()), Vector2(r.xMax(), r.center().y)};
        // The pivot is the middle of a side, and the sweep covers the half-turn facing into the
        // rect: from the bottom, left (180) over up to right (0).
        const float from[4] = {180, 90, 0, -90}; // bottom, left, top, right
        pivot = at[o];
        startCw = from[o];
    } else {
        const float from[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        startCw = from[o];
    }
    const float deg = 3.14159265358979f / 180.0f;
    // The fill is a share of the angle, not of the area. The anticlockwise case begins where the
    // full clockwise sweep would end: Radial90 at the bottom-left starts at 90 - 90 = 0 and turns
    // up towards 90.
    if (fillClockwise)
        RadialFan(vh, r, map, c, pivot, startCw * deg, -total * fill * deg);
    else
        RadialFan(vh, r, map, c, pivot, (startCw - total) * deg, total * fill * deg);
}

// ---------------------------------------------------------------- raw image

void RawImage::Reflect(ClassBuilder<RawImage>& c) {
    c.Field("texture", &RawImage::texture);
    c.Field("uvRect", &RawImage::uvRect);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    // Only the shown part of the texture counts: 256 pixels with a uvRect width of 0.5 give 128.
    rt->SetSizeDelta(Vector2(float(texture->width()) * uvRect.width, float(texture->height()) * uvRect.height));
}

// The texture is compared by address, so new pixels in the same texture need no new mesh; its
// vertices hold only positions, uvs and colour.
bool RawImage::ContentChanged() const { return builtTexture_ != texture.get() || !(builtUv_ == uvRect); }

void RawImage::SaveContent() {
    builtTexture_ = texture.get();
    builtUv_ = uvRect;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = currentRect();
    if (r.width <= 0 || r.height <= 0) return;
    // uvRect is used as given, without clamping, so it may reach outside 0..1.
    AddQuad(vh, r.min(), r.max(), uvRect.min(), uvRect.max(), Color32(color));
}
