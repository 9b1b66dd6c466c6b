// Graphics: mesh rebuilds on change, cross-fade tints, mesh effects, shadow and outline.
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UISystem.h"

void Graphic::Reflect(ClassBuilder<Graphic>& c) {
    c.Field("color", &Graphic::color);
    c.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Awake() { UISystem::EnsureRectTransform(gameObject()); }
void Graphic::OnEnable() { dirty_ = true; }
void Graphic::OnDisable() {}

Rect Graphic::currentRect() const { return builtRect_; }

// Starts from the tint as it stands, so a call made during a fade carries on without a jump. With
// no duration, or while the graphic is inactive, the target applies at once.
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    if (!useAlpha) to.a = tint_.a;
    if (duration <= 0 || !isActiveAndEnabled()) {
        tint_ = to;
        fading_ = false;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeTime_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // A running colour fade keeps its target colour and only the target alpha changes, though the
    // timing starts again with the new duration.
    Color to = fading_ ? fadeTo_ : tint_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
    if (!fading_) return;
    fadeTime_ += fadeUnscaled_ ? unscaledDeltaTime : deltaTime;
    const float t = fadeDuration_ > 0 ? fadeTime_ / fadeDuration_ : 1;
    if (t >= 1) {
        tint_ = fadeTo_;
        fading_ = false;
        return;
    }
    // Fades move only the tint, which is applied at draw time, so they never cause a mesh rebuild.
    tint_ = Color::LerpUnclamped(fadeFrom_, fadeTo_, t < 0 ? 0 : t);
}

// Compares against the snapshot taken by the last Rebuild, so plain field writes are noticed
// without a setter. The scale counts because text is rasterised for it.
bool Graphic::NeedsRebuild(const Rect& rect, float scale) const {
    return dirty_ || !(color == builtColor_) || !(rect == builtRect_) || scale != pixelScale_ || ContentChanged();
}

void Graphic::Rebuild(const Rect& rect, float scale) {
    // The rect and scale are stored before OnPopulateMesh runs, since subclasses read them through
    // currentRect() and pixelScale().
    builtRect_ = rect;
    pixelScale_ = scale;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    // Effects are held by reference and looked up again before each call, so one destroyed by an
    // earlier effect is skipped.
    std::vector<RefBase> effects;
    for (BaseMeshEffect* e : GetComponents<BaseMeshEffect>()) effects.emplace_back(e);
    for (RefBase& r : effects)
        if (auto* e = static_cast<BaseMeshEffect*>(r.GetObject())) e->ModifyMesh(mesh_);
    // The snapshot and the flag are updated together; leaving out any of them would rebuild the
    // mesh on every GetMesh call.
    builtColor_ = color;
    SaveContent();
    dirty_ = false;
    ++builds_;
    UISystem::NoteMeshBuilt();
}

const VertexHelper& Graphic::GetMesh() {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the rect is a default one, and without a canvas the scale is 1.
    const Rect rect = rt ? rt->rect() : Rect();
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1;
    if (NeedsRebuild(rect, scale)) Rebuild(rect, scale);
    return mesh_;
}

// ---------------------------------------------------------------- mesh effects

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::Reflect(ClassBuilder<Shadow>& c) {
    c.Field("effectColor", &Shadow::effectColor);
    c.Field("effectDistance", &Shadow::effectDistance);
    c.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

// Writes count tinted copies and then the untouched original, all in one mesh. An outlined quad
// goes from 4 vertices to 20, with the original last. Effects stack: an outline run after a shadow
// also copies the shadow, so 4 become 8 and then 40.
void Shadow::AddShadows(VertexHelper& vh, const Vector2* offsets, int count) const {
    // These must be real copies, as verts and idx below refer to the helper's own buffers, which
    // are then cleared.
    const std::vector<UIVertex> original = vh.vertices();
    const std::vector<uint32_t> tris = vh.indices();
    const uint32_t n = uint32_t(original.size());
    std::vector<UIVertex>& verts = vh.vertices();
    std::vector<uint32_t>& idx = vh.indices();
    verts.clear();
    idx.clear();
    const Color32 tint(effectColor);
    // Copies first, so they lie under the graphic.
    for (int k = 0; k <= count; ++k) {
        for (const UIVertex& v : original) {
            UIVertex c = v;
            if (k < count) {
                c.position += Vector3(offsets[k].x, offsets[k].y, 0);
                c.color = tint;
                // Product of two 0..255 alphas, rounded to the nearest: 128 and 128 give (16384 +
                // 127) / 255 = 64. A faded graphic thus casts an equally faded shadow.
                if (useGraphicAlpha) c.color.a = uint8_t((unsigned(tint.a) * unsigned(v.color.a) + 127) / 255);
            }
            verts.push_back(c);
        }
        for (uint32_t i : tris) idx.push_back(i + uint32_t(k) * n);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    // Rebuild calls effects without asking whether they are enabled, so each one checks for
    // itself.
    if (!IsActive() || vh.currentVertCount() == 0) return;
    AddShadows(vh, &effectDistance, 1);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    const Vector2 d = effectDistance;
    const Vector2 offsets[4] = {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
    AddShadows(vh, offsets, 4);
}
