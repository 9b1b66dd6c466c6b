// The player's movement as a physics body: walking, sprint with stamina, crouch and prone with
// headroom checks, lean, jump, falls with fall damage, and the first-level movement tutorial step.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

class Animator;
class AudioClip;
class CameraControl;
class CapsuleCollider;
class Collider;
class Collision;
class Footsteps;
class FPSPlayer;
class InputControl;
class PhysicMaterial;
class PlayerWeapons;
class Rigidbody;
class SmoothMouseLook;
class SphereCollider;
class WeaponBehavior;
class WeaponPivot;

// How the sprint button works: held, toggled, or both (a short press toggles).
enum class sprintType { hold = 0, toggle = 1, both = 2 };

class FPSRigidBodyWalker : public Behaviour {
    HARROW_CLASS(FPSRigidBodyWalker, Behaviour)
public:
    // --- Tuning (scene data) ---
    std::vector<Ref<GameObject>> ThingsToOnAfterMoveTut;
    std::vector<Ref<GameObject>> ThingsToOffAfterMoveTut;
    Ref<Animator> Cross_hair_anim;           // triggers "running" and "idle"
    Ref<GameObject> Player_Catch_Breath_Obj; // its audio source plays while running
    Ref<GameObject> mainObj;                 // the usual parent of the player object
    Ref<GameObject> weaponObj;
    Ref<GameObject> CameraObj; // the camera rig
    float InputLerpSpeed = 12; // smoothing rate of the movement input (3 while swimming)
    float walkSpeed = 4;
    float sprintSpeed = 9;
    float swimSpeed = 4;
    float jumpSpeed = 4; // jump height; rescaled by the capsule at start
    float climbSpeed = 4;
    float moveSpeedMult = 1;
    float diagonalStrafeAmt = 0.7071f; // input factor when both axes are at least 0.5
    float backwardSpeedPercentage = 0.6f;
    float crouchSpeedPercentage = 0.55f;
    float proneSpeedPercentage = 0.45f;
    float strafeSpeedPercentage = 0.8f;
    float zoomSpeedPercentage = 0.6f;
    bool allowSprinting = true;
    sprintType sprintMode = sprintType::both;
    bool limitedSprint = true;   // sprinting uses stamina
    bool sprintRegenWait = true; // stamina refills only after a pause
    float sprintRegenTime = 3;
    float staminaForSprint = 5; // seconds of running
    bool catchBreathSound = true;
    bool forwardSprintOnly = true;
    bool sprintReload = false; // reloading does not cancel running
    bool jumpCancelsSprint = false;
    bool allowProne = true;
    bool allowJumping = true;
    bool allowCrouch = true;
    bool allowLeaning = true;
    float leanDistance = 0.75f;
    float standLeanAmt = 1;
    float crouchLeanAmt = 1;
    Ref<GameObject> leanObj;
    Ref<CapsuleCollider> leanCol; // found on leanObj
    bool lowerGunForClimb = true;
    bool lowerGunForSwim = true;
    bool lowerGunForHold = true;
    bool jumpingAnims = true;
    float holdBreathDuration = 15; // seconds under water before drowning
    float drownDamage = 7;
    int slopeLimit = 40; // steepest walkable slope, degrees
    float maxStepHeight = 0.8f;
    float stepHeight = 0.17f;
    float stepDelay = 0.1f;
    float lastStepTime = -64;
    bool lowerMoveFriction = true; // drop the capsule's friction while moving
    float verticalSpeedLimit = 9;  // highest upward speed
    bool canWaterJump = true;
    float fallDamageThreshold = 5.5f;             // fall height that hurts
    float fallDamageMultiplier = 2;               // damage per unit fallen
    float verticalSpeedAmt = 4;                   // climbing speed on ladders
    float antiBunnyHopFactor = 0.35f;             // seconds after landing before the next jump
    std::shared_ptr<AudioClip> landfx;            // landing sound of the current surface
    int clipMask = Physics::DefaultRaycastLayers; // layers the probes and casts collide with
    float eyeHeight = -0.4f;
    float standingCamHeight = 0.89f;
    float crouchingCamHeight = 0.45f;
    float proneCamHeight = -0.2f;
    float standingCapsuleheight = 2;
    float crouchingCapsuleHeight = 1.25f;
    float capsuleCastHeight = 0.75f;
    float capsuleCastDist = 0.4f;
    float rayCastHeight = 2.6f;
    int maxVelocityChange = 5; // largest horizontal speed change per physics step

