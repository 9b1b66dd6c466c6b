// The grenade: its fuse set by the pull of the throw, and a pooled grenade thrown again and again.
#include "PropTestSupport.h"

#include "game/combat/objects/GrenadeObject.h"

#include <string>

using proptest::PropTest;

namespace {

// A grenade as the pool holds it: body, collider, renderer, the explosive (entry 1) and the fuse,
// with its visible model as the first child.
GameObject* GrenadeTemplate() {
    GameObject* g = GameObject::Create("Grenade");
    auto* body = g->AddComponent<Rigidbody>();
    // Without gravity the grenade stays where it was spawned, so its distance to the witness is
    // the same on each throw.
    body->useGravity = false;
    g->AddComponent<SphereCollider>()->radius = 0.1f;
    g->AddComponent<MeshRenderer>();
    auto* e = g->AddComponent<ExplosiveObject>();
    // Must match the entry that Pool fills, because this is the index under which the spent
    // grenade is given back.
    e->objectPoolIndex = 1;
    g->AddComponent<GrenadeObject>();
    GameObject::Create("Model")->transform()->SetParent(g->transform(), false);
    return g;
}

struct FuseCase {
    const char* name;
    float pull;
    float fuse; // seconds from the throw to the trigger
};

class GrenadeFuse : public PropTest, public ::testing::WithParamInterface<FuseCase> {};

TEST_P(GrenadeFuse, GoesOffWhenTheFuseThePullSetHasBurntDown) {
    const FuseCase& c = GetParam();
    GameObject* g = GrenadeTemplate();
    // Index 0 marks an explosive that belongs to no pool. This grenade was made by hand and has
    // none to return to.
    g->GetComponent<ExplosiveObject>()->objectPoolIndex = 0;
    auto* grenade = g->GetComponent<GrenadeObject>();
    auto* explosive = g->GetComponent<ExplosiveObject>();
    // The throw: 0.2 s plus the weapon's fuse of 2 s shortened by the pull.
    grenade->fuseTimeAmt = 0.2f + 2 * (1 - c.pull);
    // Three frames before the fuse ends, and the wait after it runs three frames past. With half a
    // pull the fuse is 0.2 + 2 x 0.5 = 1.2 s, so the checks fall at 69 and 75 frames.
    Seconds(c.fuse - 0.05f);
    EXPECT_FALSE(explosive->detonated);
    Seconds(0.1f);
    EXPECT_TRUE(explosive->detonated);
    EXPECT_LT(explosive->hitPoints, 0);
    // If the burnt-out fuse went on dealing damage each frame, the hit points would keep sinking
    // below this value.
    const float after = explosive->hitPoints;
    Seconds(0.5f);
    EXPECT_EQ(explosive->hitPoints, after) << "later frames change nothing";
}

INSTANTIATE_TEST_SUITE_P(Pulls, GrenadeFuse,
                         ::testing::Values(FuseCase{"NoPull", 0, 2.2f}, FuseCase{"HalfPull", 0.5f, 1.2f},
                                           FuseCase{"FullPull", 1, 0.2f}),
                         [](const ::testing::TestParamInfo<FuseCase>& i) { return std::string(i.param.name); });

TEST_F(PropTest, PooledGrenadeComesBackWholeAfterItsBlastAndStaysInThePool) {
    // With a single copy each throw has to reuse the same grenade, so whatever the last blast left
    // behind would show up in the next round.
    OrvObjectPool* pool = Pool(GrenadeTemplate(), 1);
    BreakableObject* witness = Witness(Vector3(3.5f, 0, 0));
    Frames(1);
    GameObject* first = nullptr;
    for (int throwNo = 1; throwNo <= 3; ++throwNo) {
        GameObject* g = pool->SpawnPooledObj(1, Vector3::zero(), Quaternion::identity());
        ASSERT_NE(g, nullptr);
        if (!first) first = g;
        EXPECT_EQ(g, first) << "the one copy is handed out again";
        auto* body = g->GetComponent<Rigidbody>();
        // A spent barrel loses its Rigidbody for good. A pooled grenade must have one again, or
        // the next throw would have nothing to move.
        ASSERT_NE(body, nullptr) << "throw " << throwNo;
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(g->GetComponent<SphereCollider>()->enabled());
        EXPECT_TRUE(g->GetComponent<MeshRenderer>()->enabled);
        EXPECT_TRUE(g->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_FALSE(g->GetComponent<ExplosiveObject>()->detonated);
        EXPECT_EQ(g->GetComponent<ExplosiveObject>()->hitPoints, 100);
        // The previous throw burnt the fuse down, so it is set anew for each one.
        g->GetComponent<GrenadeObject>()->fuseTimeAmt = 0.2f;
        Seconds(1);
        // The witness is not healed between throws, so its loss grows by 100 a time: 100, 200,
        // then 300.
        EXPECT_NEAR(10000 - witness->hitPoints, 100 * throwNo, 1e-3f) << "throw " << throwNo << " went off";
        EXPECT_FALSE(g->activeSelf()) << "back in the pool";
        EXPECT_EQ(g->transform()->parent(), pool->transform());
    }
}

TEST_F(PropTest, PooledGrenadeTakenBackMidBlastIsReadyForTheNextThrow) {
    OrvObjectPool* pool = Pool(GrenadeTemplate(), 1);
    Frames(1);
    GameObject* g = pool->SpawnPooledObj(1, Vector3::zero(), Quaternion::identity());
    ASSERT_NE(g, nullptr);
    // A fuse of zero goes off in the next frames. Three frames later the grenade is marked as
    // detonated while its delayed blast is still pending.
    g->GetComponent<GrenadeObject>()->fuseTimeAmt = 0;
    Frames(3);
    ASSERT_TRUE(g->GetComponent<ExplosiveObject>()->detonated);
    // Taken back by hand before the blast routine can finish and tidy up, so the reset cannot
    // depend on that routine reaching its end.
    pool->RecyclePooledObj(1, g);
    g = pool->SpawnPooledObj(1, Vector3::zero(), Quaternion::identity());
    EXPECT_FALSE(g->GetComponent<ExplosiveObject>()->detonated);
    EXPECT_FALSE(g->GetComponent<Rigidbody>()->isKinematic);
}

} // namespace
