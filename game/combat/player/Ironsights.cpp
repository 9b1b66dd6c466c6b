// Gun placement, field of view and bob amplitudes per player state.
#include "game/combat/player/Ironsights.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/combat/weapons/WeaponPivot.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include <cmath>

namespace {
// Following the target: how soon after a placement the gun smooths again (it snaps before), and
// how fast the kick-back settles.
constexpr float kNeverPlaced = -100.0f;
// After a placement at 20.0 the gun snaps to its target until 20.1, unless the player is already
// moving.
constexpr float kSnapAfterPlacement = 0.1f;
constexpr float kKickSmoothTime = 0.25f;
// How long a shot's kick-back target holds.
constexpr float kKickTime = 0.1f;
// Idle sway: amplitude at the hip, at the sights and in water, and its two rates.
constexpr float kIdleSway = 0.0012f;
constexpr float kZoomIdleSway = 0.0005f;
constexpr float kSwimIdleSway = 0.003f;
constexpr float kIdleSwayRateX = 1.25f;
// The two rates differ, so the sway traces a slowly changing loop instead of a straight line; the
// pattern repeats after about 25 seconds.
constexpr float kIdleSwayRateY = 1.5f;
// The dip in the air: a fall this long counts, a short rise right after take-off, then the dip.
constexpr float kFallDipDistance = 1.25f;
constexpr float kZoomAirDip = -0.01f;
constexpr float kTakeOffTime = 0.175f;
constexpr float kTakeOffRise = 0.015f;
constexpr float kAirDip = -0.025f;
// Bob rate: the slowest swim share, and how fast the stick's push reaches the bob.
constexpr float kMinSwimBobFactor = 0.01f;
// At 3.5 per second, a change from no push to a full push takes about 0.29 seconds to reach the
// bob.
constexpr float kMoveInputRate = 3.5f;
// Smoothing times at the sights and at the hip (the vertical one slower while switching).
constexpr float kSightsDampY = 0.09f;
constexpr float kSightsDampZ = 0.15f;
constexpr float kSightsFovSmooth = 0.09f;
constexpr float kHipDampY = 0.18f;
constexpr float kSwitchDampY = 0.2f;
constexpr float kHipDampZ = 0.1f;
constexpr float kHipFovSmooth = 0.18f;
// The gun target: look sway is divided down at the sights, the stick and the lean shift it sideways.
constexpr float kSightsSwayDivisor = 1.5f;
constexpr float kStrafeShift = 0.1f;
constexpr float kLeanShiftDivisor = 60.0f;
constexpr float kStrafeRate = 16.0f;
// Placing the gun: the wait after a level load, and how fast its parent returns to rest.
constexpr float kLevelSettleTime = 0.3f;
constexpr float kParentReturnRate = 0.005f;
// The pivot's turn: scale of the animated pitch and of the pivot's offset, and its smoothing time.
constexpr float kPivotAnimScale = 6.5f;
constexpr float kPivotOffsetScale = 6.0f;
constexpr float kPivotSmoothTime = 0.04f;
// Sprinting: the forward push that runs even while strafing, the side shift's rates, the run-up.
constexpr float kSprintStickForward = 0.75f;
constexpr float kSprintSideRate = 16.0f;
constexpr float kSprintSideReturnRate = 0.25f;
constexpr float kMaxGunRunUp = 1.4f;
constexpr float kGunRunUpRate = 0.25f;
// Below this share of the standing height the player is crouched low.
constexpr float kCrouchedHeightShare = 0.85f;
// How fast the bob amplitudes and the bob animation's speed reach a state's set.
constexpr float kCamBobRate = 16.0f;
constexpr float kWeapBobRate = 24.0f;
constexpr float kAnimSpeedRate = 16.0f;
} // namespace

