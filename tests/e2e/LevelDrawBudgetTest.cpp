// The gameplay scene's draws: its scenery merged into few draws, with every prop that is on drawn
// exactly once.
#include "E2eSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "game/mission/match/GameManager.h"

using e2e::PlayTest;

namespace {

long long Triangles(const std::shared_ptr<Mesh>* mesh) {
    return mesh && *mesh ? long((*mesh)->triangles.size() / 3) : 0;
}

// Triangles the enabled renderers' meshes hold, once per material they draw with.
long long EnabledTriangles(bool batchedToo) {
    long long n = 0;
    for (Renderer* r : Renderer::Enabled()) {
        if (!batchedToo && r->inStaticBatch()) continue;
        auto* m = dynamic_cast<MeshRenderer*>(r);
        if (!m) continue;
        n += Triangles(m->drawnMesh()) * std::max<long long>(1, long(r->drawMaterials().size()));
    }
    return n;
}

int Draws() {
    int n = 0;
    for (Camera* c : Camera::allCameras()) {
        DrawList list;
        list.Build(CameraView::From(*c), Renderer::Enabled());
        n += int(list.items.size());
    }
    return n;
}

} // namespace

TEST_F(PlayTest, LevelOneDrawsItsSceneryInAFewHundredDrawsWithEveryPropOnce) {
    GameManager::level_no = 1;
    GameManager::ModeNum = 0;
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    for (int i = 0; i < 3; ++i) Engine::Step(coretest::kFrame);
    EXPECT_EQ(StaticBatching::MemberCount(), 0) << "headless, nothing is merged until it is drawn";
    // The view at the start, before the tap brings out soldiers: a few hundred draws, where each
    // prop on its own made about three thousand.
    const int draws = Draws();
    ASSERT_GT(StaticBatching::MemberCount(), 1000);
    EXPECT_LE(draws, 300);
    EXPECT_GT(draws, 20);
    // The groups hold exactly the members that are on: nothing lost, nothing twice.
    long long merged = 0;
    for (const auto& batch : StaticBatching::Batches())
        merged += Triangles(&batch->mesh) * long(batch->materials.size());
    EXPECT_EQ(merged + EnabledTriangles(false), EnabledTriangles(true));
}
