// What a soldier costs to draw: every soldier and vehicle template, seen whole, in at most two
// draws (a phone's budget for a level with 23 of them), and level 1 after the tap drawing its
// soldiers within that budget too.
#include "../../mission/LevelSceneSupport.h"
#include "OffscreenWindowSupport.h"
#include "SoldierTestSupport.h"

#include "engine/render/BodyMerging.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"
#include "engine/render/gl/GLBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"

#include <cstdlib>

#include <string>

namespace {

class SoldierDrawBudget : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        bodytest::ResetStatics();
    }
    void TearDown() override {
        BodyMerging::enabled = true;
        Window::Close();
        bodytest::ResetStatics();
        LevelSceneFixture::TearDown();
    }

    // The draws of every camera in the scene as it stands.
    static int WorldDraws() {
        int n = 0;
        DrawList list;
        for (Camera* c : Camera::allCameras()) {
            list.Build(CameraView::From(*c), Renderer::Enabled());
            n += int(list.items.size());
        }
        return n;
    }
};

TEST_F(SoldierDrawBudget, EverySoldierAndVehicleDrawsInAtMostTwoDraws) {
    struct Case {
        const char* name;
        float distance; // far enough back to see all of it
    };
    const Case cases[] = {{"EnemySoldier", 5}, {"EnemySoldierSmg", 5}, {"EnemySniper", 5},
                          {"EnemyGunner", 5},  {"EnemySoldierTdm", 5}, {"Companion", 5},
                          {"EnemyHumvee", 14}, {"EnemyTank", 16},      {"EnemyHelicopter", 20}};
    for (const Case& c : cases) {
        Engine::Reset();
        SceneFiles::Install(HARROW_ASSET_DIR);
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->SetPosition(Vector3(0, 1.5f, -c.distance));
        eye->AddComponent<Camera>()->farClipPlane = 500;
        GameObject* t = Templates::Get(c.name);
        ASSERT_TRUE(t) << c.name;
        GameObject* body = Object::Instantiate(t);
        body->transform()->SetPosition(Vector3(0, 0, 0));
        Frames(1);
        DrawList list;
        list.Build(CameraView::From(*eye->GetComponent<Camera>()), Renderer::Enabled());
        int parts = 0;
        for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>())
            parts += r->isActiveAndEnabled() && r->inBody();
        EXPECT_GT(parts, 1) << c.name << ": its parts are merged";
        EXPECT_LE(list.items.size(), 2u) << c.name;
        EXPECT_GE(list.items.size(), 1u) << c.name << " is in view";
    }
}

TEST_F(SoldierDrawBudget, TheLevelsSoldiersAddAtMostTwoDrawsEach) {
    ASSERT_TRUE(LoadLevel(4));
    ASSERT_TRUE(TapToStart());
    Frames(12);
    const std::vector<AI*> soldiers = Object::FindObjectsOfType<AI>();
    ASSERT_GE(soldiers.size(), 3u);
    const int with = WorldDraws();
    for (AI* s : soldiers) s->gameObject()->SetActive(false);
    const int without = WorldDraws();
    EXPECT_LE(with - without, 2 * int(soldiers.size()));
    EXPECT_LE(with, 300);
}

TEST_F(SoldierDrawBudget, TheLevelLooksTheSameWithItsBodiesMergedOrDrawnPartByPart) {
    std::string error;
    if (!gltest::OpenOffscreenWindow(640, 360, error) || !gl_backend::EnsureReady(error)) HARROW_NO_GL(error);
    ASSERT_TRUE(LoadLevel(4));
    ASSERT_TRUE(TapToStart());
    Frames(150); // the fade is over and the first soldiers are in sight
    // The level as the player sees it, and a soldier up close (their textures at full size): each
    // drawn merged, then again with every part of every body on its own.
    std::vector<AI*> soldiers = Object::FindObjectsOfType<AI>();
    ASSERT_FALSE(soldiers.empty());
    Camera* eye = Camera::main();
    ASSERT_TRUE(eye);
    const Vector3 home = eye->transform()->position();
    const Quaternion homeTurn = eye->transform()->rotation();
    const Vector3 at = soldiers[0]->transform()->position();
    auto view = [&](bool close) {
        if (close) {
            eye->transform()->SetPosition(at + soldiers[0]->transform()->forward() * 2.2f + Vector3(0, 1.4f, 0));
            eye->transform()->LookAt(at + Vector3(0, 1.0f, 0));
        } else {
            eye->transform()->SetPosition(home);
            eye->transform()->SetRotation(homeTurn);
        }
        gl_backend::RenderFrame();
        Texture2D frame;
        EXPECT_TRUE(FrameCapture::ReadPixels(frame));
        return std::make_pair(frame.pixels(), RenderStats::last().drawCalls);
    };
    const auto level = view(false), close = view(true);
    BodyMerging::enabled = false;
    BodyMerging::Clear();
    const auto closeAlone = view(true), levelAlone = view(false);
    struct Pair {
        const char* name;
        const std::pair<std::vector<uint8_t>, int>&merged, &alone;
    };
    for (const Pair& p : {Pair{"level", level, levelAlone}, Pair{"close", close, closeAlone}}) {
        SCOPED_TRACE(p.name);
        EXPECT_LT(p.merged.second, p.alone.second);
        const auto& a = p.merged.first;
        const auto& b = p.alone.first;
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d += std::abs(int(a[i + k]) - int(b[i + k]));
            differing += d > 6;
        }
        if (const char* dir = std::getenv("HARROW_LEVEL_SHOTS")) {
            Texture2D out(640, 360);
            for (const auto* px : {&a, &b}) {
                out.pixels() = *px;
                TextureIO::WritePNG(std::string(dir) + "/" + p.name + (px == &a ? "-merged.png" : "-alone.png"), out,
                                    error);
            }
        }
        // Rounding may move an edge pixel here and there; nothing more.
        EXPECT_LE(differing, int(a.size() / 4 / 1000)) << differing << " pixels differ";
    }
}

} // namespace
