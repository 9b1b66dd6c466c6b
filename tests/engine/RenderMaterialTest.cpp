// Materials: named properties and shader defaults, shared materials and per-renderer copies, the JSON files.
#include "CoreTestSupport.h"
#include "TempAssetFolder.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using coretest::CoreTest;

namespace {

// Covers materials from single properties up to files shared by a scene. The first tests set and
// read properties by name or ID and check what each shader supplies by default. The next ones
// follow a renderer as it moves from a shared material to its own copy, which is made on request
// and then kept. The last ones write JSON into a temporary asset folder, load it through the asset
// database or a scene, and read the log for the reason when a file is refused.
class RenderMaterialTest : public AssetFolderTest {
protected:
    RenderMaterialTest() : AssetFolderTest("harrow-material", {"materials", "textures"}) {}
};

} // namespace

TEST_F(RenderMaterialTest, PropertiesReadBackWhatWasSet) {
    Material m("Standard");
    m.SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 0.8f));
    m.SetFloat("_Glossiness", 0.75f);
    m.SetVector("_Wind", Vector4(1, 2, 3, 4));
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(m.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    // The main texture is the property named _MainTex under another accessor, not a separate slot.
    EXPECT_EQ(m.mainTexture(), tex);
    // Setting again replaces; ids and names reach the same property.
    m.SetColor(Material::PropertyToID("_Color"), Color::red());
    EXPECT_EQ(m.color(), Color::red());
    // The constant has to equal the ID handed out for the name, or code using one would miss
    // values set through the other.
    EXPECT_EQ(Material::PropertyToID("_Color"), Material::kColor);
    EXPECT_TRUE(m.HasProperty("_Wind"));
    EXPECT_FALSE(m.HasProperty("_NeverSet"));
    // Reading a missing property is harmless: a colour comes back as all zeros, alpha included,
    // and a texture as null.
    EXPECT_EQ(m.GetColor("_NeverSet"), Color(0, 0, 0, 0));
    EXPECT_EQ(m.GetTexture("_NeverSet"), nullptr);
}

