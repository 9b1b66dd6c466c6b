// The enemy car's brain on the car-physics kit: the speed limit, brake zones, gas, steering and
// brake demands, the six obstacle rays, the stuck-reverse cycle, route following, the chase and its
// line of sight, ramming the player, start-up and the class-wide events.
#include "PhysicsTestSupport.h"
#include "TestCarSupport.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/vehicle/BrakeZone.h"
#include "engine/physics/vehicle/VehicleController.h"
#include "engine/physics/vehicle/WaypointContainer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/vehicles/car/Vorn_AICarController.h"
#include "game/combat/vehicles/qm_Turret.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace phystest;

namespace {

// Builds the enemy car, its route, the player and obstacles, and exercises the brain in two ways.
// Tests of whole behaviour let Steps run brain and physics together; tests of one rule usually
// call Hold, write inputs such as vc->speed or brain->rayInput and call Navigation, FeedVorn,
// Resetting or FixedRaycasts directly. In the second way the inputs must be written after the last
// Steps, since a step may overwrite them.
class CarBrain : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        static std::atomic<int> counter{0};
        // Process id and counter together keep the folder private to one test, as in
        // harrow-car-nav-4242-0 and then -1, so a mesh stored for another scene cannot be picked
        // up and test processes running side by side do not clash.
        navCache_ = (std::filesystem::temp_directory_path() /
                     ("harrow-car-nav-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                        .string();
        NavMesh::SetCacheDirectory(navCache_);
        Random::InitState(11);
        PlayerPrefs::DeleteAll();
        ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        PhysicsTest::TearDown();
        std::error_code ec;
        // The overload with an error code reports a failure there and does not throw it, so a
        // folder that was not written or cannot be removed does not fail the test.
        std::filesystem::remove_all(navCache_, ec);
    }

    // A 1200 kg car resting on its four wheels, facing `yaw` degrees from +z, with the brain on it.
    Vorn_AICarController* Car(const Vector3& at = Vector3(0, 0.7f, 0), float yaw = 0, bool withTurret = true) {
        vc = MakeTestCar("EnemyCar", at, yaw);
        GameObject* car = vc->gameObject();
        if (withTurret) {
            GameObject* gun = GameObject::Create("Turret");
            gun->transform()->SetParent(car->transform(), false);
            gun->transform()->SetLocalPosition(Vector3(0, 0.8f, -0.3f));
            // The turret is not handed to the brain; start-up finds it, so it must exist before
            // the first step.
            turret = gun->AddComponent<qm_Turret>();
        }
        brain = car->AddComponent<Vorn_AICarController>();
        return brain;
    }

    // A route of waypoints at these spots, in order.
    static WaypointContainer* Route(const std::vector<Vector3>& spots) {
        GameObject* go = GameObject::Create("Route");
        auto* route = go->AddComponent<WaypointContainer>();
        // Names count from 1 but currentWaypoint counts from 0, so index 0 is Waypoint_1. An empty
        // list leaves a container without waypoints, which the route error test needs.
        int i = 0;
        for (const Vector3& at : spots) {
            GameObject* wp = GameObject::Create("Waypoint_" + std::to_string(++i));
            wp->transform()->SetParent(go->transform());
            wp->transform()->SetPosition(at);
            route->waypoints.push_back(wp->transform());
        }
        return route;
    }

    // The player: a capsule body tagged "Player" that carries the health component, switched off
    // so that only the damage rule runs; and the main camera with its shake.
    FPSPlayer* Player(const Vector3& at, bool floating = false) {
        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        p->layer = 11;
        p->transform()->SetPosition(at);
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        playerBody = Body(p, 80);
        playerBody->freezeRotation = true;
        // A floating player stays at his height, so in the ramming test only the pushes given by
        // the brain move him.
        playerBody->useGravity = !floating;
        auto* health = p->AddComponent<FPSPlayer>();
        health->enabled = false;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        shake = cam->AddComponent<Kesh_CameraShake>();
        shake->enabled = false;
        return health;
    }

    // A block seen square-on from `from` along `dir`, its near face `distance` away.
    static GameObject* Block(const std::string& name, const Vector3& from, const Vector3& dir, float distance,
                             float width = 1) {
        Vector3 d = dir.normalized();
        // The block is 0.5 deep, so its centre lies 0.25 behind the near face: for a distance of
        // 10 it stands at 10.25.
        GameObject* go = Box(name, from + d * (distance + 0.25f), Vector3(width, 2, 0.5f));
        go->transform()->SetRotation(Quaternion::LookRotation(d, Vector3::up()));
        return go;
    }

    // The direction of a ray turned `degrees` to the car's right.
    Vector3 RayDirection(float degrees) const {
        // The turn is made in the car's frame first and then carried into the world, so it holds
        // for a car at any yaw. For a car facing +z, 25 degrees give x = 0.42 and z = 0.91.
        return brain->transform()->rotation() * (Quaternion::Euler(0, degrees, 0) * Vector3::forward());
    }
    // 1.3 ahead of the car's origin, where the navigator rides too; the obstacle distances of the
    // ray tests are measured from here.
    Vector3 Pivot() const { return brain->transform()->position() + brain->transform()->forward() * 1.3f; }

    void Hold() {
        // The car stays put: the tests of single rules step the brain's operations by hand.
        brain->GetComponent<Rigidbody>()->isKinematic = true;
    }

    std::string navCache_;
    GameObject* ground = nullptr;
    VehicleController* vc = nullptr;
    Vorn_AICarController* brain = nullptr;
    qm_Turret* turret = nullptr;
    Rigidbody* playerBody = nullptr;
    Kesh_CameraShake* shake = nullptr;
};

// ---------------------------------------------------------------- start-up

TEST_F(CarBrain, StartUpFindsItsPartsAndMakesTheNavigatorAndTheInactiveDetector) {
    WaypointContainer* route = Route({Vector3(0, 0, 100)});
    Car();
    Steps(1);
    EXPECT_EQ(brain->carController.get(), vc);
    EXPECT_TRUE(vc->externalController);
    EXPECT_EQ(brain->rigid.get(), brain->GetComponent<Rigidbody>());
    EXPECT_EQ(brain->turret.get(), turret);
    EXPECT_EQ(brain->waypointsContainer.get(), route) << "the scene's route when none is authored";
    ASSERT_TRUE(brain->navigator);
    EXPECT_EQ(brain->navigator->gameObject()->name, "Navigator");
    EXPECT_EQ(brain->navigator->transform()->parent(), brain->transform());
    EXPECT_EQ(brain->navigator->speed, 1);
    EXPECT_EQ(brain->navigator->avoidancePriority, 99);
    ASSERT_TRUE(brain->detector);
    EXPECT_EQ(brain->detector->name, "Detector");
    EXPECT_EQ(brain->detector->layer, 6);
    EXPECT_FALSE(brain->detector->activeSelf());
    auto* sphere = brain->detector->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->radius, 100);
}

