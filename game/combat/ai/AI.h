// An NPC soldier's brain: moves the soldier on the navigation mesh, patrols a route or guards a
// post, keeps a target, turns toward it and fires bursts through its gun, speaks taunts and
// alerts, plays footsteps and, for a friendly soldier, follows the player on command. Its
// decisions run in a few routines that look at the situation every 0.3 s of game time.
// A soldier counts as alive while this component is enabled.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "game/combat/Layers.h"

#include <memory>
#include <vector>

class Animation;
class Animator;
class AudioClip;
class AudioSource;
class CharacterDamage;
class Collider;
class FPSRigidBodyWalker;
class Material;
class MeshRenderer;
class NavMeshAgent;
class NPCAttack;
class NPCRegistry;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;

// Where a soldier was made for.
enum class EnemyType : int { Compaign = 0, Tdm = 1 };

class AI : public Behaviour {
    HARROW_CLASS(AI, Behaviour)
public:
    bool isPlayerFriendPet = false;
    Ref<MeshRenderer> MyMeshForLocking;
    std::vector<std::shared_ptr<Material>> bodyColor; // one is picked at random at start
    EnemyType MyType = EnemyType::Compaign;
    bool PlayerDied = false;                   // the player has failed: taunts and alerts are chosen but not played
    bool IsSniper = false;                     // carried into the death report
    Ref<GameObject> PlayerDeathCamTargetPoint; // where the death-replay camera flies to
    Ref<MeshRenderer> MyMesh;                  // receives the random body material
    Ref<Collider> MyCOllider;
    bool spawned = false; // another component starts the spawn routine itself
    Ref<GameObject> playerObj;
    Ref<Transform> playerTransform;
    Ref<GameObject> NPCMgrObj; // the object named "NPC Manager"
    Ref<GameObject> weaponObj;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<NPCAttack> NPCAttackComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent; // the player's current weapon, set by hearing
    Ref<CharacterDamage> TargetCharacterDamageComponent;
    Ref<CharacterDamage> CharacterDamageComponent;
    Ref<GameObject> NPCSpawnerComponent; // an external spawner that started this soldier
    Ref<NPCRegistry> NPCRegistryComponent;
    Ref<AI> TargetAIComponent; // the target's brain when the target is a soldier
    Ref<NavMeshAgent> agent;
    std::vector<Ref<Collider>> colliders; // own colliders and those of all children
    bool collisionState = false;          // collisions with the player's capsule are switched off
    Ref<Animation> AnimationComponent;
    Ref<Animator> AnimatorComponent;
    float animSpeed = 0;
    bool recycleNpcObjOnDeath = false;
    Ref<Transform> objectWithAnims; // the animated model; own transform when empty
    float randomSpawnChance = 1;    // chance (0 to 1) that the soldier survives its start
    float runSpeed = 6;
    float walkSpeed = 1;
    float walkAnimSpeed = 1;
    float runAnimSpeed = 1;
    float speedAmt = 1;    // speed of the current movement order
    float lastRunTime = 0; // when a follower last started running
    float idleYaw = 0;     // model yaw while standing, degrees
    float movingYaw = 0;   // model yaw while stepping, degrees
    float yawAmt = 0;      // current model yaw, degrees
    int factionNum = 1;    // 1 friendly to the player, 2 hostile to the player, 3 hostile to everybody
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false; // the player has hurt this soldier
    float attackedTime = -16;    // time of the last damage taken
    Ref<Transform> myTransform;
    Vector3 upVec;
    bool huntPlayer = false;  // hunt the player wherever he is
    bool patrolOnce = false;  // walk the route once and stand watch at its end
    bool walkOnPatrol = true; // patrol walking, else running
    Ref<Transform> curWayPoint;
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;   // counted from 1
    bool standWatch = false; // guard the start position even when a route is set
    bool followPlayer = false;
    bool followOnUse = false; // a friendly soldier can be commanded by the player
    bool leadPlayer = false;  // left out of group move orders
    bool orderedMove = false; // ordered to a position
    bool playerFollow = false;
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0;
    float talkedTime = 0;
    bool countBackwards = false;   // the route is being walked backwards
    float pickNextDestDist = 2.5f; // arrival distance
    Vector3 startPosition;         // guard post and position of move orders
    float spawnTime = 0;           // when the soldier stood on the navigation mesh
    float vocalVol = 0.7f;
    std::shared_ptr<AudioClip> stayFx1, stayFx2, followFx1, followFx2, moveToFx1, moveToFx2;
    std::shared_ptr<AudioClip> jokeFx, jokeFx2;
    int jokeActivate = 33; // quick uses that trigger a joke
    float jokePlaying = 0; // when the last joke started
    int jokeCount = 0;
    std::vector<std::shared_ptr<AudioClip>> tauntSnds;
    bool cancelAttackTaunt = false; // stop the voice after each shot
    float lastTauntTime = 0;
    float tauntDelay = 2;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<std::shared_ptr<AudioClip>> alertSnds;
    float alertVol = 0.7f;
    bool alertTaunt = false; // the alert of this engagement has been called
    Ref<AudioSource> vocalFx;
    Ref<AudioSource> footstepsFx;
    std::vector<std::shared_ptr<AudioClip>> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1;
    float runStepTime = 1;
    float stepInterval = 0; // current footstep interval; -1 when not stepping
    float stepTime = 0;
    float shootRange = 15;  // stops and fires within this distance
    float attackRange = 30; // sight and engagement range
    float listenRange = 30;
    float shotDuration = 0; // base pause after a shot
    float shootAnimSpeed = 1;
    float attackRangeAmt = 30;    // effective range of the current tick
    float sneakRangeMod = 0.4f;   // range factor against a crouching player
    float shootAngle = 3;         // largest angle between facing and target for a shot
    float delayShootTime = 0.35f; // between the attack animation and the shot
    float randShotDelay = 0.75f;
    float eyeHeight = 0.4f;
    bool drawDebugGizmos = false;
    Ref<Transform> target; // the player, the player's lean object or another soldier
    bool targetVisible = false;
    float lastVisibleTime = 0;
    Vector3 targetPos; // target eye point of the last perception
    float targetRadius = 0;
    float attackTime = -16;     // end of the current shot sequence
    bool attackFinished = true; // no shot sequence is running
    bool turning = false;
    bool cancelRotate = false; // ends the running turn on its next frame
    bool followed = false;
    float targetDistance = 0;
    Vector3 targetDirection;
    std::vector<RaycastHit> hits; // of the last sight ray
    bool sightBlocked = false;
    bool playerIsBehind = false;
    float targetEyeHeight = 0;         // height above the target's position aimed at
    bool pursueTarget = false;         // the target is the player's lean object
    Vector3 lastVisibleTargetPosition; // aim point of the turn and of the gun
    float timeout = 0;                 // keeps searching until this time
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false; // switched to its attacker
    bool damagedState = false;
    float lastDamageTime = 0;
    int searchMask = 0;           // layers the sight and gun rays test
    RaycastHit attackHit;         // the hit that showed the target
    bool AmAttacking = false;     // a permitted shot sequence has begun
    bool IsAllowToAttack = false; // may fire
    bool isenemyfound = false;    // has tried to fire; never cleared

