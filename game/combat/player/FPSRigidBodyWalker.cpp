// The player's movement as a physics body.
#include "game/combat/player/FPSRigidBodyWalker.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/Footsteps.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/combat/weapons/WeaponPivot.h"
#include "game/frontend/startup/PrefKeys.h"

// Moves the player as a rigid body steered by forces. Update runs each frame: it turns the body to
// the camera's yaw and decides stance changes, friction and jumps. FixedUpdate runs the physics
// step in a fixed order: input, sprint, stamina and speeds, then capsule height and lean, then the
// ground probe, fall tracking, movement and gravity. The two halves share the stance flags, the
// smoothed input and the grounded state, so Update acts on what the latest fixed step found.
// Collision callbacks add the slope state and attach the player to moving platforms. Hit points,
// zoom state and weapon come from the companion components, with fallbacks when one is absent.
void FPSRigidBodyWalker::Reflect(ClassBuilder<FPSRigidBodyWalker>& c) {
    using W = FPSRigidBodyWalker;
    c.Field("ThingsToOnAfterMoveTut", &W::ThingsToOnAfterMoveTut);
    c.Field("ThingsToOffAfterMoveTut", &W::ThingsToOffAfterMoveTut);
    c.Field("Cross_hair_anim", &W::Cross_hair_anim);
    c.Field("Player_Catch_Breath_Obj", &W::Player_Catch_Breath_Obj);
    c.Field("mainObj", &W::mainObj);
    c.Field("weaponObj", &W::weaponObj);
    c.Field("CameraObj", &W::CameraObj);
    c.Field("InputLerpSpeed", &W::InputLerpSpeed);
    c.Field("walkSpeed", &W::walkSpeed);
    c.Field("sprintSpeed", &W::sprintSpeed);
    c.Field("swimSpeed", &W::swimSpeed);
    c.Field("jumpSpeed", &W::jumpSpeed);
    c.Field("climbSpeed", &W::climbSpeed);
    // Start puts this back to 1, so a value stored here does not last past the start of the
    // component.
    c.Field("moveSpeedMult", &W::moveSpeedMult);
    c.Field("diagonalStrafeAmt", &W::diagonalStrafeAmt);
    c.Field("backwardSpeedPercentage", &W::backwardSpeedPercentage);
    c.Field("crouchSpeedPercentage", &W::crouchSpeedPercentage);
    c.Field("proneSpeedPercentage", &W::proneSpeedPercentage);
    c.Field("strafeSpeedPercentage", &W::strafeSpeedPercentage);
    c.Field("zoomSpeedPercentage", &W::zoomSpeedPercentage);
    c.Field("allowSprinting", &W::allowSprinting);
    c.Field("sprintMode", &W::sprintMode);
    c.Field("limitedSprint", &W::limitedSprint);
    c.Field("sprintRegenWait", &W::sprintRegenWait);
    c.Field("sprintRegenTime", &W::sprintRegenTime);
    c.Field("staminaForSprint", &W::staminaForSprint);
    c.Field("catchBreathSound", &W::catchBreathSound);
    c.Field("forwardSprintOnly", &W::forwardSprintOnly);
    c.Field("sprintReload", &W::sprintReload);
    c.Field("jumpCancelsSprint", &W::jumpCancelsSprint);
    c.Field("allowProne", &W::allowProne);
    c.Field("allowJumping", &W::allowJumping);
    c.Field("allowCrouch", &W::allowCrouch);
    c.Field("allowLeaning", &W::allowLeaning);
    c.Field("leanDistance", &W::leanDistance);
    c.Field("standLeanAmt", &W::standLeanAmt);
    c.Field("crouchLeanAmt", &W::crouchLeanAmt);
    c.Field("leanObj", &W::leanObj);
    c.Field("leanCol", &W::leanCol);
    c.Field("lowerGunForClimb", &W::lowerGunForClimb);
    c.Field("lowerGunForSwim", &W::lowerGunForSwim);
    c.Field("lowerGunForHold", &W::lowerGunForHold);
    c.Field("jumpingAnims", &W::jumpingAnims);
    c.Field("holdBreathDuration", &W::holdBreathDuration);
    c.Field("drownDamage", &W::drownDamage);
    c.Field("slopeLimit", &W::slopeLimit);
    c.Field("maxStepHeight", &W::maxStepHeight);
    c.Field("stepHeight", &W::stepHeight);
    c.Field("stepDelay", &W::stepDelay);
    c.Field("lastStepTime", &W::lastStepTime);
    c.Field("lowerMoveFriction", &W::lowerMoveFriction);
    c.Field("verticalSpeedLimit", &W::verticalSpeedLimit);
    c.Field("canWaterJump", &W::canWaterJump);
    c.Field("fallDamageThreshold", &W::fallDamageThreshold);
    c.Field("fallDamageMultiplier", &W::fallDamageMultiplier);
    c.Field("verticalSpeedAmt", &W::verticalSpeedAmt);
    c.Field("antiBunnyHopFactor", &W::antiBunnyHopFactor);
    // ProbeGround replaces this with the landing sound of the surface underfoot, so a stored clip
    // lasts only until tagged or untagged ground is found with a Footsteps component present.
    c.Field("landfx", &W::landfx);
    c.Field("clipMask", &W::clipMask);
    c.Field("eyeHeight", &W::eyeHeight);
    c.Field("standingCamHeight", &W::standingCamHeight);
    c.Field("crouchingCamHeight", &W::crouchingCamHeight);
    c.Field("proneCamHeight", &W::proneCamHeight);
    c.Field("standingCapsuleheight", &W::standingCapsuleheight);
    c.Field("crouchingCapsuleHeight", &W::crouchingCapsuleHeight);
    // Start derives this and rayCastHeight from the standing capsule when there is one, replacing
    // the stored values: a height of 2 gives 0.9 here and 2.6 for the ray.
    c.Field("capsuleCastHeight", &W::capsuleCastHeight);
    c.Field("capsuleCastDist", &W::capsuleCastDist);
    c.Field("rayCastHeight", &W::rayCastHeight);
    c.Field("maxVelocityChange", &W::maxVelocityChange);
    c.Op("AdjustSpeed", &W::AdjustSpeed);
    c.Op("Adjust", &W::Adjust);
    c.Op("CalculateFallingDamage", &W::CalculateFallingDamage);
    // NoteFirstMove and AdjustSpeed name their targets as strings in Invoke, so the names "CallIt"
    // and "Adjust" must stay the same in both places.
    c.Op("CallIt", &W::CallIt);
}

