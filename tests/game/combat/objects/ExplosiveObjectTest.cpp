// The shared explosive: the delayed blast, its falloff and line of sight, chain reactions, the
// player's fifth with its floor, the push on bodies, and what is left of it afterwards.
#include "PropTestSupport.h"

#include "../ai/SoldierTestSupport.h"
#include "game/combat/effects/WeaponEffects.h"

#include <string>

using proptest::PropTest;

namespace {

// Sets off barrels near witnesses, players, soldiers and loose bodies and measures what the blast
// does to each. A test places its objects, runs a frame, calls ApplyDamage and waits: running out
// of hit points marks the barrel as detonated at once, but the blast follows only after a delay.
// The expected numbers share one rule: 200 at the centre, falling in a straight line to 0 at a
// distance of 7, with nothing passing a wall and a player called with a fifth.
struct FalloffCase {
    const char* name;
    float distance;
    bool wall; // a wall halfway between the blast and the witness
    float damage;
};

class ExplosiveFalloff : public PropTest, public ::testing::WithParamInterface<FalloffCase> {};

TEST_P(ExplosiveFalloff, BlastFallsOffWithDistanceAndStopsAtWalls) {
    const FalloffCase& c = GetParam();
    // One hit point, so the call of 5 below is sure to set it off.
    ExplosiveObject* barrel = Barrel(Vector3(0, 0.5f, 0), 1);
    BreakableObject* witness = Witness(Vector3(c.distance, 0.5f, 0));
    // Thin along the line of the blast but 3 high and 3 wide, so it covers the whole line of sight
    // to the witness.
    if (c.wall) Box("Wall", Vector3(c.distance / 2, 0.5f, 0), proptest::kPropLayer, Vector3(0.2f, 3, 3));
    Frames(1);
    barrel->ApplyDamage(5);
    Seconds(0.5f);
    EXPECT_NEAR(10000 - witness->hitPoints, c.damage, 1e-3f);
}

// 200 x (1 - 3.5/7) is 100 and 200 x (1 - 1.75/7) is 150. Past the radius the same sum turns
// negative, about -11 at 7.4, so the blast must stop there and not give points back.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosiveFalloff,
                         ::testing::Values(FalloffCase{"HalfTheRadius", 3.5f, false, 100},
                                           FalloffCase{"AQuarterOfTheRadius", 1.75f, false, 150},
                                           FalloffCase{"BehindAWall", 3.5f, true, 0},
                                           FalloffCase{"AtTheRadius", 7, false, 0},
                                           FalloffCase{"BeyondTheRadius", 7.4f, false, 0}),
                         [](const ::testing::TestParamInfo<FalloffCase>& i) { return std::string(i.param.name); });

TEST_F(PropTest, ExplosiveHitManyTimesBeforeItsDelayExplodesOnceAfterTheDelay) {
    ExplosiveObject* barrel = Barrel(Vector3(0, 0.5f, 0));
    BreakableObject* witness = Witness(Vector3(3.5f, 0.5f, 0));
    Frames(1);
    // Each call alone exceeds the barrel's 100 hit points, so each could start a blast of its own.
    // The six frames take a tenth of a second, less than the delay.
    for (int i = 0; i < 3; ++i) {
        barrel->ApplyDamage(150);
        Frames(2);
    }
    EXPECT_TRUE(barrel->detonated);
    EXPECT_EQ(witness->hitPoints, 10000) << "the blast waits damageDelay";
    Seconds(1);
    EXPECT_NEAR(10000 - witness->hitPoints, 100, 1e-3f) << "one blast";
    barrel->ApplyDamage(150);
    Seconds(1);
    EXPECT_NEAR(10000 - witness->hitPoints, 100, 1e-3f) << "a spent explosive never goes off again";
}

TEST_F(PropTest, ExplosiveBelowItsHitPointsWaits) {
    ExplosiveObject* barrel = Barrel(Vector3(0, 0.5f, 0));
    BreakableObject* witness = Witness(Vector3(3.5f, 0.5f, 0));
    Frames(1);
    // One point short of the 100 it takes.
    barrel->ApplyDamage(99);
    Seconds(1);
    EXPECT_FALSE(barrel->detonated);
    EXPECT_EQ(witness->hitPoints, 10000);
}

