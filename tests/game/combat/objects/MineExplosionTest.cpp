// The land mine: settling on the ground, what sets it off when it steps into its sphere, the full
// damage within one and a half radii, its end, and its random presence.
#include "PropTestSupport.h"

#include "game/combat/objects/MineExplosion.h"

#include <string>

using proptest::PropTest;

namespace {

// Places one mine per scene, or a stack of them, sets it off by shot or by step, and reads the
// outcome from the health of a nearby witness crate, player or barrel. The fixture's Mine builds
// the two halves the tests rely on: a root component that holds the state, and a child sphere
// whose own component passes the step on. A frame has to run after placement so that both halves
// start before a test shoots or steps. From then on the checks follow the clock: the charge is
// marked first, the damage lands after a short delay, and the object goes last.
class MineTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // One unit thick and centred at -0.5, so its top face lies at y = 0, the height a mine
        // settles to.
        Box("Ground", Vector3(0, -0.5f, 0), proptest::kPropLayer, Vector3(40, 1, 40));
    }

    // A mine as the level places it: a flat box with its model, and a trigger sphere of radius 2
    // (with a kinematic body, so that bodiless feet set it off) carrying the stepping half.
    static MineExplosion* Mine(const Vector3& pos, float chance = 1) {
        GameObject* go = Box("Mine", pos, proptest::kPropLayer, Vector3(0.4f, 0.1f, 0.4f));
        // The model must be parented before the sphere: tests reach the model as child 0 and the
        // sphere as child 1.
        GameObject::Create("Model")->transform()->SetParent(go->transform(), false);
        go->transform()->GetChild(0)->gameObject()->AddComponent<MeshRenderer>();
        auto* mine = go->AddComponent<MineExplosion>();
        mine->randomSpawnChance = chance;
        GameObject* sphere = GameObject::Create("Radius");
        sphere->layer = 2;
        sphere->transform()->SetParent(go->transform(), false);
        auto* trigger = sphere->AddComponent<SphereCollider>();
        trigger->radius = 2;
        trigger->setIsTrigger(true);
        sphere->AddComponent<Rigidbody>()->isKinematic = true;
        sphere->AddComponent<MineExplosion>()->isRadiusCollider = true;
        return mine;
    }
};

TEST_F(MineTest, SettlesOnTheGroundAndTakesItsRadiusFromItsSphere) {
    // Starts 0.6 above the ground, so only a mine that drops by itself can end at y = 0; x and z
    // must stay as placed.
    MineExplosion* mine = Mine(Vector3(1, 0.6f, 2));
    Frames(1);
    EXPECT_TRUE(mine->inPosition);
    EXPECT_TRUE(coretest::Near(mine->transform()->position(), Vector3(1, 0, 2)));
    EXPECT_FLOAT_EQ(mine->radius, 2);
    Frames(10);
    EXPECT_FALSE(mine->detonated) << "the ground under it never sets it off";
}

struct ReachCase {
    const char* name;
    float distance;
    bool wall;
    float damage;
};

