// The car-physics kit: a car on four ray-cast wheels that rests, drives, shifts, turns, brakes and
// reverses; a simple brain steering it along a waypoint container; brake zones seen through triggers.
#include "PhysicsTestSupport.h"
#include "TestCarSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/physics/vehicle/BrakeZone.h"
#include "engine/physics/vehicle/VehicleController.h"
#include "engine/physics/vehicle/WaypointContainer.h"

#include <cmath>

using namespace phystest;

namespace {

// Drives a car through its controller, the way an AI brain does, from a test's function.
class VehicleTestBrain : public Behaviour {
    HARROW_CLASS(VehicleTestBrain, Behaviour)
public:
    // Tests swap this function mid-run to change how the car is driven. While it is empty a fixed
    // step leaves the inputs untouched, which is how a car is left to settle first.
    std::function<void(VehicleController*)> drive;
    std::vector<std::string> zones; // "<enter|exit>:<target speed>"
    void FixedUpdate() override {
        if (drive) drive(GetComponent<VehicleController>());
    }
    void OnTriggerEnter(Collider* other) override {
        // The zone's component sits on the same object as its trigger collider, so a trigger
        // without one records nothing. The cast drops the fraction, so a target of 30.0 reads
        // "enter:30".
        if (auto* z = other->GetComponent<BrakeZone>()) zones.push_back("enter:" + std::to_string(int(z->targetSpeed)));
    }
    void OnTriggerExit(Collider* other) override {
        if (auto* z = other->GetComponent<BrakeZone>()) zones.push_back("exit:" + std::to_string(int(z->targetSpeed)));
    }
};

class Vehicle : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The box is 1 thick and centred at -0.5, so its top face lies at y 0 and heights in the
        // tests are heights above ground. It reaches 300 to each side of the origin.
        ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(600, 1, 600));
    }

    // A 1200 kg car, its pivot 0.65 above the ground at rest, facing `yaw` degrees from +z.
    VehicleController* Car(const Vector3& at = Vector3(0, 0.7f, 0), float yaw = 0) {
        VehicleController* vc = MakeTestCar("Car", at, yaw);
        vc->externalController = true;
        // The member points at the brain of the car made last, so a test sets brain->drive after
        // calling Car.
        brain = vc->gameObject()->AddComponent<VehicleTestBrain>();
        return vc;
    }

    // Heading in degrees from +z, positive towards +x: a forward of (1, 0, 0) gives 90 and (-1, 0,
    // 0) gives -90. The result wraps at 180, so a car that turns further comes back with the other
    // sign.
    static float Yaw(const VehicleController* vc) {
        Vector3 f = vc->transform()->forward();
        return std::atan2(f.x, f.z) * 180 / 3.14159265f;
    }

    GameObject* ground = nullptr;
    VehicleTestBrain* brain = nullptr;
};

TEST_F(Vehicle, ACarRestsLevelOnItsFourWheels) {
    VehicleController* vc = Car();
    // Two seconds at 50 steps a second, time for the car to sink from 0.7 to its rest height and
    // for the springs to calm down.
    Steps(100);
    EXPECT_EQ(vc->groundedWheels(), 4);
    EXPECT_NEAR(vc->transform()->position().y, 0.65f, 0.05f) << "the wheels sit where they were placed";
    EXPECT_GT(vc->transform()->up().y, 0.999f);
    EXPECT_LT(vc->speed, 0.5f);
    EXPECT_NEAR(vc->frontLeftWheelTransform->localPosition().z, 1.3f, 1e-3f) << "the front axle stays put";
}

TEST_F(Vehicle, GasDrivesItForwardThroughTheGears) {
    VehicleController* vc = Car();
    // A short settling time before the gas, so the start is not mixed up with the drop onto the
    // wheels.
    Steps(20);
    bool shifted = false;
    brain->drive = [&](VehicleController* c) {
        c->gasInput = 1;
        // The flag is gathered step by step because changingGear may be false again by the time
        // the checks run.
        shifted = shifted || c->changingGear;
    };
    Quaternion before = vc->frontLeftWheelTransform->localRotation();
    Steps(250); // five seconds
    Vector3 p = vc->transform()->position();
    // Speed is in km/h while positions are in metres. 60 km/h is 16.7 m/s, and 40 m in five
    // seconds needs a mean of 8 m/s.
    EXPECT_GT(vc->speed, 60.0f);
    EXPECT_GT(p.z, 40.0f);
    EXPECT_LT(std::fabs(p.x), 1.0f) << "straight ahead";
    EXPECT_TRUE(shifted);
    EXPECT_GE(vc->currentGear, 1);
    EXPECT_GT(vc->engineRPM, vc->minEngineRPM);
    EXPECT_NEAR(vc->frontLeftWheelTransform->localPosition().z, 1.3f, 0.01f);
    EXPECT_FALSE(Near(vc->frontLeftWheelTransform->localRotation(), before)) << "the wheels spin";
}