TEST_F(CarBrain, TheNavigatorRidesAtTheFrontAxle) {
    Route({Vector3(0, 0, 100)});
    // Turned to face +x, so for a car at x = 10 the navigator belongs at x = 11.3; an offset along
    // world z would be caught.
    Car(Vector3(10, 0.7f, 5), 90);
    Hold();
    Steps(2);
    Vector3 expected = brain->transform()->position() + brain->transform()->forward() * 1.3f;
    EXPECT_TRUE(Near(brain->navigator->transform()->position(), expected, 1e-3f));
}

TEST_F(CarBrain, SpawnAndDestroyEventsCarryTheCar) {
    std::vector<Vorn_AICarController*> spawned, destroyed;
    int a = Vorn_AICarController::OnVornAISpawned.Subscribe([&](Vorn_AICarController* c) { spawned.push_back(c); });
    int b = Vorn_AICarController::OnVornAIDestroyed.Subscribe([&](Vorn_AICarController* c) { destroyed.push_back(c); });
    Car();
    Steps(1);
    // Kept only to compare addresses; after the destruction it must not be followed.
    Vorn_AICarController* car = brain;
    Object::Destroy(car->gameObject());
    Steps(1);
    // The events belong to the class and outlive the test, while the handlers capture its local
    // vectors, so both must be removed before the test returns. An ASSERT placed above these lines
    // could return early and leave them behind.
    Vorn_AICarController::OnVornAISpawned.Unsubscribe(a);
    Vorn_AICarController::OnVornAIDestroyed.Unsubscribe(b);
    EXPECT_EQ(spawned, std::vector<Vorn_AICarController*>{car});
    EXPECT_EQ(destroyed, std::vector<Vorn_AICarController*>{car});
    EXPECT_FALSE(Vorn_AICarController::OnVornAISpawned.HasSubscribers());
}

TEST_F(CarBrain, ACarThatMayNotBeControlledDoesNothing) {
    Route({Vector3(0, 0, 100)});
    Car();
    // Set before the first step, so the brain is shut out from the beginning: no gas is asked for
    // or handed on, and the turret gets no target.
    vc->canControl = false;
    Steps(30);
    EXPECT_EQ(brain->gasInput, 0);
    EXPECT_EQ(vc->gasInput, 0);
    EXPECT_EQ(turret->Target.get(), nullptr);
}

// ---------------------------------------------------------------- the speed limit

struct LimitCase {
    float speed;
    float passed; // share of the gas demand handed on
};

// The share falls over the last 10 before the limit: whole at 90, half at 95, none from 100 on. At
// 95 a demand of 0.8 therefore reaches the car as 0.4.
class CarSpeedLimit : public CarBrain, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CarSpeedLimit, GasIsCutNearTheLimit) {
    Car();
    Steps(1);
    brain->limitSpeed = true;
    brain->maximumSpeed = 100;
    brain->gasInput = 0.8f;
    vc->speed = GetParam().speed;
    // FeedVorn hands the brain's demands to the car. No step runs after the speed is written, so
    // the car cannot replace it with its real speed.
    brain->FeedVorn();
    EXPECT_NEAR(vc->gasInput, 0.8f * GetParam().passed, 1e-4f) << "at " << GetParam().speed;
    brain->limitSpeed = false;
    brain->FeedVorn();
    EXPECT_NEAR(vc->gasInput, 0.8f, 1e-6f) << "without the limit the demand passes whole";
}

INSTANTIATE_TEST_SUITE_P(Car, CarSpeedLimit,
                         ::testing::Values(LimitCase{0, 1}, LimitCase{90, 1}, LimitCase{95, 0.5f}, LimitCase{100, 0},
                                           LimitCase{130, 0}));

// ---------------------------------------------------------------- brake zones

struct ZoneCase {
    const char* name;
    float target;
    float speed;
    float gas, brake;
};

