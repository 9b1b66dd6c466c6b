// An NPC soldier's brain: start-up, the decision routines and the movement orders.
#include "game/mission/voice/interactive_sound_player.h"
#include "game/combat/ai/AI.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/ai/WaypointGroup.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs a soldier as coroutines that hand over to one another. Enabling starts SpawnNPC, which
// readies the agent and then chooses a hunt, Patrol or StandWatch. The last two loop, search for a
// target and await AttackTarget while engaged; it awaits Shoot in turn. They share target,
// targetVisible and the heard flags, which decide when a fight begins and ends. Movement goes
// through speedAmt, which TravelToPoint hands to the agent and the animation. While attackFinished
// is false, a shot is under way and travel orders are ignored.
constexpr float kSpottedVoiceGap = 30.0f; // game seconds between two "you are spotted"

// A random element of a non-empty list.
template <typename T> const T& Pick(const std::vector<T>& list) {
    // Callers test for an empty list first, since it has no element to index. The result refers
    // into the list and is valid only while the list is unchanged.
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

} // namespace

// ---- start-up ----

void AI::OnEnable() {
    myTransform = transform();
    upVec = Vector3::up();
    startPosition = transform()->position();
    timeout = 0;
    // Far enough back that UpdateRange does not widen the range even at time 0: -16 + 6 = -10.
    attackedTime = -16;
    // Makes JokePlaying false from the start: with a 3 second clip, -6 + 3 = -3 lies before time
    // 0.
    if (jokeFx) jokePlaying = -2 * jokeFx->length();
    collisionState = false;

    // One pair of sources for the soldier's life: enabling again reuses them.
    auto makeSource = [this](Ref<AudioSource>& source, float volume) {
        if (!source) source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->volume = volume;
        source->pitch = 1;
        source->spatialBlend = 1;
        source->rolloffMode = AudioRolloffMode::Linear;
        source->maxDistance = 10;
    };
    makeSource(footstepsFx, footStepVol);
    makeSource(vocalFx, vocalVol);

    searchMask = kSearchMask;

    // Without a separate model the root itself is animated. SpawnNPC then leaves out
    // UpdateModelYaw, which would overwrite the heading set by RotateTowards.
    if (!objectWithAnims) objectWithAnims = transform();
    AnimatorComponent = objectWithAnims->gameObject()->GetComponent<Animator>();

    FindPlayer();
    NPCAttackComponent = GetComponent<NPCAttack>();
    CharacterDamageComponent = GetComponent<CharacterDamage>();
    colliders.clear();
    for (Collider* c : GetComponentsInChildren<Collider>(true)) colliders.push_back(c);

    attackRangeAmt = attackRange;
    SetAnimState(0);

    // A soldier flagged spawned is not started here and needs SpawnNPC started from outside. For
    // the others, leftover routines are stopped first so that an old decision loop does not run
    // beside the new one.
    if (!spawned) {
        StopAllCoroutines();
        StartCoroutine(SpawnNPC(), "SpawnNPC");
    }
}

void AI::Start() {
    if (!bodyColor.empty()) {
        const auto& material = Pick(bodyColor);
        if (MyMesh) MyMesh->SetSharedMaterial(material);
    }
    PlayerDied = false;

    // Survival is drawn before registering, so a soldier that removes itself never stays listed.
    if (Random::value() > randomSpawnChance) {
        // With randomSpawnChance at 0.7, a draw above 0.7, about three in ten, removes the
        // soldier.
        Object::Destroy(gameObject());
        return;
    }

    NPCMgrObj = GameObject::Find("NPC Manager");
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NPCRegistry>() : nullptr;
    if (NPCRegistryComponent) {
        auto& list = NPCRegistryComponent->Npcs;
        // Checked first so that the soldier is not listed twice.
        if (std::find(list.begin(), list.end(), Ref<AI>(this)) == list.end()) list.push_back(this);
        registered_ = true;
    }

    FindPlayer();
    agent = GetComponent<NavMeshAgent>();
}

void AI::OnDestroy() {
    // However the soldier goes, its registry entry goes with it.
    if (registered_ && NPCRegistryComponent) {
        auto& list = NPCRegistryComponent->Npcs;
        // Entries whose reference has become empty are swept out in the same pass.
        std::erase_if(list, [this](const Ref<AI>& entry) { return !entry || entry.get() == this; });
    }
    registered_ = false;
}