TEST_F(RenderMaterialTest, ShadersGiveTheirDefaults) {
    struct Case {
        const char* shader;
        int queue;
        const char* property;
        Color expected;
    };
    const Case cases[] = {
        {"Standard", 2000, "_Color", Color(1, 1, 1, 1)},
        {"Unlit", 2000, "_Color", Color(1, 1, 1, 1)},
        {"Transparent", 3000, "_Color", Color(1, 1, 1, 1)},
        {"Unlit/Transparent", 3000, "_Color", Color(1, 1, 1, 1)},
        {"Particles/Additive", 3000, "_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {"Particles/Alpha", 3000, "_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {"Skybox", 1000, "_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {"Terrain", 1900, "_Color", Color(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.shaderName(), c.shader);
        EXPECT_EQ(m.renderQueue(), c.queue) << c.shader;
        // Shader defaults count as present although nothing has set them on this material.
        EXPECT_TRUE(m.HasProperty(c.property)) << c.shader;
        EXPECT_EQ(m.GetColor(c.property), c.expected) << c.shader;
    }
    Material m("Skybox");
    EXPECT_TRUE(m.HasProperty("_Rotation"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Rotation"), 0);
    m.SetFloat("_Rotation", 24);
    EXPECT_FLOAT_EQ(m.GetFloat("_Rotation"), 24);
    m.setRenderQueue(1500);
    EXPECT_EQ(m.renderQueue(), 1500);
    m.setRenderQueue(-1);
    // Setting -1 removes the override instead of storing it, so the queue is the Skybox shader's
    // 1000 again.
    EXPECT_EQ(m.renderQueue(), 1000);
}

TEST_F(RenderMaterialTest, AnUnknownShaderIsAnErrorAndKeepsTheShader) {
    Material m("Unlit");
    // The failure is reported twice, by the return value and in the log, and the material stays
    // usable with its old shader.
    EXPECT_FALSE(m.SetShader("Legacy/Bumped"));
    EXPECT_EQ(m.shader(), ShaderKind::Unlit);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Legacy/Bumped"));
}

TEST_F(RenderMaterialTest, ACopyHasItsOwnPropertiesAndId) {
    Material a("Particles/Additive");
    a.SetColor("_TintColor", Color(1, 0.5f, 0, 0.4f));
    Material b(a);
    // A copy takes over shader and properties but gets a fresh ID, so the two can be told apart
    // even while their contents match.
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(b.GetColor("_TintColor"), Color(1, 0.5f, 0, 0.4f));
    EXPECT_EQ(b.shader(), ShaderKind::ParticlesAdditive);
    b.SetColor("_TintColor", Color(0, 0, 1, 1));
    EXPECT_EQ(a.GetColor("_TintColor"), Color(1, 0.5f, 0, 0.4f));
    Material c("Standard");
    // Takes over the shader too, despite the name: the Standard material turns into an additive
    // particle one.
    c.CopyPropertiesFromMaterial(b);
    EXPECT_EQ(c.shader(), ShaderKind::ParticlesAdditive);
    EXPECT_EQ(c.GetColor("_TintColor"), Color(0, 0, 1, 1));
}

TEST_F(RenderMaterialTest, MaterialMakesTheRendererItsOwnCopyOnce) {
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "Gun";
    MeshRenderer* first = GameObject::Create("First")->AddComponent<MeshRenderer>();
    MeshRenderer* second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    EXPECT_EQ(first->sharedMaterial(), shared);

    // This call has a side effect. It copies the shared material and puts the copy in the
    // renderer's slot, so use sharedMaterial() for a plain read.
    std::shared_ptr<Material> own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Gun (Instance)");
    EXPECT_EQ(first->material(), own);       // the same copy every time after that
    EXPECT_EQ(first->sharedMaterial(), own); // and the renderer now uses it
    own->SetColor("_Color", Color(0.3f, 0.3f, 0.3f, 1));
    // Still the white default: writing to the copy leaves the source alone, and with it the second
    // renderer.
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_EQ(second->sharedMaterial(), shared);

    // Changing the shared one reaches renderers without their own copy only.
    shared->SetColor("_Color", Color::green());
    EXPECT_EQ(second->sharedMaterial()->GetColor("_Color"), Color::green());
    EXPECT_EQ(first->material()->GetColor("_Color"), Color(0.3f, 0.3f, 0.3f, 1));

    // A new shared material drops the copy; asking again copies the new one.
    auto other = std::make_shared<Material>("Unlit");
    first->SetSharedMaterial(other);
    EXPECT_EQ(first->sharedMaterial(), other);
    EXPECT_NE(first->material(), other);
    // The fresh copy comes from the new material and not from the dropped one, which was Standard.
    EXPECT_EQ(first->material()->shader(), ShaderKind::Unlit);
}

TEST_F(RenderMaterialTest, SetMaterialUsesTheGivenOneAsTheRenderersOwn) {
    MeshRenderer* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    // With no material set there is nothing to copy, so the result is null and callers must check
    // for it.
    EXPECT_EQ(r->material(), nullptr);
    auto mine = std::make_shared<Material>("Unlit");
    r->SetMaterial(mine);
    // A material given this way already counts as the renderer's own, so asking for it makes no
    // further copy.
    EXPECT_EQ(r->material(), mine);
    auto both = r->materials();
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0], mine);
}

TEST_F(RenderMaterialTest, MaterialsCopiesEverySlot) {
    auto a = std::make_shared<Material>("Standard");
    auto b = std::make_shared<Material>("Transparent");
    MeshRenderer* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({a, b});
    auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], a);
    EXPECT_NE(own[1], b);
    EXPECT_EQ(own[1]->shader(), ShaderKind::Transparent);
    // Comparing vectors of shared pointers compares the pointers, so this proves that the second
    // call made no new copies. The next line shows the same copies sitting in the shared slots.
    EXPECT_EQ(r->materials(), own);
    EXPECT_EQ(r->sharedMaterials(), own);
}

