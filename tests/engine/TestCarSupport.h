// The test car on the car-physics kit that the engine's and the game's car tests share: a 1200 kg
// box body on four ray-cast wheels, its pivot 0.65 above the ground at rest.
#pragma once

#include "PhysicsTestSupport.h"

#include "engine/physics/vehicle/VehicleController.h"

#include <string>

namespace phystest {

// The car at `at`, facing `yaw` degrees from +z, with its controller and wheels; no brain.
inline VehicleController* MakeTestCar(const std::string& name, const Vector3& at, float yaw) {
    GameObject* car = GameObject::Create(name);
    car->transform()->SetPosition(at);
    car->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* body = car->AddComponent<BoxCollider>();
    body->size = Vector3(1.8f, 0.6f, 4.0f);
    body->center = Vector3(0, 0.1f, 0);
    car->AddComponent<Rigidbody>()->mass = 1200;
    auto* vc = car->AddComponent<VehicleController>();
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const Vector3 spots[4] = {Vector3(-0.8f, -0.3f, 1.3f), Vector3(0.8f, -0.3f, 1.3f), Vector3(-0.8f, -0.3f, -1.3f),
                              Vector3(0.8f, -0.3f, -1.3f)};
    Ref<Transform>* slots[4] = {&vc->frontLeftWheelTransform, &vc->frontRightWheelTransform,
                                &vc->rearLeftWheelTransform, &vc->rearRightWheelTransform};
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = GameObject::Create(names[i]);
        wheel->transform()->SetParent(car->transform(), false);
        wheel->transform()->SetLocalPosition(spots[i]);
        *slots[i] = wheel->transform();
    }
    return vc;
}

} // namespace phystest
