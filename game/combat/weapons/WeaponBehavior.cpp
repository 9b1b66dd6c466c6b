// The player weapon's set-up, its per-frame state and the registration of its fields.
#include "game/combat/weapons/WeaponBehavior.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSettings.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/packs/DamageDirectionIndicator.h"
#include "game/ads/AdManager.h"
#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/hud/AmmoText.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponPivot.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/ArrowObject.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/GrenadeObject.h"
#include "game/combat/objects/MineExplosion.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"
#include "game/combat/weapons/RocketMovementController.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/frontend/startup/PrefKeys.h"

// Drives one weapon in the player's hands, from finding its components to deciding in each frame
// whether Fire runs. Start and InitializeWeapon both link the rig before the audio, because the
// sound sources sit on the holder that LinkRig finds. Update then works in a fixed order: posture
// settles canShoot before the fire input reads it, and pull and release settles doReleaseFire
// before the dispatch reads it. Most waiting is done with time stamps compared with the current
// time, and LateUpdate adds the roll of the mesh last. Reflect gives the listed fields and
// operations the string names they are registered under.
void WeaponBehavior::Reflect(ClassBuilder<WeaponBehavior>& c) {
    c.Field("isFlameThrougher", &WeaponBehavior::isFlameThrougher);
    c.Field("AutoShootModeOn", &WeaponBehavior::AutoShootModeOn);
    c.Field("IsAutoZoomAllowed", &WeaponBehavior::IsAutoZoomAllowed);
    c.Field("IsGernade", &WeaponBehavior::IsGernade);
    c.Field("RocketRpg", &WeaponBehavior::RocketRpg);
    c.Field("RocketSpawnPos", &WeaponBehavior::RocketSpawnPos);
    c.Field("Rocket", &WeaponBehavior::Rocket);
    c.Field("PlayerModelAnim", &WeaponBehavior::PlayerModelAnim);
    c.Field("tpPistolAnim", &WeaponBehavior::tpPistolAnim);
    c.Field("tpShotgunAnim", &WeaponBehavior::tpShotgunAnim);
    c.Field("tpBowAnim", &WeaponBehavior::tpBowAnim);
    c.Field("weaponNumber", &WeaponBehavior::weaponNumber);
    c.Field("damage", &WeaponBehavior::damage);
    c.Field("force", &WeaponBehavior::force);
    c.Field("range", &WeaponBehavior::range);
    c.Field("fireRate", &WeaponBehavior::fireRate);
    c.Field("projectileCount", &WeaponBehavior::projectileCount);
    c.Field("projectilePoolIndex", &WeaponBehavior::projectilePoolIndex);
    c.Field("projSpawnForward", &WeaponBehavior::projSpawnForward);
    c.Field("projectileForce", &WeaponBehavior::projectileForce);
    c.Field("pullProjectileForce", &WeaponBehavior::pullProjectileForce);
    c.Field("minimumProjForce", &WeaponBehavior::minimumProjForce);
    c.Field("projRotUp", &WeaponBehavior::projRotUp);
    c.Field("projRotSide", &WeaponBehavior::projRotSide);
    c.Field("useWeaponKick", &WeaponBehavior::useWeaponKick);
    c.Field("fuseTime", &WeaponBehavior::fuseTime);
    c.Field("burstFire", &WeaponBehavior::burstFire);
    c.Field("silentShots", &WeaponBehavior::silentShots);
    c.Field("fireableUnderwater", &WeaponBehavior::fireableUnderwater);
    c.Field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay);
    c.Field("tpMeleeSwingDelay", &WeaponBehavior::tpMeleeSwingDelay);
    c.Field("offhandMeleeAttack", &WeaponBehavior::offhandMeleeAttack);
    c.Field("allowDownwardMelee", &WeaponBehavior::allowDownwardMelee);
    c.Field("meleeAttackTime", &WeaponBehavior::meleeAttackTime);
    c.Field("offhandMeleeDelay", &WeaponBehavior::offhandMeleeDelay);
    c.Field("offhandMeleeRange", &WeaponBehavior::offhandMeleeRange);
    c.Field("offhandMeleeDamage", &WeaponBehavior::offhandMeleeDamage);
    c.Field("disableFiring", &WeaponBehavior::disableFiring);
    c.Field("bulletMask", &WeaponBehavior::bulletMask);
    c.Field("shotSpread", &WeaponBehavior::shotSpread);
    c.Field("kickUp", &WeaponBehavior::kickUp);
    c.Field("kickSide", &WeaponBehavior::kickSide);
    c.Field("kickRoll", &WeaponBehavior::kickRoll);
    c.Field("useViewClimb", &WeaponBehavior::useViewClimb);
    c.Field("viewClimbUp", &WeaponBehavior::viewClimbUp);
    c.Field("viewClimbSide", &WeaponBehavior::viewClimbSide);
    c.Field("viewClimbRight", &WeaponBehavior::viewClimbRight);
    c.Field("useRecoilIncrease", &WeaponBehavior::useRecoilIncrease);
    c.Field("shotsBeforeRecoil", &WeaponBehavior::shotsBeforeRecoil);
    c.Field("viewKickIncrease", &WeaponBehavior::viewKickIncrease);
    c.Field("aimDirRecoilIncrease", &WeaponBehavior::aimDirRecoilIncrease);
    c.Field("fireSnd", &WeaponBehavior::fireSnd);
    c.Field("meleeSnd", &WeaponBehavior::meleeSnd);
    c.Field("noammoSnd", &WeaponBehavior::noammoSnd);
    c.Field("fireVol", &WeaponBehavior::fireVol);
    c.Field("schedulingTime", &WeaponBehavior::schedulingTime);
    c.Field("firingPauseMinimumTime", &WeaponBehavior::firingPauseMinimumTime);
    c.Field("MyRotateScripts", &WeaponBehavior::MyRotateScripts);
    c.Field("MyScopedParent", &WeaponBehavior::MyScopedParent);
    c.Field("MyUnScopedParent", &WeaponBehavior::MyUnScopedParent);
    c.Field("MyScopeThings", &WeaponBehavior::MyScopeThings);
    c.Field("MyScopes", &WeaponBehavior::MyScopes);
    c.Field("GiveThisAmmoOnWatchAd", &WeaponBehavior::GiveThisAmmoOnWatchAd);
    c.Field("WaveSystem", &WeaponBehavior::WaveSystem);
    c.Field("MyWeight", &WeaponBehavior::MyWeight);
    c.Field("weaponDropObj", &WeaponBehavior::weaponDropObj);
    c.Field("weaponMesh", &WeaponBehavior::weaponMesh);
    c.Field("haveWeapon", &WeaponBehavior::haveWeapon);
    c.Field("cycleSelect", &WeaponBehavior::cycleSelect);
    c.Field("droppable", &WeaponBehavior::droppable);
    c.Field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps);
    c.Field("fireOnRelease", &WeaponBehavior::fireOnRelease);
    c.Field("doCamReleaseAnim1", &WeaponBehavior::doCamReleaseAnim1);
    c.Field("CamReleaseAnim1speed", &WeaponBehavior::CamReleaseAnim1speed);
    c.Field("doCamReleaseAnim2", &WeaponBehavior::doCamReleaseAnim2);
    c.Field("CamReleaseAnim2speed", &WeaponBehavior::CamReleaseAnim2speed);
    c.Field("doCamPullAnim1", &WeaponBehavior::doCamPullAnim1);
    c.Field("CamPullAnim1speed", &WeaponBehavior::CamPullAnim1speed);
    c.Field("doCamPullAnim2", &WeaponBehavior::doCamPullAnim2);
    c.Field("CamPullAnim2speed", &WeaponBehavior::CamPullAnim2speed);
    c.Field("pullTime", &WeaponBehavior::pullTime);
    c.Field("releaseTime", &WeaponBehavior::releaseTime);
    c.Field("maxHoldTime", &WeaponBehavior::maxHoldTime);
    c.Field("fireModeSelectable", &WeaponBehavior::fireModeSelectable);
    c.Field("semiAuto", &WeaponBehavior::semiAuto);
    c.Field("burstAndAuto", &WeaponBehavior::burstAndAuto);
    c.Field("burstShots", &WeaponBehavior::burstShots);
    c.Field("unarmed", &WeaponBehavior::unarmed);
    c.Field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
    c.Field("showZoomedCrosshair", &WeaponBehavior::showZoomedCrosshair);
    c.Field("verticalDZUpper", &WeaponBehavior::verticalDZUpper);
    c.Field("verticalDZLower", &WeaponBehavior::verticalDZLower);
    c.Field("horizontalDZ", &WeaponBehavior::horizontalDZ);
    c.Field("canZoom", &WeaponBehavior::canZoom);
    c.Field("zoomIsBlock", &WeaponBehavior::zoomIsBlock);
    c.Field("canJumpZoom", &WeaponBehavior::canJumpZoom);
    c.Field("hitCancelsBlock", &WeaponBehavior::hitCancelsBlock);
    c.Field("slomoBackstab", &WeaponBehavior::slomoBackstab);
    c.Field("blockDefenseAmt", &WeaponBehavior::blockDefenseAmt);
    c.Field("blockCoverage", &WeaponBehavior::blockCoverage);
    c.Field("onlyBlockMelee", &WeaponBehavior::onlyBlockMelee);
    c.Field("shootFromBlock", &WeaponBehavior::shootFromBlock);
    c.Field("zoomFOV", &WeaponBehavior::zoomFOV);
    c.Field("zoomFOVTp", &WeaponBehavior::zoomFOVTp);
    c.Field("zoomFOVDz", &WeaponBehavior::zoomFOVDz);
    c.Field("zoomSensitivity", &WeaponBehavior::zoomSensitivity);
    c.Field("fpZoomForTp", &WeaponBehavior::fpZoomForTp);
    c.Field("dropWillDupe", &WeaponBehavior::dropWillDupe);
    c.Field("unzoomXPosition", &WeaponBehavior::unzoomXPosition);
    c.Field("unzoomYPosition", &WeaponBehavior::unzoomYPosition);
    c.Field("unzoomZPosition", &WeaponBehavior::unzoomZPosition);
    c.Field("zoomXPosition", &WeaponBehavior::zoomXPosition);
    c.Field("zoomYPosition", &WeaponBehavior::zoomYPosition);
    c.Field("zoomZPosition", &WeaponBehavior::zoomZPosition);
    c.Field("blockRoll", &WeaponBehavior::blockRoll);
    c.Field("backstabXPosition", &WeaponBehavior::backstabXPosition);
    c.Field("backstabYPosition", &WeaponBehavior::backstabYPosition);
    c.Field("backstabZPosition", &WeaponBehavior::backstabZPosition);
    c.Field("backstabRoll", &WeaponBehavior::backstabRoll);
    c.Field("weapRollAmt", &WeaponBehavior::weapRollAmt);
    c.Field("crouchWalkYPosition", &WeaponBehavior::crouchWalkYPosition);
    c.Field("crouchYPosition", &WeaponBehavior::crouchYPosition);
    c.Field("crouchXPosition", &WeaponBehavior::crouchXPosition);
    c.Field("walkYPosition", &WeaponBehavior::walkYPosition);
    c.Field("sprintXPosition", &WeaponBehavior::sprintXPosition);
    c.Field("sprintYPosition", &WeaponBehavior::sprintYPosition);
    c.Field("sprintZPosition", &WeaponBehavior::sprintZPosition);
    c.Field("walkBobAngles", &WeaponBehavior::walkBobAngles);
    c.Field("walkBobPosition", &WeaponBehavior::walkBobPosition);
    c.Field("sprintBobAngles", &WeaponBehavior::sprintBobAngles);
    c.Field("sprintBobPosition", &WeaponBehavior::sprintBobPosition);
    c.Field("zoomBobAngles", &WeaponBehavior::zoomBobAngles);
    c.Field("zoomBobPosition", &WeaponBehavior::zoomBobPosition);
    c.Field("crouchBobAngles", &WeaponBehavior::crouchBobAngles);
    c.Field("crouchBobPosition", &WeaponBehavior::crouchBobPosition);
    c.Field("proneBobAngles", &WeaponBehavior::proneBobAngles);
    c.Field("proneBobPosition", &WeaponBehavior::proneBobPosition);
    c.Field("swayAmountUnzoomed", &WeaponBehavior::swayAmountUnzoomed);
    c.Field("swayAmountZoomed", &WeaponBehavior::swayAmountZoomed);
    c.Field("idleSwayAmt", &WeaponBehavior::idleSwayAmt);
    c.Field("swimIdleSwayAmt", &WeaponBehavior::swimIdleSwayAmt);
    c.Field("zoomIdleSwayAmt", &WeaponBehavior::zoomIdleSwayAmt);
    c.Field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim);
    c.Field("verticalWeapon", &WeaponBehavior::verticalWeapon);
    c.Field("rollSwayAmt", &WeaponBehavior::rollSwayAmt);
    c.Field("strafeRoll", &WeaponBehavior::strafeRoll);
    c.Field("strafeSideUnzoom", &WeaponBehavior::strafeSideUnzoom);
    c.Field("strafeSideZoom", &WeaponBehavior::strafeSideZoom);
    c.Field("strafeSideSprint", &WeaponBehavior::strafeSideSprint);
    c.Field("kickBackAmtUnzoom", &WeaponBehavior::kickBackAmtUnzoom);
    c.Field("kickBackAmtZoom", &WeaponBehavior::kickBackAmtZoom);
    c.Field("tpWeaponAnimType", &WeaponBehavior::tpWeaponAnimType);
    c.Field("tpUseShotgunAnims", &WeaponBehavior::tpUseShotgunAnims);
    c.Field("tpOffhandMeleeIsBash", &WeaponBehavior::tpOffhandMeleeIsBash);
    c.Field("tpSwingTimeL", &WeaponBehavior::tpSwingTimeL);
    c.Field("tpSwingTimeR", &WeaponBehavior::tpSwingTimeR);
    c.Field("gunAnglesTarget", &WeaponBehavior::gunAnglesTarget);
    c.Field("readyTime", &WeaponBehavior::readyTime);
    c.Field("offhandThrowReadyMod", &WeaponBehavior::offhandThrowReadyMod);
    c.Field("shotOrigin", &WeaponBehavior::shotOrigin);
    c.Field("shotOriginDist", &WeaponBehavior::shotOriginDist);
    c.Field("muzzleFlash", &WeaponBehavior::muzzleFlash);
    c.Field("muzzleFlashParticles", &WeaponBehavior::muzzleFlashParticles);
    c.Field("muzzleFlashReduction", &WeaponBehavior::muzzleFlashReduction);
    c.Field("muzzleFlashColor", &WeaponBehavior::muzzleFlashColor);
    c.Field("muzzleLightObj", &WeaponBehavior::muzzleLightObj);
    c.Field("muzzleLightDelay", &WeaponBehavior::muzzleLightDelay);
    c.Field("muzzleLightReduction", &WeaponBehavior::muzzleLightReduction);
    c.Field("shadeWeapon", &WeaponBehavior::shadeWeapon);
    c.Field("manualShadingMode", &WeaponBehavior::manualShadingMode);
    c.Field("ignoreMeshShading", &WeaponBehavior::ignoreMeshShading);
    c.Field("updateInterval", &WeaponBehavior::updateInterval);
    c.Field("readySnd", &WeaponBehavior::readySnd);
    c.Field("pullSnd", &WeaponBehavior::pullSnd);
    c.Field("blockSound", &WeaponBehavior::blockSound);
    c.Field("useLight", &WeaponBehavior::useLight);
    c.Field("lightBaseObj", &WeaponBehavior::lightBaseObj);
    c.Field("flipLightFacing", &WeaponBehavior::flipLightFacing);
    c.Field("useZoomSwitch", &WeaponBehavior::useZoomSwitch);
    c.Field("lightOn", &WeaponBehavior::lightOn);
    c.Field("lightConeMesh", &WeaponBehavior::lightConeMesh);
    c.Field("spot", &WeaponBehavior::spot);
    c.Field("point", &WeaponBehavior::point);
    c.Field("pointRange2Cam", &WeaponBehavior::pointRange2Cam);
    c.Field("pointRange1Cam", &WeaponBehavior::pointRange1Cam);
    c.Field("ZoomedCrossHair", &WeaponBehavior::ZoomedCrossHair);
    c.Field("MyScopeImageObj", &WeaponBehavior::MyScopeImageObj);
    c.Field("ammo", &WeaponBehavior::ammo);
    c.Field("bulletsLeft", &WeaponBehavior::bulletsLeft);
    c.Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
    c.Field("bulletsToReload", &WeaponBehavior::bulletsToReload);
    c.Field("maxAmmo", &WeaponBehavior::maxAmmo);
    c.Field("doReload", &WeaponBehavior::doReload);
    c.Field("nonReloadWeapon", &WeaponBehavior::nonReloadWeapon);
    c.Field("meleeIfNoAmmo", &WeaponBehavior::meleeIfNoAmmo);
    c.Field("reloadTime", &WeaponBehavior::reloadTime);
    c.Field("reloadLastTime", &WeaponBehavior::reloadLastTime);
    c.Field("reloadSnd", &WeaponBehavior::reloadSnd);
    c.Field("reloadLastSnd", &WeaponBehavior::reloadLastSnd);
    c.Field("thirdPersonSmokePos", &WeaponBehavior::thirdPersonSmokePos);
    c.Field("useBarrelSmoke", &WeaponBehavior::useBarrelSmoke);
    c.Field("barrelSmokeShots", &WeaponBehavior::barrelSmokeShots);
    c.Field("smokeForward", &WeaponBehavior::smokeForward);
    c.Field("barrelSmokeParticles", &WeaponBehavior::barrelSmokeParticles);
    c.Field("barrelSmokeOffset", &WeaponBehavior::barrelSmokeOffset);
    c.Field("barrelSmokeDuration", &WeaponBehavior::barrelSmokeDuration);
    c.Field("useMuzzleSmoke", &WeaponBehavior::useMuzzleSmoke);
    c.Field("muzzleSmokeParticles", &WeaponBehavior::muzzleSmokeParticles);
    c.Field("muzzleSmokeOffset", &WeaponBehavior::muzzleSmokeOffset);
    c.Field("muzzleSmokeColor", &WeaponBehavior::muzzleSmokeColor);
    c.Field("muzzleSmokeAlpha", &WeaponBehavior::muzzleSmokeAlpha);
    c.Field("useTracers", &WeaponBehavior::useTracers);
    c.Field("tracerOffset", &WeaponBehavior::tracerOffset);
    c.Field("tracerDist", &WeaponBehavior::tracerDist);
    c.Field("tracerSwimDist", &WeaponBehavior::tracerSwimDist);
    c.Field("tracerDistTp", &WeaponBehavior::tracerDistTp);
    c.Field("spawnShell", &WeaponBehavior::spawnShell);
    c.Field("shellRBPoolIndex", &WeaponBehavior::shellRBPoolIndex);
    c.Field("shellEjectPosition", &WeaponBehavior::shellEjectPosition);
    c.Field("shellEjectPositionZoom", &WeaponBehavior::shellEjectPositionZoom);
    c.Field("shellEjectPositionTP", &WeaponBehavior::shellEjectPositionTP);
    c.Field("shellScale", &WeaponBehavior::shellScale);
    c.Field("shellEjectDelay", &WeaponBehavior::shellEjectDelay);
    c.Field("shellForce", &WeaponBehavior::shellForce);
    c.Field("shellUp", &WeaponBehavior::shellUp);
    c.Field("shellSide", &WeaponBehavior::shellSide);
    c.Field("shellForward", &WeaponBehavior::shellForward);
    c.Field("shellRotateUp", &WeaponBehavior::shellRotateUp);
    c.Field("shellRotateSide", &WeaponBehavior::shellRotateSide);
    c.Op("Fire", &WeaponBehavior::Fire);
    c.Op("FireOneShot", &WeaponBehavior::FireOneShot);
    c.Op("barrelOnOff", &WeaponBehavior::barrelOnOff);
    c.Op("InitializeWeapon", &WeaponBehavior::InitializeWeapon);
    c.Op("DoZoomedThings", &WeaponBehavior::DoZoomedThings);
    c.Op("DoUnzoomedThings", &WeaponBehavior::DoUnzoomedThings);
    c.Op("CancelWeaponPull", &WeaponBehavior::CancelWeaponPull);
    c.Op("Reload", &WeaponBehavior::Reload);
    c.Op("CheckForReload", &WeaponBehavior::CheckForReload);
    c.Op("EmitTracers", &WeaponBehavior::EmitTracers);
    c.Op("MuzzFlash", &WeaponBehavior::MuzzFlash);
    c.Op("BarrelSmoke", &WeaponBehavior::BarrelSmoke);
    c.Op("SpawnShell", &WeaponBehavior::SpawnShell);
}