namespace {

// The capsule height the jump and stance tuning was made for.
constexpr float kReferenceHeight = 2.24f;

// The fixed step's tuning.
constexpr float kProbeHeight = 0.45f; // of the capsule's height, to the upper probe point
constexpr float kProneProbeHeight = 0.4f;
constexpr float kTutorialHintDelay = 1;        // seconds from the first move to the next hints
constexpr float kSprintStrafeThreshold = 0.4f; // sideways input a sprint turns into a full step
constexpr float kProneLookUpLimit = 25;        // degrees of pitch above which a prone player can't crawl
constexpr float kSwimInputLerpSpeed = 3;
constexpr float kMovingInput = 0.15f;  // input below this counts as standing still
constexpr float kDiagonalInput = 0.5f; // both axes above this: a diagonal step
constexpr float kSprintSpeedRate = 12; // m/s per second towards the target speed
constexpr float kSpeedRate = 16;
// UpdateSpeedFactors leaves the speed alone inside this band, so it may rest up to 0.1 away from
// its target.
constexpr float kSpeedTolerance = 0.1f;
constexpr float kHeightTolerance = 0.01f;
constexpr float kSettleTime = 0.5f; // seconds after the load before stance and lean act
constexpr float kProneCapsuleDivisor = 1.15f;
constexpr float kStanceRate = 4; // capsule height change, in reference heights a second
constexpr float kThirdPersonStandUp = 2;
constexpr float kFirstPersonStandUp = 0.9f;
constexpr float kLeanSmoothTime = 0.1f;
constexpr float kLeanColliderMin = 0.1f; // lean at which the lean collider comes on
constexpr float kCrouchLeanColliderHeight = 0.75f;
constexpr float kStandLeanColliderHeight = 1.5f;
constexpr float kLandingSoundDrop = 2;    // metres of fall that make a landing heard
constexpr float kStepGroundedTime = 0.3f; // a step up counts as ground this long
constexpr float kStepCameraSmoothSpeed = 0.12f;
constexpr float kAirControlTime = 0.45f; // seconds after leaving the ground that input still steers
constexpr float kSwimUpSpeed = 3;
constexpr float kSwimDownSpeed = -3;
constexpr float kSwimSinkSpeed = -0.2f;
constexpr float kSwimVerticalRate = 4;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// A collider counts as the player's when it hangs on the player's rigid body or sits anywhere
// below the player in the hierarchy. The second test catches parts that have no link to that body.
// Null is not part of the player.
bool IsPartOfPlayer(const Collider* c, const Rigidbody* body, const GameObject* self) {
    if (!c) return false;
    if (body && c->attachedRigidbody() == body) return true;
    return c->transform()->IsChildOf(self->transform());
}

} // namespace

// ---------------------------------------------------------------- what the walker reads of the rig

float FPSRigidBodyWalker::PlayerHitPoints() const {
    // With no FPSPlayer beside it the walker reads 100, which FixedUpdate takes as alive, so a
    // bare body can still move.
    return FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100.0f;
}

bool FPSRigidBodyWalker::PlayerRestarting() const { return FPSPlayerComponent && FPSPlayerComponent->restarting; }

bool FPSRigidBodyWalker::PlayerZoomed() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed; }

void FPSRigidBodyWalker::SetPlayerZoomed(bool zoomed) {
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = zoomed;
}

void FPSRigidBodyWalker::PlayPlayerClip(PlayerClip which) {
    FPSPlayer* p = FPSPlayerComponent.get();
    if (!p) return;
    // Any value other than Jump selects the catch-breath clip, so a new PlayerClip entry needs its
    // own case here.
    const std::shared_ptr<AudioClip>& clip = which == PlayerClip::Jump ? p->jumpfx : p->catchBreath;
    if (!clip) return;
    // Played at the camera so that the player hears it at the ear; the body's position stands in
    // until Start has found a main camera.
    Vector3 at = mainCamTransform ? mainCamTransform->position() : transform()->position();
    AudioSource::PlayClipAtPoint(clip, at, 1);
}

// The attacker is null because falls have no source to point at.
void FPSRigidBodyWalker::DamagePlayer(float damage) {
    if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(damage, nullptr, false);
}

FPSRigidBodyWalker::Controls FPSRigidBodyWalker::ReadControls() const {
    Controls c;
    const InputControl* in = InputComponent.get();
    // Without an InputControl the default Controls go back, and the callers need no null test of
    // their own.
    if (!in) return c;
    c.moveX = in->moveX;
    c.moveY = in->moveY;
    c.deadzone = in->deadzone;
    c.crouch = in->crouchHold;
    c.prone = in->proneHold;
    c.jumpHold = in->jumpHold;
    c.jumpPress = in->jumpPress;
    c.sprint = in->sprintHold;
    c.fireHold = in->fireHold;
    c.zoomHold = in->zoomHold;
    c.reloadPress = in->reloadPress;
    c.leanLeft = in->leanLeftHold;
    c.leanRight = in->leanRightHold;
    return c;
}

// Runs at the start of each physics step because the player can change weapons at any time. The
// weapons object is looked up through FPSPlayer if Start did not find it. The result may be null,
// and the Weapon helpers below answer false in that case.
void FPSRigidBodyWalker::TakeCurrentWeapon() {
    if (!PlayerWeaponsComponent && FPSPlayerComponent && FPSPlayerComponent->weaponObj)
        PlayerWeaponsComponent = FPSPlayerComponent->weaponObj->GetComponent<PlayerWeapons>();
    WeaponBehaviorComponent = PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get()
                                                     : nullptr;
}

// False with no weapon in hand, so a player who is zoomed without one cannot jump.
bool FPSRigidBodyWalker::WeaponAllowsJumpZoom() const {
    return WeaponBehaviorComponent && WeaponBehaviorComponent->canJumpZoom;
}

bool FPSRigidBodyWalker::WeaponCanZoom() const { return WeaponBehaviorComponent && WeaponBehaviorComponent->canZoom; }

bool FPSRigidBodyWalker::WeaponMeleeActive() const {
    return WeaponBehaviorComponent && WeaponBehaviorComponent->meleeActive;
}

bool FPSRigidBodyWalker::WeaponCheckForReload() {
    return WeaponBehaviorComponent && WeaponBehaviorComponent->CheckForReload();
}

void FPSRigidBodyWalker::PivotAnim(bool jump) {
    WeaponPivot* pivot = WeaponPivotComponent.get();
    if (!pivot) return;
    if (jump)
        pivot->PlayJumpAnim();
    else
        pivot->PlayLandAnim();
}