void Ironsights::Reflect(ClassBuilder<Ironsights>& c) {
    c.Field("playerObj", &Ironsights::playerObj);
    c.Field("weaponObj", &Ironsights::weaponObj);
    c.Field("CameraObj", &Ironsights::CameraObj);
    c.Field("WeapCameraObj", &Ironsights::WeapCameraObj);
    c.Field("defaultFov", &Ironsights::defaultFov);
    c.Field("sprintFov", &Ironsights::sprintFov);
    c.Field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff);
    c.Field("zoomMode", &Ironsights::zoomMode);
    c.Field("zoomSensitivity", &Ironsights::zoomSensitivity);
    c.Field("sightsUpSnd", &Ironsights::sightsUpSnd);
    c.Field("sightsDownSnd", &Ironsights::sightsDownSnd);
    c.Field("walkPositionBob", &Ironsights::walkPositionBob);
    c.Field("walkAngleBob", &Ironsights::walkAngleBob);
    c.Field("walkBobSpeed", &Ironsights::walkBobSpeed);
    c.Field("sprintPositionBob", &Ironsights::sprintPositionBob);
    c.Field("sprintAngleBob", &Ironsights::sprintAngleBob);
    c.Field("sprintBobSpeed", &Ironsights::sprintBobSpeed);
    c.Field("crouchPositionBob", &Ironsights::crouchPositionBob);
    c.Field("crouchAngleBob", &Ironsights::crouchAngleBob);
    c.Field("crouchBobSpeed", &Ironsights::crouchBobSpeed);
    c.Field("pronePositionBob", &Ironsights::pronePositionBob);
    c.Field("proneAngleBob", &Ironsights::proneAngleBob);
    c.Field("proneBobSpeed", &Ironsights::proneBobSpeed);
    c.Field("zoomPositionBob", &Ironsights::zoomPositionBob);
    c.Field("zoomAngleBob", &Ironsights::zoomAngleBob);
    c.Field("zoomBobSpeed", &Ironsights::zoomBobSpeed);
    c.Field("zoomBobSpeedCrouch", &Ironsights::zoomBobSpeedCrouch);
    c.Field("swimBobSpeedFactor", &Ironsights::swimBobSpeedFactor);
    c.Field("sprintStrafeRoll", &Ironsights::sprintStrafeRoll);
    c.Field("walkStrafeRoll", &Ironsights::walkStrafeRoll);
    c.Field("lookRoll", &Ironsights::lookRoll);
    c.Field("btLookRoll", &Ironsights::btLookRoll);
    c.Field("swimLookRoll", &Ironsights::swimLookRoll);
    c.Field("rollReturnSpeed", &Ironsights::rollReturnSpeed);
    c.Field("rollReturnSpeedSwim", &Ironsights::rollReturnSpeedSwim);
    c.Field("idleBobAmt", &Ironsights::idleBobAmt);
    c.Field("swimBobAmt", &Ironsights::swimBobAmt);
    c.Field("horizontalGunPosAmt", &Ironsights::horizontalGunPosAmt);
    c.Field("gunup", &Ironsights::gunup);
    c.Field("bobDampSpeed", &Ironsights::bobDampSpeed);
    c.Field("gunObj", &Ironsights::gunObj);
    c.Field("gun", &Ironsights::gun);
    c.Field("pivot", &Ironsights::pivot);
    c.Field("WaveSystem", &Ironsights::WaveSystem);
    c.Op("PlayIdleAnim", &Ironsights::PlayIdleAnim);
    c.Op("PlayWalkingAnim", &Ironsights::PlayWalkingAnim);
    c.Op("PlaySprintingAnim", &Ironsights::PlaySprintingAnim);
}

// Fills only the references that are still empty, so Update can repeat it each frame and pick up
// objects that appear after Start. The order counts: the pivot, the weapon camera and the current
// weapon are reached through components found earlier in this method.
void Ironsights::Link() {
    if (CameraObj) {
        // The member has the same name as its type, so the type needs the leading :: inside this
        // class.
        if (!SmoothMouseLook) SmoothMouseLook = CameraObj->GetComponent<::SmoothMouseLook>();
        if (!CamAndWeapAnimsComponent) CamAndWeapAnimsComponent = CameraObj->GetComponent<CamAndWeapAnims>();
        if (!CamAndWeapAnimator) CamAndWeapAnimator = CameraObj->GetComponent<Animator>();
    }
    if (weaponObj && !PlayerWeaponsComponent) PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
    // Without a player object, the components are looked for on this component's own object.
    GameObject* player = playerObj ? playerObj.get() : gameObject();
    if (!FPSWalker) FPSWalker = player->GetComponent<FPSRigidBodyWalker>();
    if (!FPSPlayerComponent) FPSPlayerComponent = player->GetComponent<FPSPlayer>();
    if (!InputComponent) InputComponent = player->GetComponent<InputControl>();
    if (!WeaponPivotComponent) {
        // The player's own pivot takes precedence; searching below the weapon object is the
        // fallback.
        if (FPSPlayerComponent && FPSPlayerComponent->WeaponPivotComponent)
            WeaponPivotComponent = FPSPlayerComponent->WeaponPivotComponent;
        else if (weaponObj)
            WeaponPivotComponent = weaponObj->GetComponentInChildren<WeaponPivot>(true);
    }
    if (!WeapCameraObj && FPSPlayerComponent && FPSPlayerComponent->weaponCameraObj)
        WeapCameraObj = FPSPlayerComponent->weaponCameraObj->GetComponent<Camera>();
    if (!CameraControlComponent)
        if (Camera* cam = Camera::main()) CameraControlComponent = cam->GetComponent<CameraControl>();
    // This covers the first weapon only. Later weapon changes are followed in Update, because a
    // filled reference is left alone here.
    if (!WeaponBehaviorComponent && PlayerWeaponsComponent)
        WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
}

