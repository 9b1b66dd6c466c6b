// The air-strike missile: it homes on a moving target at 60, booms once per strike within 50, kills
// the soldier or deals 1000 to the vehicle that it reaches, and goes when its target has gone.
#include "PowersTestSupport.h"

using namespace powerstest;

namespace {

// Launches missiles from one template, made on first use and shared by the launches of a test.
class Missile : public PowersTest {
protected:
    MissileMovement* Launch(GameObject* target, const Vector3& from,
                            const Quaternion& rotation = Quaternion::identity()) {
        if (!missileTemplate) missileTemplate = MissileTemplate();
        GameObject* m = Object::Instantiate(missileTemplate, from, rotation);
        auto* flight = m->GetComponent<MissileMovement>();
        // Set before any frame runs, since a missile without a live target removes itself.
        flight->MyDestObj = target;
        return flight;
    }
    GameObject* missileTemplate = nullptr;
};

TEST_F(Missile, ItHomesOnAMovingTargetAtSixtyKeepingItsRotation) {
    EnemyVehicleHealth* car = Vehicle("Humvee", Vector3(0, 0, 300));
    const Quaternion tilt = Quaternion::Euler(20, 0, 0);
    // A Ref turns false once its object is destroyed, so the tests can ask whether the missile is
    // gone; a raw pointer would dangle.
    Ref<MissileMovement> m = Launch(car->gameObject(), Vector3(0, 0, 0), tilt);
    Frames(60);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->transform()->position().z, 60, 0.1f);
    // The car moves to the missile's own z of 60, so the next half second of flight is all along
    // x: 30 frames at 60 units a second give x = 30.
    car->transform()->SetPosition(Vector3(100, 0, 60));
    Frames(30);
    EXPECT_NEAR(m->transform()->position().x, 30, 0.1f) << "straight at where the target is now";
    EXPECT_TRUE(coretest::Near(m->transform()->rotation(), tilt));
}

struct HitCase {
    const char* name;
    bool soldier;
};

class MissileHit : public Missile, public ::testing::WithParamInterface<HitCase> {};

// At one unit a frame the missile is still flying after 29 frames towards a target 30 units off,
// and the 5 frames after that carry it in. The vehicle starts at 1200, above the 1000 a hit deals,
// so it survives with 200 and the exact damage can be read.
TEST_P(MissileHit, ReachingItsTargetItStrikesAndIsGone) {
    Player();
    GameObject* target;
    CharacterDamage* soldier = nullptr;
    EnemyVehicleHealth* vehicle = nullptr;
    if (GetParam().soldier) {
        soldier = Soldier("Soldier", Vector3(0, 0, 30));
        target = soldier->gameObject();
    } else {
        vehicle = Vehicle("Humvee", Vector3(0, 0, 30));
        vehicle->hitPoints = 1200;
        target = vehicle->gameObject();
    }
    Frames(1);
    Ref<MissileMovement> m = Launch(target, Vector3(0, 0, 0));
    Frames(29);
    ASSERT_TRUE(m) << "half a second out";
    Frames(5);
    EXPECT_FALSE(m);
    if (soldier) {
        EXPECT_TRUE(soldier->ragdollActive);
        EXPECT_LE(soldier->hitPoints, 0);
    } else {
        EXPECT_FLOAT_EQ(vehicle->hitPoints, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, MissileHit, ::testing::Values(HitCase{"Soldier", true}, HitCase{"Vehicle", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Missile, AMissileWhoseTargetIsGoneDestroysItself) {
    EnemyVehicleHealth* car = Vehicle("Humvee", Vector3(0, 0, 300));
    Ref<MissileMovement> m = Launch(car->gameObject(), Vector3(0, 0, 0));
    Frames(10);
    ASSERT_TRUE(m);
    Object::Destroy(car->gameObject());
    // Leaves time for the car's destruction to take effect and for the missile to notice it.
    Frames(2);
    EXPECT_FALSE(m);
}

// Both missiles fly side by side at one unit a frame. After 55 frames they are 45 from the near
// target, inside 50, and the first boom sounds. After 175 frames the other is 25 from the far
// target, well inside 50 too, yet stays silent because the static flag Once is already set.
TEST_F(Missile, OneBoomPerStrikeWithinFifty) {
    EnemyVehicleHealth* near = Vehicle("Near", Vector3(0, 0, 100));
    EnemyVehicleHealth* far = Vehicle("Far", Vector3(0, 0, 200));
    Launch(near->gameObject(), Vector3(0, 0, 0));
    Launch(far->gameObject(), Vector3(0, 0, 0));
    Frames(45); // 45 units out: 55 from the near target
    EXPECT_EQ(Booms(), 0);
    Frames(10);
    EXPECT_EQ(Booms(), 1);
    EXPECT_TRUE(MissileMovement::Once);
    Frames(120);
    EXPECT_EQ(Booms(), 1) << "the second missile closes in silently";
}

// Once must be cleared between strikes for the second boom to sound. Within one strike it holds
// the count at 1, so a total of 2 proves the reset happened without the test touching the flag.
TEST_F(Missile, TwoStrikesInOneLevelBoomTwice) {
    // Player comes before Controller, which copies the player's object from the health field and
    // would otherwise be left with null.
    Player();
    Controller();
    Vehicle("Humvee", Vector3(0, 0, -150))->hitPoints = 1e6f; // outlives both strikes
    Frames(1);
    controller->air_strike_count = 2;
    controller->bombard_enemies();
    Frames(200);
    EXPECT_EQ(Booms(), 1);
    Frames(500); // the first jet is gone
    controller->bombard_enemies();
    Frames(200);
    EXPECT_EQ(Booms(), 2);
}

} // namespace