// Reaches the player through the main camera's rig. If the camera or rig is missing, a playerObj
// found earlier is kept. It runs on enable and again in Start, so a rig absent the first time can
// still be picked up.
void AI::FindPlayer() {
    Camera* cam = Camera::main();
    CameraControl* rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
    if (rig && rig->playerObj) playerObj = rig->playerObj;
    playerTransform = playerObj ? playerObj->transform() : nullptr;
    if (!playerObj) return;
    FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
    FPSPlayer* player = playerObj->GetComponent<FPSPlayer>();
    if (player && player->weaponObj)
        PlayerWeaponsComponent = player->weaponObj->GetComponentInChildren<PlayerWeapons>(true);
}

// ---- helpers ----

void AI::SetAnimState(int state) {
    // The states used here are 0 standing, 1 walking, 2 running and 3 shooting. A state set before
    // the animator is initialized is dropped, not stored.
    if (AnimatorComponent && AnimatorComponent->isInitialized()) AnimatorComponent->SetInteger("AnimState", state);
}

// Gives the aim height above the walker's origin along world up: the capsule centre plus a quarter
// of its height. A centre 1 m up on a 2 m capsule gives 1 + 0.5 = 1.5. Without a walker or capsule
// it is 0, the target's own origin.
float AI::PlayerChestHeight(const FPSRigidBodyWalker* walker) {
    const CapsuleCollider* capsule = walker ? walker->capsule.get() : nullptr;
    if (!capsule) return 0;
    const Vector3 centre = capsule->transform()->TransformPoint(capsule->center);
    return Vector3::Dot(centre - walker->transform()->position(), Vector3::up()) + 0.25f * capsule->height;
}

Transform* AI::LeanTransform() const {
    return FPSWalker && FPSWalker->leanObj ? FPSWalker->leanObj->transform() : nullptr;
}

bool AI::TargetIsPlayer() const { return target && playerTransform && target.get() == playerTransform.get(); }

bool AI::TargetIsLean() const {
    Transform* lean = LeanTransform();
    return target && lean && target.get() == lean;
}

// A disabled brain counts as dead; outside a hunt, AttackTarget drops such a target by the same
// test.
bool AI::TargetIsLivingSoldier() const { return target && TargetAIComponent && TargetAIComponent->enabled; }

void AI::HuntThePlayer() {
    target = playerTransform;
    factionNum = 2;
    targetEyeHeight = PlayerChestHeight(FPSWalker.get());
    // Skipped when the hunt range is already in force, so a repeated order does not replace the
    // saved range with kHuntRange. SpawnNPC restores the saved value after the hunt.
    if (attackRange != kHuntRange) rangeBeforeHunt_ = attackRange;
    attackRange = kHuntRange;
    if (target) lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
}

// The agent stays stopped until TravelToPoint clears isStopped; SetSpeed alone does not get it
// moving again.
void AI::StopMoving() {
    speedAmt = 0;
    if (agent) agent->isStopped = true;
    SetSpeed(0);
}

// For six seconds after attackedTime the range is six times as long: 20 becomes 120. Only Patrol
// and StandWatch refresh it, so a fight keeps the range it began with.
void AI::UpdateRange() { attackRangeAmt = attackedTime + 6 > Time::time() ? 6 * attackRange : attackRange; }

// Called on every pass but does its work once per enable, since OnEnable clears collisionState.
// Until the player is active and has a capsule, the next pass tries again.
void AI::IgnorePlayerCollision() {
    if (!playerObj || !playerObj->activeInHierarchy() || collisionState) return;
    if (!FPSWalker || !FPSWalker->capsule) return;
    for (const Ref<Collider>& c : colliders)
        if (c) Physics::IgnoreCollision(c.get(), FPSWalker->capsule.get());
    collisionState = true;
}

// A sound counts even without a target; AttackTarget then clears the heard flags and returns.
bool AI::Engaged() const { return (target && targetVisible) || heardPlayer || heardTarget; }

void AI::SearchWithRegistry() {
    if (NPCRegistryComponent)
        NPCRegistryComponent->FindClosestTarget(gameObject(), this, transform()->position(), attackRangeAmt,
                                                factionNum);
}