// ---------------------------------------------------------------- the rig

bool WeaponBehavior::IsMeleeWeapon() const { return meleeSwingDelay != 0; }
// A reload step smaller than the clip counts as loading round by round: 1 against a clip of 8
// gives true, 8 against 8 gives false. Start clamps bulletsToReload to the clip size, so after
// set-up a difference means a smaller step.
bool WeaponBehavior::IsShellByShell() const { return bulletsToReload != bulletsPerClip; }

// The accessors from here on shield the rest of the class from parts that LinkRig did not find. A
// missing component reads as false and a write to it is dropped, so callers need no null checks of
// their own.
bool WeaponBehavior::Zoomed() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed; }
void WeaponBehavior::SetZoomed(bool on) {
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = on;
}
bool WeaponBehavior::ThirdPerson() const { return CameraControlComponent && CameraControlComponent->thirdPersonActive; }
bool WeaponBehavior::DzAiming() const { return MouseLookComponent && MouseLookComponent->dzAiming; }
bool WeaponBehavior::CameraRotating() const { return CameraControlComponent && CameraControlComponent->rotating; }
bool WeaponBehavior::Reloading() const { return IronsightsComponent && IronsightsComponent->reloading; }
void WeaponBehavior::SetReloading(bool on) {
    if (IronsightsComponent) IronsightsComponent->reloading = on;
}
bool WeaponBehavior::Switching() const { return PlayerWeaponsComponent && PlayerWeaponsComponent->switching; }
bool WeaponBehavior::FireHeld() const { return InputComponent && InputComponent->fireHold; }
bool WeaponBehavior::InputReloadPress() const { return InputComponent && InputComponent->reloadPress; }
// Without a player component the weapon behaves as if its owner were alive: 100 passes the tests
// for at least 1 hit point in the reload, flash and dispatch steps.
float WeaponBehavior::PlayerHitPoints() const { return FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100.0f; }
// The starter is reached through the inventory, so it is null whenever no inventory was linked,
// and callers must test it.
game_starter* WeaponBehavior::Starter() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->StarterScript.get() : nullptr;
}

