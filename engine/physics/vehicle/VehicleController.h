// The car-physics kit's vehicle controller: engine, gears, brakes and steering on four ray-cast wheels.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace physics_detail {
struct VehicleEntry;
}

class Rigidbody;

// Drives the Rigidbody on its object as a car whose wheels are rays from the four wheel
// transforms (children of the car, placed at the wheel centres at rest). Every physics step it
// turns the inputs into engine force, brakes and steering, shifts gears, and afterwards places the
// wheel transforms (suspension, steering and spin) and updates speed, rpm and gear.
// The wheel rays hit what the car's layer collides with in the layer matrix, never triggers or the
// car itself. Forward is the car's +z, right its +x.
class VehicleController : public Behaviour {
    HARROW_CLASS(VehicleController, Behaviour)
public:
    VehicleController();
    ~VehicleController() override;
    void OnAttached() override;

    // ---- inputs
    // On when a brain drives the car through the fields below. The game has no player driving,
    // so the fields are the only inputs either way.
    bool externalController = false;
    bool canControl = true;   // off: the inputs are ignored and the car coasts
    float gasInput = 0;       // 0..1
    float brakeInput = 0;     // 0..1; in reverse it is the reverse throttle
    float steerInput = 0;     // -1..1, positive turns right
    float handbrakeInput = 0; // 0..1, on the rear wheels
    int direction = 1;        // +1 forward, -1 reverse (gas then brakes)

    // ---- state, read after each physics step
    float speed = 0; // km/h over the ground, whichever way the car moves
    float engineRPM = 0;
    int currentGear = 0;       // 0 is first gear
    bool changingGear = false; // the clutch is out: no drive until the shift ends

    // ---- the car
    Ref<Transform> frontLeftWheelTransform, frontRightWheelTransform;
    Ref<Transform> rearLeftWheelTransform, rearRightWheelTransform;
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30; // per unit of the car's mass
    float suspensionCompression = 2.3f;
    float suspensionRelaxation = 4.4f;
    float wheelFriction = 2.5f; // the tyres' grip
    float rollInfluence = 0.1f; // 0 keeps the body level in turns, 1 rolls it fully
    bool frontWheelDrive = false;
    bool rearWheelDrive = true;
    float maxSteerAngle = 35; // degrees
    float engineTorque = 300; // Nm at the crankshaft
    std::vector<float> gearRatios = {3.2f, 2.1f, 1.5f, 1.15f, 0.9f};
    float finalDriveRatio = 3.4f;
    float minEngineRPM = 1000;
    float maxEngineRPM = 6500;
    float gearShiftUpRPM = 5800;
    float gearShiftDownRPM = 2500;
    float gearShiftingTime = 0.25f; // seconds without drive per shift
    float maxSpeed = 180;           // km/h forward; no drive beyond
    float maxReverseSpeed = 35;     // km/h
    float maxBrakeForce = 12000;    // newtons over all four wheels
    float handbrakeForce = 8000;    // newtons over the rear wheels

    // How many wheels touch the ground after the last step.
    int groundedWheels() const;

    static void Reflect(ClassBuilder<VehicleController>& c);

private:
    std::unique_ptr<physics_detail::VehicleEntry> entry_;
};
