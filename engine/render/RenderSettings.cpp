// Render settings statics and the component that sets them from a scene.
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace {
// Keeps one program-wide set of sky, ambient, fog and sun values behind static accessors. A
// RenderSettingsComponent copies its fields into that set through the setters when it is enabled,
// so the last one applied wins. Later edits to the component's fields have no effect here until
// Apply runs again. The Reset hook puts the defaults back.
struct Settings {
    std::shared_ptr<Material> skybox;
    Color ambient = Color(0.38f, 0.40f, 0.45f, 1);
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0;
    float fogEnd = 300;
    Ref<Light> sun;
};
// A function-local static is built on first use, so code that runs during static initialisation
// can call the accessors too.
Settings& S() {
    static Settings s;
    return s;
}
// The initialiser exists for its side effect of registering the reset hook at startup; the flag
// itself is not read.
[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] { RenderSettings::ResetToDefaults(); });
    return true;
}();
} // namespace

std::shared_ptr<Material> RenderSettings::skybox() { return S().skybox; }
void RenderSettings::setSkybox(std::shared_ptr<Material> m) { S().skybox = std::move(m); }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::setAmbientLight(const Color& c) { S().ambient = c; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::setFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::setFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::setFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::setFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::setFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::setFogEndDistance(float d) { S().fogEnd = d; }
Light* RenderSettings::sun() { return S().sun.get(); }
void RenderSettings::setSun(Light* l) { S().sun = l; }
// Assigning a fresh Settings drops the skybox reference and takes each default from the struct, so
// a field added there is reset without a change here.
void RenderSettings::ResetToDefaults() { S() = Settings(); }

// A new setting needs a line both here and in Apply, or it will not travel from the scene to
// RenderSettings.
void RenderSettingsComponent::Reflect(ClassBuilder<RenderSettingsComponent>& c) {
    c.Field("skybox", &RenderSettingsComponent::skybox);
    c.Field("ambientLight", &RenderSettingsComponent::ambientLight);
    c.Field("fog", &RenderSettingsComponent::fog);
    c.Field("fogColor", &RenderSettingsComponent::fogColor);
    c.Field("fogMode", &RenderSettingsComponent::fogMode);
    c.Field("fogDensity", &RenderSettingsComponent::fogDensity);
    c.Field("fogStartDistance", &RenderSettingsComponent::fogStartDistance);
    c.Field("fogEndDistance", &RenderSettingsComponent::fogEndDistance);
    c.Field("sun", &RenderSettingsComponent::sun);
}

// Overwrites every setting, including those left at the component's defaults: a component that
// changes only fog still clears the skybox when its own is null.
void RenderSettingsComponent::Apply() {
    RenderSettings::setSkybox(skybox);
    RenderSettings::setAmbientLight(ambientLight);
    RenderSettings::setFog(fog);
    RenderSettings::setFogColor(fogColor);
    RenderSettings::setFogMode(fogMode);
    RenderSettings::setFogDensity(fogDensity);
    RenderSettings::setFogStartDistance(fogStartDistance);
    RenderSettings::setFogEndDistance(fogEndDistance);
    RenderSettings::setSun(sun.get());
}
