// The arrow: what it strikes and how hard, what it flies through, how it sticks, follows a moving
// body, drops when its support goes, and goes back to the pool.
#include "PropTestSupport.h"

#include "../ai/SoldierTestSupport.h"
#include "game/combat/objects/ArrowObject.h"

#include <string>

using proptest::PropTest;

namespace {

// Launches pooled arrows along +z and reads the state they end in: what they struck, the damage
// done, their tag, body, collider and parent. Shoot prepares an arrow and gives it its speed, and
// the tests then let physics time pass. At 15 units a second an arrow covers the 5.5 units to a
// target's face in under 0.4 s, so one second is enough for a strike. Tests that need an arrow to
// stay where it is pass a speed of 0.
const Vector3 kLaunch(0, 1.5f, 0);
// The collider's size in flight. A strike is expected to double its width and height to 0.1 and to
// keep its length of 0.6.
const Vector3 kColSize(0.05f, 0.05f, 0.6f);

class ArrowTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // Soldiers keep static state that outlives a scene, so it is reset before and after each
        // test.
        bodytest::ResetStatics();
        GameObject* t = GameObject::Create("Arrow");
        auto* body = t->AddComponent<Rigidbody>();
        body->useGravity = false;
        t->AddComponent<BoxCollider>();
        t->AddComponent<MeshRenderer>();
        auto* arrow = t->AddComponent<ArrowObject>();
        arrow->initialColSize = kColSize;
        arrow->waitDuration = 5;
        pool = Pool(t, 2);
        Frames(1);
    }
    void TearDown() override {
        bodytest::ResetStatics();
        PropTest::TearDown();
    }

    // The shot routine's launch: spawned facing +z, readied, given the pull and sent off.
    ArrowObject* Shoot(float pull, float speed = 15) {
        GameObject* obj = pool->SpawnPooledObj(1, kLaunch, Quaternion::identity());
        auto* arrow = obj->GetComponent<ArrowObject>();
        // Clears what an earlier flight left on a reused arrow, so it has to come before the
        // values and the speed of this shot.
        arrow->InitializeProjectile();
        arrow->objectPoolIndex = 1;
        arrow->velFactor = pull;
        // The pull scales only the added part of the damage. The expected values are 50 at no
        // pull, 60 at half and 70 at full.
        arrow->damageAddAmt = arrow->damageAdd * pull;
        arrow->visibleDelay = 0.2f;
        obj->GetComponent<Rigidbody>()->setVelocity(Vector3(0, 0, speed));
        return arrow;
    }

    // Arrows are spawned from here, and one that is reset or has finished its wait must be back
    // under this pool's transform.
    OrvObjectPool* pool = nullptr;
};

// One target and the total damage it should lose. The layer is given apart from the components,
// because the two together decide who is hurt.
struct StrikeCase {
    const char* name;
    int layer;
    bool breakable, explosive;
    float pull;
    float damage;
};

