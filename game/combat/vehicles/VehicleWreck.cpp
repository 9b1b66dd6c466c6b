// What every destroyed vehicle does: one camera shake and its wreck where it stood.
#include "game/combat/vehicles/VehicleWreck.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"

namespace vehicle_wreck {

void ShakeMainCamera() {
    Camera* cam = Camera::main();
    if (!cam) return;
    auto* shake = cam->GetComponent<Kesh_CameraShake>();
    if (!shake) return;
    // Each enabling plays one shake.
    if (shake->enabled) shake->enabled = false;
    shake->enabled = true;
}

void StopBeingSolid(GameObject* vehicle) {
    if (!vehicle) return;
    for (Collider* c : vehicle->GetComponentsInChildren<Collider>(true)) c->setEnabled(false);
}

GameObject* CreateAt(const Ref<GameObject>& wreck, const Transform* at) {
    if (!wreck || !at) return nullptr;
    return Object::Instantiate(wreck.get(), at->position(), at->localRotation());
}

} // namespace vehicle_wreck
