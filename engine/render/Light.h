// Lights. The shaders take one directional light (the brightest enabled one) and up to four point
// or spot lights nearest each object, plus RenderSettings' ambient light.
//
// Scene fields: type (0 Spot, 1 Directional, 2 Point), color, intensity (1), range (10, point and
// spot), spotAngle (30, full cone in degrees). A directional light shines along its forward axis;
// a spot light along its forward axis from its position.
#pragma once

#include "engine/core/Core.h"

#include <vector>

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
    HARROW_CLASS(Light, Behaviour)

public:
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color(1, 1, 1, 1);
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& All();
    // The brightest enabled directional light (what the shaders and the sky's sun use); null if none.
    static Light* MainDirectional();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Light>& c);

private:
    void Unregister();
    bool registered_ = false;
};
