// The enemy car's brain: start-up, the frame and physics steps and the driving rules.
#include "game/combat/vehicles/car/Vorn_AICarController.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/vehicle/VehicleController.h"
#include "engine/physics/vehicle/WaypointContainer.h"
#include "game/combat/vehicles/qm_Turret.h"

int VornAIEvent::Subscribe(Handler handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void VornAIEvent::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void VornAIEvent::Raise(Vorn_AICarController* car) const {
    // A handler may unsubscribe while it runs: walk a copy.
    auto handlers = handlers_;
    for (const auto& h : handlers)
        if (h.second) h.second(car);
}

void Vorn_AICarController::Reflect(ClassBuilder<Vorn_AICarController>& c) {
    c.Field("carController", &Vorn_AICarController::carController);
    c.Field("rigid", &Vorn_AICarController::rigid);
    c.Field("waypointsContainer", &Vorn_AICarController::waypointsContainer);
    c.Field("currentWaypoint", &Vorn_AICarController::currentWaypoint);
    c.Field("targetChase", &Vorn_AICarController::targetChase);
    c.Field("targetTag", &Vorn_AICarController::targetTag);
    c.Field("StartAttact", &Vorn_AICarController::StartAttact);
    c.Field("StartMoving", &Vorn_AICarController::StartMoving);
    c.Field("_AIType", &Vorn_AICarController::_AIType);
    c.Field("wideRayLength", &Vorn_AICarController::wideRayLength);
    c.Field("tightRayLength", &Vorn_AICarController::tightRayLength);
    c.Field("sideRayLength", &Vorn_AICarController::sideRayLength);
    c.Field("obstacleLayers", &Vorn_AICarController::obstacleLayers);
    c.Field("rayInput", &Vorn_AICarController::rayInput);
    c.Field("raycasting", &Vorn_AICarController::raycasting);
    c.Field("resetTime", &Vorn_AICarController::resetTime);
    c.Field("steerInput", &Vorn_AICarController::steerInput);
    c.Field("gasInput", &Vorn_AICarController::gasInput);
    c.Field("brakeInput", &Vorn_AICarController::brakeInput);
    c.Field("limitSpeed", &Vorn_AICarController::limitSpeed);
    c.Field("maximumSpeed", &Vorn_AICarController::maximumSpeed);
    c.Field("smoothedSteer", &Vorn_AICarController::smoothedSteer);
    c.Field("maximumSpeedInBrakeZone", &Vorn_AICarController::maximumSpeedInBrakeZone);
    c.Field("inBrakeZone", &Vorn_AICarController::inBrakeZone);
    c.Field("lap", &Vorn_AICarController::lap);
    c.Field("totalWaypointPassed", &Vorn_AICarController::totalWaypointPassed);
    c.Field("nextWaypointPassRadius", &Vorn_AICarController::nextWaypointPassRadius);
    c.Field("ignoreWaypointNow", &Vorn_AICarController::ignoreWaypointNow);
    c.Field("navigator", &Vorn_AICarController::navigator);
    c.Field("detector", &Vorn_AICarController::detector);
    c.Field("detectorRadius", &Vorn_AICarController::detectorRadius);
    c.Field("targetsInZone", &Vorn_AICarController::targetsInZone);
    c.Field("turret", &Vorn_AICarController::turret);
    c.Field("dontStop", &Vorn_AICarController::dontStop);
    c.Op("StopCar", &Vorn_AICarController::StopCar);
    c.Op("Navigation", &Vorn_AICarController::Navigation);
    c.Op("FixedRaycasts", &Vorn_AICarController::FixedRaycasts);
    c.Op("FeedVorn", &Vorn_AICarController::FeedVorn);
    c.Op("Resetting", &Vorn_AICarController::Resetting);
    c.Op("Stop", &Vorn_AICarController::Stop);
}

void Vorn_AICarController::Start() {}
void Vorn_AICarController::OnEnable() {}
void Vorn_AICarController::OnDestroy() {}
void Vorn_AICarController::Update() {}
void Vorn_AICarController::FixedUpdate() {}
void Vorn_AICarController::OnTriggerEnter(Collider*) {}
void Vorn_AICarController::OnTriggerExit(Collider*) {}
void Vorn_AICarController::OnCollisionEnter(const Collision&) {}
void Vorn_AICarController::OnCollisionStay(const Collision&) {}
void Vorn_AICarController::StopCar() {}
void Vorn_AICarController::Navigation() {}
void Vorn_AICarController::FixedRaycasts() {}
void Vorn_AICarController::FeedVorn() {}
void Vorn_AICarController::Resetting() {}
void Vorn_AICarController::Stop() {}

Transform* Vorn_AICarController::GetClosestEnemy(const std::vector<GameObject*>&) const {
    return nullptr;
}
