// The thrown or falling hazard: its late kick and its touch on the player.
#include "game/combat/vehicles/guns/qm_Attaker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Layers.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/frontend/startup/LogController.h"

namespace {
constexpr float kLiftDelay = 8; // seconds before the late kick
constexpr float kLift = 100;    // upward impulse
} // namespace

void qm_Attaker::Reflect(ClassBuilder<qm_Attaker>& c) {
    c.Field("Sender", &qm_Attaker::Sender);
    c.Field("DamageRange", &qm_Attaker::DamageRange);
    c.Op("Lift", &qm_Attaker::Lift);
}

// Invoke finds the method by name, so this string must match the one registered in Reflect.
void qm_Attaker::Start() { Invoke("Lift", kLiftDelay); }

void qm_Attaker::Lift() {
    // An impulse is divided by the mass: a body of mass 10 gains 10 units per second upward, one
    // of mass 50 gains 2.
    if (auto* body = GetComponent<Rigidbody>()) body->AddForce(Vector3::up() * kLift, ForceMode::Impulse);
}

void qm_Attaker::OnCollisionEnter(const Collision& collision) { Touch(collision.collider); }

void qm_Attaker::OnTriggerEnter(Collider* other) { Touch(other); }

void qm_Attaker::Touch(Collider* other) {
    if (!other) return;
    GameObject* struck = other->gameObject();
    // Tag and layer must both match, so a tagged object on another layer is left alone.
    if (!struck->CompareTag("Player") || !layers::IsPlayer(struck->layer)) return;
    if (LogController::can_show_logs) Log::Info(other->name());
    // Drawn once and shared, so both components receive the same amount. Nothing is remembered
    // between contacts: touching the player again draws and deals damage anew.
    const float damage = Random::Range(DamageRange.x, DamageRange.y);
    if (auto* player = struck->GetComponent<FPSPlayer>()) player->ApplyDamage(damage, nullptr, false);
    if (auto* lean = struck->GetComponent<LeanColliderDamage>()) lean->ApplyDamage(damage);
}
