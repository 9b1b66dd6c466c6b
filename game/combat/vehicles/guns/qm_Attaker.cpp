// The thrown or falling hazard: its late kick and its touch on the player.
#include "game/combat/vehicles/guns/qm_Attaker.h"

#include "engine/physics/Collision.h"

void qm_Attaker::Reflect(ClassBuilder<qm_Attaker>& c) {
    c.Field("Sender", &qm_Attaker::Sender);
    c.Field("DamageRange", &qm_Attaker::DamageRange);
    c.Op("Lift", &qm_Attaker::Lift);
}

void qm_Attaker::Start() {}

void qm_Attaker::OnCollisionEnter(const Collision& collision) { Touch(collision.collider); }

void qm_Attaker::OnTriggerEnter(Collider* other) { Touch(other); }

void qm_Attaker::Touch(Collider*) {}

void qm_Attaker::Lift() {}