class ArrowStrike : public ArrowTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ArrowStrike, SticksInWhatItStrikesAndDamagesItByLayer) {
    const StrikeCase& c = GetParam();
    GameObject* target = Box("Target", Vector3(0, 1.5f, 6), c.layer, Vector3(2, 2, 1));
    BreakableObject* crate = nullptr;
    ExplosiveObject* barrel = nullptr;
    // 1000 points outlast the strongest strike of 70, so the target survives and its loss can be
    // read off.
    if (c.breakable) (crate = target->AddComponent<BreakableObject>())->hitPoints = 1000;
    if (c.explosive) (barrel = target->AddComponent<ExplosiveObject>())->hitPoints = 1000;
    ArrowObject* arrow = Shoot(c.pull);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    EXPECT_EQ(arrow->hitCol.get(), target->GetComponent<Collider>());
    EXPECT_EQ(arrow->gameObject()->tag, "Usable");
    EXPECT_TRUE(arrow->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(coretest::Near(arrow->GetComponent<BoxCollider>()->size, Vector3(0.1f, 0.1f, 0.6f)));
    // The target is 1 deep around z 6, which puts its near face at 5.5.
    EXPECT_NEAR(arrow->transform()->position().z, 5.5f, 0.05f) << "at the face it struck";
    const float taken = crate ? 1000 - crate->hitPoints : barrel ? 1000 - barrel->hitPoints : 0;
    EXPECT_NEAR(taken, c.damage, 1e-3f);
    // The arrow stays in the target for another second, and that lasting contact must not add a
    // second strike.
    Seconds(1);
    EXPECT_NEAR(crate    ? 1000 - crate->hitPoints
                : barrel ? 1000 - barrel->hitPoints
                         : 0,
                c.damage, 1e-3f)
        << "one strike";
}

// On the breakable layer only a breakable takes damage, so the barrel there loses nothing. On the
// prop layer both kinds can, and a target that carries both is struck as a breakable.
INSTANTIATE_TEST_SUITE_P(
    Targets, ArrowStrike,
    ::testing::Values(StrikeCase{"BreakableNoPull", proptest::kBreakableLayer, true, false, 0, 50},
                      StrikeCase{"BreakableFullPull", proptest::kBreakableLayer, true, false, 1, 70},
                      StrikeCase{"BarrelHalfPull", proptest::kPropLayer, false, true, 0.5f, 60},
                      StrikeCase{"BreakableOnThePropLayerBeforeTheBarrel", proptest::kPropLayer, true, true, 0, 50},
                      StrikeCase{"BarrelOnTheBreakableLayerIsLeft", proptest::kBreakableLayer, false, true, 0, 0},
                      StrikeCase{"PlainWall", proptest::kPropLayer, false, false, 0, 0}),
    [](const ::testing::TestParamInfo<StrikeCase>& i) { return std::string(i.param.name); });

TEST_F(ArrowTest, FliesOnThroughThePlayersOwnBodyAndOtherArrows) {
    PlayerBody(Vector3(0, 1, 2));
    // A speed of 0 parks this arrow, which is then moved to z 4. Player, parked arrow and wall now
    // stand one behind another in the line of flight, and hitCol tells which of them stopped the
    // shot.
    ArrowObject* other = Shoot(0, 0);
    other->transform()->SetPosition(Vector3(0, 1.5f, 4));
    GameObject* wall = Box("Wall", Vector3(0, 1.5f, 7), proptest::kPropLayer, Vector3(2, 2, 1));
    ArrowObject* arrow = Shoot(0);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    EXPECT_EQ(arrow->hitCol.get(), wall->GetComponent<Collider>());
}

TEST_F(ArrowTest, IsDrawnOnlyAfterItsVisibleDelay) {
    // The arrow does not move, so no strike can interfere. The checks at 0, 0.1 and 0.3 s lie
    // around the delay of 0.2 s.
    ArrowObject* arrow = Shoot(0, 0);
    auto* renderer = arrow->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->enabled);
    Seconds(0.1f);
    EXPECT_FALSE(renderer->enabled);
    Seconds(0.2f);
    EXPECT_TRUE(renderer->enabled);
}

TEST_F(ArrowTest, FacesWhereItFlies) {
    ArrowObject* arrow = Shoot(0, 0);
    // Shoot spawned it facing +z, so facing +x two frames later can only come from following its
    // velocity.
    arrow->GetComponent<Rigidbody>()->setVelocity(Vector3(10, 0, 0));
    Frames(2);
    EXPECT_TRUE(coretest::Near(arrow->transform()->forward(), Vector3::right(), 1e-3f));
}