TEST_F(Vehicle, ItStopsAtItsTopSpeed) {
    VehicleController* vc = Car();
    vc->maxSpeed = 40;
    brain->drive = [](VehicleController* c) { c->gasInput = 1; };
    Steps(500);
    // The band works both ways: below 37 the car failed to reach its limit in ten seconds of full
    // gas, above 43 the limit did not hold.
    EXPECT_NEAR(vc->speed, 40.0f, 3.0f);
}

struct TurnCase {
    const char* name;
    float steer;
    // Multiplies yaw and sideways travel so that one pair of bounds serves both sides. A left turn
    // to yaw -60 becomes 60 and passes the check for more than 45.
    float yawSign;
};

class VehicleTurn : public Vehicle, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(VehicleTurn, SteeringTurnsItTheWayAsked) {
    VehicleController* vc = Car();
    Steps(20);
    brain->drive = [](VehicleController* c) {
        // Gas goes off at 25 km/h and comes back below it, which keeps the turn slow enough not to
        // tip the car. In three seconds it covers at most about 21 m.
        c->gasInput = c->speed < 25 ? 0.6f : 0;
        // GetParam is a static member, so the lambda can call it without a capture and still fits
        // the plain function type of drive.
        c->steerInput = GetParam().steer;
    };
    Steps(150);
    EXPECT_GT(Yaw(vc) * GetParam().yawSign, 45.0f) << "yaw " << Yaw(vc);
    EXPECT_GT(vc->transform()->position().x * GetParam().yawSign, 2.0f);
    EXPECT_GT(vc->transform()->up().y, 0.95f) << "still on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Physics, VehicleTurn, ::testing::Values(TurnCase{"Right", 1, 1}, TurnCase{"Left", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vehicle, BrakesBringItToAStop) {
    VehicleController* vc = Car();
    Steps(20);
    brain->drive = [](VehicleController* c) { c->gasInput = 1; };
    while (vc->speed < 50 && PhysicsTestRecorder::StepCount() < 1000) Steps(1);
    // The loop above ends either at 50 km/h or when the step count runs out. This tells the two
    // apart, so a car too weak to get there fails here and not in the braking distance.
    ASSERT_GE(vc->speed, 50.0f);
    float from = vc->transform()->position().z;
    // The new function writes gasInput as well, so nothing rests on the value the previous one
    // left behind.
    brain->drive = [](VehicleController* c) {
        c->gasInput = 0;
        c->brakeInput = 1;
    };
    // Three seconds; from 13.9 m/s even a braking of 6 m/s2 needs just 2.3.
    Steps(150);
    EXPECT_LT(vc->speed, 0.5f);
    float distance = vc->transform()->position().z - from;
    // 50 km/h is 13.9 m/s; braking at 6 to 10 m/s2 takes 10 to 16 m.
    EXPECT_GT(distance, 8.0f);
    // The bounds lie a little outside the 10 to 16 m worked out above, leaving room for the brakes
    // to build up and for the last step before braking.
    EXPECT_LT(distance, 20.0f);
}

TEST_F(Vehicle, TheHandbrakeSlowsIt) {
    VehicleController* vc = Car();
    Steps(20);
    brain->drive = [](VehicleController* c) { c->gasInput = 1; };
    while (vc->speed < 40 && PhysicsTestRecorder::StepCount() < 1000) Steps(1);
    brain->drive = [](VehicleController* c) {
        c->gasInput = 0;
        // brakeInput is left alone here, so the stop has to come from the handbrake.
        c->handbrakeInput = 1;
    };
    Steps(200);
    EXPECT_LT(vc->speed, 1.0f);
}

TEST_F(Vehicle, InReverseTheBrakePedalDrivesItBackwards) {
    VehicleController* vc = Car();
    Steps(20);
    brain->drive = [](VehicleController* c) {
        // The direction is written on each step together with the pedals, since the brain is what
        // chooses the gear direction here.
        c->direction = -1;
        c->gasInput = 0;
        c->brakeInput = 1;
    };
    Steps(250);
    EXPECT_LT(vc->transform()->position().z, -10.0f);
    EXPECT_LE(vc->speed, vc->maxReverseSpeed + 2);
    // speed is a magnitude: it is positive here although z falls. Together with the line above, it
    // must lie between 20 and just over the reverse limit.
    EXPECT_GT(vc->speed, 20.0f);
    // Gas while reversing brakes.
    brain->drive = [](VehicleController* c) {
        c->direction = -1;
        c->gasInput = 1;
        c->brakeInput = 0;
    };
    Steps(150);
    EXPECT_LT(vc->speed, 0.5f);
}

