// The loose prop that falls when hit.
#include "game/combat/objects/AppleFall.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void AppleFall::Reflect(ClassBuilder<AppleFall>& c) {
    c.Op("ApplyDamage", &AppleFall::ApplyDamage);
    c.Op("Fall", &AppleFall::Fall);
}

void AppleFall::Start() { myTransform = transform(); }

void AppleFall::OnCollisionEnter(const Collision&) { Fall(); }

void AppleFall::ApplyDamage(float) { Fall(); }

void AppleFall::Fall() {
    if (auto* body = GetComponent<Rigidbody>(); body && !body->useGravity) body->useGravity = true;
}
