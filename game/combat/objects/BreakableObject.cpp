// The breakable prop.
#include "game/combat/objects/BreakableObject.h"

#include "engine/render/ParticleSystem.h"

void BreakableObject::Reflect(ClassBuilder<BreakableObject>& c) {
    c.Field("hitPoints", &BreakableObject::hitPoints);
    c.Field("breakParticles", &BreakableObject::breakParticles);
    c.Op("ApplyDamage", &BreakableObject::ApplyDamage);
}

void BreakableObject::Start() {}

void BreakableObject::ApplyDamage(float damage) { hitPoints -= damage; }

Routine BreakableObject::DestroyAfterBreak() { co_return; }