TEST_F(Vehicle, ACarThatMayNotBeControlledIgnoresItsInputs) {
    VehicleController* vc = Car();
    vc->canControl = false;
    // The brain still presses the gas on each step, so the car stays put because the controller
    // disregards it and not for want of input.
    brain->drive = [](VehicleController* c) { c->gasInput = 1; };
    Steps(100);
    EXPECT_LT(vc->speed, 0.5f);
    EXPECT_NEAR(vc->transform()->position().z, 0.0f, 0.1f);
}

TEST_F(Vehicle, ItDrivesToEveryWaypointInTurnAndBrakesAtTheEnd) {
    GameObject* route = GameObject::Create("Route");
    auto* container = route->AddComponent<WaypointContainer>();
    for (Vector3 at : {Vector3(25, 0, 40), Vector3(-15, 0, 80), Vector3(-40, 0, 40)}) {
        GameObject* wp = GameObject::Create("Waypoint");
        wp->transform()->SetParent(route->transform());
        // Set after parenting and as a world position, so the points lie where the list says
        // whatever the route's own transform is.
        wp->transform()->SetPosition(at);
        container->waypoints.push_back(wp->transform());
    }
    VehicleController* vc = Car();
    // The index of the waypoint being driven to. It and reachedAt are captured by reference, which
    // holds because drive runs inside Steps while this test is still on the stack.
    int next = 0;
    std::vector<int> reachedAt;
    brain->drive = [&](VehicleController* c) {
        const auto& wps = Object::FindObjectOfType<WaypointContainer>()->waypoints;
        // Once next has passed the last index the car brakes with straight wheels. The test must
        // come before wps[next], which would otherwise read past the end.
        if (next >= static_cast<int>(wps.size())) {
            c->gasInput = 0;
            c->brakeInput = 1;
            c->steerInput = 0;
            return;
        }
        Vector3 target = wps[next]->position();
        // The target in the car's own frame, x to the right and z ahead. It is given the car's
        // height so that the distance and angle are those on the ground and not of the slope
        // between pivot and waypoint.
        Vector3 local = c->transform()->InverseTransformPoint(
            Vector3(target.x, c->transform()->position().y, target.z));
        // Within 6 m counts as reached. The inputs of the step before stay for this one, and the
        // next step aims at the following point.
        if (local.magnitude() < 6) {
            reachedAt.push_back(PhysicsTestRecorder::StepCount());
            ++next;
            return;
        }
        // From the start the first waypoint is at atan2(25, 40), about 32 degrees to the right.
        // Divided by 30 that is 1.07, clamped to full right lock; smaller errors steer in
        // proportion.
        float angle = std::atan2(local.x, local.z) * 180 / 3.14159265f;
        c->steerInput = std::clamp(angle / 30.0f, -1.0f, 1.0f);
        c->gasInput = c->speed < 35 ? 1.0f : 0.2f;
        // Half brake for a sharp corner taken too fast. Arriving at the first point on a heading
        // near 32, the second lies at -45, so the error is about 77 degrees and the car brakes
        // until it is down to 20 km/h.
        c->brakeInput = std::fabs(angle) > 60 && c->speed > 20 ? 0.5f : 0;
    };
    for (int i = 0; i < 3000 && !(next == 3 && vc->speed < 0.5f); ++i) Steps(1);
    // Also guards the call to back() below, which needs a vector that is not empty.
    ASSERT_EQ(reachedAt.size(), 3u);
    EXPECT_LT(reachedAt.back(), 2500) << "under 50 s for about 150 m";
    EXPECT_LT(vc->speed, 0.5f);
    // The 25 m cover the 6 m at which the last point counts as reached plus the braking distance,
    // about 8 m from 35 km/h at 6 m/s2.
    EXPECT_LT(Vector3::Distance(vc->transform()->position(), Vector3(-40, 0.65f, 40)), 25.0f)
        << "stopped past the last one";
}