// Link runs first because PlayIdleAnim needs the animator it finds; without one, setting the flags
// does nothing.
void Ironsights::Start() {
    Link();
    tempGunPos = Vector3::zero();
    if (!aSource) {
        aSource = gameObject()->AddComponent<AudioSource>();
        aSource->spatialBlend = 0;
        aSource->playOnAwake = false;
    }
    PlayIdleAnim();
}

// Writes the three flags together, so entering one state also clears the one before it.
void Ironsights::SetAnimBools(bool idle, bool walking, bool sprinting) {
    if (!CamAndWeapAnimator) return;
    CamAndWeapAnimator->SetBool("Idle", idle);
    CamAndWeapAnimator->SetBool("Walking", walking);
    CamAndWeapAnimator->SetBool("Sprinting", sprinting);
}

void Ironsights::PlayIdleAnim() { SetAnimBools(true, false, false); }
void Ironsights::PlayWalkingAnim() { SetAnimBools(false, true, false); }
void Ironsights::PlaySprintingAnim() { SetAnimBools(false, false, true); }

void Ironsights::PlaySightsSound(const std::shared_ptr<AudioClip>& clip) {
    if (!aSource || !clip) return;
    aSource->clip = clip;
    aSource->volume = 1;
    // The pitch follows the time scale, so at half speed the sound plays at half pitch. Update
    // returns early at a time scale of 0, so that value doesn't get here through it.
    aSource->pitch = Time::timeScale();
    aSource->Play();
}

// Decides whether the weapon counts as aimed this frame. It dereferences the player unchecked, so
// the caller must have made sure there is one, as Update does.
bool Ironsights::AimsDownSights(const WeaponBehavior& weapon) const {
    const FPSPlayer& player = *FPSPlayerComponent;
    if (!player.zoomed || player.hitPoints <= 1 || reloading || weapon.unarmed) return false;
    const float now = Time::time();
    const float switchTime = PlayerWeaponsComponent ? PlayerWeaponsComponent->switchTime : 0.0f;
    // A freshly drawn weapon can't be aimed yet: with a switch at 12.0 and a ready time of 0.6,
    // the sights become available after 12.6.
    if (now <= switchTime + weapon.readyTimeAmt) return false;
    // A blocking weapon shows its block, not its sights, outside the moment of a strike.
    if (weapon.zoomIsBlock && now > weapon.shootStartTime + weapon.fireRate) return false;
    return true;
}

