// The list of every soldier in the level (on the scene object "NPC Manager"), the choice of the
// nearest enemy by faction, and the player's group move order for friendly followers.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include <vector>

class AI;
class FPSRigidBodyWalker;

class NPCRegistry : public Behaviour {
    HARROW_CLASS(NPCRegistry, Behaviour)
public:
    Ref<FPSRigidBodyWalker> FPSWalker; // the player's movement, found at start
    std::vector<Ref<AI>> Npcs;         // every soldier appends itself when it starts
    Ref<GameObject> playerObj;         // the player rig, found at start
    Ref<Transform> playerTransform;
    // Working values of the last search.
    float nearestNpcDist = 0;
    float NpcDist = 0;
    float playerDist = 0;
    float playerDistMod = 0;
    RaycastHit hit;

    void Start() override;

    // Whether a soldier of faction `attacker` fights one of faction `other`.
    static bool Attacks(int attacker, int other);

    // Gives the caller the player or its nearest enemy soldier within `distance` as its target.
    void FindClosestTarget(GameObject* NPC, AI* NpcAIcomponent, Vector3 myPos, float distance, int myFaction);
    void RegisterNPC(AI* NpcAI);
    void UnregisterNPC(AI* NpcAI);
    // Sends the friendly followers to a point; one of them acknowledges.
    void MoveFolowingNpcs(Vector3 position);

    static void Reflect(ClassBuilder<NPCRegistry>& c);
};
