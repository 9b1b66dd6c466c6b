// A soldier's perception: what it sees and hears of its target, the player's lean around corners,
// and the player who stands behind it.
#include "game/combat/ai/AI.h"

#include "engine/physics/Colliders.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <cmath>

namespace {

// How long the ear and the memory of a hurt last, seconds.
constexpr float kShotHeardFor = 2;
constexpr float kQuietAfterDrop = 2.5f;
constexpr float kAlertFor = 6;
// A player more than about 117 degrees off the soldier's facing is behind it.
constexpr float kBehindDot = -0.45f;
// Above 2 m, a lean over 0.1 moves the aim to the lean object. Coming nearer than 2 m or leaning
// less than 0.1 moves it back. At exactly 2 or 0.1 neither rule fires and the target stays.
constexpr float kLeanMin = 0.1f;
constexpr float kLeanNear = 2;

bool PartOf(const Transform* t, const Transform* x) { return t && x && t->IsChildOf(x); }

} // namespace

void AI::CanSeeTarget() {
    const float now = Time::time();
    if (now < spawnTime + 1) return;

    AI* targetAI = TargetAIComponent.get();
    // The target's brain is tested as well as its object, because a dead soldier may stay in the
    // scene as an active ragdoll with only its brain disabled.
    if ((targetAI && !targetAI->enabled) || (target && !target->gameObject()->activeInHierarchy())) {
        heardTarget = false;
        targetVisible = false;
        TargetAIComponent = nullptr;
        target = nullptr;
        return;
    }

    FPSRigidBodyWalker* walker = FPSWalker.get();
    CapsuleCollider* capsule = walker ? walker->capsule.get() : nullptr;
    Transform* player = playerTransform.get();
    if (!player && playerObj) player = playerObj->transform();
    Transform* lean = walker && walker->leanObj ? walker->leanObj->transform() : nullptr;
    const Vector3 eye = myTransform ? myTransform->position() + upVec * eyeHeight
                                    : transform()->position() + upVec * eyeHeight;

    // A friendly soldier weighs the player as a target only after he has hurt it.
    if ((factionNum != 1 || playerAttacked) && capsule && player) {
        const float chestHeight = PlayerChestHeight(walker);
        const float pd = Vector3::Distance(eye, player->position() + upVec * chestHeight);
        Transform* current = target.get();

        if (!heardPlayer && !huntPlayer) {
            WeaponBehavior* weapon = PlayerWeaponsComponent
                                         ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get()
                                         : nullptr;
            // A soldier already fighting another soldier does not turn to the player's shots; the
            // target must be the player, his lean object or nobody.
            if (walker->dropTime + kQuietAfterDrop < now && pd < listenRange &&
                (current == player || (lean && current == lean) || !current) && weapon) {
                WeaponBehaviorComponent = weapon;
                if (weapon->shootStartTime + kShotHeardFor > now && !weapon->silentShots) {
                    if (lean && current == lean) {
                        targetEyeHeight = 0;
                        pursueTarget = true;
                    } else {
                        target = player;
                        targetEyeHeight = chestHeight;
                    }
                    heardPlayer = true;
                    timeout = now + kAlertFor;
                    // Visibility and distance keep the values of the previous pass here; the next
                    // pass casts the ray at the new target.
                    return;
                }
            }
        }

        // Hunting overrides whatever target was held, on each pass. It comes before the lean check
        // so that a hunter can still end up aiming at the lean object.
        if (huntPlayer) {
            target = player;
            targetEyeHeight = chestHeight;
        }

        if (pd < attackRangeAmt && lean) {
            const float leanAmt = std::fabs(walker->leanAmt);
            if (pd > kLeanNear && leanAmt > kLeanMin && target.get() == player &&
                (attackedTime + kAlertFor > now || heardPlayer)) {
                targetEyeHeight = 0;
                target = lean;
            }
            if ((pd < kLeanNear || leanAmt < kLeanMin) && target.get() == lean) {
                target = player;
                targetEyeHeight = chestHeight;
            }
        }
    }

    Transform* aim = target.get();
    targetAI = TargetAIComponent.get();
    const bool atPlayer = aim && aim == player;
    const bool atLean = aim && lean && aim == lean;
    const bool atSoldier = aim && targetAI && targetAI->enabled;
    if (!atPlayer && !atLean && !atSoldier) {
        targetVisible = false;
        return;
    }

    targetPos = aim->position() + aim->up() * targetEyeHeight;
    const Vector3 toTarget = targetPos - eye;
    targetDistance = toTarget.magnitude();
    // An eye exactly on the aim point gives a zero direction. No ray is cast then, the hit list
    // stays empty and the target counts as visible.
    targetDirection = targetDistance > 1e-5f ? toTarget / targetDistance : Vector3::zero();

    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }

    hits.clear();
    if (targetDirection != Vector3::zero())
        hits = Physics::RaycastAll(eye, targetDirection, targetDistance, searchMask);
    sightBlocked = false;

    const bool sprinting = walker && walker->sprintActive;
    const Vector3 facing = myTransform ? myTransform->forward() : transform()->forward();
    // A player straight behind gives a dot product of -1 and goes unnoticed, while one exactly at
    // the side gives 0 and passes on to the ray result. Hunting, a running alert, a hurt within 6
    // s, a heard shot or a sprinting player switch this blind spot off. CharacterDamage reads
    // playerIsBehind to recognise a backstab.
    if (!huntPlayer && timeout < now && attackedTime + kAlertFor < now && atPlayer && !heardPlayer && !sprinting &&
        Vector3::Dot(targetDirection, facing) < kBehindDot) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;

    // Nearest first (the engine sorts the hits), so a wall in front always hides what is behind it.
    const Transform* self = myTransform ? myTransform.get() : transform();
    Collider* leanCol = walker ? static_cast<Collider*>(walker->leanCol.get()) : nullptr;
    bool blocked = false;
    // The soldier's own colliders are passed over. Hits of own arm, wall, player end at the wall
    // as blocked; own arm, player end at the player, whose hit is kept in attackHit. A ray that
    // meets nothing foreign also leaves the target visible.
    for (const RaycastHit& h : hits) {
        const bool onTarget = PartOf(h.transform, aim);
        if (!onTarget && !PartOf(h.transform, self)) {
            blocked = true;
            break;
        }
        // A friend looks past the player's body, never through it.
        if (factionNum == 1 && !playerAttacked && h.collider &&
            (h.collider == static_cast<Collider*>(capsule) || (leanCol && h.collider == leanCol))) {
            blocked = true;
            break;
        }
        if (onTarget) {
            attackHit = h;
            break;
        }
    }

    if (!blocked) {
        pursueTarget = atLean;
        targetVisible = true;
        return;
    }

    sightBlocked = true;
    // A soldier hidden behind cover is still heard while its shot sequence runs, which attackTime
    // marks by lying in the future. That keeps the search going for 6 s although targetVisible
    // turns false.
    if (targetAI && !huntPlayer && targetAI->attackTime > now &&
        Vector3::Distance(self->position(), aim->position()) < listenRange) {
        heardTarget = true;
        timeout = now + kAlertFor;
    }
    targetVisible = false;
}
