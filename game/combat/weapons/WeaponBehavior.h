// One player weapon: the fire gate and clock, shots and hits, the per-frame state (fire modes,
// pull and release, zoom and scope, posture, flash, shading, lamp), ammunition and reload, and
// the per-shot effect routines.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/combat/Layers.h"
#include "game/combat/weapons/WeaponInventoryProperties.h"

#include <memory>
#include <vector>

class AmmoText;
class CamAndWeapAnims;
class CameraControl;
class CapsuleCollider;
class Collider;
class EnemyWaveSystem;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerWeapons;
class Rigidbody;
class SmoothMouseLook;
class WeaponEffects;
class WeaponPivot;
class game_starter;

class WeaponBehavior : public Behaviour {
    HARROW_CLASS(WeaponBehavior, Behaviour)
public:
    // --- Firing and hits ---
    bool isFlameThrougher = false;  // hits deal damage but leave no impact effect or mark
    bool AutoShootModeOn = false;   // crosshair auto-fire is shooting: keeps the barrels spinning
    bool IsAutoZoomAllowed = false; // zoom in at the first shot of a burst, out on release
    bool IsGernade = false;         // auto-fire never throws it
    bool RocketRpg = false;         // every hitscan hit also launches a visible rocket
    Ref<GameObject> RocketSpawnPos;
    Ref<GameObject> Rocket;                                                // template: the visible rocket
    Ref<Animator> PlayerModelAnim, tpPistolAnim, tpShotgunAnim, tpBowAnim; // third-person body, optional
    int weaponNumber = 0;                                                  // slot in the inventory
    int damage = 10;
    float damageAmt = 0; // damage of the hit being dispatched
    int force = 200;     // push given to loose bodies that are hit
    float range = 100;
    float rangeAmt = 0; // reach of the current melee cast
    float fireRate = 0.097f;
    int projectileCount = 1;     // pellets per shot
    int hitCount = 0;            // flesh impacts shown for the current shot
    int projectilePoolIndex = 0; // 0: hitscan; else the pool entry of the projectile
    float projSpawnForward = 0.5f;
    Ref<GameObject> projectile;
    Ref<Rigidbody> projBody;
    float projectileForce = 0;
    bool pullProjectileForce = false; // the impulse grows with the pull
    float minimumProjForce = 1.5f;
    float projectileForceAmt = 0;
    float projRotUp = 0, projRotSide = 0;
    bool useWeaponKick = true;
    float fireHoldMult = 0; // how far the weapon was pulled, 0..1
    float fuseTime = 2;     // grenade fuse at no pull
    bool burstFire = false;
    int burstShotsFired = 0;
    bool silentShots = false, initialSilentShots = false;
    bool fireableUnderwater = true;
    bool waterFireState = false; // a refused under-water shot was signalled
    bool swingSide = false;      // the next melee swing goes right
    float shootStartTime = -16;  // game time of the last shot that left
    float meleeSwingDelay = 0;   // non-zero: a melee weapon whose swing lands after this long
    float tpMeleeSwingDelay = 1;
    bool offhandMeleeAttack = false;
    bool allowDownwardMelee = false; // swing even while looking steeply down
    float meleeAttackTime = 0.3f;
    float offhandMeleeDelay = 0.15f;
    float offhandMeleeRange = 1.5f;
    float offhandMeleeDamage = 100;
    bool meleeActive = false;   // an off-hand melee attack is running
    bool disableFiring = false; // cannot fire in third-person view
    // Layers that shots hit; unless the scene says otherwise, everything but the player and his rig.
    int bulletMask = layers::kPlayerShots;
    int liquidMask = bulletMask & ~layers::Bit(layers::kWater); // bulletMask without the water layer
    bool canShoot = true, shooting = false;
    Vector3 direction;           // spray direction of the current pellet
    Vector3 weaponLookDirection; // unit direction the weapon points
    Vector3 lookDirection;       // chest point to the aimed point (third person)
    Ref<CapsuleCollider> capsule;
    float shotSpread = 0; // spray half-width at one unit ahead
    float shotSpreadAmt = 0;
    Quaternion kickRotation;
    float kickUp = 7, kickSide = 2, kickRoll = 15;
    float kickUpAmt = 0, kickSideAmt = 0, kickRollAmt = 0;
    bool useViewClimb = false;
    float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f, aimDirRecoilIncrease = 2;
    float randZkick = 0;
    Ref<AudioSource> firefx, otherfx; // shots; clicks and reload sounds
    std::shared_ptr<AudioClip> fireSnd, meleeSnd, noammoSnd;
    float fireVol = 0.9f;
    double nextFireTime = 0, lastFireTime = 0; // fire clock
    double schedulingTime = 0.1;               // how far ahead a shot may be scheduled
    double firingPauseMinimumTime = 0.05;      // a longer pause restarts the fire clock
    Ref<AudioSource> autoFireAsource1, autoFireAsource2;
    bool curAutofireAsource = false;
    float firePitch = 1;
    double time = 0, oldTime = 0; // this request's clock reading; audio clock when fire was let go
    float oldTimeChecked = 0;
    bool audioDisabled = false; // the fire clock runs on game time
    int bulletsJustFired = 0;
    bool cantFireState = false;                  // an empty click may be played
    std::vector<Ref<Behaviour>> MyRotateScripts; // barrel spinners