    // Layers 0, 10, 11, 13 and 20.
    static constexpr int kSearchMask = layers::kNpcSight;
    static constexpr float kTick = 0.3f;
    static constexpr float kHuntRange = 2048; // a hunter's range: the whole level

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Perception: sight, hearing and the player's lean.
    void CanSeeTarget();
    void SearchTarget(const Vector3& position);
    void TravelToPoint(const Vector3& position);
    void SetSpeed(float speed);
    Transform* PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber);
    void InitializeAnim();
    void CommandNPC();
    void GoToPosition(const Vector3& position, bool runToPos);
    void ChangeFaction(int factionChange);

    Routine SpawnNPC();
    Routine Patrol();
    Routine StandWatch();
    Routine AttackTarget();
    Routine Shoot();
    Routine RotateTowards(Vector3 position, float rotationSpeed, float turnTimer, bool attacking);
    Routine UpdateModelYaw();
    Routine PlayFootSteps();

    // How far above the player object's position the soldiers aim at his chest: a quarter of his
    // capsule's height above the capsule's centre. The body's origin need not be that centre (the
    // player rig stands it above the feet), so the centre is measured rather than assumed.
    static float PlayerChestHeight(const FPSRigidBodyWalker* walker);

    static void Reflect(ClassBuilder<AI>& c);

private:
    void FindPlayer();
    void SetAnimState(int state);
    Transform* LeanTransform() const; // the player's lean object, when there is one
    bool TargetIsPlayer() const;
    bool TargetIsLean() const;
    bool TargetIsLivingSoldier() const;
    void HuntThePlayer();
    void StopMoving();
    // Steps every patrol and watch pass shares.
    void UpdateRange();
    void IgnorePlayerCollision();
    bool Engaged() const;
    void SearchWithRegistry();
    void FollowRule(bool initAnim);
    // Voice lines.
    void PlayVoice(const std::shared_ptr<AudioClip>& clip, float volume);
    bool JokePlaying() const;
    void Acknowledge(const std::shared_ptr<AudioClip>& first, const std::shared_ptr<AudioClip>& second);

    bool registered_ = false;    // listed in the registry
    float rangeBeforeHunt_ = 30; // the soldier's own attackRange, back once a hunt is called off
};