// Setting the clip and calling Play replaces what the source was playing, while PlayClick uses
// PlayOneShot to lay its sound on top. The pitch given here holds until the next Update, which
// sets it to the time scale.
void WeaponBehavior::PlayOnOtherfx(const std::shared_ptr<AudioClip>& clip, float volume, float pitch) {
    if (!otherfx || !clip) return;
    otherfx->clip = clip;
    otherfx->volume = volume;
    otherfx->pitch = pitch;
    otherfx->Play();
}

void WeaponBehavior::PlayClick() {
    if (otherfx && noammoSnd) otherfx->PlayOneShot(noammoSnd, 1);
}

void WeaponBehavior::PlayCrossFeedBack() {
    if (!PlayerWeaponsComponent) return;
    Animation* feedback = PlayerWeaponsComponent->CrossFeedBack;
    // Play is skipped while the component is disabled or its object is hidden anywhere up the
    // hierarchy.
    if (feedback && feedback->enabled && feedback->gameObject()->activeInHierarchy()) feedback->Play();
}

// The animator on the weapon mesh wins over the one on this object. The result is null when
// neither exists, so callers must check it.
Animator* WeaponBehavior::WeaponAnimator() const {
    if (WeaponAnimatorComponent) return WeaponAnimatorComponent;
    return AnimatorComponent;
}

// A trigger sent before the animator is initialised is dropped, not queued. Code that sets a state
// flag along with a trigger, such as the sprint and pull steps, will not send it again on the next
// frame.
void WeaponBehavior::TriggerWeaponAnim(const char* trigger) {
    Animator* anim = WeaponAnimator();
    if (anim && anim->isInitialized()) anim->SetTrigger(trigger);
}

void WeaponBehavior::TriggerBodyAnim(Animator* anim, const char* trigger) {
    if (anim && anim->isInitialized()) anim->SetTrigger(trigger);
}

void WeaponBehavior::PlayCameraAnim(const char* state, float speed) {
    Animator* anim = CameraAnimatorComponent;
    if (!anim || !anim->isInitialized()) return;
    // The speed belongs to the whole animator, so it also applies to the states that follow until
    // another call changes it.
    anim->speed = speed;
    // The camera clips are states played by name; a controller built on triggers takes the trigger.
    if (anim->HasState(0, state))
        anim->Play(state, 0, 0);
    else
        anim->SetTrigger(state);
}