TEST_F(RenderMaterialTest, AMaterialFileLoadsWithItsSectionsAndTextures) {
    // The material names this texture by path, and a texture that can't be loaded makes the
    // material fail, so the file must exist before the load.
    Write("textures/wood.json", R"({"procedural": "wood", "size": 16, "seed": 2})");
    Write("materials/crate.json", R"({"shader": "Transparent", "renderQueue": 3100,
        "colors": {"_Color": [0.5, 0.25, 1, 0.5], "_Rim": "#FF8000"},
        "floats": {"_Glossiness": 0.3}, "vectors": {"_MainTex_ST": [2, 3, 0.5, 0]},
        "textures": {"_MainTex": "textures/wood.json"}})");
    auto m = AssetDatabase::Load<Material>("materials/crate.json");
    ASSERT_NE(m, nullptr);
    // The name is the file name without folder and extension.
    EXPECT_EQ(m->name, "crate");
    EXPECT_EQ(m->shader(), ShaderKind::Transparent);
    // The file's own queue replaces the 3000 that the Transparent shader would give.
    EXPECT_EQ(m->renderQueue(), 3100);
    EXPECT_EQ(m->GetColor("_Color"), Color(0.5f, 0.25f, 1, 0.5f));
    // Colours may also be written as hex: FF, 80 and 00 are 255, 128 and 0, each divided by 255.
    // Alpha is 1 when left out.
    EXPECT_EQ(m->GetColor("_Rim"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.3f);
    // The four numbers of _MainTex_ST are the scale in x and y followed by the offset: (2, 3) and
    // (0.5, 0).
    EXPECT_EQ(m->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.5f, 0));
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->width(), 16);
    // Loaded once and shared.
    EXPECT_EQ(AssetDatabase::Load<Material>("materials/crate.json"), m);
}

TEST_F(RenderMaterialTest, ABadMaterialFileIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text has one mistake, and the message must name the part at fault. A colour of two
    // numbers is too short, as is a vector of two, and a queue must be whole. A key the format
    // doesn't know is refused rather than skipped, so a slip such as color for colors is noticed.
    const Case cases[] = {
        {R"({"shader": "Bumped"})", "unknown shader 'Bumped'"},
        {R"({"colors": {"_Color": [1, 2]}})", "colour '_Color'"},
        {R"({"floats": {"_Glossiness": "shiny"}})", "float '_Glossiness'"},
        {R"({"vectors": {"_MainTex_ST": [1, 1]}})", "vector '_MainTex_ST'"},
        {R"({"textures": {"_MainTex": "textures/missing.png"}})", "texture '_MainTex'"},
        {R"({"color": [1, 1, 1]})", "unknown key 'color'"},
        {R"({"renderQueue": 2.5})", "renderQueue"},
        {R"([1, 2])", "not an object"},
        {R"({"shader": )", "not JSON"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, so no result of an earlier load can answer for it.
        std::string rel = "materials/bad" + std::to_string(i++) + ".json";
        Write(rel, c.text);
        // Cleared so that a message from an earlier case can't satisfy the checks below.
        log.Clear();
        EXPECT_EQ(AssetDatabase::Load<Material>(rel), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, rel)) << c.text;
    }
}

TEST_F(RenderMaterialTest, SceneRenderersShareTheMaterialFile) {
    Write("materials/red.json", R"({"colors": {"_Color": [1, 0, 0]}})");
    // The fixture creates the materials and textures folders, so this one has to be made here.
    fs::create_directories(dir / "scenes");
    Write("scenes/two.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "materials": ["materials/red.json"]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["materials/red.json"]}]}]})");
    // The scene is loaded within the call, by name without folder or extension, so its objects can
    // be looked up right away.
    ASSERT_TRUE(SceneManager::LoadSceneNow("two"));
    auto* a = GameObject::Find("A")->GetComponent<MeshRenderer>();
    auto* b = GameObject::Find("B")->GetComponent<MeshRenderer>();
    ASSERT_NE(a->sharedMaterial(), nullptr);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // Asking for A's material gives A its own copy, so the blue stays off the loaded file's
    // material that B still uses. The red in the file has three numbers and reads back with alpha
    // 1.
    a->material()->SetColor("_Color", Color::blue());
    EXPECT_EQ(b->sharedMaterial()->GetColor("_Color"), Color(1, 0, 0, 1));
}
