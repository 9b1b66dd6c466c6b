// The NPC tracer's damage to the player.
#include "game/combat/ai/EnemyTracerHit.h"

#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/LeanColliderDamage.h"

void EnemyTracerHit::Reflect(ClassBuilder<EnemyTracerHit>& c) {
    c.Field("myTransform", &EnemyTracerHit::myTransform);
    c.Field("damageAmt", &EnemyTracerHit::damageAmt);
    c.Field("damage", &EnemyTracerHit::damage);
}

void EnemyTracerHit::OnParticleCollision(GameObject* other) { HitObject(other); }

void EnemyTracerHit::HitObject(GameObject* other) {
    if (!other) return;
    damageAmt = Random::Range(damage, 2 * damage);
    // The shooter may have died since its tracer left: the player then takes the hit from nobody.
    Transform* shooter = myTransform.get();
    // Each particle lands its amount twice.
    for (int i = 0; i < 2; ++i) {
        if (FPSPlayer* player = other->GetComponent<FPSPlayer>()) player->ApplyDamage(damageAmt, shooter, false);
        if (LeanColliderDamage* lean = other->GetComponent<LeanColliderDamage>()) lean->ApplyDamage(damageAmt);
    }
}