float FPSRigidBodyWalker::CameraSmoothSpeed() const {
    return CameraControlComponent ? CameraControlComponent->camSmoothSpeed : 0.075f;
}

void FPSRigidBodyWalker::SetCameraSmoothSpeed(float seconds) {
    if (CameraControlComponent) CameraControlComponent->camSmoothSpeed = seconds;
}

bool FPSRigidBodyWalker::ThirdPerson() const {
    return CameraControlComponent && CameraControlComponent->thirdPersonActive;
}

// ---------------------------------------------------------------- set-up

void FPSRigidBodyWalker::OnEnable() {
    rigidbody = GetComponent<Rigidbody>();
    if (rigidbody) {
        // Contacts would otherwise tip the capsule over; the body's heading is set by Update
        // alone, from the camera's yaw.
        rigidbody->freezeRotation = true;
        rigidbody->useGravity = true;
    }
    capsule = GetComponent<CapsuleCollider>();
    if (leanObj) leanCol = leanObj->GetComponent<CapsuleCollider>();
    sphereCol = GetComponent<SphereCollider>();
}

void FPSRigidBodyWalker::Start() {
    myTransform = transform();
    if (CameraObj) MouseLookComponent = CameraObj->GetComponent<SmoothMouseLook>();
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    InputComponent = GetComponent<InputControl>();
    // The footsteps sit with the step events of the camera's animations, or on the body.
    Footsteps* steps = GetComponent<Footsteps>();
    // The body's own Footsteps wins; the camera rig is searched only when the body has none.
    if (!steps && CameraObj) steps = CameraObj->GetComponentInChildren<Footsteps>();
    FootstepsComponent = steps;
    if (Camera* cam = Camera::main()) {
        mainCamTransform = cam->transform();
        CameraControlComponent = cam->GetComponent<CameraControl>();
        CameraAnimatorComponent = cam->GetComponent<Animator>();
    }
    if (!CameraAnimatorComponent && CameraObj) CameraAnimatorComponent = CameraObj->GetComponent<Animator>();
    if (weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
        WeaponPivotComponent = weaponObj->GetComponentInChildren<WeaponPivot>();
    }
    // Remembers the camera's normal smoothing before any step changes it. TrackFall puts this
    // value back when the smoothing for a step up has run out.
    cameraSmoothSpeedAmt = CameraSmoothSpeed();
    upVec = Vector3::up();
    moveSpeedMult = 1;
    staminaForSprintAmt = staminaForSprint;
    if (CapsuleCollider* cap = capsule.get()) {
        cap->height = standingCapsuleheight;
        // How much taller than the reference the player stands, negative for a shorter one. A
        // standing height of 2.8 gives 0.56, which UpdateStanceHeight turns into a rate factor of
        // 0.56 / 2.24 + 1 = 1.25.
        playerHeightMod = standingCapsuleheight - kReferenceHeight;
        // A tenth narrower than the capsule so that walls the player merely touches do not count
        // as obstacles in the headroom and lean probes.
        capsuleCheckRadius = cap->radius * 0.9f;
        if (leanCol) leanCol->radius = capsuleCheckRadius;
        capsuleCastHeight = cap->height * 0.45f;
        rayCastHeight = cap->height * 1.3f;
        // A shorter capsule jumps a little higher so the eye reaches the same height.
        float scale = 1 - playerHeightMod / cap->height;
        // With the height just set, scale equals 2.24 / height: a height of 2.8 gives 0.8, and a
        // jumpSpeed of 1 becomes 1.25. The field is changed in place, so running this twice would
        // apply the factor twice. The test keeps a zero or tiny scale out of the division.
        if (scale > 0.01f) jumpSpeed = jumpSpeed / scale;
        // An own copy of the material: its friction changes with moving, and a shared file must not.
        playerPhysicMaterial = cap->sharedMaterial ? std::make_shared<PhysicMaterial>(*cap->sharedMaterial)
                                                   : std::make_shared<PhysicMaterial>();
        cap->sharedMaterial = playerPhysicMaterial;
        if (lowerMoveFriction) SetFriction(false);
    }
    // A starting value until OnCollisionStay records a real contact under the feet.
    lowpos = transform()->position().y;
    switch (sprintMode) {
    case sprintType::hold:
        sprintDelay = 0;
        break;
    case sprintType::toggle:
        sprintDelay = 999;
        break;
    case sprintType::both:
        sprintDelay = 0.4f;
        break;
    }
}

// ---------------------------------------------------------------- probes

bool FPSRigidBodyWalker::IsOwnCollider(const Collider* c) const {
    // The lean capsule and the sphere are matched by pointer, so they count as the player's own
    // even if the lean object lies outside the body's hierarchy.
    if (c && (c == leanCol.get() || c == sphereCol.get())) return true;
    return IsPartOfPlayer(c, rigidbody.get(), gameObject());
}

// The capsule's ends are the centres of its two caps, so the feet are one radius below the lower
// one. Without a capsule the body's own position has to do.
float FPSRigidBodyWalker::FeetHeight() const {
    if (!capsule) return transform()->position().y;
    Vector3 bottom, top;
    float r = 0;
    capsule->GetWorldEnds(bottom, top, r);
    return bottom.y - r;
}

// Measures the camera where it really is, which lags behind the stance while the view rises or
// sinks. Update uses that to tell when standing up is complete. With no camera at all the stance's
// target height is returned instead.
float FPSRigidBodyWalker::EyeAboveBody() const {
    float bodyY = transform()->position().y;
    if (CameraObj) return CameraObj->transform()->position().y - bodyY;
    if (mainCamTransform) return mainCamTransform->position().y - bodyY;
    return midPos;
}

// Tells whether a capsule of the given height fits where the player stands now. Called before each
// change to a taller stance, since growing the capsule into a ceiling would push the body into the
// geometry. Without a capsule there is nothing to obstruct, so the answer is yes.
bool FPSRigidBodyWalker::Headroom(float stanceHeight) const {
    if (!capsule) return true;
    float r = 0.9f * capsuleCheckRadius;
    float feet = FeetHeight();
    Vector3 pos = transform()->position();
    // Spheres close enough to stand in for a capsule from just above the feet to the stance's top.
    float from = feet + r + 0.05f;
    float to = feet + stanceHeight - r;
    // A stance lower than two probe radii would turn the range upside down; it then shrinks to a
    // single height.
    if (to < from) to = from;
    float stepLen = r > 0.05f ? r : 0.05f;
    // The added 1 keeps count at one or more, so the division in the loop is never by zero. For a
    // range of 1.2 and a radius of 0.3 this gives 5 intervals, or 6 spheres 0.24 apart, so
    // neighbours overlap. The cap of 64 bounds the work for a very thin or tall capsule.
    int count = static_cast<int>((to - from) / stepLen) + 1;
    if (count > 64) count = 64;
    for (int i = 0; i <= count; ++i) {
        float y = from + (to - from) * static_cast<float>(i) / static_cast<float>(count);
        for (Collider* c :
             Physics::OverlapSphere(Vector3(pos.x, y, pos.z), r, clipMask, QueryTriggerInteraction::Ignore))
            if (!IsOwnCollider(c)) return false;
    }
    return true;
}

