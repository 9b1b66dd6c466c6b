// An NPC soldier's brain.
#include "game/combat/ai/AI.h"

void AI::Reflect(ClassBuilder<AI>& c) {
    c.Field("factionNum", &AI::factionNum);
    c.Field("enemyType", &AI::enemyType);
    c.Field("IsSniper", &AI::IsSniper);
    c.Field("IsAllowToAttack", &AI::IsAllowToAttack);
    c.Field("huntPlayer", &AI::huntPlayer);
    c.Field("PlayerDied", &AI::PlayerDied);
    c.Field("AmAttacking", &AI::AmAttacking);
    c.Field("isenemyfound", &AI::isenemyfound);
    c.Field("PlayerDeathCamTargetPoint", &AI::PlayerDeathCamTargetPoint);
}
