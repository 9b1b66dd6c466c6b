// The approach: straight to the attack point at a steady speed, then the arrival call.
#include "game/combat/vehicles/HeliController.h"

#include "game/combat/vehicles/heli_controller.h"
#include "game/mission/hud/InGameGUI.h"

void HeliController::Reflect(ClassBuilder<HeliController>& c) {
    c.Field("EndPOs", &HeliController::EndPOs);
    c.Field("MyPoint", &HeliController::MyPoint);
    c.Field("CurrentPoint", &HeliController::CurrentPoint);
    c.Field("MaxPoint", &HeliController::MaxPoint);
    c.Field("_ingamegui", &HeliController::_ingamegui);
    c.Field("StartMove", &HeliController::StartMove);
    c.Field("speed", &HeliController::speed);
    c.Field("turnSpeed", &HeliController::turnSpeed);
    c.Field("rotGoal", &HeliController::rotGoal);
    c.Field("direction", &HeliController::direction);
}

void HeliController::Start() {
    if (GameObject* gui = GameObject::FindWithTag("ingamegui")) _ingamegui = gui->GetComponent<InGameGUI>();
}

void HeliController::Update() {
    // Without an attack point there is nowhere to go: it waits where it is, unarmed.
    if (!StartMove || !EndPOs) return;
    Transform* t = transform();
    const Vector3 goal = EndPOs->transform()->position();
    t->SetPosition(Vector3::MoveTowards(t->position(), goal, speed * Time::deltaTime()));
    if (Vector3::Distance(t->position(), goal) >= 2) return;
    StartMove = false;
    if (auto* behaviour = GetComponent<heli_controller>())
        behaviour->on_fps_main();
    else
        Log::Warning("HeliController: '", gameObject()->name, "' has no heli_controller to arm it.");
}