    // --- State, zoom and scope ---
    Ref<GameObject> MyScopedParent, MyUnScopedParent;
    std::vector<Ref<GameObject>> MyScopeThings; // shown only while zoomed
    std::vector<Ref<GameObject>> MyScopes;
    int GiveThisAmmoOnWatchAd = 10;
    Ref<EnemyWaveSystem> WaveSystem;
    float MyWeight = 1;
    Ref<GameObject> playerObj, weaponObj;
    Ref<GameObject> ammoUiObj, ammoUiObjShadow;
    Ref<AmmoText> AmmoText1, AmmoText2;
    Ref<Transform> myTransform, mainCamTransform;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<WeaponEffects> WeaponEffectsComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    Ref<GameObject> PlayerCharacterComponent; // the third-person body
    Ref<GameObject> weaponDropObj;
    Ref<GameObject> weaponMesh;
    Vector3 initialWeaponMeshScale, weaponMeshInitalPos;
    bool thirdpersonState = false;
    Ref<Animator> AnimatorComponent, WeaponAnimatorComponent, CameraAnimatorComponent;
    bool haveWeapon = false;
    bool cycleSelect = true, droppable = true, addsToTotalWeaps = true;
    bool fireOnRelease = false;      // bow or grenade: fires when the pull is let go
    bool fireOnReleaseState = false; // a pull is in progress
    bool doReleaseFire = false;      // released: the next request shoots
    bool doCamReleaseAnim1 = false;
    float CamReleaseAnim1speed = 1;
    bool doCamReleaseAnim2 = false;
    float CamReleaseAnim2speed = 1;
    bool doCamPullAnim1 = false;
    float CamPullAnim1speed = 1;
    bool doCamPullAnim2 = false;
    float CamPullAnim2speed = 1;
    float pullTime = 0.5f, pullTimer = 0.5f, releaseTime = 0.5f, releaseTimer = 0.5f;
    float maxHoldTime = 3; // pull for the full hold multiplier
    float fireHoldTimer = 0;
    float pullBackAmt = 0;
    float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f; // gun kick-back along z per shot
    bool pullAnimState = false, releaseAnimState = false;
    bool fireModeSelectable = false, fireModeState = false;
    bool semiAuto = false, semiState = false;
    bool burstAndAuto = false;
    int burstShots = 3;
    bool burstState = false, burstHold = false;
    bool unarmed = false;
    bool showAimingCrosshair = true, showZoomedCrosshair = false;
    float lastMeleeTime = 0;
    bool meleeBlendState = false;
    float verticalDZUpper = 31, verticalDZLower = 12, horizontalDZ = 48;
    bool canZoom = true, zoomIsBlock = false, canJumpZoom = false, hitCancelsBlock = true, slomoBackstab = true;
    float blockDefenseAmt = 0.5f, blockCoverage = 0.45f;
    bool onlyBlockMelee = false, shootFromBlock = false;
    float zoomFOV = 55, zoomFOVTp = 0, zoomFOVDz = 53;
    float zoomSensitivity = 0.3f;
    bool fpZoomForTp = false, dropWillDupe = false;
    float unzoomXPosition = -0.02f, unzoomYPosition = 0.0127f, unzoomZPosition = 0;
    float zoomXPosition = -0.07f, zoomYPosition = 0.032f, zoomZPosition = 0;
    float blockRoll = 30;
    float backstabXPosition = -0.07f, backstabYPosition = 0.032f, backstabZPosition = 0, backstabRoll = 30;
    float weapRollAmt = 1, rollAngleVel = 0, weapRollAmtSmoothed = 0, strafeSmoothed = 0;
    float crouchWalkYPosition = -0.01f, crouchYPosition = -0.005f, crouchXPosition = -0.005f, walkYPosition = -0.008f,
          sprintXPosition = 0.075f, sprintYPosition = 0.0075f, sprintZPosition = 0;
    Vector3 walkBobAngles{1, 1, 1}, walkBobPosition{1, 1, 1}, sprintBobAngles{1, 1, 1}, sprintBobPosition{1, 1, 1},
        zoomBobAngles{1, 1, 1}, zoomBobPosition{1, 1, 1}, crouchBobAngles{1, 1, 1}, crouchBobPosition{1, 1, 1},
        proneBobAngles{1, 1, 1}, proneBobPosition{1, 1, 1};
    float swayAmountUnzoomed = 1, swayAmountZoomed = 1, idleSwayAmt = 1, swimIdleSwayAmt = 1, zoomIdleSwayAmt = 1;
    bool PistolSprintAnim = false, verticalWeapon = false, hideAnimState = false;
    float rollRot = 0, rollNeutralAngle = 0, initialRollAngle = 0;
    float rollSwayAmt = 30, strafeRoll = 0.5f, strafeSideUnzoom = 0.5f, strafeSideZoom = 0.2f, strafeSideSprint = 0.2f;
    int tpWeaponAnimType = 0;
    bool tpUseShotgunAnims = false, tpOffhandMeleeIsBash = false;
    float tpSwingTimeL = 0.14f, tpSwingTimeR = 0.25f;
    Vector3 gunAngleVel, gunAnglesTarget, gunAngles;
    bool sprintAnimState = false, sprintState = false;
    float recoveryTime = 0;
    float horizontal = 0, vertical = 0;
    float readyTime = 0.6f, offhandThrowReadyMod = 0.4f, readyTimeAmt = 0;
    bool isOffhandThrow = false;
    float recoveryTimeAmt = 0.4f;
    float startTime = 0; // game time the weapon was equipped
    Ref<Transform> shotOrigin;
    Vector3 origin;
    float shotOriginDist = 0.5f;
    Ray weaponRay;
    Ref<Transform> muzzleFlash;
    Ref<ParticleSystem> muzzleFlashParticles;
    float muzzleFlashReduction = 6.5f; // flash alpha faded per second
    Color muzzleFlashColor{1, 1, 1, 0};
    Ref<GameObject> muzzleLightObj;
    float muzzleLightDelay = 0.1f, muzzleLightReduction = 100;
    Ref<Renderer> FPmuzzleRenderer, TPmuzzleRenderer, muzzleRendererComponent;
    Ref<Light> muzzleLightComponent;
    bool fireActive = false, muzzActive = true;
    bool shadeWeapon = false, manualShadingMode = false, shaded = false;
    Ref<Transform> sunLightObj;
    Vector3 litPos;
    Ref<Renderer> ignoreMeshShading;
    std::vector<Ref<Renderer>> meshRenderers;
    std::vector<std::shared_ptr<Material>> tempWeapMaterials;
    std::vector<std::shared_ptr<Material>> materialList;
    float updateInterval = 0.25f, lastUpdate = 0;
    Color shadeColor{1, 1, 1, 1}, smoothedColor{1, 1, 1, 1};
    float initSpec = 0, smoothedSpec = 0;
    std::vector<Ref<AudioSource>> aSources;
    std::shared_ptr<AudioClip> readySnd, pullSnd, blockSound;
    bool useLight = false;
    Ref<Transform> lightBaseObj;
    bool flipLightFacing = false, lightOnState = false, useZoomSwitch = false, lightOn = false;
    Ref<Renderer> lightConeMesh;
    Ref<Light> spot, point;
    float pointRange2Cam = 8, pointRange1Cam = 0.2f;
    Ref<GameObject> ZoomedCrossHair;
    bool IsScopeOn = false; // the sniper scope overlay is showing
    Ref<GameObject> MyScopeImageObj;
    bool Once = false; // auto-zoom latch

