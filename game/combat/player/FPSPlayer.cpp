// The player's health, damage and death.
#include "game/combat/player/FPSPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packs/DamageDirectionIndicator.h"
#include "engine/packs/ProgressBar.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/hud/HealthText.h"
#include "game/combat/hud/LevelLoadFade.h"
#include "game/combat/hud/PainFade.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

void FPSPlayer::Reflect(ClassBuilder<FPSPlayer>& c) {
    c.Field("StarterScript", &FPSPlayer::StarterScript);
    c.Field("InGameGuiScript", &FPSPlayer::InGameGuiScript);
    c.Field("GameManagerScript", &FPSPlayer::GameManagerScript);
    c.Field("HealthProgressBar", &FPSPlayer::HealthProgressBar);
    c.Field("TextForHealth", &FPSPlayer::TextForHealth);
    c.Field("HealthBar", &FPSPlayer::HealthBar);
    c.Field("DamageIndicator", &FPSPlayer::DamageIndicator);
    c.Field("DieCam", &FPSPlayer::DieCam);
    c.Field("Indicator", &FPSPlayer::Indicator);
    c.Field("StartingPointforDeathCam", &FPSPlayer::StartingPointforDeathCam);
    c.Field("MyDeathReplyCam", &FPSPlayer::MyDeathReplyCam);
    c.Field("MyLifes", &FPSPlayer::MyLifes);
    c.Field("CameraControlComponent", &FPSPlayer::CameraControlComponent);
    c.Field("MouseLookComponent", &FPSPlayer::MouseLookComponent);
    c.Field("weaponCameraObj", &FPSPlayer::weaponCameraObj);
    c.Field("weaponObj", &FPSPlayer::weaponObj);
    c.Field("canvasObj", &FPSPlayer::canvasObj);
    c.Field("painFadeObj", &FPSPlayer::painFadeObj);
    c.Field("painFadeComponent", &FPSPlayer::painFadeComponent);
    c.Field("painFadeImage", &FPSPlayer::painFadeImage);
    c.Field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj);
    c.Field("levelLoadFadeRef", &FPSPlayer::levelLoadFadeRef);
    c.Field("healthUiObj", &FPSPlayer::healthUiObj);
    c.Field("healthUiObjShadow", &FPSPlayer::healthUiObjShadow);
    c.Field("ammoUiObj", &FPSPlayer::ammoUiObj);
    c.Field("ammoUiObjShadow", &FPSPlayer::ammoUiObjShadow);
    c.Field("hungerUiObj", &FPSPlayer::hungerUiObj);
    c.Field("hungerUiObjShadow", &FPSPlayer::hungerUiObjShadow);
    c.Field("thirstUiObj", &FPSPlayer::thirstUiObj);
    c.Field("thirstUiObjShadow", &FPSPlayer::thirstUiObjShadow);
    c.Field("helpGuiObj", &FPSPlayer::helpGuiObj);
    c.Field("helpGuiObjShadow", &FPSPlayer::helpGuiObjShadow);
    c.Field("waveUiObj", &FPSPlayer::waveUiObj);
    c.Field("waveUiObjShadow", &FPSPlayer::waveUiObjShadow);
    c.Field("warmupUiObj", &FPSPlayer::warmupUiObj);
    c.Field("warmupUiObjShadow", &FPSPlayer::warmupUiObjShadow);
    c.Field("crosshairUiObj", &FPSPlayer::crosshairUiObj);
    c.Field("crosshairUiImage", &FPSPlayer::crosshairUiImage);
    c.Field("crosshairUiRect", &FPSPlayer::crosshairUiRect);
    c.Field("hitmarkerUiObj", &FPSPlayer::hitmarkerUiObj);
    c.Field("hitmarkerUiImage", &FPSPlayer::hitmarkerUiImage);
    c.Field("hitmarkerUiRect", &FPSPlayer::hitmarkerUiRect);
    c.Field("HealthText", &FPSPlayer::HealthText);
    c.Field("HealthText2", &FPSPlayer::HealthText2);
    c.Field("healthUiText", &FPSPlayer::healthUiText);
    c.Field("HungerText", &FPSPlayer::HungerText);
    c.Field("HungerText2", &FPSPlayer::HungerText2);
    c.Field("HungerUIText", &FPSPlayer::HungerUIText);
    c.Field("ThirstText", &FPSPlayer::ThirstText);
    c.Field("ThirstText2", &FPSPlayer::ThirstText2);
    c.Field("ThirstUIText", &FPSPlayer::ThirstUIText);
    c.Field("crosshairWidth", &FPSPlayer::crosshairWidth);
    c.Field("crosshairSize", &FPSPlayer::crosshairSize);
    c.Field("hitTime", &FPSPlayer::hitTime);
    c.Field("hitPoints", &FPSPlayer::hitPoints);
    c.Field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
    c.Field("showHealth", &FPSPlayer::showHealth);
    c.Field("showAmmo", &FPSPlayer::showAmmo);
    c.Field("showHpUnderZero", &FPSPlayer::showHpUnderZero);
    c.Field("invulnerable", &FPSPlayer::invulnerable);
    c.Field("regenerateHealth", &FPSPlayer::regenerateHealth);
    c.Field("maxRegenHealth", &FPSPlayer::maxRegenHealth);
    c.Field("healthRegenDelay", &FPSPlayer::healthRegenDelay);
    c.Field("healthRegenRate", &FPSPlayer::healthRegenRate);
    c.Field("usePlayerHunger", &FPSPlayer::usePlayerHunger);
    c.Field("maxHungerPoints", &FPSPlayer::maxHungerPoints);
    c.Field("hungerInterval", &FPSPlayer::hungerInterval);
    c.Field("starveInterval", &FPSPlayer::starveInterval);
    c.Field("starveDmgAmt", &FPSPlayer::starveDmgAmt);
    c.Field("usePlayerThirst", &FPSPlayer::usePlayerThirst);
    c.Field("maxThirstPoints", &FPSPlayer::maxThirstPoints);
    c.Field("thirstInterval", &FPSPlayer::thirstInterval);
    c.Field("thirstDmgInterval", &FPSPlayer::thirstDmgInterval);
    c.Field("thirstDmgAmt", &FPSPlayer::thirstDmgAmt);
    c.Field("allowBulletTime", &FPSPlayer::allowBulletTime);
    c.Field("showHelpText", &FPSPlayer::showHelpText);
    c.Field("pauseHidesCursor", &FPSPlayer::pauseHidesCursor);
    c.Field("removePrefabRoot", &FPSPlayer::removePrefabRoot);
    c.Field("PainColor", &FPSPlayer::PainColor);
    c.Field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt);
    c.Field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed);
    c.Field("sloMoMoveSpeed", &FPSPlayer::sloMoMoveSpeed);
    c.Field("zoomDelay", &FPSPlayer::zoomDelay);
    c.Field("crosshairEnabled", &FPSPlayer::crosshairEnabled);
    c.Field("useSwapReticle", &FPSPlayer::useSwapReticle);
    c.Field("aimingReticle", &FPSPlayer::aimingReticle);
    c.Field("hitmarkerReticle", &FPSPlayer::hitmarkerReticle);
    c.Field("pickupReticle", &FPSPlayer::pickupReticle);
    c.Field("swapReticle", &FPSPlayer::swapReticle);
    c.Field("noPickupReticle", &FPSPlayer::noPickupReticle);
    c.Field("pickupTex", &FPSPlayer::pickupTex);
    c.Field("pickupReticleColor", &FPSPlayer::pickupReticleColor);
    c.Field("reticleColor", &FPSPlayer::reticleColor);
    c.Field("hitmarkerColor", &FPSPlayer::hitmarkerColor);
    c.Field("rayMask", &FPSPlayer::rayMask);
    c.Field("reachDistance", &FPSPlayer::reachDistance);
    c.Field("raycastCrosshair", &FPSPlayer::raycastCrosshair);
    c.Field("painLittle", &FPSPlayer::painLittle);
    c.Field("painBig", &FPSPlayer::painBig);
    c.Field("painDrown", &FPSPlayer::painDrown);
    c.Field("gasp", &FPSPlayer::gasp);
    c.Field("catchBreath", &FPSPlayer::catchBreath);
    c.Field("die", &FPSPlayer::die);
    c.Field("dieDrown", &FPSPlayer::dieDrown);
    c.Field("jumpfx", &FPSPlayer::jumpfx);
    c.Field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx);
    c.Field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx);
    c.Field("hitMarker", &FPSPlayer::hitMarker);
    c.Field("blockParticles", &FPSPlayer::blockParticles);
    c.Field("blockParticlesPos", &FPSPlayer::blockParticlesPos);
    c.Field("otherfx", &FPSPlayer::otherfx);
    c.Field("hitmarkfx", &FPSPlayer::hitmarkfx);
    c.Op("CallStart", &FPSPlayer::CallStart);
    c.Op("Die", &FPSPlayer::Die);
    c.Op("RestartMap", &FPSPlayer::RestartMap);
    c.Op("UpdateHitTime", &FPSPlayer::UpdateHitTime);
    c.Op("ActivateBulletTime", &FPSPlayer::ActivateBulletTime);
    c.Op("CheckApplyDamage", &FPSPlayer::CheckApplyDamage);
    c.Op("UpdateReticle", &FPSPlayer::UpdateReticle);
    c.Op("UpdateHitmarker", &FPSPlayer::UpdateHitmarker);
}