TEST_F(Vehicle, BrakeZonesAreSeenThroughTriggers) {
    GameObject* zone = Box("Zone", Vector3(0, 1, 20), Vector3(10, 3, 6));
    // As a trigger the box reports the car without stopping it. It spans z 17 to 23, across the
    // car's straight path.
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    zone->AddComponent<BrakeZone>()->targetSpeed = 30;
    VehicleController* vc = Car();
    Steps(20);
    brain->drive = [](VehicleController* c) { c->gasInput = c->speed < 30 ? 1.0f : 0.0f; };
    Steps(300);
    EXPECT_GT(vc->transform()->position().z, 30.0f);
    // The whole list is compared, so a second enter or exit for the same pass would fail as well
    // as a missing one.
    EXPECT_EQ(brain->zones, (std::vector<std::string>{"enter:30", "exit:30"}));
}

TEST_F(Vehicle, WheelsStandOnSolidGroundOnlyAndHonourTheLayerMatrix) {
    // A trigger volume round the wheels does not carry the car.
    GameObject* mist = Box("Mist", Vector3(0, 0.3f, 0), Vector3(10, 1, 10));
    mist->GetComponent<BoxCollider>()->setIsTrigger(true);
    VehicleController* vc = Car(Vector3(0, 0.7f, 0));
    Steps(60);
    // The mist reaches up to y 0.8. A car carried by it would not sit at the height it has on the
    // bare ground.
    EXPECT_NEAR(vc->transform()->position().y, 0.65f, 0.05f);
    // Put the car on a layer that doesn't meet the ground: wheels and body drop through.
    vc->gameObject()->layer = 12;
    ground->layer = 9;
    // The layers are changed under a car already at rest, so contacts that exist must be given up
    // too, not just new ones prevented.
    Physics::IgnoreLayerCollision(9, 12);
    Steps(30);
    EXPECT_EQ(vc->groundedWheels(), 0);
    // In 0.6 seconds a free fall covers about 1.8 m, so a car that really lost its support is well
    // below this mark.
    EXPECT_LT(vc->transform()->position().y, -0.5f);
}

TEST_F(Vehicle, ACarWithoutWheelTransformsSaysSoOnce) {
    GameObject* car = Box("Cart", Vector3(0, 1, 0));
    Body(car, 300);
    car->AddComponent<VehicleController>();
    Steps(5);
    // Five steps have run, so a controller that complained on each would leave more than one
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("four wheel transforms"));
}

TEST_F(Vehicle, SceneFilesSetUpTheKit) {
    LoadReport report;
    // The components refer to children listed after them, such as "Route/A", so references can be
    // resolved only once the objects exist. The text has no floor: the jeep needs the ground made
    // in SetUp.
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Route", "components": [{"type": "WaypointContainer",
         "waypoints": [{"ref": "Route/A"}, {"ref": "Route/B"}]}],
       "children": [{"name": "A", "position": [0, 0, 10]}, {"name": "B", "position": [5, 0, 20]}]},
      {"name": "Slow", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "BrakeZone", "targetSpeed": 45}]},
      {"name": "Jeep", "position": [0, 0.7, 0], "components": [
         {"type": "BoxCollider", "size": [1.8, 0.6, 4], "center": [0, 0.1, 0]},
         {"type": "Rigidbody", "mass": 1200},
         {"type": "VehicleController", "externalController": true, "maxSpeed": 120, "gearRatios": [3, 2, 1],
          "frontLeftWheelTransform": {"ref": "Jeep/FL"}, "frontRightWheelTransform": {"ref": "Jeep/FR"},
          "rearLeftWheelTransform": {"ref": "Jeep/RL"}, "rearRightWheelTransform": {"ref": "Jeep/RR"}}],
       "children": [{"name": "FL", "position": [-0.8, -0.3, 1.3]}, {"name": "FR", "position": [0.8, -0.3, 1.3]},
                    {"name": "RL", "position": [-0.8, -0.3, -1.3]}, {"name": "RR", "position": [0.8, -0.3, -1.3]}]}
    ]})",
                                               "cars.json", report));
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    auto* route = Object::FindObjectOfType<WaypointContainer>();
    ASSERT_NE(route, nullptr);
    // Must stop the test on a mismatch, because the next line indexes the second entry.
    ASSERT_EQ(route->waypoints.size(), 2u);
    EXPECT_EQ(route->waypoints[1]->gameObject()->name, "B");
    EXPECT_EQ(GameObject::Find("Slow")->GetComponent<BrakeZone>()->targetSpeed, 45);
    auto* vc = GameObject::Find("Jeep")->GetComponent<VehicleController>();
    EXPECT_EQ(vc->gearRatios.size(), 3u);
    EXPECT_EQ(vc->frontLeftWheelTransform->gameObject()->name, "FL");
    Steps(60);
    EXPECT_EQ(vc->groundedWheels(), 4);
}

} // namespace