// Progress through the current state of layer 0, where 1 means one full pass. With no usable
// animator it returns 1, so tests such as the 0.65 in UpdateFireInput pass and a weapon without
// animation can still click and change its fire mode.
float WeaponBehavior::WeaponAnimTime() const {
    Animator* anim = WeaponAnimator();
    if (!anim || !anim->isInitialized()) return 1;
    return anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

// Looks the parts up in a chain where each link needs the one before: the camera leads to the
// player, the player is the fallback route to the inventory, and the inventory gives the holder
// that effects and audio hang on. It runs from both Start and InitializeWeapon, so it must stay
// repeatable.
void WeaponBehavior::LinkRig() {
    myTransform = transform();
    // With no main camera, a transform found by an earlier call is kept. If there never was one,
    // the camera parts further down are skipped.
    if (Camera* cam = Camera::main()) mainCamTransform = cam->transform();
    CameraControl* camControl = nullptr;
    if (mainCamTransform) camControl = mainCamTransform->gameObject()->GetComponent<CameraControl>();
    CameraControlComponent = camControl;
    // The camera's own reference to the player comes first, and the search by tag is the fallback
    // when nothing has been found.
    if (camControl && camControl->playerObj) playerObj = camControl->playerObj;
    if (!playerObj) playerObj = GameObject::FindWithTag("Player");
    if (GameObject* player = playerObj) {
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        // The player component may sit on a child of the player object, so the children are
        // searched when the object itself has none. The movement, sights and input components are
        // looked for on the object alone.
        if (!FPSPlayerComponent) FPSPlayerComponent = player->GetComponentInChildren<FPSPlayer>();
        FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
        IronsightsComponent = player->GetComponent<Ironsights>();
        InputComponent = player->GetComponent<InputControl>();
        capsule = player->GetComponent<CapsuleCollider>();
    }
    // The weapon holder: the inventory's object above this weapon.
    PlayerWeapons* inventory = GetComponentInParent<PlayerWeapons>();
    // A weapon that does not hang below the inventory still reaches it through the player's
    // weaponObj. This is why the player has to be linked first.
    if (!inventory && FPSPlayerComponent && FPSPlayerComponent->weaponObj)
        inventory = FPSPlayerComponent->weaponObj->GetComponent<PlayerWeapons>();
    PlayerWeaponsComponent = inventory;
    // The holder falls back to the direct parent when there is no inventory. With neither,
    // weaponObj is not assigned here, and a null holder makes LinkAudio leave its source list
    // empty.
    if (inventory)
        weaponObj = inventory->gameObject();
    else if (transform()->parent())
        weaponObj = transform()->parent()->gameObject();
    if (GameObject* holder = weaponObj) {
        WeaponEffectsComponent = holder->GetComponent<WeaponEffects>();
        if (!WeaponEffectsComponent) WeaponEffectsComponent = holder->GetComponentInChildren<WeaponEffects>();
    }
    if (mainCamTransform) {
        // Mouse look and camera motion are taken from the camera's parent, or from the camera
        // itself when it has no parent. For the animator the order is reversed: the camera's own
        // comes first and the parent's second.
        Transform* rig = mainCamTransform->parent();
        GameObject* rigObj = rig ? rig->gameObject() : mainCamTransform->gameObject();
        MouseLookComponent = rigObj->GetComponent<SmoothMouseLook>();
        CamAndWeapAnimsComponent = rigObj->GetComponent<CamAndWeapAnims>();
        CameraAnimatorComponent = mainCamTransform->gameObject()->GetComponent<Animator>();
        if (!CameraAnimatorComponent) CameraAnimatorComponent = rigObj->GetComponent<Animator>();
    }
    // The player's hierarchy is searched first and the holder's second, so a pivot found under the
    // player wins.
    if (playerObj) WeaponPivotComponent = playerObj->GetComponentInChildren<WeaponPivot>();
    if (!WeaponPivotComponent && weaponObj) WeaponPivotComponent = weaponObj->GetComponentInChildren<WeaponPivot>();
    AnimatorComponent = GetComponent<Animator>();
    if (weaponMesh) WeaponAnimatorComponent = weaponMesh->GetComponent<Animator>();
    if (FPSPlayerComponent) {
        ammoUiObj = FPSPlayerComponent->ammoUiObj;
        ammoUiObjShadow = FPSPlayerComponent->ammoUiObjShadow;
    }
    // The labels become null again when their objects are missing, and UpdateAmmoLabels skips null
    // entries.
    AmmoText1 = ammoUiObj ? ammoUiObj->GetComponent<AmmoText>() : nullptr;
    AmmoText2 = ammoUiObjShadow ? ammoUiObjShadow->GetComponent<AmmoText>() : nullptr;
}

void WeaponBehavior::LinkAudio() {
    // The list is rebuilt on each call. Without the clear, a second call from InitializeWeapon
    // would append the same sources again and hide a changed holder behind the old entries.
    aSources.clear();
    GameObject* holder = weaponObj;
    if (!holder) return;
    for (AudioSource* source : holder->GetComponents<AudioSource>()) aSources.push_back(source);
    // The weapons share the holder's first three sources (shots, clicks and reloads, the second
    // shot voice); a holder set up with fewer gets the missing ones, silent until played.
    while (aSources.size() < kHolderSources) {
        AudioSource* source = holder->AddComponent<AudioSource>();
        source->playOnAwake = false;
        aSources.push_back(source);
    }
    // An index past the end gives null instead of reading outside the list, so each use of these
    // sources has a null test.
    auto sourceAt = [this](size_t i) -> AudioSource* { return i < aSources.size() ? aSources[i].get() : nullptr; };
    // firefx and autoFireAsource1 are the same source, number 0, so a clip or pitch set through
    // one also shows on the other. Number 2 is the separate voice that lets two shots overlap.
    firefx = sourceAt(0);
    otherfx = sourceAt(1);
    autoFireAsource1 = sourceAt(0);
    autoFireAsource2 = sourceAt(2);
    // Source 0 is shared by the weapons on the holder, so it has to be given this weapon's shot
    // sound whenever the weapon is linked.
    if (firefx) firefx->clip = fireSnd;
}

// ---------------------------------------------------------------- set-up

void WeaponBehavior::Start() {
    if (ZoomedCrossHair) ZoomedCrossHair->SetActive(showZoomedCrosshair);
    for (auto& obj : MyScopeThings)
        if (obj) obj->SetActive(false);

    // This has to run before LinkAudio, which needs weaponObj, and before the colours and sunlight
    // are read from the inventory below.
    LinkRig();
    if (weaponMesh) {
        // The rest position and scale are the reference for later changes. LateUpdate moves the
        // mesh back towards this position while aiming, and UpdateAim restores this scale after
        // third person has shrunk the mesh.
        weaponMeshInitalPos = weaponMesh->transform()->localPosition();
        initialWeaponMeshScale = weaponMesh->transform()->localScale();
    }
    LinkAudio();

    if (PlayerWeaponsComponent) {
        shadeColor = PlayerWeaponsComponent->shadeColor;
        sunLightObj = PlayerWeaponsComponent->sunLightObj;
    }
    // Gathers the materials that UpdateShade tints together. The list is cleared first so that a
    // material is not kept from an earlier run.
    materialList.clear();
    if (weaponMesh)
        for (Renderer* r : weaponMesh->GetComponentsInChildren<Renderer>(true)) {
            // The search passes true to include inactive children, so parts that are shown later
            // are shaded as well. The one renderer named by ignoreMeshShading is left out and
            // keeps its own colour.
            if (r == ignoreMeshShading.get()) continue;
            for (auto& m : r->materials())
                if (m) materialList.push_back(m);
        }

    if (muzzleFlash) {
        // Without a shotOrigin the shot's start is worked out from the flash's forward axis, so
        // the flash's local rotation is zeroed before that axis is used.
        if (!shotOrigin) muzzleFlash->SetLocalEulerAngles(Vector3::zero());
        origin = shotOrigin ? shotOrigin->position()
                            : muzzleFlash->position() + muzzleFlash->forward() * shotOriginDist;
        // A renderer that is already assigned is kept; the flash object is searched only when
        // there is none.
        if (!FPmuzzleRenderer) FPmuzzleRenderer = muzzleFlash->gameObject()->GetComponent<Renderer>();
    } else if (shotOrigin) {
        origin = shotOrigin->position();
    }
    muzzleRendererComponent = FPmuzzleRenderer;
    if (muzzleLightObj) muzzleLightComponent = muzzleLightObj->GetComponent<Light>();
    if (muzzleSmokeParticles) muzzleSmokeComponent = muzzleSmokeParticles->gameObject()->GetComponent<Renderer>();

    if (!unarmed) {
        if (IsMeleeWeapon()) {
            // A melee weapon begins with a full clip whatever bulletsLeft held before, while a gun
            // keeps its count and has it limited further down.
            bulletsLeft = bulletsPerClip;
        } else {
            // Flash and light begin switched off. UpdateFlash fades and disables what is already
            // on, and does not enable them itself.
            if (FPmuzzleRenderer) FPmuzzleRenderer->enabled = false;
            if (TPmuzzleRenderer) TPmuzzleRenderer->enabled = false;
            if (muzzleLightComponent) muzzleLightComponent->enabled = false;
            // The flash colour is read from the material, so it replaces a muzzleFlashColor set
            // beforehand. Its alpha is what UpdateFlash counts down.
            if (muzzleRendererComponent)
                if (auto m = muzzleRendererComponent->material()) muzzleFlashColor = m->GetColor("_TintColor");
            // A count above the clip size is cut and a negative one becomes 0: 40 rounds in a clip
            // of 30 become 30. std::clamp needs its upper bound to be no less than the lower, so
            // bulletsPerClip must not be negative.
            bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
        }
    }

    // This is the alpha the flash loses per second. From an alpha of 1 it lasts about 0.5 seconds
    // at 2, 0.29 at 3.5 and 0.15 at 6.5. Two or more projectiles take the slowest fade whatever
    // the fire mode, a rule UpdateFireInput repeats when the mode changes.
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
    // A copy of bulletMask with the water bit cleared and the other layers untouched. It is
    // computed once, so a later change of bulletMask does not reach it.
    liquidMask = bulletMask & ~layers::Bit(layers::kWater);
    // At time 0 the last shot then appears to be 1 second old, so a weapon with a fireRate below 1
    // does not have to wait before its first shot.
    shootStartTime = -1;
    shotSpreadAmt = shotSpread;
    gunAngles = gunAnglesTarget;
    // Read before LateUpdate begins to turn the mesh, because each later roll is computed from
    // this base. Reading it again during play would add the current roll to the base.
    if (weaponMesh) initialRollAngle = weaponMesh->transform()->localEulerAngles().z;
    transform()->SetLocalEulerAngles(gunAngles);
    initialSilentShots = silentShots;
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
    // maxAmmo must not be negative here, for the same reason as the clip size above. An ammo count
    // over the maximum is cut down to it.
    ammo = std::clamp(ammo, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
}

// Brings the weapon into use. It links everything again, clears a half-finished pull and sets up
// the ammo display in any case, but the draw with its ready time runs only when a weapon switch is
// in progress. It leaves the ammo counts alone.
void WeaponBehavior::InitializeWeapon() {
    LinkRig();
    LinkAudio();
    if (firefx) {
        // A blend of 0 plays the sound without position in space, so the shot does not fade or pan
        // with distance from the camera.
        firefx->spatialBlend = 0;
    }
    // LinkAudio gives the shot sound to source 0 alone, so the second voice receives it here.
    if (autoFireAsource2) autoFireAsource2->clip = fireSnd;

    // The pause is tied to fireRate whenever the weapon is brought into use, which replaces a
    // value set on the field before.
    firingPauseMinimumTime = fireRate;
    // Passing false keeps a Neutral trigger from going out just ahead of the Ready trigger that
    // the draw below may send.
    CancelWeaponPull(false);
    muzzActive = true;
    if (FPSPlayerComponent && FPSPlayerComponent->canvasObj) FPSPlayerComponent->canvasObj->SetActive(true);
    // The counter is for guns alone: unarmed hands and melee weapons hide it even when the
    // player's showAmmo is on. The parent of the label is switched as well, so whatever shares
    // that parent disappears with it.
    const bool showAmmo = FPSPlayerComponent && FPSPlayerComponent->showAmmo && !unarmed && !IsMeleeWeapon();
    if (ammoUiObj) {
        if (Transform* parent = ammoUiObj->transform()->parent()) parent->gameObject()->SetActive(showAmmo);
    }
    if (AmmoText1) AmmoText1->enabled = showAmmo;
    if (AmmoText2) AmmoText2->enabled = showAmmo;

    // An item with no magazine that is used straight from the reserve has nothing left to hold at
    // 0 ammo, so it is hidden. A nonReloadWeapon is exempt.
    if (!doReload && !nonReloadWeapon && ammo <= 0 && FPSWalkerComponent) FPSWalkerComponent->hideWeapon = true;
    if (useLight) ApplyLamp();

    // The draw needs a real switch, more than 2 seconds since the level loaded, and something to
    // use. A gun with a magazine may be drawn with an empty reserve, since rounds may remain in
    // the clip; an item without one may not.
    if (Switching() && Time::timeSinceLevelLoad() > 2 && !unarmed && (ammo > 0 || doReload || IsMeleeWeapon())) {
        // The coroutine and the flag are reset together. Stopping the coroutine halfway could
        // otherwise leave Reloading() true, and that blocks the fire mode change, the burst and
        // the release of a pull.
        StopCoroutine("Reload");
        SetReloading(false);
        // Until startTime plus readyTimeAmt the weapon counts as not ready. Drawn at 10 seconds
        // with a ready time of 0.6, it refuses off-hand strikes, bursts and releases until 10.6.
        startTime = Time::time();
        // The angles jump to the target here, so the draw does not begin with UpdateGunAngles
        // easing out of an old pose.
        gunAngles = gunAnglesTarget;
        transform()->SetLocalEulerAngles(gunAngles);
        const bool offhandThrow = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
        // The flag shapes a single draw: the ready time is scaled by offhandThrowReadyMod, the
        // sound and the Ready trigger are left out, and the flag is cleared so that the next draw
        // is a normal one.
        if (isOffhandThrow) {
            readyTimeAmt = readyTime * offhandThrowReadyMod;
            isOffhandThrow = false;
        } else {
            readyTimeAmt = readyTime;
            if (otherfx && readySnd) otherfx->PlayOneShot(readySnd, 1);
            // While the inventory is busy with an off-hand throw, the draw makes its sound but
            // does not start the Ready animation.
            if (!offhandThrow) TriggerWeaponAnim("Ready");
        }
    }
}

// Abandons a pull without a release: with fireOnReleaseState and releaseAnimState both cleared,
// UpdatePullRelease has nothing left to finish. It is called in each running frame while the
// weapon is hidden, so it must be harmless to repeat. Stopping otherfx also cuts off clicks and
// reload sounds, which share that source.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
    fireOnReleaseState = false;
    pullAnimState = false;
    releaseAnimState = false;
    fireHoldTimer = 0;
    fireHoldMult = 0;
    if (otherfx) otherfx->Stop();
    // Weapon number 0 gets no Neutral trigger even when the caller asks for one.
    if (neutralAnim && weaponNumber != 0) TriggerWeaponAnim("Neutral");
}

// UpdateCrosshairs calls this in each running frame of a zoom, and IsScopeOn makes the work happen
// once. DoUnzoomedThings clears the flag again, so the two must stay a matching pair.
void WeaponBehavior::DoZoomedThings() {
    if (!game_starter::IsSniperOn || IsScopeOn) return;
    // The starter is told about the scope only as long as this key is absent from the saved
    // preferences.
    if (!PlayerPrefs::HasKey(prefkeys::kCombinedGameplayTut))
        if (game_starter* starter = Starter()) starter->OnSniperScopeThings();
    IsScopeOn = true;
    if (MyScopeImageObj) MyScopeImageObj->SetActive(true);
}

void WeaponBehavior::DoUnzoomedThings() {
    if (!game_starter::IsSniperOn || !IsScopeOn) return;
    IsScopeOn = false;
    if (MyScopeImageObj) MyScopeImageObj->SetActive(false);
}

// ---------------------------------------------------------------- every frame

void WeaponBehavior::Update() {
    // A pause, or a frame with no time in it, skips this group. The pitch lines further down still
    // run, because the sounds have to follow the time scale to 0.
    const bool running = Time::timeScale() > 0 && Time::deltaTime() > 0;
    if (running) {
        UpdateCrosshairs();
        UpdateFlashSound();
        UpdateAim();
        UpdateShade();
        if (muzzleFlash)
            origin = shotOrigin ? shotOrigin->position()
                                : muzzleFlash->position() - muzzleFlash->forward() * shotOriginDist;
        UpdateAmmoLabels();
        const bool alive = PlayerHitPoints() >= 1;
        // The reload rules are skipped for a dead player and for bare hands.
        if (!unarmed && alive) UpdateReloadRules();
        // Posture has to come before the next two steps. It decides canShoot for this frame, the
        // fire input reads that for the dry click and mode change, and the sprint animation starts
        // from it being false.
        UpdatePosture();
        UpdateFireInput();
        UpdateSprintAnim();
    }
    // Shot and reload sounds follow the time scale, also into and out of a pause.
    const float scale = Time::timeScale();
    if (otherfx) otherfx->pitch = scale;
    // The weapon's own pitch is multiplied by the time scale, so a firePitch of 1.1 at half speed
    // plays at 0.55. The shot voices copy the result to stay in tune with each other.
    if (firefx) firefx->pitch = firePitch * scale;
    if (autoFireAsource1 && firefx) autoFireAsource1->pitch = firefx->pitch;
    if (autoFireAsource2 && firefx) autoFireAsource2->pitch = firefx->pitch;
    // The return stands after the pitches on purpose: placed above them, a pause would leave
    // running sounds at their old pitch.
    if (scale <= 0) return;

    UpdateFlash();
    UpdateReloadButton();
    // This runs before the dispatch so that a shot released now is fired in the same frame.
    UpdatePullRelease();
    // An off-hand strike also goes ahead of the dispatch. It sets meleeActive, which stops a held
    // trigger from firing the gun in the same frame.
    UpdateOffhandMelee();
    UpdateFireDispatch();
    UpdateGunAngles();
    if (useLight) UpdateLamp();
}

void WeaponBehavior::UpdateCrosshairs() {
    game_starter* starter = Starter();
    const bool gunner = starter && starter->IsGunner;
    // Rounding makes 0.4 hit points count as dead here and 0.6 as alive, while the flash, reload
    // and dispatch steps draw the line at 1.
    const int hp = Mathf::RoundToInt(PlayerHitPoints());
    if (hp <= 0) {
        if (FPSPlayerComponent && FPSPlayerComponent->DamageIndicator)
            if (Transform* parent = FPSPlayerComponent->DamageIndicator->transform()->parent())
                parent->gameObject()->SetActive(false);
        // A gunner keeps the crosshairs in this case and when zoomed.
        if (starter && !gunner) starter->OffCrossHairs();
    } else if (!Zoomed()) {
        if (starter) starter->OnCrossHairs();
        DoUnzoomedThings();
        for (auto& scope : MyScopes) {
            // This sits inside the loop, so a weapon with an empty MyScopes list does not touch
            // the shared sensitivity. The zoomed case keeps to the same rule with its test for an
            // empty list.
            GameManager::SensitivityNew = 1.5f;
            // A scope attached elsewhere is brought back under the unscoped parent. The comparison
            // avoids setting the parent again on frames where it is already right.
            if (scope && MyUnScopedParent && scope->transform()->parent() != MyUnScopedParent->transform())
                scope->transform()->SetParent(MyUnScopedParent->transform());
        }
        for (auto& obj : MyScopeThings)
            if (obj) obj->SetActive(false);
    } else {
        if (starter && !gunner) starter->OffCrossHairs();
        DoZoomedThings();
        if (!MyScopes.empty()) GameManager::SensitivityNew = 0.5f;
        for (auto& obj : MyScopeThings)
            if (obj) obj->SetActive(true);
    }
}

// Ties the sound to the particles: it starts when they play and ends when they stop. The isPlaying
// tests keep a running sound from being restarted in each frame, and let one that has run out
// begin again while the particles go on.
void WeaponBehavior::UpdateFlashSound() {
    if (!muzzleFlashParticles) return;
    AudioSource* source = muzzleFlashParticles->gameObject()->GetComponent<AudioSource>();
    if (!source) return;
    if (muzzleFlashParticles->isPlaying()) {
        if (!source->isPlaying()) source->Play();
    } else if (source->isPlaying()) {
        source->Stop();
    }
}

void WeaponBehavior::UpdateAim() {
    // Without a walker the last input values stay as they are.
    if (FPSWalkerComponent) {
        horizontal = FPSWalkerComponent->inputX;
        vertical = FPSWalkerComponent->inputY;
    }
    if (Transform* cam = mainCamTransform) {
        Transform* parent = transform()->parent();
        // The aim follows the parent's forward axis, because this transform is itself turned by
        // gunAngles and its own axis would bend the ray during a draw or tilt. Its own axis is
        // used only when there is no parent.
        const Vector3 fwd = parent ? parent->forward() : transform()->forward();
        weaponRay = Ray(cam->position(), fwd.normalized());
        // The ray starts at the camera, so the point 20 units along it gives back the ray's own
        // direction. The length test covers a forward vector of zero, which has no direction to
        // normalise.
        const Vector3 toPoint = weaponRay.GetPoint(20) - cam->position();
        weaponLookDirection = toPoint.magnitude() < 0.00001f ? Vector3::zero() : toPoint.normalized();
    }
    if (weaponMesh) {
        Transform* mesh = weaponMesh->transform();
        if (ThirdPerson()) {
            if (!thirdpersonState) {
                // In third person the mesh is shrunk to a thousandth and not deactivated, so its
                // object and children stay active. thirdpersonState limits the change to the frame
                // in which the view switches.
                mesh->SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
                thirdpersonState = true;
            }
            // Third person shortens the wait after a draw to a fifth: a readyTime of 1 second
            // becomes 0.2. The short value stays after the view switches back, until
            // InitializeWeapon sets a new one during a draw.
            readyTimeAmt = readyTime * 0.2f;
        } else if (thirdpersonState) {
            mesh->SetLocalScale(initialWeaponMeshScale);
            thirdpersonState = false;
        }
    }
    // Repeated here because the last item may be used up while the weapon is out, long after
    // InitializeWeapon made the same test.
    if (!doReload && !nonReloadWeapon && ammo <= 0 && FPSWalkerComponent) FPSWalkerComponent->hideWeapon = true;
}

// Fades the weapon towards shadeColor while something stands between it and the sun, and back to
// white otherwise. The red channel alone tells whether a fade still has a way to go, so a
// shadeColor whose red is not below the current one starts no darkening.
void WeaponBehavior::UpdateShade() {
    // The share of the remaining gap closed in this frame: about 0.08 for a frame of 0.016
    // seconds. A frame of 0.3 seconds would give 1.5, and the cap at 1 lands on the target colour
    // instead of passing it.
    const float step = std::min(Time::smoothDeltaTime() * 5, 1.0f);
    auto approach = [step](Color c, const Color& to) {
        return Color(c.r + (to.r - c.r) * step, c.g + (to.g - c.g) * step, c.b + (to.b - c.b) * step,
                     c.a + (to.a - c.a) * step);
    };
    auto apply = [this]() {
        for (auto& m : materialList)
            if (m) m->SetColor("_Color", smoothedColor);
    };
    const Color white(1, 1, 1, 1);
    if (shadeWeapon && sunLightObj) {
        // The line test runs once per updateInterval to save physics work. Between tests shaded
        // keeps its last answer, while the fade itself goes on in each frame.
        if (Time::time() - lastUpdate > updateInterval) {
            lastUpdate = Time::time();
            if (Transform* cam = mainCamTransform) {
                litPos = cam->position() - cam->up() * 0.25f;
                // In manual mode no line is cast, and shaded keeps whatever value it has.
                if (!manualShadingMode) shaded = Physics::Linecast(litPos, sunLightObj->position(), bulletMask);
            }
        }
        if (shaded) {
            if (smoothedColor.r > shadeColor.r) {
                smoothedColor = approach(smoothedColor, shadeColor);
                apply();
            }
            // Leaving here keeps the fade to white below from working against the shade, also once
            // the shade colour has been reached.
            return;
        }
    } else {
        shaded = false;
    }
    if (smoothedColor.r < 1) {
        smoothedColor = approach(smoothedColor, white);
        // Close enough is white: the approach alone would only ever get near it.
        if (smoothedColor.r > 0.999f) smoothedColor = white;
        apply();
    }
}

void WeaponBehavior::UpdateAmmoLabels() {
    const bool mags = !unarmed && !IsMeleeWeapon() && doReload;
    // The label and its shadow get the same values in one pass, so they can't show different
    // counts.
    for (AmmoText* label : {AmmoText1.get(), AmmoText2.get()}) {
        if (!label) continue;
        // A weapon without a magazine shoots straight from the reserve: that is its count.
        label->ammoGui = doReload ? bulletsLeft : ammo;
        label->ammoGui2 = ammo;
        // For bare hands and melee weapons showMags is left as it was; InitializeWeapon has
        // already disabled their labels.
        if (!unarmed && !IsMeleeWeapon()) label->showMags = mags;
    }
}

// Settles canShoot for the frame. With no walker shooting is allowed, a hidden weapon is handled
// first and returns early, and after that the sprint pose decides. Note the sense of sprintState:
// it is false during the sprint pose and true once the pose has ended.
void WeaponBehavior::UpdatePosture() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    if (!walker) {
        canShoot = true;
        return;
    }
    if (walker->hideWeapon) {
        // A hidden weapon can't finish a pull, so the pull is dropped, and the inventory's grenade
        // flags are cleared with it so that no throw stays pending.
        CancelWeaponPull(false);
        hideAnimState = true;
        if (PlayerWeapons* inv = PlayerWeaponsComponent) {
            inv->pullGrenadeState = false;
            inv->offhandThrowActive = false;
            inv->grenadeThrownState = false;
        }
        // Among hidden weapons, only a climb that lowers the gun forbids shooting here. In other
        // cases canShoot keeps its value from before the weapon was hidden.
        if (walker->climbing && walker->lowerGunForClimb) {
            if (IronsightsComponent) IronsightsComponent->climbMove = IsMeleeWeapon() ? -1.4f : -0.4f;
            sprintState = false;
            canShoot = false;
        }
        return;
    }
    hideAnimState = false;
    if (IronsightsComponent) IronsightsComponent->climbMove = 0;

    const bool anyMove = walker->inputX != 0 || walker->inputY != 0;
    // When prone, movement in any direction counts. Otherwise forwardSprintOnly asks for forward
    // input: a pure strafe with inputX at 1 and inputY at 0 then does not count as sprinting.
    const bool moves = walker->prone ? anyMove : walker->forwardSprintOnly ? walker->inputY > 0 : anyMove;
    // The sprint pose blocks shooting, so all of these conditions must hold together. Holding fire
    // breaks the pose for a standing player but not for a prone one, which means a crawling player
    // must stop before shooting. Aiming breaks it for guns but not for melee weapons, and a reload
    // breaks it unless sprintReload is set.
    const bool sprintPose = (walker->sprintActive || walker->prone) && !walker->crouched &&
                            (!Reloading() || walker->sprintReload) && !(Zoomed() && !IsMeleeWeapon()) &&
                            !walker->cancelSprint && (walker->grounded || !walker->jumping) &&
                            walker->fallingDistance <= 0.75f && (!FireHeld() || walker->prone) && moves;
    if (sprintPose) {
        sprintState = false;
        canShoot = false;
        return;
    }
    // Stamped in the first frame after the pose ends, while sprintState is still false from the
    // sprint. The next line sets it, so later frames leave the time of that moment untouched.
    if (!sprintState) recoveryTime = Time::time();
    sprintState = true;
    sprintReloadState = false;
    canShoot = true;
}