    // --- Ammunition and reload ---
    int ammo = 150;      // reserve
    int bulletsLeft = 0; // in the magazine
    int bulletsPerClip = 30;
    int bulletsToReload = 50; // per reload step; equal to bulletsPerClip: a magazine weapon
    int maxAmmo = 9999;
    bool doReload = true;         // false: every shot comes straight from ammo
    bool nonReloadWeapon = false; // no magazine, not hidden when empty
    bool meleeIfNoAmmo = false;
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;
    float reloadTime = 1.75f;
    float reloadStartTime = -16, reloadEndTime = -16;
    bool reloadState = false;
    bool sprintReloadState = false;
    float reloadLastTime = 1.2f;
    float reloadLastStartTime = -16;
    bool lastReload = false;
    std::shared_ptr<AudioClip> reloadSnd, reloadLastSnd;

    // --- Per-shot effects ---
    Ref<Renderer> muzzleSmokeComponent;
    Ref<Transform> thirdPersonSmokePos;
    bool useBarrelSmoke = true;
    int barrelSmokeShots = 0; // shots in a row before barrel smoke
    float smokeForward = 0.15f;
    Ref<ParticleSystem> barrelSmokeParticles;
    Vector3 barrelSmokeOffset;
    float barrelSmokeTime = 0;
    float barrelSmokeDuration = 0.35f;
    bool barrelSmokeActive = false;
    bool useMuzzleSmoke = true;
    Ref<ParticleSystem> muzzleSmokeParticles;
    Vector3 muzzleSmokeOffset;
    Color muzzleSmokeColor{1, 1, 1, 1};
    float muzzleSmokeAlpha = 0.25f;
    bool useTracers = true;
    Vector3 tracerOffset;
    float tracerDist = 0, tracerSwimDist = 0, tracerDistTp = 0;
    Vector3 tracerOrigin;
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    Ref<GameObject> shell, shell2;
    Vector3 shellEjectDirection;
    Ref<Transform> shellEjectPosition, shellEjectPositionZoom, shellEjectPositionTP, shellEjectPos;
    Vector3 shellScale{1, 1, 1};
    float shellEjectDelay = 0;
    float shellForce = 0.2f, shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;

