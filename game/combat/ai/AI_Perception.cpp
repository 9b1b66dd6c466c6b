// A soldier's perception: what it sees and hears of its target.
#include "game/combat/ai/AI.h"

void AI::CanSeeTarget() {}
