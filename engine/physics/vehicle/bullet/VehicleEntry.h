// Engine-internal: a car's Bullet ray-cast vehicle and what the controller keeps beside it.
#pragma once

#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

namespace physics_detail {

struct WheelSetup {
    Ref<Transform> transform;
    Vector3 restPosition;    // in the car's frame, where the wheel centre sits at rest
    Quaternion restRotation; // relative to the car
    bool front = false;
    bool driven = false;
};

struct VehicleEntry {
    VehicleController* controller = nullptr;
    BodyEntry* chassis = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelSetup> wheels; // front left, front right, rear left, rear right
    bool setUp = false;
    bool reported = false;
    float shiftLeft = 0; // seconds of the running gear change
    int nextGear = 0;
    int grounded = 0; // wheels on the ground after the last step
};

} // namespace physics_detail
