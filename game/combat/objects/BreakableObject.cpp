// The breakable prop.
#include "game/combat/objects/BreakableObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/PropHits.h"

// Takes damage until the hit points run out, then breaks once: it bursts, sounds, hides its model
// and loses its box collider. DestroyAfterBreak then polls the burst and destroys the object when
// no particle is left.
void BreakableObject::Reflect(ClassBuilder<BreakableObject>& c) {
    c.Field("hitPoints", &BreakableObject::hitPoints);
    c.Field("breakParticles", &BreakableObject::breakParticles);
    c.Op("ApplyDamage", &BreakableObject::ApplyDamage);
}

void BreakableObject::Start() {
    myTransform = transform();
    if (!breakParticles) breakParticles = GetComponentInChildren<ParticleSystem>(true);
}

void BreakableObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    // Later hits still lower hitPoints but stop here. From 150, hits of 70 leave 80, then 10, then
    // -60, and the third one breaks it.
    if (hitPoints > 0 || broken) return;
    broken = true;
    if (ParticleSystem* burst = breakParticles) burst->Emit(WeaponEffects::EmitCount(burst));
    prophits::PlayVaried(GetComponent<AudioSource>(), 0.95f);
    prophits::HideModel(gameObject());
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
    StartCoroutine(DestroyAfterBreak(), "DestroyAfterBreak");
}

Routine BreakableObject::DestroyAfterBreak() {
    while (true) {
        // The wait precedes the first count, so the object outlasts the break by at least 0.1 s.
        co_await WaitForSeconds(0.1f);
        prophits::ClearStuck(gameObject());
        // Without a burst there is nothing to wait for: it stays, hidden.
        if (!breakParticles) co_return;
        if (breakParticles->particleCount() == 0) break;
    }
    Object::Destroy(gameObject());
}