void WeaponBehavior::UpdateFireInput() {
    if (FireHeld()) {
        // The dry click sounds once per press: cantFireState is cleared here and set again when
        // fire is let go. Both clip and reserve must be empty, and a weapon with meleeIfNoAmmo
        // strikes instead of clicking. The animation has to be past 65 percent, so the click does
        // not cut into a move just begun.
        if (cantFireState && canShoot && doReload && bulletsLeft < 1 && ammo < 1 && !meleeIfNoAmmo &&
            WeaponAnimTime() > 0.65f) {
            PlayClick();
            cantFireState = false;
            shooting = false;
        }
    } else {
        waterFireState = false;
        cantFireState = true;
        // While fire is up, oldTime is refreshed from the audio clock about once in 2 seconds and
        // not in each frame.
        if (Time::time() - oldTimeChecked > 2) {
            oldTime = AudioSettings::dspTime();
            oldTimeChecked = Time::time();
        }
    }

    InputControl* input = InputComponent;
    const bool modePress = input && (input->fireModePress || input->xboxDpadUpPress);
    if (!modePress) {
        // fireModeState is a latch that opens when the button is let go, so a held button moves
        // the mode on by one step and no further.
        fireModeState = true;
    } else if (fireModeState && canShoot && !Reloading() && WeaponAnimTime() > 0.65f) {
        // Burst progress and a waiting release are dropped first, so shots begun in the old mode
        // do not carry over into the new one.
        burstShotsFired = 0;
        burstState = false;
        doReleaseFire = false;
        if (fireModeSelectable) {
            // A value of 0 here stands for no override. Weapons with two or more projectiles keep
            // the slow fade of 2 in each mode, and the others switch between 6.5 and 3.5.
            const float pellets = projectileCount >= 2 ? 2.0f : 0.0f;
            // With burstAndAuto the presses go from semi-automatic to burst, then automatic, then
            // back. Without it burstFire is set to false on leaving semi-automatic, so the presses
            // simply alternate between semi-automatic and automatic.
            if (semiAuto) {
                semiAuto = false;
                burstFire = burstAndAuto;
                muzzleFlashReduction = pellets > 0 ? pellets : 6.5f;
            } else {
                if (burstFire && burstAndAuto)
                    burstFire = false; // burst to automatic
                else
                    semiAuto = true; // automatic to semi-automatic
                muzzleFlashReduction = pellets > 0 ? pellets : 3.5f;
            }
            fireModeState = false;
            PlayClick();
        }
    }
    // A run of shots counts as over once 0.2 seconds more than the firing interval have passed:
    // with a fireRate of 0.1 the counter returns to 0 after 0.3 seconds without a shot.
    if (Time::time() - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;
}

// Turns the posture into one trigger on entering the sprint and one on leaving it. sprintAnimState
// remembers which was sent last, so the animator is not triggered again in each frame. Both
// moments are stamped in the inventory's sprintSwitchTime.
void WeaponBehavior::UpdateSprintAnim() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    const bool moving = walker && (walker->inputX != 0 || walker->inputY != 0);
    if (!canShoot && walker && !walker->hideWeapon && !walker->crouched && !walker->proneRisen && !Reloading() &&
        !walker->cancelSprint && moving) {
        if (!sprintAnimState) {
            TriggerWeaponAnim("Sprinting");
            sprintAnimState = true;
            if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = Time::time();
        }
        return;
    }
    // Any condition that falls away leads here, such as a reload, a crouch or a hidden weapon, so
    // the reverse animation can play while the player is still moving.
    if (sprintAnimState) {
        TriggerWeaponAnim("SprintingReverse");
        if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = Time::time();
        sprintAnimState = false;
    }
}

