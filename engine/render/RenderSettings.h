// Scene-wide render settings: the sky, ambient light and fog. Statics for the run (an engine reset
// restores the defaults); a scene sets them with a RenderSettingsComponent.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class Material;
class Light;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    // A "Skybox" material, drawn by cameras that clear to the skybox; null: their background colour.
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> m);
    static Color ambientLight();
    static void setAmbientLight(const Color& c);
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(const Color& c);
    static FogMode fogMode();
    static void setFogMode(FogMode m);
    static float fogDensity();
    static void setFogDensity(float d);
    static float fogStartDistance();
    static void setFogStartDistance(float d);
    static float fogEndDistance();
    static void setFogEndDistance(float d);
    // The light the sky draws its sun for; null: the brightest directional light.
    static Light* sun();
    static void setSun(Light* l);

    static void ResetToDefaults();
};

// Puts its values into RenderSettings when enabled (so when its scene loads).
// Scene fields: skybox (a material file), ambientLight, fog, fogColor, fogMode (1 Linear,
// 2 Exponential, 3 ExponentialSquared), fogDensity, fogStartDistance, fogEndDistance, sun (a
// Light on a scene object, optional).
class RenderSettingsComponent : public Behaviour {
    HARROW_CLASS(RenderSettingsComponent, Behaviour)

public:
    std::shared_ptr<Material> skybox;
    Color ambientLight = Color(0.38f, 0.40f, 0.45f, 1);
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Ref<Light> sun;

    void Apply();
    void OnEnable() override { Apply(); }

    static void Reflect(ClassBuilder<RenderSettingsComponent>& c);
};