// With pickNextDestDist at 3, the soldier runs beyond 6, walks between 3 and 6 and stops within 3.
// Walking begins only two seconds after the last run order, so a distance hovering around 6 does
// not make it switch gait constantly.
void AI::FollowRule(bool initAnim) {
    if (!playerTransform) return;
    const float now = Time::time();
    const float dp = Vector3::Distance(transform()->position(), playerTransform->position());
    if (dp > pickNextDestDist) {
        if (dp > 2 * pickNextDestDist) {
            speedAmt = runSpeed;
            lastRunTime = now;
        } else if (lastRunTime + 2 < now) {
            speedAmt = walkSpeed;
        }
        if (initAnim) InitializeAnim();
        TravelToPoint(playerTransform->position());
    } else {
        StopMoving();
    }
}

// The volume stays on the source afterwards, so callers that pass vocalFx->volume repeat the level
// of the previous line.
void AI::PlayVoice(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!vocalFx || !clip) return;
    vocalFx->volume = volume;
    vocalFx->pitch = Random::Range(0.94f, 1.0f);
    vocalFx->spatialBlend = 1;
    vocalFx->PlayOneShot(clip);
}

bool AI::JokePlaying() const { return jokeFx && jokePlaying + jokeFx->length() >= Time::time(); }

// A random draw chooses between the clips, and a missing choice falls back to the other, so a
// single configured clip is enough. Nothing is said over a running joke.
void AI::Acknowledge(const std::shared_ptr<AudioClip>& first, const std::shared_ptr<AudioClip>& second) {
    if ((!first && !second) || JokePlaying()) return;
    const auto& clip = Random::value() > 0.5f ? first : second;
    PlayVoice(clip ? clip : (first ? first : second), vocalFx ? vocalFx->volume : vocalVol);
}

// ---- orders ----

void AI::SearchTarget(const Vector3&) {
    if (!attackFinished) return;
    // Heads for the target's present position, not the point passed in. In a hunt AttackTarget
    // gives the travel order itself, so none is given here.
    if (TargetIsPlayer() || TargetIsLean() || TargetIsLivingSoldier()) {
        if (!huntPlayer) {
            speedAmt = runSpeed;
            TravelToPoint(target->position());
        }
    } else {
        // With timeout at zero, AttackTarget gives this target up on its next pass without sight
        // of it.
        damaged = false;
        timeout = 0;
    }
}

// Takes its speed from speedAmt, so callers set that first. An order given during a shot is
// dropped, not queued; the decision loops issue a fresh one on a later pass.
void AI::TravelToPoint(const Vector3& position) {
    if (!attackFinished) return;
    if (agent && agent->enabled) {
        // A destination off the mesh just keeps the old path; the speed still applies.
        agent->SetDestination(position);
        agent->isStopped = false;
    }
    if (agent) agent->speed = speedAmt;
    SetSpeed(speedAmt);
}

// Chooses gait and footstep interval together. Exactly walkSpeed is still a walk; only more is a
// run. Without a path any speed counts as standing, and the interval of -1 silences the footsteps.
void AI::SetSpeed(float speed) {
    const bool hasPath = agent && agent->hasPath();
    if (speed > walkSpeed && hasPath) {
        SetAnimState(2);
        stepInterval = runStepTime;
    } else if (speed > 0 && hasPath) {
        SetAnimState(1);
        stepInterval = walkStepTime;
    } else {
        stepInterval = -1;
        // attackTime lies two seconds after the last shot, so stopping within that time does not
        // force the standing pose.
        if (attackFinished && attackTime < Time::time()) SetAnimState(0);
    }
}

// Goes back and forth along the group: four points give 0, 1, 2, 3, 2, 1, 0, 1. countBackwards
// carries the direction between calls. An index of -1, for a point outside the group, is treated
// as the first, so the route resumes at the second point. With fewer than two points the current
// one is kept.
Transform* AI::PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber) {
    if (!waypointGroup) return currentWaypoint;
    const auto& points = waypointGroup->wayPoints;
    const int count = static_cast<int>(points.size());
    if (count < 2) return currentWaypoint;
    const int n = curWaypointNumber < 0 ? 0 : (curWaypointNumber >= count ? count - 1 : curWaypointNumber);
    int next;
    if (countBackwards) {
        if (n > 0) {
            next = n - 1;
        } else {
            next = 1;
            countBackwards = false;
        }
    } else if (n < count - 1) {
        next = n + 1;
    } else {
        next = n - 1;
        countBackwards = true;
    }
    return points[static_cast<size_t>(next)].get();
}

