// The soldiers' registry and the choice of targets by faction.
#include "game/combat/ai/NPCRegistry.h"

#include "game/combat/ai/AI.h"

void NPCRegistry::Reflect(ClassBuilder<NPCRegistry>& c) {
    c.Field("Npcs", &NPCRegistry::Npcs);
    c.Field("playerObj", &NPCRegistry::playerObj);
    c.Field("playerTransform", &NPCRegistry::playerTransform);
    c.Field("nearestNpcDist", &NPCRegistry::nearestNpcDist);
    c.Field("NpcDist", &NPCRegistry::NpcDist);
    c.Field("playerDist", &NPCRegistry::playerDist);
    c.Field("playerDistMod", &NPCRegistry::playerDistMod);
}

void NPCRegistry::Start() {}

bool NPCRegistry::Attacks(int, int) { return false; }

void NPCRegistry::FindClosestTarget(GameObject*, AI*, Vector3, float, int) {}

void NPCRegistry::RegisterNPC(AI*) {}

void NPCRegistry::UnregisterNPC(AI*) {}

void NPCRegistry::MoveFolowingNpcs(Vector3) {}