// The expected gas or brake is the gap to the target as a share of the target: 45 in a zone of 30
// gives a brake of (45 - 30) / 30 = 0.5, and 15 gives a gas of 0.5. A target of 0 has no such
// share, since it would divide by zero, so full brake is expected there even at rest.
class CarBrakeZone : public CarBrain, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(CarBrakeZone, TheZoneSetsGasAndBrake) {
    Route({Vector3(0, 0, 200)});
    Car();
    Steps(1);
    brain->inBrakeZone = true;
    brain->maximumSpeedInBrakeZone = GetParam().target;
    vc->speed = GetParam().speed;
    vc->changingGear = false;
    brain->Navigation();
    EXPECT_NEAR(brain->gasInput, GetParam().gas, 1e-5f);
    EXPECT_NEAR(brain->brakeInput, GetParam().brake, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Car, CarBrakeZone,
                         ::testing::Values(ZoneCase{"FastIntoSlowZone", 30, 45, 0, 0.5f},
                                           ZoneCase{"TwiceTooFast", 30, 60, 0, 1},
                                           ZoneCase{"BelowTarget", 30, 15, 0.5f, 0}, ZoneCase{"AtTarget", 30, 30, 0, 0},
                                           ZoneCase{"StandstillZoneMoving", 0, 20, 0, 1},
                                           ZoneCase{"StandstillZoneAtRest", 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarBrain, EnteringAndLeavingAZoneTriggerSetsAndClearsItsTarget) {
    GameObject* zone = Box("SlowZone", Vector3(0, 1, 25), Vector3(12, 3, 8));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    zone->AddComponent<BrakeZone>()->targetSpeed = 20;
    // A trigger without a BrakeZone, met first: it covers z 8 to 12 and the real zone 21 to 29, so
    // seeing inBrakeZone before z = 15 would mean that the wrong trigger counted.
    GameObject* other = Box("Mist", Vector3(0, 1, 10), Vector3(12, 3, 4));
    other->GetComponent<BoxCollider>()->setIsTrigger(true);
    Route({Vector3(0, 0, 400)});
    Car();
    brain->nextWaypointPassRadius = 5;
    bool sawZone = false;
    float zoneTarget = -1;
    // Ends at z = 40, beyond the zone, or after 600 steps if the car gets stuck.
    for (int i = 0; i < 600 && brain->transform()->position().z < 40; ++i) {
        Steps(1);
        if (brain->inBrakeZone) {
            sawZone = true;
            zoneTarget = brain->maximumSpeedInBrakeZone;
            EXPECT_GT(brain->transform()->position().z, 15.0f) << "the other trigger is no brake zone";
        }
    }
    ASSERT_GT(brain->transform()->position().z, 40.0f) << "the car drove through";
    EXPECT_TRUE(sawZone);
    EXPECT_EQ(zoneTarget, 20);
    EXPECT_FALSE(brain->inBrakeZone);
    EXPECT_EQ(brain->maximumSpeedInBrakeZone, 0);
}

TEST_F(CarBrain, AStandstillZoneStopsADrivingCar) {
    GameObject* zone = Box("StopZone", Vector3(0, 1, 30), Vector3(12, 3, 30));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    zone->AddComponent<BrakeZone>()->targetSpeed = 0;
    Route({Vector3(0, 0, 400)});
    Car();
    // 8 s at 0.02 s a step. The zone covers z 15 to 45, so the car has to come to rest between its
    // edges.
    Steps(400);
    EXPECT_TRUE(brain->inBrakeZone);
    EXPECT_LT(vc->speed, 1.0f);
    EXPECT_LT(brain->transform()->position().z, 45.0f) << "it stopped inside the zone";
    EXPECT_FALSE(std::isnan(brain->gasInput) || std::isnan(brain->brakeInput));
}

// ---------------------------------------------------------------- gas, steering and brake

struct DemandCase {
    const char* name;
    float speed;
    float rayInput;
    bool ignoreRoute;
    int direction;
    float steer, gas, brake;
};

class CarDemands : public CarBrain, public ::testing::WithParamInterface<DemandCase> {};

TEST_P(CarDemands, DemandsFollowSpeedAndRays) {
    // Without a navigation mesh the route asks for no steering; the rays alone steer.
    Route({Vector3(0, 0, 200)});
    Car();
    Hold();
    Steps(1);
    const DemandCase& c = GetParam();
    vc->speed = c.speed;
    vc->changingGear = false;
    vc->direction = c.direction;
    brain->rayInput = c.rayInput;
    brain->ignoreWaypointNow = c.ignoreRoute;
    brain->Navigation();
    EXPECT_NEAR(brain->steerInput, c.steer, 1e-5f);
    EXPECT_NEAR(brain->gasInput, c.gas, 1e-5f);
    EXPECT_NEAR(brain->brakeInput, c.brake, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Car, CarDemands,
                         ::testing::Values(DemandCase{"SlowFullGas", 5, 0, false, 1, 0, 1, 0},
                                           DemandCase{"RaysSteer", 20, 0.3f, false, 1, 0.3f, 1, 0},
                                           DemandCase{"ReverseMirrorsSteering", 20, 0.3f, false, -1, -0.3f, 1, 0},
                                           DemandCase{"SteeringIsClamped", 20, -1.4f, true, 1, -1, 1, 0},
                                           DemandCase{"JustBelowBrakeSpeed", 24.9f, -0.4f, false, 1, -0.4f, 1, 0},
                                           DemandCase{"AtBrakeSpeedSteeringBrakes", 25, -0.4f, false, 1, -0.4f, 1,
                                                      0.1f},
                                           DemandCase{"FullLockBrakesAQuarter", 60, 1, true, 1, 1, 1, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarBrain, NoGasWhileChangingGear) {
    Route({Vector3(0, 0, 200)});
    Car();
    Hold();
    Steps(1);
    vc->speed = 30;
    vc->changingGear = true;
    brain->Navigation();
    EXPECT_EQ(brain->gasInput, 0);
}

// The route's own steering needs a mesh: the navigator's path then pulls toward the waypoint.
struct RouteSteerCase {
    float speed;
    float gas;
};

// Near full steering costs about a tenth of the gas, but only from speed 10 on: 9.9 still gives 1,
// while 10 and 40 give 0.9. The ray input is set to zero before the checked call so that the turn
// comes from the route alone.
class CarRouteSteering : public CarBrain, public ::testing::WithParamInterface<RouteSteerCase> {};

TEST_P(CarRouteSteering, TheRouteSteersAndSoftensTheGasFromTenOn) {
    ground->AddComponent<NavigationStatic>();
    // A waypoint square to the car's right.
    Route({Vector3(40, 0, 0)});
    Car();
    Hold();
    brain->smoothedSteer = false;
    Steps(2);
    vc->speed = GetParam().speed;
    vc->changingGear = false;
    brain->Navigation();
    // Gives the navigator another step to act on its destination. The step may also change the
    // car's speed and gear flag, which is why both are written again before the call that is
    // checked.
    Steps(1);
    vc->speed = GetParam().speed;
    vc->changingGear = false;
    brain->rayInput = 0;
    brain->Navigation();
    EXPECT_GT(brain->steerInput, 0.9f) << "hard right toward the waypoint";
    EXPECT_NEAR(brain->gasInput, GetParam().gas, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Car, CarRouteSteering,
                         ::testing::Values(RouteSteerCase{9.9f, 1}, RouteSteerCase{10, 0.9f},
                                           RouteSteerCase{40, 0.9f}));

// ---------------------------------------------------------------- obstacle rays

TEST_F(CarBrain, AnObstacleOnlyTheWideRightRaySeesAtHalfLengthSteersLeftAQuarter) {
    Car();
    Hold();
    Steps(1);
    ASSERT_GT(RayDirection(25).x, 0.3f) << "a positive angle turns to the car's right (+x)";
    // The rock is to the right of the car, so the answer is negative, which is left. The wide ray
    // weighs half as much as a tight one: halfway along its reach it gives 0.5 * 0.5 = 0.25.
    Block("Rock", Pivot(), RayDirection(25), 10);
    brain->FixedRaycasts();
    EXPECT_TRUE(brain->raycasting);
    EXPECT_NEAR(brain->rayInput, -0.25f, 0.01f);
    EXPECT_FALSE(brain->ignoreWaypointNow) << "the route steering is still added";
}

TEST_F(CarBrain, AnObstacleStraightAheadThatBothTightRaysSeeAddsNothing) {
    Car();
    Hold();
    Steps(1);
    // At 15 units the tight rays, 7 degrees to either side, are about 1.8 off centre, so a width
    // of 4 catches both and the two equal pulls cancel. The wide rays pass about 7 off centre and
    // miss.
    Block("Post", Pivot(), RayDirection(0), 15, 4);
    brain->FixedRaycasts();
    EXPECT_TRUE(brain->raycasting);
    EXPECT_NEAR(brain->rayInput, 0, 1e-4f);
    EXPECT_FALSE(brain->ignoreWaypointNow);
}

// The expected values fall in a straight line with distance: a tight ray gives 1 - distance / 20,
// so 10 gives 0.5 and 4 gives 0.8; a wide ray gives half of that, so 4 gives 0.4; a side ray gives
// 1 - distance / 3, so 1.8 gives 0.4. Obstacles on the right make the value negative. The route
// steering is dropped at 0.6 and 0.8 and still added at 0.5.
struct RayCase {
    const char* name;
    float angle;
    float distance;
    float rayInput;
    bool overrides; // obstacle steering replaces the route's
};

class CarRays : public CarBrain, public ::testing::WithParamInterface<RayCase> {};

TEST_P(CarRays, EachRaySteersAwayHarderTheNearer) {
    Car();
    Hold();
    Steps(1);
    // A width of 0.6 is narrow enough that only the ray under test meets the block.
    Block("Obstacle", Pivot(), RayDirection(GetParam().angle), GetParam().distance, 0.6f);
    brain->FixedRaycasts();
    EXPECT_TRUE(brain->raycasting);
    EXPECT_NEAR(brain->rayInput, GetParam().rayInput, 0.02f);
    EXPECT_EQ(brain->ignoreWaypointNow, GetParam().overrides);
}

INSTANTIATE_TEST_SUITE_P(Car, CarRays,
                         ::testing::Values(RayCase{"WideLeftNear", -25, 4, 0.4f, false},
                                           RayCase{"TightRightHalf", 7, 10, -0.5f, false},
                                           RayCase{"TightLeftNear", -7, 4, 0.8f, true},
                                           RayCase{"SideRightNear", 90, 1.8f, -0.4f, false},
                                           RayCase{"SideLeftNear", -90, 1.2f, 0.6f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarBrain, TheCarsOwnPartsTriggersAndMaskedLayersAreNoObstacles) {
    Car();
    Hold();
    // A bull bar ahead of the front axle, on the car itself.
    GameObject* bar = GameObject::Create("BullBar");
    bar->transform()->SetParent(brain->transform(), false);
    // Its near face is about 1.6 ahead of the pivot, across the tight and the wide rays, so only
    // the rule against the car's own colliders keeps it from counting.
    bar->transform()->SetLocalPosition(Vector3(0, 0, 3));
    bar->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.4f, 0.2f);
    GameObject* zone = Block("Zone", Pivot(), RayDirection(7), 6, 3);
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* bush = Block("Bush", Pivot(), RayDirection(-25), 6);
    bush->layer = 9;
    brain->obstacleLayers = Physics::AllLayers & ~(1 << 9);
    Steps(1);
    brain->FixedRaycasts();
    EXPECT_FALSE(brain->raycasting);
    EXPECT_EQ(brain->rayInput, 0);
    // A rock behind the trigger still counts: the zone does not hide it.
    Block("Rock", Pivot(), RayDirection(7), 10, 0.6f);
    brain->FixedRaycasts();
    EXPECT_TRUE(brain->raycasting);
    // -0.5 belongs to the rock at 10; the trigger at 6 would have given -0.7.
    EXPECT_NEAR(brain->rayInput, -0.5f, 0.02f);
}

TEST_F(CarBrain, ADrivingCarSteersRoundAWallOnItsRight) {
    Route({Vector3(0, 0, 300)});
    // Covers x 3 to 9 and z 37 to 43, ahead and to the right of the car's line along x = 0, so the
    // short way round it is to the left.
    Box("Wall", Vector3(6, 1, 40), Vector3(6, 2, 6));
    Car();
    brain->nextWaypointPassRadius = 5;
    // Keeps the strongest pull to the left, because the ray input falls back once the wall is
    // passed.
    float minRay = 0;
    for (int i = 0; i < 350; ++i) {
        Steps(1);
        minRay = std::min(minRay, brain->rayInput);
    }
    EXPECT_LT(minRay, -0.2f) << "the rays saw the wall";
    EXPECT_LT(brain->transform()->position().x, 0.0f) << "and steered left of it";
    EXPECT_GT(brain->transform()->position().z, 45.0f);
}

// ---------------------------------------------------------------- stuck and reversing

TEST_F(CarBrain, ACarWithoutHeadwayBacksOutAfterTwoSecondsAndDrivesOnAtFour) {
    Route({Vector3(0, 0, 300)});
    Car();
    // Pressed against a wall ahead, with a crate on its right.
    Box("Wall", Vector3(0, 1, 2.6f), Vector3(8, 2, 1));
    // The wall alone pulls evenly to both sides; the crate, met by the right side ray, gives the
    // steering a sign that the reverse must then mirror.
    Block("Crate", Pivot(), RayDirection(90), 1.5f, 2);
    brain->smoothedSteer = false;
    Hold();
    Steps(90); // 1.8 s
    EXPECT_EQ(vc->direction, 1);
    EXPECT_NEAR(brain->resetTime, 1.8f, 0.03f);
    const float forwardSteer = vc->steerInput;
    EXPECT_LT(forwardSteer, -0.1f) << "the crate on the right steers left";
    Steps(20); // 2.2 s
    EXPECT_EQ(vc->direction, -1);
    Steps(40); // 3.0 s
    EXPECT_EQ(vc->direction, -1);
    EXPECT_NEAR(vc->steerInput, -forwardSteer, 1e-4f) << "mirrored steering";
    EXPECT_EQ(vc->gasInput, 0);
    EXPECT_EQ(vc->brakeInput, brain->gasInput) << "the brake pedal is the reverse throttle";
    EXPECT_GT(vc->brakeInput, 0.5f);
    Steps(55); // 4.1 s
    EXPECT_EQ(vc->direction, 1);
    // At 4 s the cycle starts over, so after 205 steps, or 4.1 s, the timer holds only the time
    // since then.
    EXPECT_LT(brain->resetTime, 0.2f);
}

TEST_F(CarBrain, ReachingBrakeSpeedResetsTheStuckTimer) {
    Route({Vector3(0, 0, 300)});
    Car();
    Hold();
    // 2.4 s, so the car is already in the reverse half of its cycle. A speed of 25 then has to end
    // it in one call to Resetting.
    Steps(120);
    ASSERT_EQ(vc->direction, -1);
    vc->speed = 25;
    brain->Resetting();
    EXPECT_EQ(brain->resetTime, 0);
    EXPECT_EQ(vc->direction, 1);
}

TEST_F(CarBrain, AFreeCarAgainstAWallBacksAwayFromIt) {
    Route({Vector3(0, 0, 300)});
    Box("Wall", Vector3(0, 1, 12), Vector3(30, 2, 1));
    Car();
    // With rays of length 0 the car sees nothing and drives straight at the wall, whose near face
    // is at z = 11.5.
    brain->wideRayLength = brain->tightRayLength = brain->sideRayLength = 0;
    for (int i = 0; i < 400 && brain->transform()->position().z < 9; ++i) Steps(1);
    float pressed = brain->transform()->position().z;
    ASSERT_GE(pressed, 9.0f) << "it drove up to the wall";
    bool reversed = false;
    // The smallest z is kept, since the car drives forward again after its reverse and its last
    // position says nothing sure about how far it backed.
    float backed = pressed;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        reversed = reversed || vc->direction == -1;
        backed = std::min(backed, brain->transform()->position().z);
    }
    EXPECT_TRUE(reversed);
    EXPECT_LT(backed, pressed - 1.0f);
}

// ---------------------------------------------------------------- route following

TEST_F(CarBrain, ARouteOfThreeWaypointsWrapsToTheFirstAndCountsALap) {
    Route({Vector3(0, 0, 10), Vector3(5, 0, 10), Vector3(-5, 0, 10)});
    Car();
    Hold();
    Steps(1);
    brain->nextWaypointPassRadius = 40; // every waypoint is near enough
    // The first step may have passed a waypoint already, so the counters start afresh. Each
    // Navigation call then passes one: 0 to 1, 1 to 2, and from the last back to 0, which is the
    // moment the lap is counted.
    brain->currentWaypoint = 0;
    brain->totalWaypointPassed = 0;
    brain->lap = 0;
    std::vector<int> heading;
    for (int i = 0; i < 4; ++i) {
        brain->Navigation();
        heading.push_back(brain->currentWaypoint);
    }
    EXPECT_EQ(heading, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(brain->lap, 1);
    EXPECT_EQ(brain->totalWaypointPassed, 4);
}

TEST_F(CarBrain, ItDrivesARouteOnTheNavigationMeshAndComesRoundAgain) {
    ground->AddComponent<NavigationStatic>();
    Route({Vector3(0, 0, 45), Vector3(40, 0, 45), Vector3(40, 0, 0)});
    Car();
    brain->nextWaypointPassRadius = 8;
    brain->limitSpeed = true;
    brain->maximumSpeed = 40;
    std::vector<int> passed;
    int last = 0;
    for (int i = 0; i < 3000 && brain->lap == 0; ++i) {
        Steps(1);
        // Records only changes, starting from 0, so a full round reads 1, 2, 0.
        if (brain->currentWaypoint != last) {
            passed.push_back(brain->currentWaypoint);
            last = brain->currentWaypoint;
        }
    }
    EXPECT_EQ(passed, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(brain->lap, 1);
    EXPECT_EQ(brain->currentWaypoint, 0) << "heading for the first again";
    EXPECT_GT(brain->transform()->up().y, 0.9f) << "on its wheels";
}

struct RouteErrorCase {
    const char* name;
    bool container;
    const char* message;
};

// `container` tells the two errors apart: no WaypointContainer in the scene at all, or one with an
// empty list.
class CarRouteErrors : public CarBrain, public ::testing::WithParamInterface<RouteErrorCase> {};

TEST_P(CarRouteErrors, AMissingRouteBrakesAndSaysSoEveryStep) {
    if (GetParam().container) Route({});
    Car();
    Steps(5);
    const int errors = log.Count(LogLevel::Error);
    // One of the five steps may go to start-up, hence four at least; the next three must add
    // exactly one error each.
    EXPECT_GE(errors, 4);
    Steps(3);
    EXPECT_EQ(log.Count(LogLevel::Error), errors + 3) << "one a step";
    EXPECT_TRUE(log.Contains(GetParam().message));
    EXPECT_EQ(brain->gasInput, 0);
    EXPECT_EQ(brain->brakeInput, 1);
    EXPECT_EQ(vc->gasInput, 0);
    EXPECT_LT(vc->speed, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Car, CarRouteErrors,
                         ::testing::Values(RouteErrorCase{"NoContainer", false, "Waypoints Container Couldn't Found!"},
                                           RouteErrorCase{"EmptyContainer", true,
                                                          "Waypoints Container Doesn't Have Any Waypoints!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarBrain, NotStartingToMoveHoldsTheCarBraked) {
    Route({Vector3(0, 0, 300)});
    Car();
    brain->StartMoving = false;
    Steps(60);
    EXPECT_EQ(vc->handbrakeInput, 1);
    EXPECT_EQ(brain->brakeInput, 1);
    EXPECT_LT(brain->transform()->position().z, 0.2f);
}

// ---------------------------------------------------------------- the chase

struct ChaseCase {
    const char* name;
    float distance; // of the player ahead of the car
    bool covered;   // a wall between them
    bool drives;
};

// Two conditions must both hold for it to drive: the line to the player is blocked and he is more
// than 5 away. The case at 4.6 has the first but not the second.
class CarChase : public CarBrain, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(CarChase, ItDrivesOnlyWhileThePlayerIsHiddenAndFartherThanFive) {
    const ChaseCase& c = GetParam();
    Car();
    Hold();
    FPSPlayer* player = Player(Vector3(0, 1, c.distance));
    if (c.covered) Box("Cover", Vector3(0, 1, c.distance - 1.2f), Vector3(3, 3, 0.3f));
    brain->_AIType = AIType::ChaseTarget;
    brain->targetChase = player->transform();
    Steps(3);
    // dontStop follows the line of sight alone: for the hidden player at 4.6 it is true, and still
    // the car is held.
    EXPECT_EQ(brain->dontStop, c.covered);
    if (c.drives) {
        EXPECT_EQ(vc->handbrakeInput, 0);
        EXPECT_EQ(brain->gasInput, 1);
        EXPECT_EQ(brain->brakeInput, 0);
    } else {
        EXPECT_EQ(vc->handbrakeInput, 1);
        EXPECT_EQ(brain->gasInput, 0);
        EXPECT_EQ(brain->brakeInput, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Car, CarChase,
                         ::testing::Values(ChaseCase{"HiddenFarAway", 30, true, true},
                                           ChaseCase{"InSight", 30, false, false},
                                           ChaseCase{"HiddenButClose", 4.6f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarBrain, AChaserThatSeesThePlayerAtOnceNeverStartsAndAimsAtHimAtRest) {
    Car();
    FPSPlayer* player = Player(Vector3(0, 1, 40));
    // The chase is given a child of the player, so the target expected below, the player's own
    // transform, must have come from elsewhere than targetChase.
    GameObject* marker = GameObject::Create("ChaseMarker");
    marker->transform()->SetParent(player->transform(), false);
    brain->_AIType = AIType::ChaseTarget;
    brain->targetChase = marker->transform();
    Steps(120);
    EXPECT_FALSE(brain->dontStop);
    EXPECT_LT(std::fabs(brain->transform()->position().z), 0.2f);
    EXPECT_EQ(vc->handbrakeInput, 1);
    EXPECT_EQ(turret->Target.get(), player->transform()) << "at rest the turret turns to the tagged player";
}

TEST_F(CarBrain, AChaserDrivesWhileCoverHidesThePlayerAndHaltsOnceItSeesHim) {
    ground->AddComponent<NavigationStatic>();
    Car();
    FPSPlayer* player = Player(Vector3(0, 1, 60));
    GameObject* cover = Box("Cover", Vector3(0, 1.5f, 58), Vector3(4, 3, 0.4f));
    cover->AddComponent<NavigationStatic>()->walkable = false;
    brain->_AIType = AIType::ChaseTarget;
    brain->targetChase = player->transform();
    brain->limitSpeed = true;
    brain->maximumSpeed = 30;
    Steps(150);
    EXPECT_TRUE(brain->dontStop);
    EXPECT_GT(brain->transform()->position().z, 10.0f) << "it set off after him";
    EXPECT_EQ(turret->Target.get(), player->transform()) << "the turret keeps the chased target";
    // Removing the cover opens the line of sight. dontStop has to change within a few steps, while
    // the car gets longer to roll to a halt from a speed of up to 30.
    cover->SetActive(false);
    Steps(5);
    EXPECT_FALSE(brain->dontStop) << "in sight now";
    Steps(250);
    EXPECT_LT(vc->speed, 1.0f) << "it halted to let the turret fight";
    EXPECT_EQ(vc->handbrakeInput, 1);
}

TEST_F(CarBrain, ADrivingCarsTurretKeepsTheChasedTargetOnlyWhileAttacking) {
    Route({Vector3(0, 0, 300)});
    Car();
    FPSPlayer* player = Player(Vector3(30, 1, 40));
    brain->targetChase = player->transform();
    Steps(2);
    EXPECT_EQ(turret->Target.get(), player->transform());
    // The target is set anew as the car steps, so clearing the flag takes effect at the next one.
    brain->StartAttact = false;
    Steps(1);
    EXPECT_EQ(turret->Target.get(), nullptr);
}

TEST_F(CarBrain, AChaserWithoutATargetIsHeldWithoutAMessage) {
    Car();
    brain->_AIType = AIType::ChaseTarget;
    // The error that a missing route raises does not apply to a chaser: a missing target just
    // leaves it braked.
    Steps(30);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(vc->handbrakeInput, 1);
    EXPECT_EQ(brain->brakeInput, 1);
}

TEST_F(CarBrain, AKinematicChaserIsFreedAndDropsAFarTarget) {
    Car();
    FPSPlayer* player = Player(Vector3(0, 1, 40));
    Box("Cover", Vector3(0, 1, 38), Vector3(4, 3, 0.3f));
    brain->_AIType = AIType::ChaseTarget;
    brain->targetChase = player->transform();
    Steps(2);
    brain->rigid->isKinematic = true;
    // Called directly so that the state between two updates can be seen: this one frees the body
    // and drops the target, since the player is 40 away and the limit is 30, and the next step
    // sets the target again.
    brain->FixedUpdate();
    EXPECT_FALSE(brain->rigid->isKinematic);
    EXPECT_EQ(turret->Target.get(), nullptr) << "more than 30 away";
    Steps(1);
    EXPECT_EQ(turret->Target.get(), player->transform()) << "the next step sets it again";
}

// ---------------------------------------------------------------- ramming

TEST_F(CarBrain, TouchingThePlayerHurtsTwoToFourThenALittleEveryStepAndPushesHimAlongX) {
    Car();
    // Far from the car and without gravity, so no real contact happens and only the collisions
    // built by hand count.
    FPSPlayer* player = Player(Vector3(30, 5, 0), true);
    Steps(1);
    Collision touch;
    touch.gameObject = player->gameObject();
    touch.rigidbody = playerBody;
    // The player's damage rule takes an eighth of the amount outside a level.
    const float factor = 0.125f;
    std::vector<float> first;
    for (int i = 0; i < 40; ++i) {
        float before = player->hitPoints;
        brain->OnCollisionEnter(touch);
        // Undoes the player's damage rule: a blow of 4 costs 0.5 hit points, and 0.5 / 0.125 is 4
        // again.
        float taken = (before - player->hitPoints) / factor;
        first.push_back(taken);
        EXPECT_NEAR(taken, std::round(taken), 1e-3f) << "a whole number";
        EXPECT_GE(taken, 2 - 1e-3f);
        EXPECT_LE(taken, 4 + 1e-3f);
    }
    // Both ends of the range must turn up among the 40 draws; the seed set in SetUp makes the
    // draws repeat from run to run.
    EXPECT_NE(std::find_if(first.begin(), first.end(), [](float t) { return std::fabs(t - 2) < 1e-3f; }), first.end());
    EXPECT_NE(std::find_if(first.begin(), first.end(), [](float t) { return std::fabs(t - 4) < 1e-3f; }), first.end());
    EXPECT_FALSE(shake->enabled) << "the first touch does not shake";

    player->hitPoints = 100;
    for (int i = 0; i < 20; ++i) {
        float before = player->hitPoints;
        brain->OnCollisionStay(touch);
        float taken = (before - player->hitPoints) / factor;
        EXPECT_GE(taken, 0.1f - 1e-3f);
        EXPECT_LE(taken, 0.5f + 1e-3f);
    }
    EXPECT_TRUE(shake->enabled);
    // The pushes add up on the body and act only when physics steps.
    Steps(1);
    // 20 touches of 700 N on 80 kg over one 0.02 s step.
    EXPECT_NEAR(playerBody->velocity().x, 3.5f, 0.2f) << "700 along world X for every lasting touch";
    EXPECT_NEAR(playerBody->velocity().z, 0, 0.1f);
}

TEST_F(CarBrain, TheLeanColliderPassesTheRamOnAndOtherObjectsAreNotHurt) {
    Car();
    FPSPlayer* player = Player(Vector3(30, 1, 0));
    GameObject* lean = GameObject::Create("LeanCollider");
    lean->AddComponent<BoxCollider>();
    lean->AddComponent<LeanColliderDamage>()->FPSPlayerComponent = player;
    GameObject* crate = Box("Crate", Vector3(-30, 1, 0));
    Steps(1);
    Collision touchLean;
    touchLean.gameObject = lean;
    float before = player->hitPoints;
    brain->OnCollisionEnter(touchLean);
    float taken = (before - player->hitPoints) / 0.125f;
    EXPECT_GE(taken, 2 - 1e-3f);
    EXPECT_LE(taken, 4 + 1e-3f);
    before = player->hitPoints;
    brain->OnCollisionStay(touchLean);
    taken = (before - player->hitPoints) / 0.125f;
    EXPECT_GE(taken, 0.1f - 1e-3f);
    EXPECT_LE(taken, 0.5f + 1e-3f);
    EXPECT_FALSE(shake->enabled) << "only a touch of the player's body shakes the camera";
    // The crate was given neither health nor the lean component, so both calls must pass it by.
    Collision touchCrate;
    touchCrate.gameObject = crate;
    before = player->hitPoints;
    brain->OnCollisionEnter(touchCrate);
    brain->OnCollisionStay(touchCrate);
    EXPECT_EQ(player->hitPoints, before);
}

TEST_F(CarBrain, RunningIntoThePlayerHurtsAndShakes) {
    Route({Vector3(0, 0, 300)});
    Car();
    FPSPlayer* player = Player(Vector3(0, 1, 25));
    brain->wideRayLength = brain->tightRayLength = brain->sideRayLength = 0;
    const float start = player->hitPoints;
    for (int i = 0; i < 300 && player->hitPoints == start; ++i) Steps(1);
    EXPECT_LT(player->hitPoints, start);
    // The loop stops at the first loss, so that step holds at most one first touch and one lasting
    // touch: 4 / 8 + 0.5 / 8 = 0.5625.
    EXPECT_LE(start - player->hitPoints, 4 * 0.125f + 0.5f * 0.125f + 1e-3f);
    Steps(3);
    EXPECT_TRUE(shake->enabled || playerBody->velocity().x > 0) << "the lasting touch pushed or shook";
}

// ---------------------------------------------------------------- odd operations

TEST_F(CarBrain, StopAsksForAFullBrake) {
    Car();
    Steps(1);
    brain->steerInput = 0.5f;
    brain->gasInput = 1;
    brain->Stop();
    EXPECT_EQ(brain->steerInput, 0);
    EXPECT_EQ(brain->gasInput, 0);
    EXPECT_EQ(brain->brakeInput, 1);
}

TEST_F(CarBrain, TheClosestEnemyIsTheNearestInAStraightLineAndTheFirstOfEquals) {
    Car();
    Steps(1);
    GameObject* far = Box("Far", Vector3(0, 0, 50));
    GameObject* nearA = Box("NearA", Vector3(10, 0, 0));
    // As far from the car as NearA while the car stands at x = 0, so the order of the list
    // decides; the later of two equals must not replace the earlier. Null entries are skipped, and
    // an empty list gives null.
    GameObject* nearB = Box("NearB", Vector3(-10, 0, 0));
    EXPECT_EQ(brain->GetClosestEnemy({far, nearA, nearB}), nearA->transform());
    EXPECT_EQ(brain->GetClosestEnemy({far, nearB, nearA}), nearB->transform());
    EXPECT_EQ(brain->GetClosestEnemy({far}), far->transform());
    EXPECT_EQ(brain->GetClosestEnemy({}), nullptr);
    EXPECT_EQ(brain->GetClosestEnemy({nullptr, far}), far->transform());
}

} // namespace