class MineReach : public MineTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MineReach, ShotMineGivesFullDamageToAllInSightWithinOneAndAHalfRadii) {
    const ReachCase& c = GetParam();
    MineExplosion* mine = Mine(Vector3::zero());
    // The reach is 1.5 * 2 = 3 from the mine. The crate is one unit wide, so at 3.6 its near face
    // is at 3.1 and still outside, while at 2.8 it begins at 2.3, inside. The wall case stands at
    // 2, well within reach, so only the blocked line of sight can spare it.
    BreakableObject* witness = Witness(Vector3(c.distance, 0.5f, 0));
    if (c.wall) Box("Wall", Vector3(c.distance / 2, 0.5f, 0), proptest::kPropLayer, Vector3(0.2f, 3, 3));
    Frames(1);
    mine->ApplyDamage(10);
    // Six frames are still before the blast; the twelve that follow carry it past damageDelay.
    Seconds(0.1f);
    EXPECT_EQ(witness->hitPoints, 10000) << "the blast follows the sound by damageDelay";
    Seconds(0.2f);
    EXPECT_NEAR(10000 - witness->hitPoints, c.damage, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, MineReach,
                         ::testing::Values(ReachCase{"Near", 1, false, 200}, ReachCase{"JustInside", 2.8f, false, 200},
                                           ReachCase{"BeyondReach", 3.6f, false, 0},
                                           ReachCase{"BehindAWall", 2, true, 0}),
                         [](const ::testing::TestParamInfo<ReachCase>& i) { return std::string(i.param.name); });

TEST_F(MineTest, MineGivesThePlayerItsFullDamage) {
    MineExplosion* mine = Mine(Vector3::zero());
    FPSPlayer* player = PlayerBody(Vector3(1.5f, 1, 0));
    Frames(1);
    player->hitPoints = 300;
    mine->ApplyDamage(1);
    Seconds(0.5f);
    // SetUp wipes the preferences, so there is no tutorial key and the player loses an eighth: 200
    // / 8 = 25, which leaves 275.
    EXPECT_NEAR(player->hitPoints, 300 - 200.0f / 8, 1e-3f) << "a call of 200: no fifth, no floor";
}

struct StepCase {
    const char* name;
    int layer;
    bool body;
    bool setsOff;
};

class MineStep : public MineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MineStep, PlayersSoldiersAndBodiesSetItOffOnStepping) {
    const StepCase& c = GetParam();
    MineExplosion* mine = Mine(Vector3::zero());
    // Its near face at x = -1.5 already lies inside the trigger sphere, so the crate also shows
    // that a static prop there does not set the mine off.
    BreakableObject* witness = Witness(Vector3(-2, 0.5f, 0));
    // Begins at x = 10, outside the sphere of radius 2, so that the later move to x = 1 counts as
    // an entry. Its underside at 0.35 clears the mine's own box, which ends at 0.05.
    GameObject* foot = Box("Foot", Vector3(10, 0.5f, 0), c.layer, Vector3(0.3f, 0.3f, 0.3f));
    if (c.body) foot->AddComponent<Rigidbody>()->isKinematic = true;
    Frames(2);
    foot->transform()->SetPosition(Vector3(1, 0.5f, 0));
    Frames(2);
    EXPECT_EQ(mine->triggered, c.setsOff);
    EXPECT_EQ(mine->detonated, c.setsOff);
    if (!c.setsOff) return;
    EXPECT_FALSE(mine->transform()->GetChild(1)->GetComponent<SphereCollider>()->enabled()) << "steps once";
    EXPECT_EQ(witness->hitPoints, 10000) << "the beep, then damageDelay";
    Seconds(0.3f);
    EXPECT_NEAR(10000 - witness->hitPoints, 200, 1e-3f);
    Ref<GameObject> spent = mine->gameObject();
    Seconds(1.5f);
    EXPECT_EQ(spent.get(), nullptr) << "a stepped-on mine goes once its sound is over";
}

INSTANTIATE_TEST_SUITE_P(Steppers, MineStep,
                         ::testing::Values(StepCase{"Player", proptest::kPlayerLayer, false, true},
                                           StepCase{"Soldier", proptest::kNpcLayer, false, true},
                                           StepCase{"AnyBody", 5, true, true},
                                           StepCase{"StaticProp", proptest::kPropLayer, false, false},
                                           StepCase{"StaticOther", 5, false, false}),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(MineTest, SpentMineIsRemovedAndASecondShotDoesNothing) {
    MineExplosion* mine = Mine(Vector3::zero());
    BreakableObject* witness = Witness(Vector3(1, 0.5f, 0));
    // A Ref turns null when the object is destroyed, so it can be tested at the end, where the raw
    // mine pointer would dangle.
    Ref<GameObject> obj = mine->gameObject();
    Frames(1);
    mine->ApplyDamage(1);
    mine->ApplyDamage(1);
    Seconds(0.4f);
    EXPECT_NEAR(10000 - witness->hitPoints, 200, 1e-3f) << "one blast";
    // At 0.4 s the object still exists but can no longer be hit or seen; it is removed within the
    // next second.
    EXPECT_FALSE(obj->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(obj->transform()->GetChild(0)->GetComponent<MeshRenderer>()->enabled);
    Seconds(1);
    EXPECT_EQ(obj.get(), nullptr);
}

TEST_F(MineTest, MineShotSetsOffTheBarrelNextToIt) {
    MineExplosion* mine = Mine(Vector3::zero());
    ExplosiveObject* barrel = Barrel(Vector3(2, 0.5f, 0));
    Frames(1);
    mine->ApplyDamage(1);
    Seconds(0.3f);
    EXPECT_TRUE(barrel->detonated);
}

TEST_F(MineTest, MineWithAPresenceChanceOfThreeTenthsIsThereInAboutThreeLevelsOfTen) {
    std::vector<Ref<GameObject>> mines;
    // Stacked one unit apart, high above the ground. With 400 tries at 0.3 the mean is 120 and the
    // standard deviation about 9, so a margin of 30 is over three deviations; the fixed seed keeps
    // the result the same on each run.
    for (int i = 0; i < 400; ++i) mines.push_back(Mine(Vector3(0, 50.0f + i, 0), 0.3f)->gameObject());
    Frames(1);
    int present = 0;
    for (const Ref<GameObject>& m : mines) present += m.get() != nullptr;
    EXPECT_NEAR(present, 120, 30);
}

} // namespace