void WeaponBehavior::UpdateFlash() {
    // The renderer for the current view is chosen first, because the fade below works on
    // muzzleRendererComponent. In third person the first-person flash is switched off in each
    // frame, so a change of view in the middle of a shot can't leave it lit.
    if (ThirdPerson()) {
        if (FPmuzzleRenderer) FPmuzzleRenderer->enabled = false;
        if (TPmuzzleRenderer) muzzleRendererComponent = TPmuzzleRenderer;
    } else if (FPmuzzleRenderer) {
        muzzleRendererComponent = FPmuzzleRenderer;
    }
    if (unarmed || PlayerHitPoints() < 1) return;
    if (Renderer* flash = muzzleRendererComponent; flash && flash->enabled) {
        // At a reduction of 6.5 a frame of 0.016 seconds takes about 0.1 off the alpha. The floor
        // of 0 keeps a long frame from driving it negative.
        muzzleFlashColor.a = std::max(0.0f, muzzleFlashColor.a - muzzleFlashReduction * Time::deltaTime());
        if (auto m = flash->material()) m->SetColor("_TintColor", muzzleFlashColor);
        if (muzzleFlashColor.a <= 0) {
            flash->enabled = false;
            // The particles stop only if fire has been let go, so they run on between the shots of
            // a held trigger.
            if (!FireHeld() && muzzleFlashParticles) muzzleFlashParticles->Stop();
        }
    }
    if (Light* light = muzzleLightComponent) {
        if (ThirdPerson()) {
            // Third person gives the light no brightness, and the last test in this block then
            // disables it.
            light->intensity = 0;
        } else if (light->enabled && light->intensity > 0 && Time::time() - shootStartTime > muzzleLightDelay) {
            light->intensity = std::max(0.0f, light->intensity - muzzleLightReduction * Time::deltaTime());
        }
        if (light->intensity <= 0) light->enabled = false;
    }
}