TEST_F(PropTest, BlastSetsOffTheNextBarrelWhichSetsOffTheOneBeyond) {
    ExplosiveObject* first = Barrel(Vector3(0, 0.5f, 0), 1);
    ExplosiveObject* second = Barrel(Vector3(3, 0.5f, 0));
    // At 6 units a first blast with a clear path would do only 200 x (1 - 6/7), about 29, so the
    // third barrel depends on the second, which is 3 units away.
    ExplosiveObject* third = Barrel(Vector3(6, 0.5f, 0));
    Frames(1);
    first->ApplyDamage(5);
    // Long enough for one delay but not for two: the second barrel is hit, and its own blast is
    // still to come.
    Seconds(0.25f);
    EXPECT_TRUE(second->detonated) << "200 x (1 - 3/7) is more than its 100 hit points";
    EXPECT_FALSE(third->detonated) << "the second barrel stood in the way of the first blast";
    Seconds(0.25f);
    EXPECT_TRUE(third->detonated) << "the second barrel's blast, one delay later";
}

struct PlayerCase {
    const char* name;
    float hitPoints;
    float distance;
    float call; // the damage the player is called with; 0: no call
};

class ExplosivePlayer : public PropTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(ExplosivePlayer, PlayerTakesAFifthOnlyWhenItLeavesHimAtTenOrMore) {
    const PlayerCase& c = GetParam();
    FPSPlayer* player = PlayerBody(Vector3(c.distance, 1, 0));
    ExplosiveObject* barrel = Barrel(Vector3(0, 1, 0), 1);
    Frames(1);
    // Set after the first frame, so the player's own start-up cannot change the figure the loss is
    // measured from.
    player->hitPoints = c.hitPoints;
    barrel->ApplyDamage(5);
    Seconds(0.5f);
    // The player's own rule turns a call of d into a loss of d / 8.
    EXPECT_NEAR(player->hitPoints, c.hitPoints - c.call / 8, 1e-3f);
}

// The floor of ten is judged on the full call, not on the eighth that is really lost. From 45 a
// call of 40 would leave 5, so it is not made, although the real loss would be 5 points. From 30 a
// call of 20 leaves exactly 10 and goes through; from 29 it would leave 9 and does not.
INSTANTIATE_TEST_SUITE_P(Health, ExplosivePlayer,
                         ::testing::Values(PlayerCase{"AtTheCentre", 50, 0, 40},
                                           PlayerCase{"AtTheCentreWouldLeaveFive", 45, 0, 0},
                                           PlayerCase{"HalfTheRadius", 100, 3.5f, 20},
                                           PlayerCase{"HalfTheRadiusLeavesExactlyTen", 30, 3.5f, 20},
                                           PlayerCase{"HalfTheRadiusWouldLeaveNine", 29, 3.5f, 0}),
                         [](const ::testing::TestParamInfo<PlayerCase>& i) { return std::string(i.param.name); });

TEST_F(PropTest, PlayersLeanColliderTakesNoSecondShare) {
    FPSPlayer* player = PlayerBody(Vector3(3.5f, 1, 0));
    GameObject* lean = GameObject::Create("LeanCol");
    lean->layer = proptest::kPlayerLayer;
    lean->transform()->SetParent(player->transform(), false);
    // Puts a second collider of the same player, on the player's layer, inside the blast as well.
    // One share costs 20 / 8 = 2.5 points; counting by collider would nearly double that.
    lean->transform()->SetLocalPosition(Vector3(0, 0.6f, 0.9f));
    lean->AddComponent<CapsuleCollider>()->radius = 0.2f;
    ExplosiveObject* barrel = Barrel(Vector3(0, 1, 0), 1);
    Frames(1);
    player->hitPoints = 100;
    barrel->ApplyDamage(5);
    Seconds(0.5f);
    EXPECT_NEAR(player->hitPoints, 100 - 20.0f / 8, 1e-3f);
}

struct SoldierCase {
    const char* name;
    bool wall;
    bool hurt;
};

class ExplosiveSoldier : public PropTest, public ::testing::WithParamInterface<SoldierCase> {};