// Each frame first moves the gun and the field of view towards the targets stored by the previous
// frame, then chooses new targets, so a change of state shows one frame later. Sway, dip and bob
// rate must be set before the targets, which read them. The gun is placed near the end because it
// uses the bob amplitudes of this frame.
void Ironsights::Update() {
    const float dt = Time::deltaTime();
    const float sdt = Time::smoothDeltaTime();
    // While time stands still the whole frame is skipped and the gun stays where it is. Written as
    // negated tests, the checks also stop on a value that isn't a number.
    if (!(Time::timeScale() > 0) || !(dt > 0) || !(sdt > 0)) return;

    Link();
    // The weapon can change at any time, so it is fetched each frame. If there is no current one,
    // the last one known stays in use.
    if (PlayerWeaponsComponent && PlayerWeaponsComponent->CurrentWeaponBehaviorComponent)
        WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    FPSRigidBodyWalker* walker = FPSWalker.get();
    FPSPlayer* player = FPSPlayerComponent.get();
    InputControl* input = InputComponent.get();
    ::SmoothMouseLook* look = SmoothMouseLook.get();
    // The helpers take these four by reference and use them unchecked. The look, camera, animator
    // and pivot components are optional and tested where they are needed.
    if (!weapon || !walker || !player || !input) return;

    const float now = Time::time();
    const bool zoomed = player->zoomed;

    FollowTarget(*walker, look, now, dt);
    SmoothFieldOfView(dt);
    SetKickBack(*weapon, zoomed, now);
    SwayWhileStill(*weapon, *walker, zoomed, now);
    DipInTheAir(*walker, zoomed, now);
    SetBobRate(*walker, *input, dt);

    // The state picks the gun target, the field of view and the bob sets.
    BobTargets bob{walkPositionBob,       walkAngleBob, weapon->walkBobPosition,
                   weapon->walkBobAngles, walkBobSpeed, BobStep::Lerp};
    // The hip value is the starting point; raised sights replace it here, and a sprint may replace
    // it in UnzoomedMovement.
    float strafeTarget = weapon->strafeSideUnzoom;
    const bool sights = AimsDownSights(*weapon);
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;

    if (sights) {
        RaiseSights(*weapon, *walker, look);
        strafeTarget = weapon->strafeSideZoom;
    }

    // Dead-zone aiming is the mixed case: the sights count as raised, with their sound, look speed
    // and smoothing, but the gun takes its position from the hip targets.
    if (sights && !dzAiming) {
        AimedTargets(*weapon, *walker, *input, *player, thirdPerson, bob);
    } else {
        if (!sights) LowerSights(*walker, look);
        HipTargets(*weapon, *walker, *input, *player, sights, bob, strafeTarget);
    }

    ApplyBob(bob, sdt);
    // Reloading draws the strafe shift back to 0, whatever the state asked for.
    strafeSideAmt = Mathf::MoveTowards(strafeSideAmt, reloading ? 0.0f : strafeTarget, kStrafeRate * dt);

    Transform* gunParent = PlaceGun(*weapon, sdt);
    if (gunParent) TurnAboutPivot(*gunParent, dt);
}

// The gun follows its target, at once right after a placement of the player.
void Ironsights::FollowTarget(const FPSRigidBodyWalker& walker, const ::SmoothMouseLook* look, float now, float dt) {
    // The smoothing time itself changes gradually, by 1 per second, so going from 0.18 to 0.09
    // takes 0.09 seconds and raising the sights doesn't jerk the gun.
    yDampSpeedAmt = Mathf::MoveTowards(yDampSpeedAmt, yDampSpeed, dt);
    // Without a look component the last placement lies far in the past, so the gun is smoothed
    // from the first frame on.
    const float movedTime = look ? look->playerMovedTime : kNeverPlaced;
    if (now - movedTime > kSnapAfterPlacement || walker.moving) {
        newPos.x = Mathf::SmoothDamp(newPos.x, nextPos.x, dampVel.x, yDampSpeedAmt, dt);
        newPos.y = Mathf::SmoothDamp(newPos.y, nextPos.y, dampVel.y, yDampSpeedAmt, dt);
        newPos.z = Mathf::SmoothDamp(newPos.z, nextPos.z, dampVel.z, zDampSpeed, dt);
        // Kick-back is smoothed apart from the position and added in PlaceGun, so it keeps its own
        // pace whatever the depth smoothing is.
        zPosRec = Mathf::SmoothDamp(zPosRec, zPosRecNext, recZDamp, kKickSmoothTime, dt);
    } else {
        newPos = nextPos;
    }
}

// Field of view; the weapon camera stays narrower by a fixed amount.
void Ironsights::SmoothFieldOfView(float dt) {
    Camera* mainCam = Camera::main();
    // Smoothing starts from what the camera shows now, so a field of view changed elsewhere is
    // eased from there. The stored value is used only without a main camera.
    const float fromFov = mainCam ? mainCam->fieldOfView : newFov;
    newFov = Mathf::SmoothDamp(fromFov, nextFov, dampFOV, FovSmoothSpeed, dt);
    if (WeapCameraObj) WeapCameraObj->fieldOfView = newFov - weaponCamFovDiff;
    if (mainCam) mainCam->fieldOfView = newFov;
}

// Kick-back of a shot, then the pull of a held shot.
void Ironsights::SetKickBack(const WeaponBehavior& weapon, bool zoomed, float now) {
    // A shot at 5.0 keeps its kick-back as the target until 5.1. FollowTarget eases towards it, so
    // a long smoothing time means the gun may not reach the full amount.
    if (weapon.shootStartTime + kKickTime > now)
        zPosRecNext = zoomed ? weapon.kickBackAmtZoom : weapon.kickBackAmtUnzoom;
    else
        zPosRecNext = weapon.pullBackAmt != 0 ? weapon.pullBackAmt * weapon.fireHoldMult : 0.0f;
}

