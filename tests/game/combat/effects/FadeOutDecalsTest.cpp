// Bullet marks: fully visible for their duration, faded a second later, back in the pool after twice it.
#include "../../../engine/CoreTestSupport.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/effects/FadeOutDecals.h"
#include "game/combat/effects/OrvObjectPool.h"

using coretest::CoreTest;

namespace {

// Follows one bullet mark through its life on a pool that holds a single copy, with 60 frames
// standing for a second. SetUp registers the template and lets the pool start, Place spawns a copy
// and initialises its decal, and the tests then step frames and read the material's alpha and the
// holder's active state. The registry has to be filled before the first frame, and a mark has to
// be spawned before it is initialised.
class FadeOutDecalsTest : public CoreTest {
protected:
    OrvObjectPool* pool = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        GameObject* mark = GameObject::Create("BulletMark");
        mark->SetActive(false);
        GameObject* visible = GameObject::Create("Decal");
        visible->transform()->SetParent(mark->transform());
        auto* renderer = visible->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>());
        visible->AddComponent<FadeOutDecals>();
        pool = GameObject::Create("ObjectPool")->AddComponent<OrvObjectPool>();
        MultiDimensionalPool entry;
        entry.obj = mark;
        entry.poolSize = 1;
        pool->objRegistry = {entry};
        // The pool makes its copies when it starts, so this frame must pass before Place can get
        // one.
        Frames(1);
    }

    FadeOutDecals* Place() {
        GameObject* holder = pool->SpawnPooledObj(0, Vector3::zero(), Quaternion::identity());
        // The decal component sits on a child of the spawned copy, not on the copy itself.
        auto* fade = holder->GetComponentInChildren<FadeOutDecals>();
        fade->InitializeDecal();
        return fade;
    }

    static float Alpha(FadeOutDecals* fade) { return fade->RendererComponent->material()->color().a; }
};

TEST_F(FadeOutDecalsTest, MarkStaysTenSecondsFadesInOneAndReturnsAfterTwenty) {
    FadeOutDecals* fade = Place();
    GameObject* holder = fade->parentObj.get();
    // 598 frames, two short of the 600 that make ten seconds.
    Frames(10 * 60 - 2);
    EXPECT_FLOAT_EQ(Alpha(fade), 1) << "still fully visible just before 10 s";
    // 598 + 62 = 660 frames, which is 11 s.
    Frames(62);
    EXPECT_NEAR(Alpha(fade), 0, 1e-4f) << "transparent by 11 s";
    EXPECT_TRUE(holder->activeSelf());
    // Now at 1196 frames, four short of 20 s; the six below lead to 1202, just past it.
    Frames(9 * 60 - 4);
    EXPECT_TRUE(holder->activeSelf()) << "kept until 20 s";
    Frames(6);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->transform()->parent(), pool->transform());
}

TEST_F(FadeOutDecalsTest, ReplacingAMarkMakesItFullyVisibleAgain) {
    FadeOutDecals* fade = Place();
    Frames(11 * 60);
    EXPECT_NEAR(Alpha(fade), 0, 1e-4f);
    FadeOutDecals* again = Place();
    EXPECT_EQ(again, fade) << "a one-copy entry hands the same mark out again";
    EXPECT_FLOAT_EQ(Alpha(fade), 1);
    // By the end 1258 frames have passed since the first placement but only 598 since the second,
    // so full alpha shows that the duration counts from the latest one.
    Frames(10 * 60 - 2);
    EXPECT_FLOAT_EQ(Alpha(fade), 1);
}

} // namespace
