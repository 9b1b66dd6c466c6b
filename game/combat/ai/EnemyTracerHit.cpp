// The NPC tracer's damage to the player.
#include "game/combat/ai/EnemyTracerHit.h"

void EnemyTracerHit::Reflect(ClassBuilder<EnemyTracerHit>& c) {
    c.Field("myTransform", &EnemyTracerHit::myTransform);
    c.Field("damageAmt", &EnemyTracerHit::damageAmt);
    c.Field("damage", &EnemyTracerHit::damage);
}

void EnemyTracerHit::OnParticleCollision(GameObject* other) { HitObject(other); }
void EnemyTracerHit::HitObject(GameObject*) {}
