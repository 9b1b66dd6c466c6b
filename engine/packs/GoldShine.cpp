// The gold shine sweep.
#include "engine/packs/GoldShine.h"

#include <algorithm>
#include <cmath>

void GoldShine::Reflect(ClassBuilder<GoldShine>& c) {
    c.Field("shineColor", &GoldShine::shineColor);
    c.Field("duration", &GoldShine::duration);
    c.Field("width", &GoldShine::width);
    c.Field("strength", &GoldShine::strength);
}

void GoldShine::OnEnable() {
    elapsed_ = 0;
    BaseMeshEffect::OnEnable();
}

void GoldShine::Update() {
    if (finished()) return;
    elapsed_ += Time::unscaledDeltaTime();
    // The band moved: the graphic rebuilds its mesh (once more after the end, to clear the band).
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void GoldShine::ModifyMesh(VertexHelper& vh) {
    const int n = vh.currentVertCount();
    if (!IsActive() || n == 0 || finished() || width <= 0) return;
    UIVertex v;
    float lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        lo = i == 0 ? v.position.x : std::min(lo, v.position.x);
        hi = i == 0 ? v.position.x : std::max(hi, v.position.x);
    }
    if (hi <= lo) return;
    // The band enters from beyond the left edge and leaves past the right one.
    const float centre = -width + progress() * (1 + 2 * width);
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        const float u = (v.position.x - lo) / (hi - lo);
        const float k = std::max(0.0f, 1 - std::fabs(u - centre) / width) * strength;
        Color c = v.color;
        v.color = Color32(Color::Lerp(c, Color(shineColor.r, shineColor.g, shineColor.b, c.a), k));
        vh.SetUIVertex(v, i);
    }
}
