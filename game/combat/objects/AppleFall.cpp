// The loose prop that falls when hit or touched.
#include "game/combat/objects/AppleFall.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/objects/PropHits.h"

// A collision and damage of any amount both end in Fall, which uses the body's gravity switch as
// its state: once it is on, or without a Rigidbody, later calls return before the sound plays.
void AppleFall::Reflect(ClassBuilder<AppleFall>& c) {
    c.Op("ApplyDamage", &AppleFall::ApplyDamage);
    c.Op("Fall", &AppleFall::Fall);
}

void AppleFall::Start() { myTransform = transform(); }

void AppleFall::OnCollisionEnter(const Collision&) { Fall(); }

void AppleFall::ApplyDamage(float) { Fall(); }

void AppleFall::Fall() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->useGravity) return;
    prophits::PlayVaried(GetComponent<AudioSource>(), 0.75f);
    body->useGravity = true;
}