TEST_P(ExplosiveSoldier, BlastHurtsSoldiersInSight) {
    const SoldierCase& c = GetParam();
    // Soldiers' static state is reset by hand here and again at the end, so that nothing carries
    // over between the rows or into other tests.
    bodytest::ResetStatics();
    bodytest::Soldier s = bodytest::MakeSoldier("Enemy", Vector3(3.5f, 0, 0), 0, 2, nullptr);
    s.hp->hitPoints = 5000;
    if (c.wall) Box("Wall", Vector3(1.75f, 1.5f, 0), proptest::kPropLayer, Vector3(0.2f, 3, 3));
    ExplosiveObject* barrel = Barrel(Vector3(0, 1.2f, 0), 1);
    Frames(1);
    barrel->ApplyDamage(5);
    Seconds(0.5f);
    // Only whether he was hurt is compared, since the amount also depends on the soldier's own
    // damage rules.
    EXPECT_EQ(s.hp->hitPoints < 5000, c.hurt);
    bodytest::ResetStatics();
}

INSTANTIATE_TEST_SUITE_P(Sight, ExplosiveSoldier,
                         ::testing::Values(SoldierCase{"InTheOpen", false, true},
                                           SoldierCase{"BehindAWall", true, false}),
                         [](const ::testing::TestParamInfo<SoldierCase>& i) { return std::string(i.param.name); });

TEST_F(PropTest, BlastShowsThePlayersExplosionWhereTheBarrelWas) {
    GameObject* fx = GameObject::Create("WeaponFx");
    fx->SetActive(false);
    auto* effects = fx->AddComponent<WeaponEffects>();
    // Disabled while its object is still inactive, so activating the object does not set the
    // component's own frames running. The blast can still reach it and its explosion field.
    effects->enabled = false;
    fx->SetActive(true);
    GameObject* explosion = GameObject::Create("Explosion");
    explosion->SetActive(false);
    effects->explosion = explosion;
    ExplosiveObject* barrel = Barrel(Vector3(4, 0.5f, 2), 1);
    Frames(1);
    barrel->ApplyDamage(5);
    // Two frames are about 0.03 s, well inside the delay.
    Frames(2);
    EXPECT_FALSE(explosion->activeSelf()) << "after the delay";
    Seconds(0.3f);
    EXPECT_TRUE(explosion->activeSelf());
    EXPECT_TRUE(coretest::Near(explosion->transform()->position(), Vector3(4, 0.5f, 2)));
}

TEST_F(PropTest, BlastPushesLooseBodiesAway) {
    ExplosiveObject* barrel = Barrel(Vector3(0, 0.5f, 0), 1);
    GameObject* crate = Box("Loose", Vector3(2, 0.5f, 0), 5);
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity, upward speed can come only from the blast. Barrel and crate are at the same
    // height, so the push needs a lift of its own besides its direction away from the centre.
    body->useGravity = false;
    body->mass = 2;
    Frames(1);
    barrel->ApplyDamage(5);
    Seconds(0.25f);
    EXPECT_GT(body->velocity().x, 1) << "thrown off, away from the blast";
    EXPECT_GT(body->velocity().y, 0) << "and up";
}

TEST_F(PropTest, SpentBarrelLosesItsBodyAndIsRemovedTenSecondsAfterItsSound) {
    ExplosiveObject* barrel = Barrel(Vector3(0, 0.5f, 0), 1);
    barrel->gameObject()->AddComponent<Rigidbody>()->useGravity = false;
    // A Ref reads as null once its object is destroyed, which makes the last check possible; a
    // plain pointer would dangle.
    Ref<GameObject> obj = barrel->gameObject();
    GameObject* model = obj->transform()->GetChild(0)->gameObject();
    Frames(1);
    barrel->ApplyDamage(5);
    Seconds(0.3f);
    EXPECT_EQ(obj->GetComponent<Rigidbody>(), nullptr);
    // The object outlives its blast, so body, collider and visible parts must go at once or a
    // spent barrel would still block and be seen.
    EXPECT_FALSE(obj->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(obj->GetComponent<MeshRenderer>()->enabled);
    EXPECT_FALSE(model->activeSelf());
    // 9.8 s after the hit the object must still exist, and by 10.8 s it must be gone; blast plus
    // ten seconds falls in between.
    Seconds(9.5f);
    EXPECT_NE(obj.get(), nullptr);
    Seconds(1);
    EXPECT_EQ(obj.get(), nullptr);
}

} // namespace
