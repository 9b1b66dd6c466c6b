// Bodies under an Animator drawn as merged, GPU-placed groups: the same picture in fewer draws,
// parts still moving one by one, and parts whose material is swapped drawing alone.
#include "CoreTestSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BodyMerging.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdlib>

using coretest::CoreTest;

namespace {

class BodyMergingTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(320, 240);
    }
    void TearDown() override {
        BodyMerging::enabled = true;
        Window::Close();
        CoreTest::TearDown();
        Screen::SetSize(1280, 720);
    }

    // A camera, a sun and a little figure of six parts under an animated root, tilted and scaled
    // unevenly: cloth (a tiled texture), skin and boots (untextured, in two glossinesses), a gun
    // whose texture is of another size (glossier) and an unlit badge.
    void Build() {
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition(Vector3(0, 1, -4));
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(40, -30, 0));
        sun->AddComponent<Light>()->type = LightType::Directional;
        root = GameObject::Create("Soldier");
        root->AddComponent<Animator>();
        skin = std::make_shared<Material>(ShaderKind::Standard);
        skin->setColor(Color(0.9f, 0.7f, 0.5f, 1));
        auto cloth = std::make_shared<Material>(*skin);
        cloth->setColor(Color(0.4f, 0.9f, 0.4f, 1));
        cloth->SetTexture(Material::kMainTex, ProceduralTexture::Generate("camo", 64, 3));
        cloth->SetVector(Material::kMainTexST, Vector4(2, 3, 0.25f, 0));
        auto boots = std::make_shared<Material>(*skin);
        boots->setColor(Color(0.2f, 0.15f, 0.1f, 1));
        boots->SetFloat(Material::kGlossiness, 0.4f);
        auto metal = std::make_shared<Material>(*skin);
        metal->setColor(Color(0.8f, 0.8f, 0.8f, 1));
        metal->SetTexture(Material::kMainTex, ProceduralTexture::Generate("metal", 128, 5));
        metal->SetFloat(Material::kGlossiness, 0.9f);
        body = Part(root, "Body", Vector3(0, 1, 0), Vector3(0, 20, 0), Vector3(0.6f, 1, 0.35f), cloth, Mesh::Box());
        head = Part(body->gameObject(), "Head", Vector3(0, 0.75f, 0), Vector3(10, 0, 15), Vector3(0.4f, 0.4f, 0.4f),
                    skin, Mesh::Sphere());
        arm = Part(body->gameObject(), "Arm", Vector3(0.45f, 0.1f, 0), Vector3(0, 0, 30), Vector3(0.15f, 0.6f, 0.15f),
                   cloth, Mesh::Capsule());
        Part(root, "Boot", Vector3(-0.15f, 0.1f, 0), Vector3(0, -10, 0), Vector3(0.2f, 0.2f, 0.4f), boots, Mesh::Box());
        auto badge = std::make_shared<Material>(ShaderKind::Unlit);
        badge->setColor(Color(0.9f, 0.8f, 0.1f, 1));
        Part(body->gameObject(), "Badge", Vector3(-0.2f, 0.2f, -0.5f), Vector3(0, 0, 0), Vector3(0.25f, 0.2f, 0.1f),
             badge, Mesh::Box());
        gun = Part(arm->gameObject(), "Gun", Vector3(0.1f, -0.4f, 0.2f), Vector3(0, 0, 0), Vector3(0.1f, 0.1f, 0.6f),
                   metal, Mesh::Box());
        Engine::Step(coretest::kFrame);
    }

    MeshRenderer* Part(GameObject* parent, const char* name, const Vector3& pos, const Vector3& euler,
                       const Vector3& scale, const std::shared_ptr<Material>& m, const std::shared_ptr<Mesh>& mesh) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalEulerAngles(euler);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(m);
        return r;
    }

    DrawList List() {
        DrawList list;
        list.Build(CameraView::From(*camera), Renderer::Enabled());
        return list;
    }

    bool Open(std::string& error) { return gltest::OpenOffscreenWindow(320, 240, error); }

    // The frame drawn with merging on or off, after `pose` has moved the parts.
    std::vector<uint8_t> Draw(bool merged, const std::function<void()>& pose, int& drawCalls) {
        Engine::Reset();
        Screen::SetSize(320, 240);
        BodyMerging::enabled = merged;
        Build();
        if (pose) pose();
        Frames(2);
        drawCalls = RenderStats::last().drawCalls;
        Texture2D frame;
        EXPECT_TRUE(FrameCapture::ReadPixels(frame));
        return frame.pixels();
    }

    // RGBA pixels that differ by more than a rounding step.
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return 1 << 30;
        int n = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d += std::abs(int(a[i + k]) - int(b[i + k]));
            n += d > 6;
        }
        return n;
    }

    Camera* camera = nullptr;
    GameObject* root = nullptr;
    MeshRenderer *body = nullptr, *head = nullptr, *arm = nullptr, *gun = nullptr;
    std::shared_ptr<Material> skin;
};

} // namespace

