// The soldiers' registry, the choice of targets by faction and the followers' group move.
#include "game/combat/ai/NPCRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "game/combat/ai/AI.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSRigidBodyWalker.h"

#include <algorithm>

// Tracks soldiers in a duplicate-free list and answers two requests over it: pick a target for one
// soldier, or order the followers to a point. Start reaches the player through the main camera's
// CameraControl, and FindClosestTarget works from those cached references, so without a player it
// weighs soldiers alone. The search returns nothing: it writes its choice straight into the
// calling AI and leaves its distances in the registry's fields, which the next search overwrites.
void NPCRegistry::Reflect(ClassBuilder<NPCRegistry>& c) {
    c.Field("Npcs", &NPCRegistry::Npcs);
    c.Field("playerObj", &NPCRegistry::playerObj);
    c.Field("playerTransform", &NPCRegistry::playerTransform);
    c.Field("nearestNpcDist", &NPCRegistry::nearestNpcDist);
    c.Field("NpcDist", &NPCRegistry::NpcDist);
    c.Field("playerDist", &NPCRegistry::playerDist);
    c.Field("playerDistMod", &NPCRegistry::playerDistMod);
}

void NPCRegistry::Start() {
    // Soldiers may have registered before this runs: the list is kept.
    Camera* cam = Camera::main();
    CameraControl* rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
    if (rig && rig->playerObj) playerObj = rig->playerObj.get();
    if (playerObj) {
        playerTransform = playerObj->transform();
        FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
    }
}

// The relation is not symmetric for numbers outside 1 to 3: Attacks(3, 4) is true while Attacks(4,
// 3) is false.
bool NPCRegistry::Attacks(int attacker, int other) {
    switch (attacker) {
    case 1:
        return other == 2 || other == 3;
    case 2:
        return other == 1 || other == 3;
    case 3:
        return other != 3;
    default:
        return false;
    }
}

// Finds the nearest enemy soldier first, then lets the player compete with that distance. When
// neither qualifies, the caller keeps the target it had.
void NPCRegistry::FindClosestTarget(GameObject*, AI* NpcAIcomponent, Vector3 myPos, float distance, int myFaction) {
    if (!NpcAIcomponent) return;
    AI& caller = *NpcAIcomponent;
    Transform* player = playerTransform.get();
    FPSRigidBodyWalker* walker = FPSWalker.get();

    nearestNpcDist = distance;
    playerDist = player ? Vector3::Distance(myPos, player->position()) : Mathf::Infinity;
    playerDistMod = distance;
    // Sneaking shrinks the range for the player alone, and a caller that has heard the player gets
    // no reduction. With distance 40 and sneakRangeMod 0.5, a crouched player counts within 20 and
    // a prone one within 15.
    if (!caller.heardPlayer && walker) {
        if (walker->prone)
            playerDistMod = distance * caller.sneakRangeMod * 0.75f;
        else if (walker->crouched)
            playerDistMod = distance * caller.sneakRangeMod;
    }

    AI* closest = nullptr;
    for (const Ref<AI>& entry : Npcs) {
        AI* npc = entry.get();
        if (!npc || npc == &caller) continue;
        NpcDist = Vector3::Distance(myPos, npc->transform()->position());
        // The comparisons are strict, so of two soldiers at equal distance the earlier entry wins.
        if (NpcDist < distance && NpcDist < nearestNpcDist && Attacks(myFaction, npc->factionNum)) {
            nearestNpcDist = NpcDist;
            closest = npc;
        }
    }

    const float chestHeight = AI::PlayerChestHeight(walker);
    // Faction 1 picks the player only through huntPlayer, which also skips the range and
    // nearest-enemy tests.
    if (player &&
        ((myFaction != 1 && playerDist < playerDistMod && playerDist < nearestNpcDist) || caller.huntPlayer)) {
        caller.target = player;
        caller.TargetAIComponent = nullptr;
        caller.targetEyeHeight = chestHeight;
    } else if (closest) {
        Transform* t = closest->transform();
        caller.TargetAIComponent = closest;
        caller.targetEyeHeight = closest->eyeHeight;
        caller.target = t;
        caller.lastVisibleTargetPosition = t->position() + t->up() * closest->eyeHeight;
    }
}

void NPCRegistry::RegisterNPC(AI* NpcAI) {
    if (!NpcAI) return;
    // A second entry would make the group move order the same soldier twice.
    for (const Ref<AI>& entry : Npcs)
        if (entry.get() == NpcAI) return;
    Npcs.push_back(NpcAI);
}

void NPCRegistry::UnregisterNPC(AI* NpcAI) {
    // Entries of soldiers already gone go too.
    std::erase_if(Npcs, [NpcAI](const Ref<AI>& entry) { return !entry.get() || entry.get() == NpcAI; });
}

void NPCRegistry::MoveFolowingNpcs(Vector3 position) {
    bool spoken = false;
    for (const Ref<AI>& entry : Npcs) {
        AI* npc = entry.get();
        // A soldier whose followPlayer was cleared by an earlier order is still reached here while
        // orderedMove is set.
        if (!npc || npc->leadPlayer || npc->factionNum != 1 || !(npc->followPlayer || npc->orderedMove)) continue;
        npc->GoToPosition(position, true);
        npc->followPlayer = false;
        if (spoken || !(npc->moveToFx1 || npc->moveToFx2)) continue;
        spoken = true;
        std::shared_ptr<AudioClip> clip = Random::value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2;
        // The draw may land on an empty clip; the check above ensures that the other one exists.
        if (!clip) clip = npc->moveToFx1 ? npc->moveToFx1 : npc->moveToFx2;
        if (AudioSource* voice = npc->vocalFx.get()) {
            voice->pitch = Random::Range(0.94f, 1.0f);
            voice->spatialBlend = 0;
            voice->clip = clip;
            voice->Play();
        }
    }
}