    // --- Operations ---
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // A request to fire; whether a shot leaves is decided inside.
    void Fire();
    // One shot, all its pellets; started and stopped by the name "FireOneShot".
    Routine FireOneShot();
    // The dispatch of one cast's hit to whatever was hit.
    void HitObject(const RaycastHit& hit, Vector3 directionArg, bool isSecondCast);
    Vector3 SprayDirection();
    void WeaponKick();
    // Schedules the shot sound on the audio clock, alternating two sources.
    void PlayerAltAutoFireSources(double playTime);
    void barrelOnOff(bool Status);

    // Each equip by the inventory.
    void InitializeWeapon();
    void DoZoomedThings();
    void DoUnzoomedThings();
    void CancelWeaponPull(bool neutralAnim);

    // The reload routine, started and stopped by the name "Reload".
    Routine Reload();
    bool CheckForReload();
    // Applies the stored upgrade levels of arsenal weapon `arsenalNumber` (1..9) through its record:
    // magazine, damage, reserve and the scope shown. The inventory's AssignInventoryValuesToWeapons
    // calls it for every record but the first. Levels beyond an array take its last entry.
    void AssignUpgradeValues(const WeaponInventoryProperties& record, int arsenalNumber);

    // Effect routines.
    Routine EmitTracers(Vector3 tracerDirection);
    Routine MuzzFlash();
    Routine BarrelSmoke();
    Routine SpawnShell();

    static void Reflect(ClassBuilder<WeaponBehavior>& c);

private:
    static constexpr size_t kHolderSources = 3; // audio sources the weapons use on their holder
    bool offhandShot_ = false;                  // the shot routine running is an off-hand swing

    bool IsMeleeWeapon() const;
    bool IsShellByShell() const;
    bool Zoomed() const;
    void SetZoomed(bool on);
    bool ThirdPerson() const;
    bool DzAiming() const;
    bool CameraRotating() const;
    bool Reloading() const;
    void SetReloading(bool on);
    bool Switching() const;
    bool FireHeld() const;
    bool InputReloadPress() const;
    float PlayerHitPoints() const;
    game_starter* Starter() const;
    Animator* WeaponAnimator() const;
    float WeaponAnimTime() const;

    void LinkRig();
    void LinkAudio();
    void PlayOnOtherfx(const std::shared_ptr<AudioClip>& clip, float volume, float pitch);
    void PlayClick();
    void PlayCrossFeedBack();
    void TriggerWeaponAnim(const char* trigger);
    void TriggerBodyAnim(Animator* anim, const char* trigger);
    void PlayCameraAnim(const char* state, float speed);

    void DispatchWithWaterCast(const RaycastHit& hit);
    void LaunchRocket(const RaycastHit& hit);
    void LaunchProjectile(const Vector3& position, const Quaternion& rotation);
    void MarkHit();

    void StartReload();
    bool SprintBlocksReload() const;
    void RefillMagazine();

    void UpdateCrosshairs();
    void UpdateFlashSound();
    void UpdateAim();
    void UpdateShade();
    void UpdateAmmoLabels();
    void UpdateReloadRules();
    void UpdatePosture();
    void UpdateFireInput();
    void UpdateSprintAnim();
    void UpdateFlash();
    void UpdateReloadButton();
    void UpdatePullRelease();
    void UpdateOffhandMelee();
    void OfferAmmoForVideo();
    void ReleaseAutoZoom();
    void UpdateFireDispatch();
    void UpdateGunAngles();
    void ApplyLamp();
    void UpdateLamp();
};