// Idle sway while standing still.
void Ironsights::SwayWhileStill(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, bool zoomed,
                                float now) {
    if (!walker.moving) {
        // Aiming goes before swimming, so a zoomed swimmer gets the sights' sway. During a melee
        // strike the zoomed case is passed over, and the water or hip amplitude applies.
        float k = kIdleSway * weapon.idleSwayAmt;
        if (zoomed && !weapon.meleeActive)
            k = kZoomIdleSway * weapon.zoomIdleSwayAmt;
        else if (walker.swimming)
            k = kSwimIdleSway * weapon.swimIdleSwayAmt;
        idleX = k * std::sin(kIdleSwayRateX * now);
        idleY = k * std::sin(kIdleSwayRateY * now);
    } else {
        // The sway drops to 0 at once when the player moves; the smoothing in FollowTarget hides
        // the step.
        idleX = 0;
        idleY = 0;
    }
}

// The gun dips while jumping or falling.
void Ironsights::DipInTheAir(const FPSRigidBodyWalker& walker, bool zoomed, float now) {
    if (walker.jumping || walker.fallingDistance > kFallDipDistance) {
        // At the sights the dip is small and constant. At the hip, with take-off at 8.0, the gun
        // rises until 8.175 and then dips.
        if (zoomed)
            jumpmove = kZoomAirDip;
        else
            jumpmove = now < walker.airTime + kTakeOffTime ? kTakeOffRise : kAirDip;
    } else {
        jumpmove = 0;
    }
}

// How much the bob plays: slower in water, scaled by how hard the stick is pushed.
void Ironsights::SetBobRate(const FPSRigidBodyWalker& walker, const InputControl& input, float dt) {
    // The lower limit keeps this factor above 0, because UnzoomedMovement divides by it.
    swimBobSpeedAmt = walker.swimming ? Mathf::Max(swimBobSpeedFactor, kMinSwimBobFactor) : 1.0f;
    // A sprint counts as a full push. Otherwise the dead zone is added to the stronger axis, so a
    // push of 0.5 with a dead zone of 0.2 plays at 0.7, and a player at rest still gets 0.2, which
    // keeps the idle animation running.
    if (walker.sprintActive)
        moveInputSpeed = 1;
    else
        moveInputSpeed = Mathf::Clamp(Mathf::Max(std::fabs(input.moveX), std::fabs(input.moveY)) + input.deadzone, 0.0f,
                                      1.0f);
    moveInputAmt = Mathf::MoveTowards(moveInputAmt, moveInputSpeed, kMoveInputRate * dt);
}

// Sights up: slower, steadier gun, zoomed look speed, the sound once, and the first zoom reported.
void Ironsights::RaiseSights(const WeaponBehavior& weapon, FPSRigidBodyWalker& walker, const ::SmoothMouseLook* look) {
    walker.zoomSpeed = true;
    yDampSpeed = kSightsDampY;
    zDampSpeed = kSightsDampZ;
    FovSmoothSpeed = kSightsFovSmooth;
    // The value is shared by the whole look class. It is worked out from the base sensitivity each
    // time, so repeating it every frame doesn't shrink it further.
    if (look) ::SmoothMouseLook::sensitivityAmt = look->sensitivity * weapon.zoomSensitivity;
    // The flag is true while the next sound due is the one for raising. LowerSights turns it back,
    // so each change of state sounds once however many frames it lasts.
    if (zoomSfxState) {
        PlaySightsSound(sightsUpSnd);
        zoomSfxState = false;
    }
    if (!IsDone) {
        // Set before the search for the wave system, so the search by tag isn't repeated on later
        // frames if nothing is found.
        IsDone = true;
        if (!WaveSystem)
            if (GameObject* director = GameObject::FindWithTag("wavesystem"))
                WaveSystem = director->GetComponent<EnemyWaveSystem>();
        if (WaveSystem) WaveSystem->ScopePressed();
    }
}

// Sights down: the hip-fire gun speeds, the full look speed, and the sound once.
void Ironsights::LowerSights(FPSRigidBodyWalker& walker, const ::SmoothMouseLook* look) {
    walker.zoomSpeed = false;
    yDampSpeed = PlayerWeaponsComponent && PlayerWeaponsComponent->switching ? kSwitchDampY : kHipDampY;
    zDampSpeed = kHipDampZ;
    FovSmoothSpeed = kHipFovSmooth;
    // Undoes the zoomed look speed by writing the base sensitivity back without the weapon's
    // factor.
    if (look) ::SmoothMouseLook::sensitivityAmt = look->sensitivity;
    // The mirror of the check in RaiseSights: this sound plays only if the sights' raising came
    // before it.
    if (!zoomSfxState) {
        PlaySightsSound(sightsDownSnd);
        zoomSfxState = true;
    }
}

