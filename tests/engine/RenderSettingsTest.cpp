// Render settings: set from a scene's component, read by the renderer, back to the defaults on reset.
#include "CoreTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"


TEST(RenderSettingsTest, AComponentSetsThemWhenEnabledAndAResetRestoresTheDefaults) {
    Engine::Reset();
    // Read from the freshly reset engine instead of written out, so the last check still holds if
    // the default colour changes.
    const Color defaultAmbient = RenderSettings::ambientLight();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::fog());

    GameObject* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    GameObject* go = GameObject::Create("Settings");
    // Switched off before the component is added, so that the fields below are filled in while it
    // isn't enabled yet.
    go->SetActive(false);
    auto* s = go->AddComponent<RenderSettingsComponent>();
    s->skybox = std::make_shared<Material>("Skybox");
    s->ambientLight = Color(0.1f, 0.2f, 0.3f);
    s->fog = true;
    s->fogMode = FogMode::Linear;
    s->fogStartDistance = 10;
    s->fogEndDistance = 90;
    s->fogColor = Color(0.7f, 0.7f, 0.8f);
    s->sun = sun;
    EXPECT_EQ(RenderSettings::ambientLight(), defaultAmbient); // nothing until it is enabled
    go->SetActive(true);
    EXPECT_EQ(RenderSettings::skybox(), s->skybox);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 90);
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.7f, 0.7f, 0.8f));
    EXPECT_EQ(RenderSettings::sun(), sun);

    // The spinning sky turns the shared skybox material.
    RenderSettings::skybox()->SetFloat("_Rotation", 2 * 12.5f);
    // Both names lead to one Material, so the 2 * 12.5 = 25 set through RenderSettings is read
    // back through the component.
    EXPECT_FLOAT_EQ(s->skybox->GetFloat("_Rotation"), 25);

    Object::DestroyImmediate(sunObject);
    // The component is still enabled and was given this light, yet a destroyed light must come
    // back as null and not as a stale pointer.
    EXPECT_EQ(RenderSettings::sun(), nullptr);
    Engine::Reset();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::ambientLight(), defaultAmbient);
}

TEST(RenderSettingsTest, TheMainDirectionalLightIsTheBrightest) {
    Engine::Reset();
    EXPECT_EQ(Light::MainDirectional(), nullptr);
    auto* dim = GameObject::Create("Dim")->AddComponent<Light>();
    dim->type = LightType::Directional;
    dim->intensity = 0.3f;
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->intensity = 8;
    auto* bright = GameObject::Create("Bright")->AddComponent<Light>();
    bright->type = LightType::Directional;
    // The lamp has the highest intensity, 8, but is a point light and doesn't count; bright keeps
    // its default intensity, which has to be above dim's 0.3.
    EXPECT_EQ(Light::MainDirectional(), bright);
    EXPECT_EQ(Light::All().size(), 3u);
    bright->enabled = false;
    // With bright switched off, the choice falls to the next directional light, still passing over
    // the lamp.
    EXPECT_EQ(Light::MainDirectional(), dim);
    Engine::Reset();
    EXPECT_TRUE(Light::All().empty());
}
