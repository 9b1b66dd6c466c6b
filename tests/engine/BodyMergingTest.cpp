// Bodies under an Animator drawn as merged, GPU-placed groups: the same picture in fewer draws,
// parts still moving one by one, and parts whose material is swapped drawing alone.
#include "CoreTestSupport.h"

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

    // A camera, a sun and a little figure of five parts under an animated root: tilted, scaled
    // unevenly and in three colours of one look, plus a part of another look (glossier).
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
        auto cloth = std::make_shared<Material>(ShaderKind::Standard);
        cloth->setColor(Color(0.2f, 0.5f, 0.2f, 1));
        skin = std::make_shared<Material>(*cloth);
        skin->setColor(Color(0.9f, 0.7f, 0.5f, 1));
        auto boots = std::make_shared<Material>(*cloth);
        boots->setColor(Color(0.2f, 0.15f, 0.1f, 1));
        auto metal = std::make_shared<Material>(*cloth);
        metal->SetFloat(Material::kGlossiness, 0.9f);
        body = Part(root, "Body", Vector3(0, 1, 0), Vector3(0, 20, 0), Vector3(0.6f, 1, 0.35f), cloth, Mesh::Box());
        head = Part(body->gameObject(), "Head", Vector3(0, 0.75f, 0), Vector3(10, 0, 15), Vector3(0.4f, 0.4f, 0.4f),
                    skin, Mesh::Sphere());
        arm = Part(body->gameObject(), "Arm", Vector3(0.45f, 0.1f, 0), Vector3(0, 0, 30), Vector3(0.15f, 0.6f, 0.15f),
                   cloth, Mesh::Capsule());
        Part(root, "Boot", Vector3(-0.15f, 0.1f, 0), Vector3(0, -10, 0), Vector3(0.2f, 0.2f, 0.4f), boots, Mesh::Box());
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

    bool Open(std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings ws;
        ws.width = 320;
        ws.height = 240;
        ws.vsync = false;
        return Window::Open(ws, error);
    }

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

TEST_F(BodyMergingTest, ABodyDrawsAsOneGroupALookWithEveryPartOnce) {
    Build();
    const DrawList list = List();
    // Four parts of one look in one draw; the glossy gun has no partner and draws alone.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(body->inBody());
    EXPECT_FALSE(gun->inBody());
    const auto merged = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& d) { return d.bones; });
    ASSERT_NE(merged, list.items.end());
    EXPECT_EQ(merged->bones->size(), 4u * 12);
    const int tris = int((*merged->mesh)->triangles.size() / 3);
    EXPECT_EQ(tris, int(Mesh::Box()->triangles.size() * 2 + Mesh::Sphere()->triangles.size() +
                        Mesh::Capsule()->triangles.size()) / 3);
    // The group's box holds where the parts stand now.
    head->transform()->SetPosition(Vector3(0, 5, 0));
    const DrawList moved = List();
    for (const DrawItem& d : moved.items) {
        if (d.bones) {
            EXPECT_GE(d.bounds.max().y, 5.0f);
        }
    }
}

TEST_F(BodyMergingTest, PartsSwitchedOffSwappedOrRecolouredKeepDrawingAsBefore) {
    Build();
    const DrawItem* merged = nullptr;
    auto mergedTris = [&]() {
        static DrawList list;
        list = List();
        merged = nullptr;
        for (const DrawItem& d : list.items)
            if (d.bones) merged = &d;
        return merged ? int((*merged->mesh)->triangles.size() / 3) : 0;
    };
    const int all = mergedTris();
    head->gameObject()->SetActive(false);
    EXPECT_EQ(mergedTris(), all - int(Mesh::Sphere()->triangles.size() / 3));
    head->gameObject()->SetActive(true);
    EXPECT_EQ(mergedTris(), all);
    // A new colour on a part's material is baked into its vertices.
    skin->setColor(Color(1, 0, 0, 1));
    mergedTris();
    bool red = false;
    for (const Color& c : (*merged->mesh)->colors) red |= c == Color(1, 0, 0, 1);
    EXPECT_TRUE(red);
    // A swapped material (the game's tint on death, say) takes the part out: it draws alone.
    arm->material()->SetFloat(Material::kGlossiness, 0.5f);
    EXPECT_EQ(mergedTris(), all - int(Mesh::Capsule()->triangles.size() / 3));
    EXPECT_FALSE(arm->inBody());
    const DrawList list = List();
    EXPECT_TRUE(std::any_of(list.items.begin(), list.items.end(), [&](const DrawItem& d) { return d.renderer == arm; }));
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
        EXPECT_EQ(aloneDraws, 5);
        EXPECT_EQ(mergedDraws, 2);
        // Rounding may move an edge pixel or two; nothing more.
        EXPECT_LE(Differing(alone, merged), 8);
        int lit = 0;
        for (size_t i = 0; i + 3 < merged.size(); i += 4) lit += merged[i] + merged[i + 1] + merged[i + 2] > 90;
        EXPECT_GT(lit, 800) << "the figure is on screen";
    }
}
