// Gradient: colour and alpha keys along 0..1, evaluated for vertex colouring effects.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

#include <vector>

struct GradientColorKey {
    Color color = Color::white();
    float time = 0;
    GradientColorKey() = default;
    GradientColorKey(const Color& c, float t) : color(c), time(t) {}
    static void Reflect(StructBuilder<GradientColorKey>& s) {
        s.Field("color", &GradientColorKey::color);
        s.Field("time", &GradientColorKey::time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    static void Reflect(StructBuilder<GradientAlphaKey>& s) {
        s.Field("alpha", &GradientAlphaKey::alpha);
        s.Field("time", &GradientAlphaKey::time);
    }
};

// Blend interpolates between neighbouring keys; Fixed holds each key's value up to its time.
enum class GradientMode { Blend = 0, Fixed = 1 };

struct Gradient {
    // Keys in any order; none reads as opaque white.
    std::vector<GradientColorKey> colorKeys{GradientColorKey(Color::white(), 0), GradientColorKey(Color::white(), 1)};
    std::vector<GradientAlphaKey> alphaKeys{GradientAlphaKey(1, 0), GradientAlphaKey(1, 1)};
    GradientMode mode = GradientMode::Blend;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }
    // t is clamped to 0..1 (a non-finite t reads as 0); before the first key and after the last the
    // end keys hold.
    Color Evaluate(float t) const;

    static void Reflect(StructBuilder<Gradient>& s) {
        s.Field("colorKeys", &Gradient::colorKeys);
        s.Field("alphaKeys", &Gradient::alphaKeys);
        s.Field("mode", &Gradient::mode);
    }
};
