// What a soldier costs to draw: every soldier and vehicle template, seen whole, in at most two
// draws (a phone's budget for a level with 23 of them), and level 1 after the tap drawing its
// soldiers within that budget too.
#include "../../mission/LevelSceneSupport.h"
#include "SoldierTestSupport.h"

#include "engine/render/BodyMerging.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <string>

namespace {

class SoldierDrawBudget : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        bodytest::ResetStatics();
    }
    void TearDown() override {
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
    const Case cases[] = {{"EnemySoldier", 5},    {"EnemySoldierSmg", 5}, {"EnemySniper", 5},
                          {"EnemyGunner", 5},     {"EnemySoldierTdm", 5}, {"Companion", 5},
                          {"EnemyHumvee", 14},    {"EnemyTank", 16},      {"EnemyHelicopter", 20}};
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

} // namespace