// Sweeps the upper half of the body sideways over the full lean, with side -1 for left and 1 for
// right. The distance uses leanFactorAmt, so UpdateLean must set that for the current stance
// before it calls this.
bool FPSRigidBodyWalker::LeanBlocked(float side) const {
    if (!capsule) return false;
    Vector3 bottom, top;
    float r = 0;
    capsule->GetWorldEnds(bottom, top, r);
    Vector3 dir = transform()->right() * side;
    float dist = leanDistance * leanFactorAmt;
    RaycastHit hit;
    float castR = 0.9f * capsuleCheckRadius;
    Vector3 mid = (bottom + top) * 0.5f;
    if (!Physics::CapsuleCast(mid, top, castR, dir, hit, dist, clipMask, QueryTriggerInteraction::Ignore)) return false;
    return !IsOwnCollider(hit.collider);
}

// Decides whether the player stands on something, whether the ground is too steep and what it is
// made of. It must run before TrackFall and ApplyMove, which act on grounded in the same step;
// UpdateSprint, earlier in the step, still sees the previous result.
void FPSRigidBodyWalker::ProbeGround(float now) {
    Vector3 bottom, top;
    float r = 0;
    capsule->GetWorldEnds(bottom, top, r);
    float castR = 0.8f * r;
    // Reaches a little below the capsule, more on a slope where the narrower sphere touches later.
    float reach = r - castR + 0.15f;
    bool hitGround = Physics::SphereCast(bottom, castR, Vector3::down(), capHit, reach, clipMask,
                                         QueryTriggerInteraction::Ignore) &&
                     !IsOwnCollider(capHit.collider);
    // For a short time after a step up the player counts as grounded even if the sphere misses, so
    // climbing stairs does not start a fall or interrupt a sprint.
    grounded = hitGround || now < lastStepTime + kStepGroundedTime;
    GameObject* ground = hitGround && capHit.collider ? capHit.collider->gameObject() : nullptr;

    Vector3 pos = transform()->position();
    bool rayGround = Physics::Raycast(pos, Vector3::down(), rayHit, rayCastHeight, clipMask,
                                      QueryTriggerInteraction::Ignore) &&
                     !IsOwnCollider(rayHit.collider);
    // Angle between the ground's normal and straight up, in degrees: flat ground gives 0. Update
    // refuses to jump from ground steeper than slopeLimit, except in water.
    rayTooSteep = rayGround && Vector3::Angle(rayHit.normal, upVec) > static_cast<float>(slopeLimit);
    // The sphere may miss ground that the centre ray finds. If that ground is at most 0.3 below
    // the feet it still chooses the surface sounds, without making the player grounded.
    if (!ground && rayGround && rayHit.collider && rayHit.point.y >= FeetHeight() - 0.3f)
        ground = rayHit.collider->gameObject();
    // In the air the last surface stays selected, so a landing sound is at hand before the next
    // ground is identified.
    if (!ground) return;

    Footsteps* steps = FootstepsComponent.get();
    if (!steps) return;
    const std::string& tag = ground->tag;
    if (tag == "Water")
        landfx = steps->waterLand;
    else if (tag == "Wood")
        landfx = steps->woodLand;
    else if (tag == "Metal")
        landfx = steps->metalLand;
    else if (tag == "Stone")
        landfx = steps->stoneLand;
    else
        landfx = steps->dirtLand;
    steps->materialType = tag;
    Terrain* active = Terrain::activeTerrain();
    steps->onTerrain = active && active->gameObject() == ground;
}

// ---------------------------------------------------------------- landing and jumping

void FPSRigidBodyWalker::PlayLanding() {
    // landState lets one landing sound through per landing. Both Update, after a jump, and
    // TrackFall, after a long drop, can call this for the same touchdown. Update clears the flag
    // once the player has been in the air for more than 0.2 seconds.
    if (!inWater && landfx && !landState) {
        Vector3 at = mainCamTransform ? mainCamTransform->position() : transform()->position();
        if (AudioSource* s = AudioSource::PlayClipAtPoint(landfx, at, 1)) s->maxDistance = 500;
        PivotAnim(false);
        landState = true;
    }
    if (Animator* anim = CameraAnimatorComponent.get()) {
        anim->speed = 1;
        anim->SetTrigger("CamLand");
    }
}

void FPSRigidBodyWalker::SetFriction(bool slippery) {
    frictionState = slippery;
    if (!playerPhysicMaterial) return;
    playerPhysicMaterial->staticFriction = playerPhysicMaterial->dynamicFriction = slippery ? 0.01f : 1.0f;
    // The combine mode matters as much as the numbers: Minimum lets the player's 0.01 win over a
    // rough wall, and Maximum lets the player's 1 win over a smooth slope.
    playerPhysicMaterial->frictionCombine = slippery ? PhysicMaterialCombine::Minimum : PhysicMaterialCombine::Maximum;
}

// Changes the stance flags only; UpdateStanceHeight grows the capsule over the following steps.
// Callers check Headroom first.
void FPSRigidBodyWalker::StandUp() {
    crouched = false;
    prone = false;
    camDampSpeed = 0.2f;
}