    // --- Run-time state ---
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<Footsteps> FootstepsComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<Animator> CameraAnimatorComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;
    Vector3 upVec;
    Vector3 myUpVec;
    bool playerParented = false;
    float inputX = 0, inputY = 0; // movement input after the sprint rules
    float inputXSmoothed = 0, inputYSmoothed = 0;
    float InputXLerpSpeed = 0, InputYLerpSpeed = 0;
    float crouchSpeedAmt = 1, proneSpeedAmt = 1, speedAmtY = 1, speedAmtX = 1, zoomSpeedAmt = 1;
    bool zoomSpeed = false; // the player is zoomed (written by the aiming)
    float speed = 0;
    float limitStrafeSpeed = 1;
    float sprintDelay = 0.4f;
    float staminaForSprintAmt = 0;
    bool breathFxState = false;
    bool staminaDepleted = false;
    float leanAmt = 0; // lean target
    float leanPos = 0; // smoothed lean
    float leanVel = 0;
    Vector3 leanCheckPos, leanCheckPos2;
    bool leanState = false;
    float leanFactorAmt = 1;
    bool holdingObject = false;
    float dropTime = 0;
    bool hideWeapon = false;
    bool hideState = false;
    float stepDist = 0;
    float cameraSmoothSpeedAmt = 0;
    bool stepHit = false, stepHit2 = false;
    bool frictionState = false;
    bool grounded = false;
    bool rayTooSteep = false;
    bool capsuleTooSteep = false;
    Vector3 velocity;
    Ref<CapsuleCollider> capsule;
    Ref<SphereCollider> sphereCol;
    float sweepHeight = 0;
    Vector3 sweepBase;
    bool parentState = false;
    bool inWater = false, holdingBreath = false, belowWater = false, swimming = false;
    float swimmingVerticalSpeed = 0, swimStartTime = 0, diveStartTime = 0;
    bool drowning = false;
    float drownStartTime = 0;
    float airTime = 0;
    bool airTimeState = false;
    float fallStartLevel = 0;
    float fallingDistance = 0;
    bool falling = false;
    bool climbing = false;
    bool noClimbingSfx = false;
    bool jumping = false;
    float jumpTimer = 0;
    bool jumpfxstate = true;
    bool jumpBtn = true;
    float landStartTime = 0;
    bool canRun = true; // actually running
    bool sprintActive = false;
    bool sprintBtnState = false;
    float sprintStartTime = 0;
    float sprintStart = -2;
    float sprintEnd = 0;
    bool sprintEndState = false, sprintStartState = false;
    bool cancelSprint = false;
    float sprintStopTime = 0;
    bool sprintStopState = true;
    float midPos = 0.9f; // eye height target
    bool crouched = false, crouchRisen = false, crouchState = false;
    float lastCrouchTime = 0;
    float crouchDelay = 0.57f;
    bool prone = false, proneRisen = false, proneState = false, proneMove = false;
    float lastProneTime = 0;
    float proneDelay = 0.8f;
    bool moving = false;
    float camDampSpeed = 0; // eye-height smoothing time the camera reads
    float lowpos = 0;
    bool landState = false;
    std::shared_ptr<PhysicMaterial> playerPhysicMaterial;
    RaycastHit rayHit, capHit, hit2;
    Vector3 p1, p2;
    Vector3 eyePos;
    float playerHeightMod = 0;
    float capsuleCheckRadius = 0.5f;
    Vector3 checkDirection, moveDirection, velocityChange, lastPosition;
    bool once = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    // Re-reads the speed setting 0.5 s after a weapon change or a slider move.
    void AdjustSpeed();
    void Adjust();
    void CalculateFallingDamage(float fallDistance);
    // The movement tutorial step: switches its objects off, then on.
    void CallIt();

    static void Reflect(ClassBuilder<FPSRigidBodyWalker>& c);

private:
    // The controls the walker reads, taken from the input component once per call.
    struct Controls {
        float moveX = 0, moveY = 0, deadzone = 0.2f;
        bool crouch = false, prone = false, jumpHold = false, jumpPress = false, sprint = false;
        bool fireHold = false, zoomHold = false, reloadPress = false, leanLeft = false, leanRight = false;
    };
    enum class PlayerClip { Jump, CatchBreath };

    Controls ReadControls() const;
    float PlayerHitPoints() const;
    bool PlayerRestarting() const;
    bool PlayerZoomed() const;
    void SetPlayerZoomed(bool zoomed);
    void PlayPlayerClip(PlayerClip which);
    void DamagePlayer(float damage);
    void TakeCurrentWeapon();
    bool WeaponAllowsJumpZoom() const;
    bool WeaponCanZoom() const;
    bool WeaponMeleeActive() const;
    bool WeaponCheckForReload();
    void PivotAnim(bool jump);
    float CameraSmoothSpeed() const;
    void SetCameraSmoothSpeed(float seconds);
    bool ThirdPerson() const;

    // The player's own colliders, which the probes look through.
    bool IsOwnCollider(const Collider* c) const;
    float FeetHeight() const;
    float EyeAboveBody() const;
    float LookPitch() const;
    // True when a capsule of the stance's height fits where the player stands.
    bool Headroom(float stanceHeight) const;
    bool LeanBlocked(float side) const;
    void ProbeGround(float now);
    // The fixed step, in order.
    void BeginStep();
    void NoteFirstMove(const Controls& in);
    void ReadMoveInput(const Controls& in, float dt, bool restarting);
    void UpdateSprint(const Controls& in, float now);
    void UpdateStamina(float now, float dt);
    void UpdateSpeedFactors(float dt);
    void UpdateStanceHeight(bool alive, float dt);
    void UpdateLean(const Controls& in, bool alive, float dt);
    void TrackFall(float now);
    void ApplyMove(float now, bool alive, bool restarting);
    void ApplyGravity(const Controls& in, float dt);
    void PlayLanding();
    void StandUp();
    void SetFriction(bool slippery);
    // Hangs the player object and the camera rig under a moving platform, or back home (null).
    void RideWith(Transform* platform);
};