// Handles weapons that fire when the button is let go. Holding builds up fireHoldTimer, letting go
// starts the release animation, and once releaseTime has passed doReleaseFire is raised for
// UpdateFireDispatch. pullAnimState marks a pull that has started, fireOnReleaseState one still
// waiting to be let go, and releaseAnimState one whose shot is still to come.
void WeaponBehavior::UpdatePullRelease() {
    if (!fireOnRelease) return;
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    PlayerWeapons* inv = PlayerWeaponsComponent;
    const bool offhandThrow = inv && inv->offhandThrowActive;
    const bool grenadeDisplay = inv && inv->displayingGrenade;
    // Leaving here freezes a pull without cancelling it: the flags and timers stay as they are and
    // the step goes on when the obstacle has passed.
    if (ammo < 1 || meleeActive || CameraRotating() || grenadeDisplay ||
        (walker && (walker->holdingObject || walker->hideWeapon)))
        return;
    const float now = Time::time();
    // True while the inventory wants this very weapon thrown as a grenade. It turns false as soon
    // as grenadeThrownState is raised at the end of the release.
    const bool grenadePull = inv && inv->grenadeWeapon == weaponNumber && inv->pullGrenadeState &&
                             !inv->grenadeThrownState;
    // An off-hand pull lasts while the grenade button is held; a tap let go before the pull could
    // begin still pulls once, so the grenade leaves and the inventory gets its hands back.
    const bool grenadeHeld = InputComponent && InputComponent->grenadeHold;
    const bool pullBegun = fireOnReleaseState || releaseAnimState;
    // During an off-hand throw the fire button does not count as a pull, so it can't keep the
    // grenade in the hand.
    const bool pulling = (FireHeld() && !offhandThrow) || (grenadePull && (grenadeHeld || !pullBegun));
    // A pull has to wait for both the firing interval since the last shot and the releaseTime
    // since the last release, so a new one can't overlap the previous throw.
    if (pulling && now - shootStartTime > fireRate && now - releaseTimer > releaseTime) {
        fireHoldTimer = std::min(fireHoldTimer + Time::deltaTime(), maxHoldTime);
        // The strength of the hold from 0 to 1: with a maxHoldTime of 2, a hold of 0.5 seconds
        // gives 0.25. A maxHoldTime of 0 would divide by zero and counts as full strength instead.
        fireHoldMult = maxHoldTime > 0 ? fireHoldTimer / maxHoldTime : 1.0f;
        // The animation, sound and flags are set off once per pull, while the hold timer above
        // grows in each frame.
        if (!pullAnimState) {
            TriggerWeaponAnim("Pull");
            if (tpWeaponAnimType == 6 && !(walker && walker->prone)) {
                TriggerBodyAnim(PlayerModelAnim, "BowPull");
                TriggerBodyAnim(tpBowAnim, "BowPull");
            }
            if (doCamPullAnim1) PlayCameraAnim("CamMeleeSwingRight", CamPullAnim1speed);
            if (doCamPullAnim2) PlayCameraAnim("CamSwitch", CamPullAnim2speed);
            if (otherfx && pullSnd) otherfx->PlayOneShot(pullSnd, 1);
            pullAnimState = true;
            releaseAnimState = true;
            fireOnReleaseState = true;
            pullTimer = now;
            doReleaseFire = false;
        }
        // Nothing below may run while the button is still held, since it would start the release.
        return;
    }
    // Letting go early does not skip the pull: the release waits until pullTime has passed. With a
    // pullTime of 0.4 and a releaseTime of 0.2, a tap at 5.0 seconds begins its release just after
    // 5.4 and is due to fire just after 5.6.
    if (!pulling && fireOnReleaseState && now - pullTimer > pullTime && now > startTime + readyTimeAmt) {
        pullAnimState = false;
        releaseTimer = now;
        if (Reloading()) {
            // A reload takes precedence. The pull ends here with no Fire animation, and if the
            // reload is still going after releaseTime no shot is requested either.
            fireOnReleaseState = false;
        } else {
            TriggerWeaponAnim("Fire");
            if (tpWeaponAnimType == 7) TriggerBodyAnim(PlayerModelAnim, "Throw");
            TriggerBodyAnim(tpBowAnim, "Release");
            if (doCamReleaseAnim1) PlayCameraAnim("CamMeleeSwingRight", CamReleaseAnim1speed);
            if (doCamReleaseAnim2) PlayCameraAnim("CamSwitch", CamReleaseAnim2speed);
            fireOnReleaseState = false;
        }
    }
    // releaseTimer was stamped when the button was let go, so this part follows in a later frame.
    // The delay lets the release animation reach the point where the shot or throw leaves.
    if (releaseAnimState && !fireOnReleaseState && now - releaseTimer > releaseTime) {
        if (!Reloading()) doReleaseFire = true;
        if (otherfx) otherfx->Stop();
        releaseAnimState = false;
        // Tells the inventory that the grenade has gone, which also ends grenadePull for this
        // weapon.
        if (offhandThrow && inv) inv->grenadeThrownState = true;
    }
}

void WeaponBehavior::UpdateOffhandMelee() {
    const float now = Time::time();
    // The end of a strike is checked before any of the returns below, so meleeActive is cleared
    // even when a new strike is not allowed at the moment.
    if (meleeActive && now - lastMeleeTime > meleeAttackTime) {
        meleeActive = false;
        if (IsShellByShell()) meleeBlendState = false;
    }
    if (!offhandMeleeAttack) return;
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    if ((walker && (walker->holdingObject || walker->hideWeapon)) || CameraRotating()) return;
    // Unless downward strikes are allowed, a view pitched to -70 or lower blocks the strike.
    if (!allowDownwardMelee && MouseLookComponent && MouseLookComponent->inputY <= -70) return;
    InputControl* input = InputComponent;
    const bool meleeButton = input && input->meleePress;
    // With meleeIfNoAmmo, holding fire on a gun with clip and reserve both empty counts as the
    // melee button.
    const bool emptyFire = meleeIfNoAmmo && !IsMeleeWeapon() && ammo == 0 && bulletsLeft == 0 && FireHeld();
    if (!meleeButton && !emptyFire) return;
    const bool offhandThrow = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
    const bool proneMoving = walker && walker->prone && (walker->inputX != 0 || walker->inputY != 0);
    // A strike may not cut into another action: a shot within its firing interval, an earlier
    // strike, an off-hand throw, a partly drawn pull, the draw of the weapon, a burst, or
    // crawling.
    if (meleeActive || now - shootStartTime <= fireRate || now - lastMeleeTime <= meleeAttackTime || offhandThrow ||
        fireHoldMult != 0 || now <= startTime + readyTimeAmt || proneMoving || burstState)
        return;
    // Set before Fire is called, so the state already says melee while Fire runs.
    meleeActive = true;
    meleeBlendState = true;
    lastMeleeTime = now;
    lastFireTime = 0;
    nextFireTime = 0;
    // A strike breaks off a reload, and the flag is cleared with the coroutine as in the draw.
    StopCoroutine("Reload");
    SetReloading(false);
    if (otherfx) otherfx->clip = nullptr;
    OfferAmmoForVideo();
    Fire();
}