// Raises animInit on the first call of the soldier's life and clears it on the next; later calls
// leave it false. While it is up, the decision loops wait a single frame instead of kTick.
void AI::InitializeAnim() {
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

void AI::CommandNPC() {
    if (factionNum != 1 || !followOnUse) return;
    const float now = Time::time();
    // Switches between following and staying at most once per half second, so a quick series of
    // presses does not flip the order each time.
    if (now > commandedTime + 0.5f) {
        // A cancel left over from GoToPosition would end the turn towards the player before it
        // began.
        cancelRotate = false;
        orderedMove = false;
        commandedTime = now;
        if (attackFinished && !turning && playerTransform)
            StartCoroutine(RotateTowards(playerTransform->position(), 10, 2, false), "RotateTowards");
        if (followPlayer) {
            Acknowledge(stayFx1, stayFx2);
            // The place where the soldier stands becomes the post that StandWatch keeps.
            startPosition = transform()->position();
            followPlayer = false;
        } else {
            Acknowledge(followFx1, followFx2);
            followPlayer = true;
        }
    }

    if (!jokeFx) return;
    // Presses less than half a second apart add up, and a slower one resets the count. With
    // jokeActivate at 3, the fourth quick press plays the joke.
    if (jokeCount == 0) talkedTime = now;
    if (now < talkedTime + 0.5f) {
        talkedTime = now;
        ++jokeCount;
        if (jokeCount > jokeActivate) {
            const auto& joke = (jokeFx2 && Random::value() <= 0.5f) ? jokeFx2 : jokeFx;
            PlayVoice(joke, vocalFx ? vocalFx->volume : vocalVol);
            jokePlaying = now;
            jokeCount = 0;
        }
    } else {
        jokeCount = 0;
    }
}

// Only moves the post; the running loop does the travelling. With runToPos the soldier runs there
// and the order outranks following until CommandNPC clears it. Without it, StandWatch walks to the
// post, while a patrol keeps to its route.
void AI::GoToPosition(const Vector3& position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

// The target is dropped because it was chosen for the old faction; the next search uses the new
// one.
void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    target = nullptr;
}

// ---- routines ----

Routine AI::SpawnNPC() {
    co_await WaitForSeconds(0.1f);
    agent = GetComponent<NavMeshAgent>();
    if (!agent) co_return;
    agent->enabled = false;
    agent->enabled = true;
    agent->speed = runSpeed;
    agent->acceleration = 60;
    // The agent gets one more frame to be on the mesh. If it is still off, the routine ends and no
    // decision loop starts.
    if (!agent->isOnNavMesh()) {
        co_await nullptr;
        if (!agent || !agent->isOnNavMesh()) co_return;
    }

    spawnTime = Time::time();
    StartCoroutine(PlayFootSteps(), "PlayFootSteps");
    if (objectWithAnims && objectWithAnims.get() != transform()) StartCoroutine(UpdateModelYaw(), "UpdateModelYaw");

    if (huntPlayer && playerTransform) {
        // Must come before AttackTarget, which returns straight away when it has no target.
        HuntThePlayer();
        Coroutine hunt = StartCoroutine(AttackTarget(), "AttackTarget");
        speedAmt = runSpeed;
        TravelToPoint(playerTransform->position());
        // A hunt that is called off ends once the target is lost; the soldier then guards where it
        // stands with its own range, so that a later hunt order is noticed again.
        co_await hunt;
        attackRange = rangeBeforeHunt_;
        startPosition = transform()->position();
        StartCoroutine(StandWatch(), "StandWatch");
        co_return;
    }

    Transform* first = nullptr;
    // firstWaypoint counts from 1, so 1 means wayPoints[0]. Zero or a number past the end leaves
    // the soldier guarding its start position.
    if (!standWatch && waypointGroup && firstWaypoint >= 1 &&
        firstWaypoint <= static_cast<int>(waypointGroup->wayPoints.size()))
        first = waypointGroup->wayPoints[static_cast<size_t>(firstWaypoint - 1)].get();
    if (first) {
        curWayPoint = first;
        speedAmt = runSpeed;
        startPosition = first->position();
        TravelToPoint(first->position());
        StartCoroutine(Patrol(), "Patrol");
    } else {
        TravelToPoint(startPosition);
        StartCoroutine(StandWatch(), "StandWatch");
    }
}

Routine AI::Patrol() {
    for (;;) {
        // A hunt ordered during the patrol goes back through SpawnNPC, which sets the target and
        // range. Each handover starts the next routine and returns, so that two loops do not steer
        // the agent together.
        if (huntPlayer) {
            StartCoroutine(SpawnNPC(), "SpawnNPC");
            co_return;
        }
        if (!curWayPoint || !waypointGroup) {
            StartCoroutine(StandWatch(), "StandWatch");
            co_return;
        }
        const auto& points = waypointGroup->wayPoints;
        const int count = static_cast<int>(points.size());
        const Vector3 p = curWayPoint->position();
        const float d = Vector3::Distance(transform()->position(), p);
        // Stays -1 for a point outside the group; a point listed twice counts at its last place.
        int n = -1;
        for (int i = 0; i < count; ++i)
            if (points[static_cast<size_t>(i)].get() == curWayPoint.get()) n = i;

        if (patrolOnce && n == count - 1) {
            if (d < pickNextDestDist) {
                // Makes the final point the post, so StandWatch holds it instead of walking back
                // to the start.
                startPosition = p;
                speedAmt = 0;
                StartCoroutine(StandWatch(), "StandWatch");
                co_return;
            }
        } else if (d < pickNextDestDist) {
            if (count == 1) {
                startPosition = p;
                speedAmt = 0;
                StartCoroutine(StandWatch(), "StandWatch");
                co_return;
            }
            // p still holds the point just reached, so the travel order below leads to the new one
            // only from the next pass.
            curWayPoint = PickNextWaypoint(curWayPoint.get(), n);
            // Soldiers flagged spawned run to their first point and walk the rest of the route.
            if (spawned) walkOnPatrol = true;
        }

        UpdateRange();
        IgnorePlayerCollision();
        CanSeeTarget();
        if (Engaged()) {
            co_await AttackTarget();
        } else {
            SearchWithRegistry();
            // Holds the soldier back from its route until two seconds after its last shot.
            if (attackTime < Time::time()) {
                // Equal flags keep the route: no order at all, or following and an ordered move
                // together. Following alone trails the player. An ordered move alone runs to
                // startPosition and ends in StandWatch.
                if (orderedMove == followPlayer) {
                    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                    TravelToPoint(p);
                } else if (followPlayer) {
                    FollowRule(false);
                } else if (Vector3::Distance(transform()->position(), startPosition) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    StopMoving();
                    StartCoroutine(StandWatch(), "StandWatch");
                    co_return;
                }
            }
        }

        if (animInit)
            co_await nullptr;
        else
            co_await WaitForSeconds(kTick);
    }
}

// Keeps the soldier at startPosition, or near the player while following. Only a hunt order ends
// the loop; after a fight it carries on and walks back if the chase led away from the post.
Routine AI::StandWatch() {
    for (;;) {
        if (huntPlayer) {
            StartCoroutine(SpawnNPC(), "SpawnNPC");
            co_return;
        }
        UpdateRange();
        IgnorePlayerCollision();
        CanSeeTarget();
        if (Engaged())
            co_await AttackTarget();
        else
            SearchWithRegistry();

        if (attackTime < Time::time()) {
            // An ordered move is tested along with following so that it wins over it, and it is
            // run, not walked.
            if (!followPlayer || orderedMove) {
                const float ds = Vector3::Distance(transform()->position(), startPosition);
                if (ds > pickNextDestDist) {
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    InitializeAnim();
                    TravelToPoint(startPosition);
                } else {
                    StopMoving();
                }
            } else {
                FollowRule(true);
            }
        }

        if (animInit)
            co_await nullptr;
        else
            co_await WaitForSeconds(kTick);
    }
}

// Returns when the target is lost, dead or out of range, and the awaiting loop then resumes its
// own duty. A hunt ignores range and loss of sight, so it goes on while there is a player to
// chase.
Routine AI::AttackTarget() {
    for (;;) {
        // Holds back fighting during the first second of a level.
        if (Time::timeSinceLevelLoad() < 1) co_await WaitForSeconds(1);

        if (!target || (TargetAIComponent && !TargetAIComponent->enabled && !huntPlayer)) {
            timeout = 0;
            TargetAIComponent = nullptr;
            heardPlayer = heardTarget = damaged = false;
            co_return;
        }

        const float now = Time::time();
        // A failed draw leaves lastTauntTime alone, so the chance is taken again on each pass
        // until a taunt plays. If there are alert clips, the alert has to come first.
        if (now > lastTauntTime + tauntDelay) {
            if (Random::value() < tauntChance && (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
                const auto& clip = Pick(tauntSnds);
                if (!PlayerDied) PlayVoice(clip, tauntVol);
                lastTauntTime = now;
            }
        }
        // Plays once and stays spent until the target is given up after being out of sight. It
        // also restarts the taunt delay, so a taunt does not follow directly.
        if (!alertTaunt && !alertSnds.empty()) {
            const auto& clip = Pick(alertSnds);
            if (!PlayerDied) PlayVoice(clip, alertVol);
            lastTauntTime = now;
            alertTaunt = true;
        }

        const float d = Vector3::Distance(transform()->position(), target->position());

        if (huntPlayer) {
            InitializeAnim();
            target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(playerTransform->position());
        } else {
            if (heardPlayer && (TargetIsPlayer() || TargetIsLean())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(target->position());
            }
            if (heardTarget && target) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(target->position());
            }
            if (d > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                co_return;
            }
        }
        // A hunt without a player leaves target empty, and the code below dereferences it.
        if (!target) co_return;

        Transform* lean = LeanTransform();
        lastVisibleTargetPosition = pursueTarget && lean ? lean->position()
                                                         : target->position() + target->up() * targetEyeHeight;

        CanSeeTarget();

        if (target && targetVisible) {
            // Each sighting buys six seconds of pursuit: a target last seen at 100 is chased until
            // 106 and then dropped, along with the heard flags.
            timeout = Time::time() + 6;
            if (d > shootRange) {
                if (!huntPlayer) SearchTarget(target->position());
            } else {
                // The turning flag is tested because RotateTowards runs beside this loop for up to
                // two seconds; without the test every pass would start another turn.
                if (!turning) StartCoroutine(RotateTowards(lastVisibleTargetPosition, 20, 2, true), "RotateTowards");
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->speed = 0;
            }
            InitializeAnim();
            speedAmt = runSpeed;

            const Vector3 eye = transform()->position() + transform()->up() * eyeHeight;
            Vector3 toTarget = lastVisibleTargetPosition - eye;
            // Leaves height out of the angle, so a target on a roof straight ahead still counts as
            // faced.
            toTarget.y = 0;
            const Vector3 forward = transform()->forward();
            // A target directly above or below has no horizontal direction and is taken as faced,
            // with angle 0.
            const float a = toTarget.magnitude() * forward.magnitude() < 1e-15f ? 0 : Vector3::Angle(forward, toTarget);
            if (d < shootRange && a < shootAngle) {
                if (attackFinished) {
                    // Awaited, so no new decision is made until the shot and its recovery are
                    // over.
                    co_await Shoot();
                } else {
                    StopMoving();
                }
            }
        } else {
            // Out of sight, the soldier runs towards the target's real position until timeout
            // passes, then forgets it and rearms the alert.
            AmAttacking = false;
            if (!huntPlayer && attackFinished) {
                if (timeout > Time::time()) {
                    InitializeAnim();
                    speedAmt = runSpeed;
                    SetSpeed(runSpeed);
                    if (target) SearchTarget(target->position());
                } else {
                    heardPlayer = heardTarget = alertTaunt = false;
                    StopMoving();
                    target = nullptr;
                    co_return;
                }
            }
        }

        if (animInit)
            co_await nullptr;
        else
            co_await WaitForSeconds(kTick);
    }
}

Routine AI::Shoot() {
    // The first shots at the player tell the player so; a squad opening up at once says it once.
    if (!TargetAIComponent && target && factionNum != 1)
        interactive_sound_player::Announce("play_you_spotted", {}, kSpottedVoiceGap);
    // Set even when attacking is forbidden, so the flag reports the find and not a shot.
    isenemyfound = true;
    if (!IsAllowToAttack) co_return;
    AmAttacking = true;
    // Blocks travel orders from here to the end of the recovery, so the soldier stands still while
    // shooting.
    attackFinished = false;
    StopMoving();
    SetAnimState(3);
    if (AnimatorComponent && AnimatorComponent->isInitialized()) AnimatorComponent->SetTrigger("Attack");

    co_await WaitForSeconds(delayShootTime);
    if (NPCAttackComponent) NPCAttackComponent->Fire();
    if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
    attackTime = Time::time() + 2;

    // Recovery before the next shot: with delayShootTime 0.2 and shotDuration 0.5 it lasts between
    // 0.7 and 1.45 seconds.
    co_await WaitForSeconds(delayShootTime + Random::Range(shotDuration, shotDuration + 0.75f));
    attackFinished = true;
    SetAnimState(0);
}

// Turns for the whole of turnTimer, even once the heading is reached, unless cancelRotate ends it.
// When attacking, it follows a moving player or living soldier; otherwise it faces the fixed point
// passed in.
Routine AI::RotateTowards(Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float start = Time::time();
    SetSpeed(0);
    if (agent) agent->isStopped = true;
    while (Time::time() < start + turnTimer && !cancelRotate) {
        turning = true;
        Transform* lean = LeanTransform();
        if (pursueTarget && lean) {
            position = lean->position();
        } else if (target && attacking && (TargetIsPlayer() || TargetIsLivingSoldier())) {
            lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
        } else {
            lastVisibleTargetPosition = position;
        }
        const Vector3 here = transform()->position();
        const float dx = lastVisibleTargetPosition.x - here.x;
        const float dz = lastVisibleTargetPosition.z - here.z;
        // Only a point straight above or below gives no heading to turn to.
        if (dx == 0 && dz == 0) break;
        const Quaternion look = Quaternion::LookRotation(Vector3(dx, 0, dz));
        // Covers a share of the remaining angle each frame: speed 20 at 0.02 seconds gives 0.4.
        // The clamp keeps a long frame from asking for more than the whole.
        const Quaternion turned = Quaternion::Slerp(transform()->rotation(), look,
                                                    Mathf::Clamp01(rotationSpeed * Time::deltaTime()));
        // Only the yaw is kept, so the body stays upright.
        transform()->SetRotation(Quaternion::Euler(0, turned.eulerAngles().y, 0));
        co_await nullptr;
    }
    // A cancel is used up by one turn. If none was running when it was set, the next turn ends at
    // once, unless CommandNPC clears it first.
    cancelRotate = false;
    turning = false;
}

// Turns the model relative to the root at 180 degrees per second, so a change from 0 to 45 takes a
// quarter of a second. A positive stepInterval is the sign of moving.
Routine AI::UpdateModelYaw() {
    while (objectWithAnims) {
        const float wanted = stepInterval > 0 ? movingYaw : idleYaw;
        yawAmt = Mathf::MoveTowards(yawAmt, wanted, 180 * Time::deltaTime());
        objectWithAnims->SetLocalRotation(Quaternion::Euler(0, yawAmt, 0));
        co_await nullptr;
    }
}

// Polls every frame while standing, so the first step sounds as soon as movement begins. A change
// of gait takes effect after the current interval has run out.
Routine AI::PlayFootSteps() {
    for (;;) {
        if (!footSteps.empty() && stepInterval > 0 && footstepsFx) {
            footstepsFx->pitch = 1;
            footstepsFx->volume = footStepVol;
            footstepsFx->PlayOneShot(Pick(footSteps));
        }
        if (stepInterval > 0)
            co_await WaitForSeconds(stepInterval);
        else
            co_await nullptr;
    }
}

// Registers members by name. Working state such as target, timeout and attackFinished is left out,
// whereas AmAttacking and isenemyfound are included.
void AI::Reflect(ClassBuilder<AI>& c) {
    c.Field("isPlayerFriendPet", &AI::isPlayerFriendPet);
    c.Field("MyMeshForLocking", &AI::MyMeshForLocking);
    c.Field("bodyColor", &AI::bodyColor);
    c.Field("MyType", &AI::MyType);
    c.Field("PlayerDied", &AI::PlayerDied);
    c.Field("IsSniper", &AI::IsSniper);
    c.Field("PlayerDeathCamTargetPoint", &AI::PlayerDeathCamTargetPoint);
    c.Field("MyMesh", &AI::MyMesh);
    c.Field("MyCOllider", &AI::MyCOllider);
    c.Field("spawned", &AI::spawned);
    c.Field("NPCSpawnerComponent", &AI::NPCSpawnerComponent);
    c.Field("animSpeed", &AI::animSpeed);
    c.Field("recycleNpcObjOnDeath", &AI::recycleNpcObjOnDeath);
    c.Field("objectWithAnims", &AI::objectWithAnims);
    c.Field("randomSpawnChance", &AI::randomSpawnChance);
    c.Field("runSpeed", &AI::runSpeed);
    c.Field("walkSpeed", &AI::walkSpeed);
    c.Field("walkAnimSpeed", &AI::walkAnimSpeed);
    c.Field("runAnimSpeed", &AI::runAnimSpeed);
    c.Field("idleYaw", &AI::idleYaw);
    c.Field("movingYaw", &AI::movingYaw);
    c.Field("factionNum", &AI::factionNum);
    c.Field("ignoreFriendlyFire", &AI::ignoreFriendlyFire);
    c.Field("huntPlayer", &AI::huntPlayer);
    c.Field("patrolOnce", &AI::patrolOnce);
    c.Field("walkOnPatrol", &AI::walkOnPatrol);
    c.Field("waypointGroup", &AI::waypointGroup);
    c.Field("firstWaypoint", &AI::firstWaypoint);
    c.Field("standWatch", &AI::standWatch);
    c.Field("followPlayer", &AI::followPlayer);
    c.Field("followOnUse", &AI::followOnUse);
    c.Field("leadPlayer", &AI::leadPlayer);
    c.Field("pickNextDestDist", &AI::pickNextDestDist);
    c.Field("vocalVol", &AI::vocalVol);
    c.Field("stayFx1", &AI::stayFx1);
    c.Field("stayFx2", &AI::stayFx2);
    c.Field("followFx1", &AI::followFx1);
    c.Field("followFx2", &AI::followFx2);
    c.Field("moveToFx1", &AI::moveToFx1);
    c.Field("moveToFx2", &AI::moveToFx2);
    c.Field("jokeFx", &AI::jokeFx);
    c.Field("jokeFx2", &AI::jokeFx2);
    c.Field("jokeActivate", &AI::jokeActivate);
    c.Field("tauntSnds", &AI::tauntSnds);
    c.Field("cancelAttackTaunt", &AI::cancelAttackTaunt);
    c.Field("tauntDelay", &AI::tauntDelay);
    c.Field("tauntChance", &AI::tauntChance);
    c.Field("tauntVol", &AI::tauntVol);
    c.Field("alertSnds", &AI::alertSnds);
    c.Field("alertVol", &AI::alertVol);
    c.Field("footSteps", &AI::footSteps);
    c.Field("footStepVol", &AI::footStepVol);
    c.Field("walkStepTime", &AI::walkStepTime);
    c.Field("runStepTime", &AI::runStepTime);
    c.Field("shootRange", &AI::shootRange);
    c.Field("attackRange", &AI::attackRange);
    c.Field("listenRange", &AI::listenRange);
    c.Field("shotDuration", &AI::shotDuration);
    c.Field("shootAnimSpeed", &AI::shootAnimSpeed);
    c.Field("sneakRangeMod", &AI::sneakRangeMod);
    c.Field("shootAngle", &AI::shootAngle);
    c.Field("delayShootTime", &AI::delayShootTime);
    c.Field("randShotDelay", &AI::randShotDelay);
    c.Field("eyeHeight", &AI::eyeHeight);
    c.Field("drawDebugGizmos", &AI::drawDebugGizmos);
    c.Field("AmAttacking", &AI::AmAttacking);
    c.Field("IsAllowToAttack", &AI::IsAllowToAttack);
    c.Field("isenemyfound", &AI::isenemyfound);
    c.Op("CommandNPC", &AI::CommandNPC);
    c.Op("ChangeFaction", &AI::ChangeFaction);
    // This is the start that a soldier flagged spawned needs, since OnEnable skips it.
    c.Op("SpawnNPC", &AI::SpawnNPC);
}