// The gun at the sights (or at the backstab pose), with a share of the look sway.
void Ironsights::AimedTargets(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, const InputControl& input,
                              const FPSPlayer& player, bool thirdPerson, BobTargets& bob) {
    // A possible backstab changes only the gun's position; the field of view and the bob remain
    // those of the sights.
    const bool backstab = player.canBackstab;
    const float zx = backstab ? weapon.backstabXPosition : weapon.zoomXPosition;
    const float zy = backstab ? weapon.backstabYPosition : weapon.zoomYPosition;
    const float zz = backstab ? weapon.backstabZPosition : weapon.zoomZPosition;
    // Look sway is reduced to two thirds, so a sway of 0.03 shifts the gun by 0.02. A full
    // sideways push with a strafe amount of 0.5 adds another 0.05.
    nextPos.x = idleX + zx + side / kSightsSwayDivisor + input.moveX * kStrafeShift * strafeSideAmt;
    nextPos.y = idleY + zy + raise / kSightsSwayDivisor + bobMove + switchMove + climbMove + jumpAmt + jumpmove;
    nextPos.z = zz;
    // A third-person value of 0 or less means the weapon has none of its own, and the normal zoom
    // value is used.
    nextFov = thirdPerson && weapon.zoomFOVTp > 0 ? weapon.zoomFOVTp : weapon.zoomFOV;
    bob = {zoomPositionBob,
           zoomAngleBob,
           weapon.zoomBobPosition,
           weapon.zoomBobAngles,
           walker.crouched ? zoomBobSpeedCrouch : zoomBobSpeed,
           BobStep::Lerp};
}

// The gun at the hip (or dead-zone aiming): the stance and sprint offsets, the lean and the strafe.
void Ironsights::HipTargets(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, const InputControl& input,
                            const FPSPlayer& player, bool dzZoom, BobTargets& bob, float& strafeTarget) {
    // Set before UnzoomedMovement, which may replace it with the sprint's field of view. The depth
    // below is a default in the same way.
    nextFov = dzZoom ? weapon.zoomFOVDz : defaultFov;
    float gunZ = weapon.unzoomZPosition;
    // Has to run before the position is put together, since it writes the side, height and depth
    // offsets that the sums below read.
    UnzoomedMovement(weapon, walker, input, player, dzZoom, bob, strafeTarget, gunZ);
    // The lean is divided down to gun distance: a lean of 30 shifts the gun by 0.5.
    nextPos.x = side + idleX + sideMove + horizontalGunPosAmt + walker.leanAmt / kLeanShiftDivisor +
                input.moveX * kStrafeShift * strafeSideAmt;
    nextPos.y = raise + idleY + bobMove + climbMove + switchMove + jumpAmt + jumpmove + weapon.unzoomYPosition;
    nextPos.z = gunZ;
}

// The gun's final position: the smoothed target plus the animated weapon bob. Returns the gun's
// parent, which the pivot turns.
Transform* Ironsights::PlaceGun(const WeaponBehavior& weapon, float sdt) {
    const Vector3 weapPosAnim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapPosAnim : Vector3::zero();
    // The animation gives the shape of the bob and the amplitudes its size: 0.1 with an animated
    // 0.02 at an amplitude of 0.5 gives 0.11. Depth subtracts the animation but adds the
    // kick-back.
    tempGunPos = Vector3(newPos.x + weapPosAnim.x * weapPositionBobAmt.x,
                         newPos.y + weapPosAnim.y * weapPositionBobAmt.y,
                         newPos.z + zPosRec - weapPosAnim.z * weapPositionBobAmt.z);
    Transform* gunT = gun.get();
    // The gun holds still while the level settles in.
    if (gunT && !weapon.unarmed && Time::timeSinceLevelLoad() > kLevelSettleTime) gunT->SetLocalPosition(tempGunPos);
    Transform* gunParent = gunT ? gunT->parent() : nullptr;
    // The rest position is taken once per parent, before the code below moves it. Reading it every
    // frame would turn each shifted position into the new rest.
    if (gunParent != restParent_.get()) {
        // The pose the scene gives the gun's parent is its rest.
        restParent_ = gunParent;
        parentRestPosition_ = gunParent ? gunParent->localPosition() : Vector3::zero();
    }
    // Turning about a point away from the parent also moves the parent. This draws it back by
    // 0.005 units per second, slowly enough not to show as a jump.
    if (gunParent)
        gunParent->SetLocalPosition(
            Vector3::MoveTowards(gunParent->localPosition(), parentRestPosition_, kParentReturnRate * sdt));
    return gunParent;
}

