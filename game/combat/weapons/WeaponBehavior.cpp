// The player weapon's set-up, its per-frame state and the registration of its fields.
#include "game/combat/weapons/WeaponBehavior.h"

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

void WeaponBehavior::Start() {}
void WeaponBehavior::Update() {}
void WeaponBehavior::LateUpdate() {}

void WeaponBehavior::Fire() {}
Routine WeaponBehavior::FireOneShot() { co_return; }
void WeaponBehavior::HitObject(const RaycastHit& hit, Vector3 directionArg, bool isSecondCast) {
    (void)hit;
    (void)directionArg;
    (void)isSecondCast;
}
Vector3 WeaponBehavior::SprayDirection() { return Vector3(0, 0, 1); }
void WeaponBehavior::WeaponKick() {}
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) { (void)playTime; }
void WeaponBehavior::barrelOnOff(bool Status) { (void)Status; }

void WeaponBehavior::InitializeWeapon() {}
void WeaponBehavior::DoZoomedThings() {}
void WeaponBehavior::DoUnzoomedThings() {}
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) { (void)neutralAnim; }

Routine WeaponBehavior::Reload() { co_return; }
bool WeaponBehavior::CheckForReload() { return false; }
