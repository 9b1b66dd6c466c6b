// The visible rocket's flight.
#include "game/combat/weapons/RocketMovementController.h"

#include "engine/render/MeshRenderer.h"
#include "game/combat/objects/ExplosiveObject.h"

namespace {
constexpr float kSpeed = 50;         // units per second
// At 50 units per second this caps the flight at about 100 units.
constexpr float kLifetime = 2;       // seconds, whether it arrives or not
constexpr float kSamePoint = 1e-10f; // squared distance that counts as the same point
} // namespace

void RocketMovementController::Start() {
    // A target within 0.00001 units of the world origin counts as unset, so the rocket goes before
    // it is aimed.
    if (target.sqrMagnitude() < kSamePoint) {
        Object::Destroy(gameObject());
        return;
    }
    Object::Destroy(gameObject(), kLifetime);
    transform()->LookAt(target);
}

void RocketMovementController::Update() {
    Transform* t = transform();
    // MoveTowards stops exactly on the target, so this tiny tolerance is enough. The check comes
    // before the move, so the blast follows one frame after arrival.
    if (!arrived_ && (t->position() - target).sqrMagnitude() < kSamePoint) {
        GameObject* struck = target_object;
        if (struck && (struck->CompareTag("Flesh") || struck->CompareTag("Dirt") ||
                       struck->transform()->root()->gameObject()->CompareTag("enemy_soldier"))) {
            // The rocket rests on its target afterwards, and without this flag each further frame
            // could set off the damage again.
            arrived_ = true;
            if (auto* mesh = GetComponent<MeshRenderer>()) mesh->enabled = false;
            if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
            if (auto* explosive = GetComponent<ExplosiveObject>()) explosive->ApplyDamage(5000);
        }
    }
    t->SetPosition(Vector3::MoveTowards(t->position(), target, kSpeed * Time::deltaTime()));
}
