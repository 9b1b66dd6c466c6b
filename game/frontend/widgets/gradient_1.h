// A UI mesh effect that colours a graphic's vertices with a gradient across it, blended with their
// own colours.
#pragma once

#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"

// Holds the axis, blend mode, offset and gradient that ModifyMesh reads each time it recolours the
// vertices. The accessors only read or store these values, so a change shows in the mesh when
// ModifyMesh next runs.
class gradient_1 : public BaseMeshEffect {
    HARROW_CLASS(gradient_1, BaseMeshEffect)
public:
    enum class Type : int { Horizontal = 0, Vertical = 1 };
    enum class Blend : int { Override = 0, Add = 1, Multiply = 2 };

    Type _gradientType = Type::Horizontal;
    Blend _blendMode = Blend::Multiply;
    // Subtracted from the 0 to 1 position along the axis, so a positive value shifts the gradient
    // toward the high end.
    float _offset = 0;
    Gradient _effectGradient = DefaultGradient();

    Blend BlendMode() const { return _blendMode; }
    void SetBlendMode(Blend b) { _blendMode = b; }
    const Gradient& EffectGradient() const { return _effectGradient; }
    void SetEffectGradient(const Gradient& g) { _effectGradient = g; }
    Type GradientType() const { return _gradientType; }
    void SetGradientType(Type t) { _gradientType = t; }
    float Offset() const { return _offset; }
    void SetOffset(float o) { _offset = o; }

    void ModifyMesh(VertexHelper& vh) override;
    Color BlendColor(const Color& colorA, const Color& colorB) const;

    static void Reflect(ClassBuilder<gradient_1>& c);

private:
    // Runs as a member initialiser, before the object is fully built, so it must not need instance
    // state.
    static Gradient DefaultGradient();
};
