// The gradient mesh effect.
#include "game/frontend/widgets/gradient_1.h"

#include <algorithm>

// Recolours a mesh in two passes: the first finds the lowest and highest vertex coordinate on the
// chosen axis, the second turns each vertex's place between them into a gradient position and
// blends the sampled colour with the vertex's own.
void gradient_1::Reflect(ClassBuilder<gradient_1>& c) {
    c.Field("_gradientType", &gradient_1::_gradientType);
    c.Field("_blendMode", &gradient_1::_blendMode);
    c.Field("_offset", &gradient_1::_offset);
    c.Field("_effectGradient", &gradient_1::_effectGradient);
}

// Opaque at both ends, so under Multiply the low end turns black, the high end keeps its colour
// and alpha is unchanged.
Gradient gradient_1::DefaultGradient() {
    Gradient g;
    g.SetKeys({GradientColorKey(Color::black(), 0), GradientColorKey(Color::white(), 1)},
              {GradientAlphaKey(1, 0), GradientAlphaKey(1, 1)});
    return g;
}

Color gradient_1::BlendColor(const Color& colorA, const Color& colorB) const {
    switch (_blendMode) {
    case Blend::Add:
        return colorA + colorB;
    case Blend::Multiply:
        return Color(colorA.r * colorB.r, colorA.g * colorB.g, colorA.b * colorB.b, colorA.a * colorB.a);
    case Blend::Override:
    default:
        return colorB;
    }
}

void gradient_1::ModifyMesh(VertexHelper& vh) {
    const int n = vh.currentVertCount();
    if (!IsActive() || n == 0) return;
    const bool vertical = _gradientType == Type::Vertical;
    UIVertex v;
    float lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        const float c = vertical ? v.position.y : v.position.x;
        // The first vertex seeds both bounds; starting from 0 would stretch the range of a graphic
        // lying wholly on one side of the origin.
        lo = i == 0 ? c : std::min(lo, c);
        hi = i == 0 ? c : std::max(hi, c);
    }
    const float extent = hi - lo;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        const float c = vertical ? v.position.y : v.position.x;
        // A graphic with no extent on the axis has no gradient to spread: it takes the start colour.
        const float t = extent > 0 ? (c - lo) / extent - _offset : 0.0f;
        // With x running from 10 to 110 and an offset of 0.25, a vertex at 60 samples the gradient
        // at 0.5 - 0.25 = 0.25.
        v.color = Color32(BlendColor(Color(v.color), _effectGradient.Evaluate(t)));
        vh.SetUIVertex(v, i);
    }
}