void FPSRigidBodyWalker::Update() {
    if (Time::timeScale() <= 0 || !capsule) return;
    const Controls in = ReadControls();
    const float now = Time::time();
    capsuleCheckRadius = capsule->radius * 0.9f;
    // The body turns only about the vertical; the look pitches the camera rig.
    if (CameraObj) transform()->SetRotation(Quaternion::Euler(0, CameraObj->transform()->eulerAngles().y, 0));

    // Crouch.
    if (allowCrouch) {
        if (in.crouch && !swimming && !climbing) {
            // crouchState makes one press count once: it is set even when there is no room to
            // rise, so the button must be let go before another try. The delay also counts from
            // the last prone change, because both times are set together.
            if (!crouchState && now > lastCrouchTime + crouchDelay) {
                crouchState = true;
                bool changed = false;
                // From standing, a crouch needs proneRisen, so a player still getting up from
                // prone cannot drop again halfway. From prone the same button rises to a crouch,
                // and from a crouch to standing, if the headroom allows it.
                if (!crouched && !prone && proneRisen) {
                    crouched = true;
                    camDampSpeed = 0.1f;
                    changed = true;
                } else if (prone && Headroom(crouchingCapsuleHeight)) {
                    prone = false;
                    crouched = true;
                    camDampSpeed = 0.15f;
                    changed = true;
                } else if (crouched && Headroom(standingCapsuleheight)) {
                    crouched = false;
                    camDampSpeed = 0.2f;
                    changed = true;
                }
                if (changed) lastCrouchTime = lastProneTime = now;
            }
        } else {
            crouchState = false;
            // Sprinting, climbing and swimming end a crouch. UpdateSprint refuses to run while
            // crouched, so pressing sprint first stands the player up here and the run starts in a
            // later physics step. Under a low ceiling the crouch stays.
            if (crouched && (sprintActive || climbing || swimming) && Headroom(standingCapsuleheight)) StandUp();
        }
    }

    // Prone.
    if (allowProne) {
        // Going prone needs ground underfoot. Unlike the crouch button's latch, this one opens
        // only on release, so holding the button through a fall does not count as a new press on
        // landing.
        if (in.prone && grounded && !swimming && !climbing) {
            if (!proneState && now > lastProneTime + proneDelay) {
                proneState = true;
                bool changed = false;
                if (!prone) {
                    prone = true;
                    crouched = false;
                    proneRisen = false;
                    crouchRisen = false;
                    camDampSpeed = 0.1f;
                    changed = true;
                } else if (Headroom(standingCapsuleheight)) {
                    StandUp();
                    changed = true;
                }
                if (changed) lastProneTime = lastCrouchTime = now;
            }
        } else if (!in.prone) {
            proneState = false;
            if (prone && (sprintActive || climbing || swimming) && Headroom(standingCapsuleheight)) StandUp();
        }
    }

    // Jump from a low stance stands up first.
    if (in.jumpHold && (crouched || prone) && Headroom(standingCapsuleheight)) {
        StandUp();
        // Setting landStartTime starts the wait before a jump is allowed, so the press that stands
        // the player up does not also launch a jump in the same frame.
        lastProneTime = lastCrouchTime = landStartTime = now;
    }

    // How far the camera has come up.
    float eye = EyeAboveBody();
    if (eye > 0.95f * standingCamHeight) {
        camDampSpeed = 0.1f;
        // Standing up counts as complete at 95 percent of the standing camera height, since a
        // smoothed camera approaches its target slowly. With a height of 1.8 that is above 1.71.
        if (!prone) proneRisen = true;
    }
    if (eye > 0.5f * crouchingCamHeight) {
        crouchRisen = true;
        camDampSpeed = 0.1f;
    }
    moving = std::fabs(inputY) > 0.15f || std::fabs(inputX) > 0.15f;
    proneMove = prone && moving;

    // Slippery while moving so walls don't hold the player, grippy when still so slopes do.
    if (lowerMoveFriction && moving != frictionState) SetFriction(moving);

    // The 0.2 seconds keep a short loss of contact, such as a bump, from arming another landing
    // sound.
    if (!grounded && now > airTime + 0.2f) landState = false;

    // Just after take-off the ground probe can still reach the floor, as it looks 0.15 below the
    // feet. Waiting 0.1 seconds keeps that from ending the jump at once.
    if (jumping && grounded && now > jumpTimer + 0.1f) {
        PlayLanding();
        jumpfxstate = true;
        jumping = false;
    }

    if (allowJumping && in.jumpPress) {
        bool steep = (rayTooSteep || capsuleTooSteep) && !inWater;
        // jumpBtn is the latch that stops a held button from jumping again; it is set back at the
        // end of Update, after the button is up and the wait since landing has passed. The wait,
        // antiBunnyHopFactor, also slows down repeated hops.
        if ((!PlayerZoomed() || WeaponAllowsJumpZoom()) && jumpBtn && !crouched && !prone && !belowWater &&
            canWaterJump && !climbing && (grounded || inWater) && now > landStartTime + antiBunnyHopFactor && !steep) {
            jumpTimer = now;
            if (jumpfxstate) {
                PlayPlayerClip(PlayerClip::Jump);
                jumpfxstate = false;
            }
            PivotAnim(true);
            if (Animator* anim = CameraAnimatorComponent.get()) {
                anim->speed = 1;
                anim->SetTrigger("CamJump");
            }
            if (rigidbody) {
                float g = Physics::gravity().magnitude();
                // The take-off speed that lifts a body jumpSpeed metres against plain gravity:
                // with 9.81 and a jumpSpeed of 2 it is the root of 39.24, about 6.26 m/s.
                // ApplyGravity adds a second pull in the air, so the actual rise is about half of
                // that. VelocityChange leaves the body's mass out.
                rigidbody->AddForce(Vector3::up() * std::sqrt(2 * g * jumpSpeed), ForceMode::VelocityChange);
            }
            jumping = true;
            jumpBtn = false;
        }
    }
    if (!in.jumpHold && now > landStartTime + antiBunnyHopFactor) jumpBtn = true;
}

// ---------------------------------------------------------------- the physics step

void FPSRigidBodyWalker::FixedUpdate() {
    if (Time::timeScale() <= 0 || !capsule || !rigidbody) return;
    const Controls in = ReadControls();
    const float now = Time::time();
    const float dt = Time::deltaTime();
    BeginStep();
    NoteFirstMove(in);

    // Less than one hit point counts as dead, so 0.5 already stops the player. The input and speed
    // values then keep their last state, and ApplyMove is what stops using them.
    const bool alive = PlayerHitPoints() >= 1;
    const bool restarting = PlayerRestarting();
    if (alive) {
        ReadMoveInput(in, dt, restarting);
        UpdateSprint(in, now);
        UpdateStamina(now, dt);
        UpdateSpeedFactors(dt);
    }
    UpdateStanceHeight(alive, dt);
    UpdateLean(in, alive, dt);
    ProbeGround(now);
    TrackFall(now);
    ApplyMove(now, alive, restarting);
    ApplyGravity(in, dt);
}

void FPSRigidBodyWalker::BeginStep() {
    // Comes first because the sprint rules ask the weapon about zoom, melee and reload.
    TakeCurrentWeapon();
    myUpVec = transform()->up();
    float probe = capsule->height * (prone ? kProneProbeHeight : kProbeHeight);
    p1 = transform()->position();
    p2 = p1 + myUpVec * probe;
    // Cleared on each step so that an old steep contact does not linger; OnCollisionStay sets it
    // again while the contact lasts.
    capsuleTooSteep = false;
}