TEST_F(BodyMergingTest, ABodyDrawsOnceWithEveryPartWhateverItsTexturesGlossinessAndLighting) {
    Build();
    const DrawList list = List();
    ASSERT_EQ(list.items.size(), 1u);
    for (MeshRenderer* r : {body, head, arm, gun}) EXPECT_TRUE(r->inBody());
    const DrawItem& d = list.items[0];
    ASSERT_TRUE(d.bones);
    ASSERT_TRUE(d.layers && *d.layers);
    EXPECT_EQ(d.bones->size(), 6u * 12);
    // The cloth's texture, the gun's and white for the untextured parts.
    EXPECT_EQ((*d.layers)->textures.size(), 3u);
    const Mesh& m = **d.mesh;
    EXPECT_EQ(int(m.triangles.size() / 3), int(Mesh::Box()->triangles.size() * 4 + Mesh::Sphere()->triangles.size() +
                                               Mesh::Capsule()->triangles.size()) /
                                               3);
    // One look a vertex: a layer of the group's textures and the part's glossiness (unlit below 0).
    ASSERT_EQ(m.looks.size(), m.vertices.size());
    std::vector<float> glosses;
    for (const Vector2& look : m.looks) {
        EXPECT_LT(size_t(look.x), (*d.layers)->textures.size());
        if (std::find(glosses.begin(), glosses.end(), look.y) == glosses.end()) glosses.push_back(look.y);
    }
    std::sort(glosses.begin(), glosses.end());
    EXPECT_EQ(glosses, (std::vector<float>{-1.0f, 0.1f, 0.4f, 0.9f}));
    // The group's box holds where the parts stand now.
    head->transform()->SetPosition(Vector3(0, 5, 0));
    const DrawList moved = List();
    ASSERT_EQ(moved.items.size(), 1u);
    EXPECT_GE(moved.items[0].bounds.max().y, 5.0f);
}

TEST_F(BodyMergingTest, BodiesOfOneTemplateShareTheirTextureLayers) {
    Build();
    GameObject* second = Object::Instantiate(root);
    second->transform()->SetPosition(Vector3(1.5f, 0, 0));
    const DrawList list = List();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_NE(list.items[0].mesh->get(), list.items[1].mesh->get());
    EXPECT_EQ(list.items[0].layers->get(), list.items[1].layers->get());
}

TEST_F(BodyMergingTest, PartsSwitchedOffSwappedOrRecolouredKeepDrawingAsBefore) {
    Build();
    // The merged groups' triangles, and whether a vertex of theirs has colour `c`.
    DrawList list;
    auto mergedTris = [&]() {
        list = List();
        int n = 0;
        for (const DrawItem& d : list.items)
            if (d.bones) n += int((*d.mesh)->triangles.size() / 3);
        return n;
    };
    auto baked = [&](const Color& c) {
        for (const DrawItem& d : list.items)
            if (d.bones)
                for (const Color& v : (*d.mesh)->colors)
                    if (v == c) return true;
        return false;
    };
    const int all = mergedTris();
    head->gameObject()->SetActive(false);
    EXPECT_EQ(mergedTris(), all - int(Mesh::Sphere()->triangles.size() / 3));
    head->gameObject()->SetActive(true);
    EXPECT_EQ(mergedTris(), all);
    // A new colour on a part's material is baked into its vertices.
    skin->setColor(Color(1, 0, 0, 1));
    mergedTris();
    EXPECT_TRUE(baked(Color(1, 0, 0, 1)));
    // The part's own copy of its material (the game's tint on death) stays in: only its colour differs.
    head->material()->setColor(Color::black());
    EXPECT_EQ(mergedTris(), all);
    EXPECT_TRUE(head->inBody());
    EXPECT_TRUE(baked(Color(0, 0, 0, 1)));
    // A copy with another look takes the part out: it draws alone.
    arm->material()->SetFloat(Material::kGlossiness, 0.5f);
    EXPECT_EQ(mergedTris(), all - int(Mesh::Capsule()->triangles.size() / 3));
    EXPECT_FALSE(arm->inBody());
    list = List();
    EXPECT_TRUE(
        std::any_of(list.items.begin(), list.items.end(), [&](const DrawItem& d) { return d.renderer == arm; }));
}

