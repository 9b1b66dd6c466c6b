// The physics layers of the game's scenes, by name, and the masks made of them. Every layer test
// and mask of the game comes from here; the scene generators (tools/levels, tools/art) put objects
// on the same numbers.
#pragma once

#include "engine/physics/Physics.h"

namespace layers {

constexpr int kDefault = 0;                                  // the world and its loose props
constexpr int kBreakable = 1;                                // props that break when hit
constexpr int kIgnoreRaycast = Physics::kIgnoreRaycastLayer; // enemy shots and triggers: no ray meets them
constexpr int kCarDetector = 6;                              // the enemy car's detection sphere
constexpr int kPlayerRig = 8;                                // the player's camera rig and weapon models
constexpr int kNoMarks = 9;                                  // surfaces that take no bullet mark
constexpr int kSightBlocker = 10;                            // blocks the soldiers' sight; the rig passes through
constexpr int kPlayer = 11;                                  // the player's body
constexpr int kPlayerObjects = 12;                           // what the player carries: touches neither him nor itself
constexpr int kNpc = 13;                                     // soldiers and their body parts
constexpr int kStaysPut = 14;                                // roots the world recentring leaves where they are
constexpr int kWater = 18;                                   // water surfaces: a shot goes on below them
constexpr int kPlayerLean = 20;                              // the player's lean collider, hit in his place

constexpr int Bit(int layer) { return 1 << layer; }

// The player's shots: everything a ray meets except his own body and rig.
constexpr int kPlayerShots = Physics::DefaultRaycastLayers & ~Bit(kPlayerRig) & ~Bit(kPlayer);
// A soldier's sight and gun rays: the world, sight blockers, the player (body and lean) and soldiers.
constexpr int kNpcSight = Bit(kDefault) | Bit(kSightBlocker) | Bit(kPlayer) | Bit(kNpc) | Bit(kPlayerLean);
// The push cast of a soldier's replacement body.
constexpr int kDeadBodyPush = Bit(kNpc);
// The layers the player's rig never collides with.
constexpr int kRigPassesThrough[] = {kIgnoreRaycast, kSightBlocker, kPlayer, kPlayerObjects, kNpc};

// The player himself, as an enemy shot or a vehicle gun finds him: his body or his lean collider.
constexpr bool IsPlayer(int layer) { return layer == kPlayer || layer == kPlayerLean; }

} // namespace layers
