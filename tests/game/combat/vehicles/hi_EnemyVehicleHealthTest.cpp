// The simpler vehicle health: smoke below 200 on whatever carries it, one wreck, no report.
#include "VehicleTestSupport.h"

#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"

#include <string>

using coretest::CoreTest;
using namespace vehicletest;

namespace {

// Damages a vehicle through ApplyDamage and checks its smoke child, the wreck copies, the camera
// shake and the director's counters. Vehicle() builds the object at a fixed, unusual pose, so that
// a wreck left at the origin would be noticed. The tests run one frame before the first hit to let
// start-up finish, and one after the last hit, because the vehicle leaves the scene only when the
// frame ends.
class hi_EnemyVehicleHealthTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // level_no is static and outlives the test, so it is saved here and put back in TearDown.
        savedLevel = GameManager::level_no;
    }
    void TearDown() override {
        GameManager::level_no = savedLevel;
        CoreTest::TearDown();
    }
    hi_EnemyVehicleHealth* Vehicle(float hitPoints) {
        GameObject* v = GameObject::Create("Vehicle");
        v->transform()->SetPosition({2, 9, -3});
        v->transform()->SetRotation(Quaternion::Euler(0, -60, 0));
        GameObject* smoke = GameObject::Create("Smoke");
        smoke->transform()->SetParent(v->transform(), false);
        // Smoke starts switched off, so the tests can tell that it was the component that turned
        // it on.
        smoke->SetActive(false);
        auto* h = v->AddComponent<hi_EnemyVehicleHealth>();
        h->hitPoints = hitPoints;
        h->smoke_part = smoke;
        h->destroyedObj = Template("Wreck");
        return h;
    }
    int savedLevel = 1;
};

struct SmokeCase {
    float hitPoints, damage;
    bool smoke;
};

class SimpleSmoke : public hi_EnemyVehicleHealthTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(SimpleSmoke, ShowsBelowTwoHundred) {
    const SmokeCase& c = GetParam();
    hi_EnemyVehicleHealth* h = Vehicle(c.hitPoints);
    Frames(1);
    h->ApplyDamage(c.damage);
    EXPECT_EQ(h->smoke_part->activeSelf(), c.smoke);
}

// The limit is strict: 210 - 10 = 200 shows no smoke, 210 - 11 = 199 does.
INSTANTIATE_TEST_SUITE_P(hi_EnemyVehicleHealth, SimpleSmoke,
                         ::testing::Values(SmokeCase{210, 10, false}, SmokeCase{210, 11, true},
                                           SmokeCase{100, 12, true}, SmokeCase{1000, 500, false}));

TEST_F(hi_EnemyVehicleHealthTest, DestroyedItLeavesOneWreckAndReportsNothing) {
    VehicleShakeCounter* shake = MainCamera();
    Director d = MakeDirector();
    hi_EnemyVehicleHealth* h = Vehicle(100);
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> vehicle = h->gameObject();
    Frames(1);
    h->ApplyDamage(90);
    EXPECT_TRUE(Copies("Wreck").empty());
    // The first hit left 100 - 90 = 10, and this one brings exactly 0, which already counts as
    // destroyed.
    h->ApplyDamage(10);
    h->ApplyDamage(14); // again before the end of the frame
    std::vector<GameObject*> wrecks = Copies("Wreck");
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->position(), Vector3(2, 9, -3)));
    EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->rotation(), Quaternion::Euler(0, -60, 0)));
    EXPECT_EQ(shake->shakes, 1);
    EXPECT_EQ(d.humveesLeft(), 2);
    EXPECT_EQ(d.helisLeft(), 2);
    EXPECT_EQ(d.tanksLeft(), 2);
    Frames(1);
    EXPECT_FALSE(vehicle);
}

TEST_F(hi_EnemyVehicleHealthTest, WithoutSmokeOrWreckItStillGoes) {
    hi_EnemyVehicleHealth* h = Vehicle(150);
    h->smoke_part = nullptr;
    h->destroyedObj = nullptr;
    Ref<GameObject> vehicle = h->gameObject();
    Frames(1);
    // 150 - 100 = 50 passes the smoke limit without a smoke object, and the second hit goes below
    // zero without a wreck template. Neither null may log an error.
    h->ApplyDamage(100);
    h->ApplyDamage(100);
    Frames(1);
    EXPECT_FALSE(vehicle);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