TEST_F(ArrowTest, SoldierHitDealsFiftyAndTheShareOfThePullAndSticksNearThePartsCentre) {
    bodytest::Soldier s = bodytest::MakeSoldier("Enemy", Vector3(0, 0.3f, 6), 180, 2, nullptr);
    s.hp->hitPoints = 1000;
    ArrowObject* arrow = Shoot(0.5f);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    EXPECT_EQ(arrow->hitCol.get(), s.chest->GetComponent<Collider>());
    EXPECT_NEAR(1000 - s.hp->hitPoints, 2 * 60, 1e-3f) << "a call of 60, which the soldier's own rule doubles";
    const Vector3 centre = s.chest->GetComponent<Collider>()->bounds().center;
    // The arrow is set 0.15 from the middle of the part, not left where it met the surface.
    EXPECT_NEAR((arrow->transform()->position() - centre).magnitude(), 0.15f, 1e-3f);
}

TEST_F(ArrowTest, ArrowInAMovingBodyFollowsItAndPushesIt) {
    GameObject* crate = Box("Cart", Vector3(0, 1.5f, 6), 5, Vector3(2, 2, 1));
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity the crate is still at the height of the shot when the arrow arrives.
    body->useGravity = false;
    ArrowObject* arrow = Shoot(0);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    EXPECT_GT(body->velocity().z, 0) << "pushed along the arrow";
    ASSERT_NE(arrow->transform()->parent(), nullptr);
    // An object sits between the arrow and the crate, so the crate is the parent's parent.
    EXPECT_EQ(arrow->transform()->parent()->parent(), crate->transform());
    const Vector3 offset = arrow->transform()->position() - crate->transform()->position();
    // Stops the drift from the arrow's push, leaving the jump to x 3 as the only movement the
    // arrow has to follow.
    body->setVelocity(Vector3::zero());
    crate->transform()->SetPosition(Vector3(3, 1.5f, 6));
    Frames(1);
    EXPECT_TRUE(coretest::Near(arrow->transform()->position() - crate->transform()->position(), offset, 1e-3f));
}

TEST_F(ArrowTest, StuckArrowGoesBackToThePoolAfterItsWait) {
    Box("Wall", Vector3(0, 1.5f, 6), proptest::kPropLayer, Vector3(2, 2, 1));
    ArrowObject* arrow = Shoot(0);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    // The five seconds end between the two checks, at 4.5 and 5.5 s after launch, whether they are
    // counted from the launch or from the strike.
    Seconds(3.5f);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    Seconds(1);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(arrow->transform()->parent(), pool->transform());
}

TEST_F(ArrowTest, StuckArrowDropsWhenWhatHeldItIsSwitchedOff) {
    GameObject* wall = Box("Wall", Vector3(0, 1.5f, 6), proptest::kPropLayer, Vector3(2, 2, 1));
    ArrowObject* arrow = Shoot(0);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    // Only the collider goes off while the wall object stays active, so the arrow has to watch the
    // collider itself.
    wall->GetComponent<BoxCollider>()->setEnabled(false);
    Frames(1);
    EXPECT_TRUE(arrow->falling);
    EXPECT_EQ(arrow->gameObject()->tag, "Usable");
    EXPECT_FALSE(arrow->GetComponent<Rigidbody>()->isKinematic);
    // No longer a trigger, the collider is solid and the freed body can come to rest on something.
    EXPECT_FALSE(arrow->GetComponent<BoxCollider>()->isTrigger());
}

TEST_F(ArrowTest, ReusedArrowFliesAgainFromAClearStart) {
    Box("Wall", Vector3(0, 1.5f, 6), proptest::kPropLayer, Vector3(2, 2, 1));
    ArrowObject* arrow = Shoot(0);
    Seconds(1);
    ASSERT_TRUE(arrow->hit);
    // Called while the arrow is still stuck and without a trip through the pool, so this call
    // alone has to undo everything the strike changed.
    arrow->InitializeProjectile();
    EXPECT_FALSE(arrow->hit);
    EXPECT_FALSE(arrow->falling);
    EXPECT_EQ(arrow->gameObject()->tag, "Untagged");
    EXPECT_FALSE(arrow->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(arrow->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_TRUE(coretest::Near(arrow->GetComponent<BoxCollider>()->size, kColSize));
    EXPECT_EQ(arrow->transform()->parent(), pool->transform());
}

} // namespace
