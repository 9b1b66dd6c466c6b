// The player's death in scene "1": the main camera keeps only its nearest 10 m, as the death asks,
// while the die camera shows the whole world round the fallen player, buildings and all.
#include "../../mission/LevelSceneSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/player/FPSPlayer.h"

namespace {

using DeathViewTest = LevelSceneFixture;

TEST_F(DeathViewTest, DieCameraShowsTheWorldThatTheClippedMainCameraNoLongerReaches) {
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(TapToStart());
    Frames(30);
    auto* player = Object::FindObjectOfType<FPSPlayer>();
    ASSERT_TRUE(player && player->DieCam);
    EXPECT_FALSE(player->DieCam->activeSelf());
    Camera* main = Camera::main();
    ASSERT_TRUE(main);

    player->ApplyDamage(100000);
    Frames(2);
    EXPECT_FLOAT_EQ(main->farClipPlane, 10);
    ASSERT_TRUE(player->DieCam->activeInHierarchy());
    Camera* die = player->DieCam->GetComponent<Camera>();
    ASSERT_TRUE(die && die->isActiveAndEnabled());
    EXPECT_GE(die->farClipPlane, 500);
    // Drawn after the main camera and the gun's camera, so its world is what the player sees.
    for (Camera* c : Object::FindObjectsOfType<Camera>())
        if (c != die && c->isActiveAndEnabled()) {
            EXPECT_LT(c->depth, die->depth) << c->gameObject()->name;
        }
    // Every building and prop of the map is on a layer it draws.
    int drawn = 0;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const std::string& root = r->transform()->root()->gameObject()->name;
        if (root != "Environments" && root != "Bases") continue;
        EXPECT_NE(die->cullingMask & (1 << r->gameObject()->layer), 0) << r->gameObject()->name;
        ++drawn;
    }
    EXPECT_GT(drawn, 50);
}

} // namespace