// The animated weapon pitch, turned about the pivot point.
void Ironsights::TurnAboutPivot(Transform& gunParent, float dt) {
    const Vector3 weapAngleAnim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapAngleAnim : Vector3::zero();
    const float animOffset = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarg.x : 0.0f;
    // The target adds both sources in degrees: an animated 2 at an amplitude of 0.1 gives 1.3, and
    // a pivot offset of 0.5 gives 3, together 4.3. The angle version of the smoothing takes the
    // short way round at 360.
    pivotAmt = Mathf::SmoothDampAngle(pivotAmt,
                                      weapAngleAnim.y * weapAngleBobAmt.y * kPivotAnimScale +
                                          animOffset * kPivotOffsetScale,
                                      dampVel2, kPivotSmoothTime, dt);
    // When the pivot turns this same transform for dead-zone aiming, its turn stays on top.
    const float pivotShare = WeaponPivotComponent && WeaponPivotComponent->childTransform.get() == &gunParent
                                 ? WeaponPivotComponent->sumY
                                 : 0.0f;
    // Only the difference from the present pitch is turned, so the turns don't pile up from frame
    // to frame. From 350 to a target of 4 this is 14, not -346.
    rotateAmtNeutral = Mathf::DeltaAngle(gunParent.localEulerAngles().x, pivotAmt + pivotShare);
    // Without a pivot object the parent turns in place.
    const Vector3 about = pivot ? pivot->position() : gunParent.position();
    gunParent.RotateAround(about, gunParent.right(), rotateAmtNeutral);
}

// Chooses one of four poses, sprint, prone, crouched or upright, and writes its bob set, gun
// offsets and animation state. The reference parameters arrive with defaults from the callers and
// change only where a pose needs something else.
void Ironsights::UnzoomedMovement(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker,
                                  const InputControl& input, const FPSPlayer& player, bool dzZoom, BobTargets& bob,
                                  float& strafeTarget, float& gunZ) {
    const float dt = Time::deltaTime();
    // While the view is still rising from a crouch this is false, so the sprint pose waits until
    // the player is fully up.
    const bool standing = walker.midPos >= walker.standingCamHeight;
    const bool lowStance = walker.crouched || walker.prone;

    bool sprintInput = false;
    // With forward-only sprinting, a sideways push is accepted only beside a strong forward one:
    // inputX 0.5 with inputY 0.8 counts, with inputY 0.6 it doesn't.
    if (walker.inputY != 0)
        sprintInput = !(walker.forwardSprintOnly && walker.inputX != 0) ||
                      std::fabs(walker.inputY) >= kSprintStickForward;
    else
        sprintInput = !walker.forwardSprintOnly && walker.moving;
    // The walker's sprint flag alone isn't enough: zooming, holding fire or a low stance takes the
    // gun out of the sprint pose at once.
    const bool sprinting = walker.sprintActive && sprintInput && !walker.cancelSprint && !lowStance && standing &&
                           !player.zoomed && !input.fireHold;

    if (sprinting) {
        bob = {sprintPositionBob,      sprintAngleBob, weapon.sprintBobPosition,
               weapon.sprintBobAngles, sprintBobSpeed, BobStep::Lerp};
        // Dead-zone aiming keeps the strafe amount and field of view chosen for the sights, even
        // in this pose.
        if (!dzZoom) strafeTarget = weapon.strafeSideSprint;
        gunZ = weapon.sprintZPosition;
        sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, weapon.sprintXPosition, kSprintSideRate * dt);
        horizontalGunPosAmt = weapon.unzoomXPosition + sprintXPositionAmt;
        // From 1 the value passes 1.4 after about 1.6 seconds and then stops growing. Leaving the
        // sprint sets it back to 1.
        if (gunRunUp < kMaxGunRunUp) gunRunUp += kGunRunUpRate * dt;
        bobMove = gunup + weapon.sprintYPosition;
        if (!dzZoom) nextFov = sprintFov;
        // In the air the run animation gives way to the idle one, so the gun doesn't bob as if
        // there were steps.
        if (walker.grounded)
            PlaySprintingAnim();
        else
            PlayIdleAnim();
        return;
    }

    // Out of the run the gun comes back to its usual side.
    sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, 0.0f, kSprintSideReturnRate * dt);
    horizontalGunPosAmt = weapon.unzoomXPosition;
    gunRunUp = 1;

    // The height test also covers the way down and up: with a standing height of 2, anything below
    // 1.7 counts as crouched, even if the crouch flag is off.
    const bool crouchedLow = !walker.prone &&
                             (walker.crouched || walker.midPos < kCrouchedHeightShare * walker.standingCamHeight);
    if (walker.prone) {
        bob = {pronePositionBob,      proneAngleBob, weapon.proneBobPosition,
               weapon.proneBobAngles, proneBobSpeed, BobStep::Lerp};
        // These offsets are fields and last from frame to frame, so each pose below the sprint
        // writes both; otherwise a crouch offset would stay on after standing up.
        bobMove = 0;
        sideMove = 0;
    } else if (crouchedLow) {
        bob = {crouchPositionBob,      crouchAngleBob, weapon.crouchBobPosition,
               weapon.crouchBobAngles, crouchBobSpeed, BobStep::Steps};
        bobMove = walker.moving ? weapon.crouchWalkYPosition : weapon.crouchYPosition;
        sideMove = weapon.crouchXPosition;
    } else {
        // Works on a copy, so the weapon's own angles stay unchanged. Dividing by a swim factor of
        // 0.5 doubles the roll angle, while ApplyBob slows the animation by the same factor.
        Vector3 angles = weapon.walkBobAngles;
        angles.z /= swimBobSpeedAmt;
        bob = {walkPositionBob, walkAngleBob, weapon.walkBobPosition, angles, walkBobSpeed, BobStep::StepAngles};
        bobMove = walker.moving ? weapon.walkYPosition : 0.0f;
        sideMove = 0;
    }

    if (!walker.moving)
        PlayIdleAnim();
    else if (walker.grounded)
        PlayWalkingAnim();
    else
        PlayIdleAnim();
}

