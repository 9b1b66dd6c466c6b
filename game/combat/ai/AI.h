// An NPC soldier's brain. So far the fields the level flow drives and reads; the behaviour
// (hunting, patrols, attack, following) comes with the rest of the soldier.
#pragma once

#include "engine/core/Core.h"

// Where a soldier was made for.
enum class EnemyType : int { Compaign = 0, Tdm = 1 };

class AI : public Behaviour {
    HARROW_CLASS(AI, Behaviour)
public:
    int factionNum = 1;            // 1 friendly to the player, 2 hostile to the player, 3 hostile to everybody
    EnemyType enemyType = EnemyType::Compaign;
    bool IsSniper = false;         // carried into the death report
    bool IsAllowToAttack = false;  // may shoot
    bool huntPlayer = false;       // seeks the player
    bool PlayerDied = false;       // stand down
    bool AmAttacking = false;      // in its attack state
    bool isenemyfound = false;
    Ref<GameObject> PlayerDeathCamTargetPoint; // where the death-replay camera flies to

    static void Reflect(ClassBuilder<AI>& c);
};