void FPSPlayer::Awake() {
    instance = this;
    // Every level starts with one life.
    PlayerPrefs::SetInt("PlayerLives", 1);
    MyLifes = PlayerPrefs::GetInt("PlayerLives", 2);
}

void FPSPlayer::Start() {}
void FPSPlayer::Update() {}
void FPSPlayer::LateUpdate() {}
void FPSPlayer::OnDestroy() {}

void FPSPlayer::ApplyDamage(float damage, Transform* attacker, bool isMeleeAttack) {
    (void)damage;
    (void)attacker;
    (void)isMeleeAttack;
}

void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    (void)healAmt;
    (void)isHungryThirsty;
}

void FPSPlayer::CallStart() {
    if (MyDeathReplyCam) MyDeathReplyCam->SetActive(false);
}

void FPSPlayer::UpdateHitTime() {}

Routine FPSPlayer::ActivateBulletTime(float duration) {
    (void)duration;
    co_return;
}

void FPSPlayer::Die() {}
void FPSPlayer::RestartMap() {}
void FPSPlayer::ApplyDamageArgs(float damage, Transform* attacker) {
    ApplyDamage(damage, attacker, false);
}
void FPSPlayer::CheckApplyDamage() {}
void FPSPlayer::UpdateReticle(bool reticleType) {
    (void)reticleType;
}
void FPSPlayer::UpdateHitmarker() {}
void FPSPlayer::UpdateHunger(int hungerAmt) {
    (void)hungerAmt;
}
void FPSPlayer::UpdateThirst(int thirstAmt) {
    (void)thirstAmt;
}