TEST_F(BodyMergingTest, TheMergedBodyLooksTheSameAsItsPartsDrawnAloneStillAndMoved) {
    std::string error;
    if (!Open(error)) HARROW_NO_GL(error);
    const std::function<void()> poses[] = {
        nullptr,
        [this] {
            // An animation frame or the ragdoll: parts turn and move on their own.
            body->transform()->SetLocalEulerAngles(Vector3(15, 60, -10));
            arm->transform()->SetLocalEulerAngles(Vector3(-40, 0, 80));
            root->transform()->SetPosition(Vector3(0.3f, -0.2f, 0.5f));
        },
    };
    for (const auto& pose : poses) {
        int aloneDraws = 0, mergedDraws = 0;
        const auto alone = Draw(false, pose, aloneDraws);
        const auto merged = Draw(true, pose, mergedDraws);
        EXPECT_EQ(aloneDraws, 6);
        EXPECT_EQ(mergedDraws, 1);
        // Rounding may move an edge pixel or two; nothing more.
        EXPECT_LE(Differing(alone, merged), 8);
        int lit = 0;
        for (size_t i = 0; i + 3 < merged.size(); i += 4) lit += merged[i] + merged[i + 1] + merged[i + 2] > 90;
        EXPECT_GT(lit, 800) << "the figure is on screen";
    }
}

TEST_F(BodyMergingTest, AFarBodyDrawsItsPartsFarCopiesOnTheSameBones) {
    Build();
    const std::shared_ptr<Mesh>& ball = head->mesh;
    ball->farDetail = Mesh::Sphere(0.5f, 8, 6);
    auto drawnMesh = [&]() -> const Mesh& {
        static DrawList list;
        list = List();
        EXPECT_EQ(list.items.size(), 1u);
        return **list.items[0].mesh;
    };
    const Mesh& close = drawnMesh();
    const size_t closeTriangles = close.triangles.size();
    ASSERT_FALSE(BodyMerging::Groups().empty());
    const BodyGroup& g = *BodyMerging::Groups()[0];
    EXPECT_EQ(&close, g.mesh.get());
    camera->transform()->SetPosition(Vector3(0, 1, -(BodyMerging::farDetailDistance + 10)));
    const Mesh& far = drawnMesh();
    ASSERT_EQ(&far, g.farMesh.get());
    EXPECT_EQ(far.triangles.size(), closeTriangles - ball->triangles.size() + ball->farDetail->triangles.size());
    // Every part keeps its bone: the far head's vertices name the head's bone, as the near ones do.
    ASSERT_EQ(far.boneIndices.size(), far.vertices.size());
    ASSERT_EQ(far.looks.size(), far.vertices.size());
    for (size_t k = 0; k < g.parts.size(); ++k) {
        const BodyGroup::Part& p = g.parts[k];
        for (int i = 0; i < p.farVertexCount; ++i)
            ASSERT_EQ(far.boneIndices[size_t(p.farFirstVertex + i)], float(k)) << "part " << k;
        EXPECT_EQ(far.looks[size_t(p.farFirstVertex)], g.mesh->looks[size_t(p.firstVertex)]) << "part " << k;
        EXPECT_EQ(far.colors[size_t(p.farFirstVertex)], g.mesh->colors[size_t(p.firstVertex)]) << "part " << k;
        EXPECT_EQ(p.farVertexCount, int((p.mesh == ball.get() ? *ball->farDetail : *p.mesh).vertices.size()))
            << "part " << k;
    }
    // A part switched off leaves the far mesh as well.
    head->enabled = false;
    EXPECT_EQ(drawnMesh().triangles.size(), closeTriangles - ball->triangles.size());
}
