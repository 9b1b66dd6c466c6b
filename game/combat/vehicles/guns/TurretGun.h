// What the humvee turret and the helicopter gun share: barrel tracking, the fire clock and the
// projectile pool.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class FPSPlayer;

namespace turret_gun {

// Moves the aim point toward the target (a share of min(1, 20 x frame time) per axis), lowers it
// by `drop` (kept, so it settles below the target) and turns the barrel to it.
void TrackBarrel(Vector3& lookAt, const Transform& target, Transform* barrel, float drop);

// True when a shot is due; the next one then comes `rate` seconds later.
bool ShotDue(float& nextFire, float rate);

// A new copy of `prefab` at the muzzle facing the target, switched on or off, added to the pool.
GameObject* Create(std::vector<Ref<GameObject>>& pool, const GameObject* prefab, const Transform* muzzle,
                   const Transform* target, bool active);

// The first free entry of the pool, switched on at the muzzle facing the target, or null when
// every live entry is flying. `count` ends as the number of busy entries walked past (0 on reuse).
// Entries destroyed meanwhile (a rocket that blew up) are dropped from the pool.
GameObject* Reuse(std::vector<Ref<GameObject>>& pool, int& count, const Transform* muzzle, const Transform* target);

} // namespace turret_gun

// A blast reaching the player: a fifth of its damage, and only when that leaves him at 10 hit
// points or more, so a blast alone never brings him below 10.
void BlastOnPlayer(FPSPlayer* player, float blastDamage);