void FPSRigidBodyWalker::NoteFirstMove(const Controls& in) {
    // First-level tutorial: the first move switches the movement hints over, once.
    if ((in.moveX != 0 || in.moveY != 0) && !once && !PlayerPrefs::HasKey(prefkeys::kCombinedGameplayTut)) {
        // Set before the delayed call, so the steps during the delay do not queue it again.
        once = true;
        Invoke("CallIt", kTutorialHintDelay);
    }
}

void FPSRigidBodyWalker::ReadMoveInput(const Controls& in, float dt, bool restarting) {
    // Input after the sprint rules.
    inputX = canRun ? (std::fabs(in.moveX) >= kSprintStrafeThreshold ? Sign(in.moveX) : 0.0f) : in.moveX;
    if (std::fabs(in.moveY) >= in.deadzone && in.moveY != 0) {
        if (canRun && in.moveY > 0)
            inputY = 1;
        else if (canRun && !forwardSprintOnly)
            inputY = Sign(in.moveY);
        else
            inputY = in.moveY;
    } else {
        inputY = 0;
    }
    // A prone player looking up more than 25 degrees can neither crawl forward nor sideways;
    // moving backwards stays possible.
    if (prone && LookPitch() > kProneLookUpLimit) {
        inputX = 0;
        if (inputY > 0) inputY = 0;
    }
    if (restarting) inputX = inputY = 0;
    // The share of the remaining gap closed in this step: at 0.02 seconds and a lerp speed of 10
    // it is 0.2, so a full press gives 0.2, then 0.36, then 0.488. Swimming uses its own lower
    // rate for a heavier feel.
    float lerp = dt * (swimming ? kSwimInputLerpSpeed : InputLerpSpeed);
    inputXSmoothed = Mathf::Lerp(inputXSmoothed, inputX, lerp);
    inputYSmoothed = Mathf::Lerp(inputYSmoothed, inputY, lerp);
}

void FPSRigidBodyWalker::UpdateSprint(const Controls& in, float now) {
    // The sprint button only ever switches sprinting on; the weapon keeps it on.
    if (in.sprint && !sprintBtnState) {
        sprintStart = now;
        if (allowSprinting) sprintActive = true;
        sprintBtnState = true;
    } else if (!in.sprint && sprintBtnState) {
        sprintEnd = now;
        sprintBtnState = false;
    }

    bool zoomed = PlayerZoomed();
    bool cancelCause = (in.fireHold && sprintActive) || (in.zoomHold && sprintActive && WeaponCanZoom()) ||
                       (zoomed && in.fireHold) ||
                       (forwardSprintOnly && ((inputX != 0 && inputY <= 0) || in.moveY <= 0 || inputY < 0)) ||
                       (jumping && jumpCancelsSprint) || swimming || climbing || WeaponMeleeActive() ||
                       (limitedSprint && staminaDepleted);
    if (cancelCause) cancelSprint = zoomed;
    if (in.reloadPress && canRun && !sprintReload && WeaponCheckForReload()) {
        cancelSprint = true;
        WeaponCheckForReload();
    }
    if (!sprintActive && !in.zoomHold) cancelSprint = false;

    bool forward = forwardSprintOnly ? inputY > 0
                                     : (std::fabs(inputX) > kMovingInput || std::fabs(inputY) > kMovingInput);
    // canRun is the actual run, while sprintActive is merely the wish for it. A run needs ground,
    // a standing posture and enough input, and it breaks off as soon as one of these is missing.
    // ReadMoveInput, UpdateLean and the stamina and speed rules follow canRun.
    canRun = sprintActive && forward && !crouched && !prone && !cancelSprint && grounded;
    if (canRun) {
        // The two state flags mark the start and the end of a run, so the crosshair trigger and
        // the breathing sound fire once per change.
        if (!sprintStartState) {
            sprintStartState = true;
            sprintStopState = false;
            if (Animator* cross = Cross_hair_anim.get()) cross->SetTrigger("running");
            if (Player_Catch_Breath_Obj)
                if (AudioSource* breath = Player_Catch_Breath_Obj->GetComponent<AudioSource>()) {
                    breath->enabled = true;
                    if (!breath->isPlaying()) breath->Play();
                }
        }
        // Repeated on each running step, so a zoom started elsewhere cannot last through a sprint.
        SetPlayerZoomed(false);
    } else if (!sprintStopState) {
        sprintStopState = true;
        sprintStartState = false;
        if (Animator* cross = Cross_hair_anim.get()) cross->SetTrigger("idle");
        sprintStopTime = now;
    }
}

// Stamina is counted in seconds of running: one second of sprint costs 1, and one second without
// it gives 1 back.
void FPSRigidBodyWalker::UpdateStamina(float now, float dt) {
    if (!limitedSprint) return;
    if (canRun) {
        staminaForSprintAmt -= dt;
        if (staminaForSprintAmt <= 0) {
            staminaForSprintAmt = 0;
            // breathFxState allows one gasp per exhaustion and is cleared when staminaDepleted is.
            if (!breathFxState && catchBreathSound) PlayPlayerClip(PlayerClip::CatchBreath);
            breathFxState = true;
            staminaDepleted = true;
        }
    } else if (sprintRegenWait && staminaDepleted && now > sprintStopTime + sprintRegenTime) {
        staminaForSprintAmt = staminaForSprint;
        staminaDepleted = false;
        breathFxState = false;
    } else if (staminaForSprintAmt < staminaForSprint) {
        staminaForSprintAmt = std::min(staminaForSprint, staminaForSprintAmt + dt);
        if (!sprintRegenWait && staminaForSprintAmt >= staminaForSprint) {
            staminaDepleted = false;
            breathFxState = false;
        }
    }
}