// Shows the panel for extra ammo only when the inventory has an ad object and a rewarded video is
// ready, so the player is not offered one that can't be shown. The weapon's number is stored
// before the panel opens, so the offer can be matched to this weapon.
void WeaponBehavior::OfferAmmoForVideo() {
    PlayerWeapons* inv = PlayerWeaponsComponent;
    if (!inv || !inv->ads_obj) return;
    AdManager* ads = inv->ads_obj->GetComponent<AdManager>();
    if (!ads || !ads->IsRewardedVideiLoaded_Victory()) return;
    inv->CalledFromWeaponNumber = weaponNumber;
    if (inv->PanelForGetAmmo) inv->PanelForGetAmmo->SetActive(true);
}

void WeaponBehavior::ReleaseAutoZoom() {
    // Once is cleared along with the zoom. This is called in each frame without a fire request,
    // and without the flag it would cancel a zoom the player makes by hand.
    if (IsAutoZoomAllowed && Once) {
        Once = false;
        SetZoomed(false);
    }
}

// Turns fire requests into calls of Fire according to the mode. Automatic and burst mode call it
// in each frame, so the spacing between shots is not set here. The branch without a request is
// what rearms semi-automatic and burst fire.
void WeaponBehavior::UpdateFireDispatch() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    // Ordinary weapons ask through the held button, and a strike in progress silences them.
    // Fire-on-release weapons ignore the button here and wait for doReleaseFire from
    // UpdatePullRelease.
    const bool request = (FireHeld() && !fireOnRelease && !meleeActive) ||
                         (fireOnRelease && doReleaseFire && !waterFireState);
    if (request) {
        if (semiAuto) {
            // semiState allows one call per press and is cleared when the request ends.
            if (!semiState) {
                Fire();
                semiState = true;
            }
        } else if (burstFire) {
            // Two flags are needed: burstState says that a burst is running, and burstHold stays
            // set until the trigger is let go, so a held trigger does not start a second burst.
            if (!burstState && !burstHold) {
                burstState = true;
                burstHold = true;
            }
        } else {
            Fire();
        }
    } else {
        ReleaseAutoZoom();
        burstHold = false;
        semiState = false;
        if (walker) walker->sprintActive = true;
        if (!AutoShootModeOn) barrelOnOff(false);
    }
    // This stands outside the request test, so a burst completes after the trigger is let go. With
    // burstShots at 3, a quick tap still leads to three shots, and the frame that finds
    // burstShotsFired at 3 ends the burst.
    if (burstState && burstFire) {
        const bool ready = Time::time() > startTime + readyTimeAmt;
        if (!canShoot || Reloading() || Switching() || !ready) {
            // An interrupted burst is thrown away and not resumed: after a sprint, reload or
            // weapon switch the next press starts again at zero.
            burstShotsFired = 0;
            burstState = false;
        } else if (burstShotsFired >= burstShots) {
            burstShotsFired = 0;
            burstState = false;
            ReleaseAutoZoom();
            if (walker) walker->sprintActive = true;
        } else {
            Fire();
        }
    }
    // The shooting flag outlasts the last shot by 0.2 seconds, so it does not flicker between
    // quick shots.
    if (Time::time() - shootStartTime > 0.2f) shooting = false;
    // If the player dies while a throw is under way, the inventory is freed from it.
    if (PlayerHitPoints() < 1 && releaseAnimState && PlayerWeaponsComponent)
        PlayerWeaponsComponent->offhandThrowActive = false;
}

void WeaponBehavior::UpdateGunAngles() {
    const float dt = Time::smoothDeltaTime();
    // Smooth damping divides by the time step, so a step of 0 must not reach it.
    if (dt <= 0 || unarmed) return;
    Vector3 target = gunAnglesTarget;
    // The pivot's yaw is added to the target and not to the current angle, so it is smoothed like
    // the rest.
    if (WeaponPivotComponent) target.y += WeaponPivotComponent->animOffsetTarg.y;
    // The angle version turns the short way round: from 350 to 10 degrees it moves 20 degrees
    // forward, not 340 back. gunAngleVel carries the speed of each axis from frame to frame, so it
    // must not be reset or shared in between.
    gunAngles.x = Mathf::SmoothDampAngle(gunAngles.x, target.x, gunAngleVel.x, 0.14f, dt);
    gunAngles.y = Mathf::SmoothDampAngle(gunAngles.y, target.y, gunAngleVel.y, 0.14f, dt);
    gunAngles.z = Mathf::SmoothDampAngle(gunAngles.z, target.z, gunAngleVel.z, 0.14f, dt);
    transform()->SetLocalEulerAngles(gunAngles);
}

// Brings cone, spot and point light into line with lightOn. It has to be called after each change
// of that flag, since UpdateLamp moves the lamp but does not switch it by itself.
void WeaponBehavior::ApplyLamp() {
    if (lightConeMesh) lightConeMesh->enabled = lightOn;
    if (spot) spot->enabled = lightOn;
    if (point) point->enabled = lightOn;
}

void WeaponBehavior::UpdateLamp() {
    if (spot) {
        Transform* t = spot->transform();
        GameObject* body = PlayerCharacterComponent;
        // In third person without zoom the lamp follows the body, set 1.2 units behind it and half
        // a unit up and to the right. Otherwise it shines from the camera's position, turned with
        // lightBaseObj if there is one.
        if (ThirdPerson() && !Zoomed() && body) {
            Transform* b = body->transform();
            t->SetPositionAndRotation(b->position() - b->forward() * 1.2f + b->up() * 0.5f + b->right() * 0.5f,
                                      b->rotation());
        } else if (mainCamTransform) {
            Quaternion rot = lightBaseObj ? lightBaseObj->rotation() : mainCamTransform->rotation();
            // Multiplying from the left turns the lamp about the world's vertical axis. A lamp
            // tilted 10 degrees down then points the opposite way and is still tilted 10 degrees
            // down.
            if (flipLightFacing) rot = Quaternion::AngleAxis(180, Vector3::up()) * rot;
            t->SetPositionAndRotation(mainCamTransform->position(), rot);
        }
    }
    InputControl* input = InputComponent;
    // With useZoomSwitch the zoom button toggles the lamp as well. Both are press events, so one
    // press flips it once.
    if (input && (input->flashlightPress || (useZoomSwitch && input->zoomPress))) {
        PlayClick();
        lightOn = !lightOn;
        ApplyLamp();
    }
}

// Works out the roll of the mesh after the Update calls, so that it can use the sway, bob and
// pivot values other components set there. The result is a sum of offsets on the base angle from
// Start.
void WeaponBehavior::LateUpdate() {
    if (Time::timeScale() <= 0 || Time::deltaTime() <= 0 || Time::smoothDeltaTime() <= 0) return;
    const float dt = Time::smoothDeltaTime();
    const bool backstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
    // Within one firing interval of a shot the extra roll aims for 0, so the weapon levels out as
    // it fires. After that a possible backstab takes precedence over the blocking pose.
    if (Time::time() - shootStartTime < fireRate)
        weapRollAmt = 0;
    else if (Zoomed() && zoomIsBlock)
        weapRollAmt = backstab ? backstabRoll : blockRoll;
    else
        weapRollAmt = backstab ? backstabRoll : 0;
    weapRollAmtSmoothed = Mathf::SmoothDampAngle(weapRollAmtSmoothed, weapRollAmt, rollAngleVel, 0.1f, dt);
    const float strafe = FPSWalkerComponent ? FPSWalkerComponent->inputX : 0.0f;
    // Moves the strafe value by a share of the gap, about 11 percent in a frame of 0.016 seconds.
    // The cap at 1 keeps a long frame from overshooting.
    strafeSmoothed += (strafe - strafeSmoothed) * std::min(dt * 7, 1.0f);

    if (!weaponMesh) return;
    Transform* mesh = weaponMesh->transform();
    const float side = IronsightsComponent ? IronsightsComponent->side : 0.0f;
    const float pivotRoll = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarg.z : 0.0f;
    const float animRoll = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapAngleAnim.z : 0.0f;
    // The missing-component value is 1 here, unlike the 0 of its neighbours, because it multiplies
    // the animation's roll: a 0 would cancel that roll.
    const float rollBob = IronsightsComponent ? IronsightsComponent->weapAngleBobAmt.z : 1.0f;
    // With a base of 0, a side of 2, a rollSwayAmt of 3, a full strafe of 1 and a strafeRoll of 4,
    // the target is 6 minus 4, or 2 degrees, before pivot and animation are added.
    rollRot = initialRollAngle + weapRollAmtSmoothed + side * rollSwayAmt + pivotRoll - strafeSmoothed * strafeRoll -
              animRoll * rollBob;
    // RotateAround adds a turn, so it needs the difference from the mesh's present roll and not
    // the target itself. DeltaAngle keeps it between -180 and 180: from 350 to 10 gives 20.
    rollNeutralAngle = Mathf::DeltaAngle(mesh->localEulerAngles().z, rollRot);

    // Turning about the muzzle also shifts the mesh, so while aiming it is drawn slowly back to
    // the position noted in Start. Blocking poses are left out.
    if (Zoomed() && !zoomIsBlock)
        mesh->SetLocalPosition(Vector3::MoveTowards(mesh->localPosition(), weaponMeshInitalPos, 0.05f * dt));

    // The flash is the preferred centre of the turn and shotOrigin the second choice. With neither
    // there is no point to turn about, and the mesh is not rolled.
    Vector3 pivot;
    if (muzzleFlash)
        pivot = muzzleFlash->position();
    else if (shotOrigin)
        pivot = shotOrigin->position();
    else
        return;
    // With the muzzle as the centre, it stays in place while the rest of the weapon rolls around
    // it.
    mesh->RotateAround(pivot, mesh->forward(), rollNeutralAngle);
}
