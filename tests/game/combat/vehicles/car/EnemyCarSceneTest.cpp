// The enemy car as the gameplay scene "1" has it: its template on the car-physics kit, its route
// with brake zones, and a lap of its loop behind the bunker once the level runs.
#include "../../../mission/LevelSceneSupport.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/vehicle/BrakeZone.h"
#include "engine/physics/vehicle/VehicleController.h"
#include "engine/physics/vehicle/WaypointContainer.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/car/Vorn_AICarController.h"
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"
#include "game/combat/vehicles/qm_Turret.h"

namespace {

// Adds nothing to the level fixture and only gives these tests their own suite name. LoadLevel
// brings up the scene, and TapToStart then sets the level running.
class EnemyCarScene : public LevelSceneFixture {};

// The level is loaded but not started here, so the car stands at its spawn and only its wiring is
// checked.
TEST_F(EnemyCarScene, TheLevelHasOneCarOnTheKitWithItsRouteZonesGunAndHealth) {
    ASSERT_TRUE(LoadLevel(1));
    auto cars = Object::FindObjectsOfType<Vorn_AICarController>();
    ASSERT_EQ(cars.size(), 1u);
    Vorn_AICarController* car = cars[0];
    EXPECT_EQ(car->carController.get(), car->GetComponent<VehicleController>());
    EXPECT_TRUE(car->carController->externalController);
    // The wheels need time to drop onto the road and the car's parts have to start before the
    // references below are read.
    Frames(60);
    EXPECT_EQ(car->carController->groundedWheels(), 4) << "it settles on its wheels";
    ASSERT_TRUE(car->waypointsContainer);
    EXPECT_EQ(car->waypointsContainer->waypoints.size(), 4u);
    for (const auto& wp : car->waypointsContainer->waypoints) EXPECT_TRUE(wp);
    ASSERT_TRUE(car->turret);
    EXPECT_TRUE(car->turret->Canom);
    EXPECT_TRUE(car->turret->FirePosition);
    ASSERT_TRUE(car->targetChase);
    EXPECT_NE(car->targetChase->GetComponent<FPSPlayer>(), nullptr);
    auto* health = car->GetComponent<hi_EnemyVehicleHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->destroyedObj);
    EXPECT_TRUE(car->navigator);
    auto zones = Object::FindObjectsOfType<BrakeZone>();
    ASSERT_EQ(zones.size(), 4u);
    for (BrakeZone* z : zones) {
        auto* box = z->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(z->gameObject()->layer, 2) << "shots and sight pass through";
        // A target of 0 would make the car brake to a halt in the zone, and it would then never
        // finish its lap.
        EXPECT_GT(z->targetSpeed, 0);
    }
}

TEST_F(EnemyCarScene, TheCarDrivesALapOfItsRouteSlowingInTheCorners) {
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(TapToStart());
    Vorn_AICarController* car = Object::FindObjectOfType<Vorn_AICarController>();
    ASSERT_TRUE(car);
    bool zoned = false;
    float top = 0;
    // Runs until the first lap is counted, or 3600 frames at most. Stopping at the first lap keeps
    // the later check for exactly 1 meaningful.
    for (int i = 0; i < 60 * 60 && car->lap == 0; ++i) {
        Frames(1);
        if (!car) break;
        // The flag is only set while the car is inside a zone, so it is gathered over the whole
        // drive. A look at the end could miss it.
        zoned = zoned || car->inBrakeZone;
        top = std::max(top, car->carController->speed);
    }
    ASSERT_TRUE(car) << "the car is still there";
    EXPECT_EQ(car->lap, 1) << "round the block within a minute";
    EXPECT_TRUE(zoned);
    // The lower bound rules out a car that crawls round the route, and the upper one a car that
    // ignores its limit.
    EXPECT_GT(top, 20.0f);
    EXPECT_LT(top, 50.0f) << "the speed limit holds";
    // An up component above 0.9 means a tilt of less than about 26 degrees, which a car on its
    // side or roof cannot have.
    EXPECT_GT(car->transform()->up().y, 0.9f) << "on its wheels";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