void FPSRigidBodyWalker::UpdateSpeedFactors(float dt) {
    float target = canRun ? sprintSpeed : (swimming ? swimSpeed : walkSpeed * moveSpeedMult);
    float rate = canRun ? kSprintSpeedRate : kSpeedRate;
    // Speed changes at a limited rate: from 4 to 9 m/s at 12 per second takes about 0.4 seconds.
    if (std::fabs(speed - target) > kSpeedTolerance) speed = Mathf::MoveTowards(speed, target, rate * dt);
    // The capsule's height is part of the test, so the crouch slowdown lasts until the player has
    // fully risen. A prone capsule is also below standing height, so crouch and prone factors
    // multiply: 0.5 and 0.4 leave 0.2 of the speed.
    bool lowered = crouched || capsule->height < standingCapsuleheight - kHeightTolerance;
    // This factor and those below move by at most 1 per second, so a drop from 1 to 0.6 takes 0.4
    // seconds. ApplyMove multiplies them together.
    crouchSpeedAmt = Mathf::MoveTowards(crouchSpeedAmt, lowered ? crouchSpeedPercentage : 1.0f, dt);
    proneSpeedAmt = Mathf::MoveTowards(proneSpeedAmt, prone ? proneSpeedPercentage : 1.0f, dt);
    speedAmtY = Mathf::MoveTowards(speedAmtY, inputY < 0 ? backwardSpeedPercentage : 1.0f, dt);
    bool sideways = std::fabs(inputX) > kMovingInput && std::fabs(inputY) <= kMovingInput;
    speedAmtX = Mathf::MoveTowards(speedAmtX, sideways ? strafeSpeedPercentage : 1.0f, dt);
    zoomSpeedAmt = Mathf::MoveTowards(zoomSpeedAmt, zoomSpeed ? zoomSpeedPercentage : 1.0f, dt);
    // Two full inputs would make a step of length 1.41. With diagonalStrafeAmt at 0.7 the length
    // is 0.99, close to a straight step. This factor switches at once, without easing.
    limitStrafeSpeed = std::fabs(inputX) >= kDiagonalInput && std::fabs(inputY) >= kDiagonalInput ? diagonalStrafeAmt
                                                                                                  : 1.0f;
}

void FPSRigidBodyWalker::UpdateStanceHeight(bool alive, float dt) {
    // Only once the level has settled.
    if (Time::timeSinceLevelLoad() <= kSettleTime) return;
    // Equals the standing height divided by the reference height, so bodies of different sizes
    // take about the same time to change stance.
    float k = playerHeightMod / kReferenceHeight + 1;
    if (prone || !alive) {
        midPos = proneCamHeight;
        // Going prone or dying shrinks the capsule in one step: a crouching height of 1.15 becomes
        // 1. Crouching and rising are eased instead.
        capsule->height = crouchingCapsuleHeight / kProneCapsuleDivisor;
    } else if (crouched) {
        midPos = crouchingCamHeight;
        capsule->height = Mathf::MoveTowards(capsule->height, crouchingCapsuleHeight, k * kStanceRate * dt);
    } else {
        midPos = standingCamHeight;
        // At the reference height this is 3.6 m/s in first person and 8 in third person, so rising
        // by 0.9 metres takes 0.25 and about 0.11 seconds.
        float grow = ThirdPerson() ? k * kThirdPersonStandUp * kStanceRate : k * kFirstPersonStandUp * kStanceRate;
        capsule->height = Mathf::MoveTowards(capsule->height, standingCapsuleheight, grow * dt);
    }
}

void FPSRigidBodyWalker::UpdateLean(const Controls& in, bool alive, float dt) {
    if (!allowLeaning) {
        leanAmt = 0;
        // Eases the view back to the middle if leaning is switched off in the middle of a lean.
        leanPos = Mathf::SmoothDamp(leanPos, 0.0f, leanVel, kLeanSmoothTime, dt);
        if (leanCol && leanCol->enabled()) leanCol->setEnabled(false);
        return;
    }
    float target = 0;
    if (Time::timeSinceLevelLoad() > kSettleTime && alive && !canRun && !prone && grounded) {
        // Both lean buttons together cancel out, as does holding neither.
        if (in.leanLeft != in.leanRight) {
            float side = in.leanLeft ? -1.0f : 1.0f;
            leanFactorAmt = crouched ? crouchLeanAmt : standLeanAmt;
            if (!LeanBlocked(side)) target = side * leanDistance * leanFactorAmt;
        }
    }
    leanAmt = target;
    // The sphere goes to the full lean at once, while the view position below follows smoothly.
    if (SphereCollider* sphere = sphereCol.get()) sphere->center.x = leanAmt;
    leanPos = Mathf::SmoothDamp(leanPos, leanAmt, leanVel, kLeanSmoothTime, dt);
    if (CapsuleCollider* lc = leanCol.get()) {
        bool on = std::fabs(leanAmt) >= kLeanColliderMin;
        if (lc->enabled() != on) lc->setEnabled(on);
        lc->height = crouched ? kCrouchLeanColliderHeight : kStandLeanColliderHeight;
    }
}

void FPSRigidBodyWalker::TrackFall(float now) {
    float feet = FeetHeight();
    if (!grounded) {
        // Notes when the ground was lost, once per flight. ApplyMove reads airTime later in the
        // same step, so the short time of steering in the air begins right at the edge.
        if (!airTimeState) {
            airTime = now;
            airTimeState = true;
        }
        if (!falling) {
            // The level is that of the feet when contact was lost, not the top of a jump. Jumping
            // on flat ground therefore gives a drop near 0, and leaving a ledge at 10 to land at 4
            // gives 6.
            fallStartLevel = feet;
            falling = true;
        }
        fallingDistance = fallStartLevel - feet;
        return;
    }
    airTimeState = false;
    if (falling) {
        // Measured to the ground the feet came down on, so a fall's height is the drop itself.
        float landedAt = capHit.collider ? capHit.point.y : feet;
        float drop = fallStartLevel - landedAt;
        fallingDistance = 0;
        // Starts the wait before the next jump, for falls without a jump as well.
        landStartTime = now;
        if (drop > kLandingSoundDrop) PlayLanding();
        // The threshold decides whether a fall hurts, but the whole drop is then counted: with a
        // threshold of 5, a multiplier of 2 and a drop of 6 the damage is 12. Landing in water
        // costs nothing.
        if (drop > fallDamageThreshold && !inWater) CalculateFallingDamage(drop);
        falling = false;
    }
    SetCameraSmoothSpeed(now < lastStepTime + kStepGroundedTime ? kStepCameraSmoothSpeed : cameraSmoothSpeedAmt);
}

