// Gun placement, field of view and bob amplitudes per player state.
#include "game/combat/player/Ironsights.h"

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "game/mission/director/EnemyWaveSystem.h"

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
    c.Field("pivot", &Ironsights::pivot);
    c.Field("WaveSystem", &Ironsights::WaveSystem);
    c.Op("PlayIdleAnim", &Ironsights::PlayIdleAnim);
    c.Op("PlayWalkingAnim", &Ironsights::PlayWalkingAnim);
    c.Op("PlaySprintingAnim", &Ironsights::PlaySprintingAnim);
}

void Ironsights::Start() {}
void Ironsights::Update() {}
void Ironsights::PlayIdleAnim() {}
void Ironsights::PlayWalkingAnim() {}
void Ironsights::PlaySprintingAnim() {}