// Moves the current amplitudes towards the chosen set. At 60 frames a second the camera rate is
// about 0.27: Lerp closes that share of the remaining gap, while MoveTowards goes at most that far
// in a straight step and reaches the target exactly.
void Ironsights::ApplyBob(const BobTargets& bob, float sdt) {
    const float camRate = kCamBobRate * sdt;
    const float weapRate = kWeapBobRate * sdt;
    if (bob.step == BobStep::Steps) {
        camPositionBobAmt = Vector2::MoveTowards(camPositionBobAmt, bob.camPosition, camRate);
        camAngleBobAmt = Vector3::MoveTowards(camAngleBobAmt, bob.camAngles, camRate);
        weapPositionBobAmt = Vector3::MoveTowards(weapPositionBobAmt, bob.weapPosition, weapRate);
        weapAngleBobAmt = Vector3::MoveTowards(weapAngleBobAmt, bob.weapAngles, weapRate);
    } else {
        camPositionBobAmt = Vector2::Lerp(camPositionBobAmt, bob.camPosition, camRate);
        weapPositionBobAmt = Vector3::Lerp(weapPositionBobAmt, bob.weapPosition, weapRate);
        // The mixed mode: positions have already been blended above, and only the angles move in
        // fixed steps.
        if (bob.step == BobStep::StepAngles) {
            camAngleBobAmt = Vector3::MoveTowards(camAngleBobAmt, bob.camAngles, camRate);
            weapAngleBobAmt = Vector3::MoveTowards(weapAngleBobAmt, bob.weapAngles, weapRate);
        } else {
            camAngleBobAmt = Vector3::Lerp(camAngleBobAmt, bob.camAngles, camRate);
            weapAngleBobAmt = Vector3::Lerp(weapAngleBobAmt, bob.weapAngles, weapRate);
        }
    }
    // The animation's speed is the product of three factors: a bob speed of 1, a swim factor of
    // 0.5 and a push of 0.7 aim for 0.35. It approaches that by 16 per second, so the bob fades in
    // and out instead of switching.
    if (CamAndWeapAnimator)
        CamAndWeapAnimator->speed = Mathf::MoveTowards(CamAndWeapAnimator->speed,
                                                       bob.speed * swimBobSpeedAmt * moveInputAmt,
                                                       kAnimSpeedRate * sdt);
}