void FPSRigidBodyWalker::ApplyMove(float now, bool alive, bool restarting) {
    Rigidbody* body = rigidbody.get();
    Vector3 vel = body->velocity();
    // More than 0.45 seconds after losing the ground, input no longer acts and the body keeps its
    // momentum. Climbing and swimming steer without ground.
    if ((grounded || climbing || swimming || now < airTime + kAirControlTime) && alive && !restarting) {
        Vector3 local(inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed);
        moveDirection = transform()->TransformDirection(local) * speed * speedAmtX * speedAmtY * crouchSpeedAmt *
                        proneSpeedAmt * zoomSpeedAmt;
        float maxChange = static_cast<float>(maxVelocityChange);
        // The force is the gap between the wanted and the present velocity, so letting go of the
        // controls brakes the player too. Wanting 6 m/s at a present 1 asks for 5, but
        // maxVelocityChange limits each horizontal axis per step.
        velocityChange = moveDirection - vel;
        velocityChange.x = Mathf::Clamp(velocityChange.x, -maxChange, maxChange);
        velocityChange.z = Mathf::Clamp(velocityChange.z, -maxChange, maxChange);
        // Vertical speed is left to gravity and jumps, except on a climb, where forward input
        // moves the player up and backward input down.
        velocityChange.y = climbing ? inputYSmoothed * climbSpeed - vel.y : 0.0f;
        body->AddForce(velocityChange, ForceMode::VelocityChange);
    } else if (!alive || restarting) {
        // A dead or restarting player cannot look around; this step does not switch the look back
        // on.
        if (MouseLookComponent) MouseLookComponent->enabled = false;
    }
}

void FPSRigidBodyWalker::ApplyGravity(const Controls& in, float dt) {
    // A second pull keeps the player from floating off slopes; a low stance on the ground stays put.
    Rigidbody* body = rigidbody.get();
    // Decided afresh on each step, so leaving the water or a climb brings gravity back without
    // further work.
    body->useGravity = !(swimming || climbing);
    if (swimming) {
        float want = in.jumpHold ? kSwimUpSpeed : (in.crouch ? kSwimDownSpeed : kSwimSinkSpeed);
        // Rising from the sinking speed of -0.2 to 3 at 4 per second takes 0.8 seconds. The force
        // below then makes up the difference from the body's real vertical speed, so water stops a
        // fast fall.
        swimmingVerticalSpeed = Mathf::MoveTowards(swimmingVerticalSpeed, want, kSwimVerticalRate * dt);
        body->AddForce(Vector3(0, swimmingVerticalSpeed - body->velocity().y, 0), ForceMode::VelocityChange);
    } else if (!climbing && !(grounded && (crouched || prone))) {
        // Gravity times mass as a force equals one more gravity in acceleration, so the player
        // falls at twice the usual rate.
        body->AddForce(Physics::gravity() * body->mass, ForceMode::Force);
    }

    Vector3 vel = body->velocity();
    // Limits upward speed alone; falls are not capped.
    if (vel.y > verticalSpeedLimit) body->setVelocity(Vector3(vel.x, verticalSpeedLimit, vel.z));
    velocity = body->velocity();
    lastPosition = transform()->position();
}

float FPSRigidBodyWalker::LookPitch() const {
    const Transform* look = mainCamTransform ? mainCamTransform.get() : (CameraObj ? CameraObj->transform() : nullptr);
    if (!look) return 0;
    // For a unit vector the height component is the sine of the pitch, so 0.5 means 30 degrees up
    // and looking down is negative. The clamp stops rounding just past 1 from making asin return
    // NaN.
    float up = Mathf::Clamp(look->forward().y, -1.0f, 1.0f);
    return std::asin(up) * Mathf::Rad2Deg;
}

// ---------------------------------------------------------------- contacts

namespace {

// Scene components that carry the player; they belong to the levels that have them.
bool IsPlatform(const GameObject* g) { return g && (g->GetComponent("MovingPlatform") || g->GetComponent("Elevator")); }

} // namespace

// Makes the player a child of the platform so that it is carried along; null returns it to
// mainObj, or to the scene's root without one. The camera object gets the same parent, or the view
// would stay behind.
void FPSRigidBodyWalker::RideWith(Transform* platform) {
    Transform* home = mainObj ? mainObj->transform() : nullptr;
    Transform* to = platform ? platform : home;
    transform()->SetParent(to, true);
    if (CameraObj) CameraObj->transform()->SetParent(to, true);
    playerParented = platform != nullptr;
    parentState = playerParented;
}

void FPSRigidBodyWalker::OnCollisionEnter(const Collision& collision) {
    // A player already riding keeps its platform until it leaves it, even when touching another.
    if (!playerParented && IsPlatform(collision.gameObject)) RideWith(collision.gameObject->transform());
    // Handled as a lasting contact at once, so the slope and the lowest point are known from the
    // first touch.
    OnCollisionStay(collision);
}

void FPSRigidBodyWalker::OnCollisionStay(const Collision& collision) {
    if (!capsule) return;
    Vector3 bottom, top;
    float r = 0;
    capsule->GetWorldEnds(bottom, top, r);
    bool found = false;
    float low = 0;
    for (const ContactPoint& c : collision.contacts) {
        // Contacts above the lower cap's centre are walls or ceilings; counting them would make a
        // wall look like a steep slope and block jumping.
        if (c.point.y > bottom.y) continue; // only the lower cap stands on things
        if (!found || c.point.y < low) low = c.point.y;
        found = true;
        if (!inWater && Vector3::Angle(c.normal, upVec) >= static_cast<float>(slopeLimit)) capsuleTooSteep = true;
    }
    if (found) lowpos = low;
}

void FPSRigidBodyWalker::OnCollisionExit(const Collision& collision) {
    // Cleared for any object left behind; another steep surface still in contact sets it again
    // through OnCollisionStay.
    capsuleTooSteep = false;
    // The parent is compared so that brushing past some other object does not take the player off
    // its platform.
    if (playerParented && collision.gameObject && transform()->parent() == collision.gameObject->transform())
        RideWith(nullptr);
}

// ---------------------------------------------------------------- operations

void FPSRigidBodyWalker::AdjustSpeed() { Invoke("Adjust", 0.5f); }

void FPSRigidBodyWalker::Adjust() {
    // The speed setting is read but, as shipped, scales nothing.
    TakeCurrentWeapon();
    if (!WeaponBehaviorComponent) return;
    (void)PlayerPrefs::GetFloat(prefkeys::kPlayerSen, 0);
    (void)PlayerPrefs::GetFloat(prefkeys::kPlayerSen, 0);
}

// TrackFall checks the threshold and the water before calling; this applies the multiplier to
// whatever distance it is given. A multiplier of zero or less turns fall damage off.
void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (fallDamageMultiplier <= 0) return;
    DamagePlayer(fallDamageMultiplier * fallDistance);
}

void FPSRigidBodyWalker::CallIt() {
    // Switches off first and on second, so an object in both lists ends up on.
    for (const Ref<GameObject>& o : ThingsToOffAfterMoveTut)
        if (o) o->SetActive(false);
    for (const Ref<GameObject>& o : ThingsToOnAfterMoveTut)
        if (o) o->SetActive(true);
}
