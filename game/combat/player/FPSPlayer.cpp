// The player's health, damage and death.
#include "game/mission/voice/interactive_sound_player.h"
#include "game/combat/player/FPSPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packs/DamageDirectionIndicator.h"
#include "engine/packs/ProgressBar.h"
#include "engine/anim/Animator.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <cmath>
#include "game/combat/Layers.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/WorldRecenter.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/hud/HealthText.h"
#include "game/combat/hud/LevelLoadFade.h"
#include "game/combat/hud/PainFade.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/LodoutHandler.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/combat/weapons/WeaponPivot.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"
#include "game/frontend/startup/PrefKeys.h"

// Keeps the player's health, hunger and thirst, aiming, slow motion, use key and crosshair, and
// ends his life when health falls below 1. Start and, for a new life, CallStart both go through
// StartUp, which refills health and links the components the rest relies on. Update then handles
// pause, slow motion, regeneration, needs, aiming and use in that order, and LateUpdate places the
// crosshair. Hits enter through ApplyDamage, which lowers hitPoints and sends Die, and Die reports
// to the GameManager. Methods test hitPoints < 1 for death, while dead_ keeps Die to one run per
// life.
void FPSPlayer::Reflect(ClassBuilder<FPSPlayer>& c) {
    c.Field("StarterScript", &FPSPlayer::StarterScript);
    c.Field("LoadOutHandlerScript", &FPSPlayer::LoadOutHandlerScript);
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
    // ApplyDamage and UpdateNeeds send "Die" as a string, so a rename has to be made in those
    // places too.
    c.Op("Die", &FPSPlayer::Die);
    c.Op("RestartMap", &FPSPlayer::RestartMap);
    c.Op("UpdateHitTime", &FPSPlayer::UpdateHitTime);
    c.Op("ActivateBulletTime", &FPSPlayer::ActivateBulletTime);
    c.Op("CheckApplyDamage", &FPSPlayer::CheckApplyDamage);
    c.Op("UpdateReticle", &FPSPlayer::UpdateReticle);
    c.Op("UpdateHitmarker", &FPSPlayer::UpdateHitmarker);
}

namespace {

// Below this share of its health the player hears "under heavy fire", at most once in so many seconds.
constexpr float kHeavyFireHealth = 0.3f;
constexpr float kHeavyFireVoiceGap = 25.0f;

// Halves go to the even neighbour, as the HUD has always shown health.
float RoundHalfEven(float v) { return std::nearbyint(v); }

// Touches the object only when its state differs, so it can be called every frame. A missing
// object is skipped, which lets a scene leave out parts of the HUD.
void Show(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// A missing source or clip means silence, so callers can pass optional sounds unchecked.
void PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip, 1.0f);
}

} // namespace

void FPSPlayer::Awake() {
    instance = this;
    // Every level starts with one life.
    PlayerPrefs::SetInt(prefkeys::kPlayerLives, 1);
    // Read back after the write, so the count is the 1 just stored and not what an earlier level
    // left behind.
    MyLifes = PlayerPrefs::GetInt(prefkeys::kPlayerLives, 2);
}

void FPSPlayer::Start() {
    // The wrapper goes first, so that StartUp looks up its components with the rig already in its
    // final place in the hierarchy.
    RemoveRigWrapper();
    StartUp();
}

// Undoes what this object has changed outside itself: the global physics step and the static
// instance.
void FPSPlayer::OnDestroy() {
    // Bullet time scales the physics step; the next scene must not inherit it.
    if (stepScaled_) Time::setFixedDeltaTime(initialFixedTime);
    // Another player may have taken the instance over in the meantime; that one must not be
    // cleared.
    if (instance.get() == this) instance = nullptr;
}

// Expects wrapper > rig > this object. With no parent, or no grandparent, there is nothing to
// remove and the hierarchy stays as it is.
void FPSPlayer::RemoveRigWrapper() {
    if (!removePrefabRoot) return;
    // The rig is the object that holds the body and the camera rig; an object around it (left
    // from building the rig as one piece) goes, and the rig stays where it was.
    Transform* rig = transform()->parent();
    if (!rig) return;
    Transform* wrapper = rig->parent();
    if (!wrapper) return;
    // The rig has to leave before the wrapper is destroyed, because destroying an object takes its
    // children with it. The true keeps the world position and rotation.
    rig->SetParent(wrapper->parent(), true);
    Object::Destroy(wrapper->gameObject());
}

// Begins a life, the first one as well as a respawn, so everything here must stand being run
// again. Whatever a death changed (dead_, the death camera, the far clip plane, hitPoints) is put
// back here.
void FPSPlayer::StartUp() {
    if (!instance) instance = this;
    dead_ = false;
    Show(DieCam, false);
    // The death shortened the view; a respawn gets it back.
    if (clippedCamera_) {
        // clippedCamera_ is set by Die alone, so on the first start this is skipped. Clearing it
        // afterwards lets the next death save the distance afresh.
        clippedCamera_->farClipPlane = farClipBeforeDeath_;
        clippedCamera_ = nullptr;
    }

    // The stored armour value is both the starting health and the ceiling that HealPlayer fills up
    // to; without a stored value both are 400.
    hitPoints = maximumHitPoints = PlayerPrefs::GetFloat(prefkeys::kPlayerArmour, 400.0f);
    UpdateHealthDisplays();

    LinkComponents();
    // Taken once. A respawn during slow motion would otherwise record the shortened step as the
    // normal one, and UpdateBulletTime would scale it down again.
    if (initialFixedTime <= 0) initialFixedTime = Time::fixedDeltaTime();

    // These are settings of the whole physics world, not of this object. Setting them again on a
    // respawn changes nothing.
    Physics::IgnoreLayerCollision(layers::kPlayer, layers::kPlayerObjects);
    Physics::IgnoreLayerCollision(layers::kPlayerObjects, layers::kPlayerObjects);
    for (int layer : layers::kRigPassesThrough) Physics::IgnoreLayerCollision(layers::kPlayerRig, layer);

    if (levelLoadFadeRef) {
        Show(levelLoadFadeObj, true);
        levelLoadFadeRef->FadeAndLoadLevel(Color::black(), 1.5f, true);
    }
    Show(helpGuiObj, showHelpText);
    Show(helpGuiObjShadow, showHelpText);
    Show(healthUiObj, showHealth);
    Show(healthUiObjShadow, showHealth);
    Show(ammoUiObj, showAmmo);
    Show(ammoUiObjShadow, showAmmo);
    Show(hungerUiObj, usePlayerHunger);
    Show(hungerUiObjShadow, usePlayerHunger);
    Show(thirstUiObj, usePlayerThirst);
    Show(thirstUiObjShadow, usePlayerThirst);
    // Game type 2 is the one that shows the wave and warm-up labels; with nothing stored the type
    // reads 0 and they stay hidden.
    const bool waves = PlayerPrefs::GetInt(prefkeys::kGameType, 0) == 2;
    Show(waveUiObj, waves);
    Show(waveUiObjShadow, waves);
    Show(warmupUiObj, waves);
    Show(warmupUiObjShadow, waves);

    if (crosshairUiImage) {
        // UpdateReticle goes back to this colour after the pickup reticle has been shown.
        initialReticleColor = crosshairUiImage->color;
        crosshairUiImage->enabled = crosshairEnabled;
        // Kept equal to the image's enabled flag, so that UpdateAiming sees a difference only when
        // the visibility really has to change.
        crosshairVisibleState = crosshairEnabled;
    }
    if (hitmarkerUiImage) {
        hitmarkerUiImage->color = hitmarkerColor;
        hitmarkerUiImage->enabled = false;
    }
    Show(hitmarkerUiObj, false);
    // True means that no hit is waiting to be shown. Together with a hitTime of -10, which puts
    // the 0.3 s window in the past even at game time 0, it keeps the marker from flashing at the
    // start.
    hitMarkerState = true;
    hitTime = -10;
    zoomed = false;
    bulletTimeActive = false;
    restarting = false;
}

// Components on this object are looked up anew on each call. References to other objects are
// mostly filled in only where empty, so what was assigned beforehand wins over the search.
void FPSPlayer::LinkComponents() {
    myTransform = transform();
    IronsightsComponent = GetComponent<Ironsights>();
    InputComponent = GetComponent<InputControl>();
    FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
    Camera* cam = Camera::main();
    if (!CameraControlComponent && cam) CameraControlComponent = cam->GetComponent<CameraControl>();
    if (!MouseLookComponent && cam && cam->transform()->parent())
        MouseLookComponent = cam->transform()->parent()->GetComponent<SmoothMouseLook>();
    // The search includes inactive children, so the weapons are found even while they are switched
    // off.
    if (!weaponObj && cam)
        if (auto* weapons = cam->GetComponentInChildren<PlayerWeapons>(true)) weaponObj = weapons->gameObject();
    if (weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
        WeaponPivotComponent = weaponObj->GetComponentInChildren<WeaponPivot>(true);
    }
    // A first value for the weapon; UpdateAiming refreshes it every frame.
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    if (!WeaponEffectsComponent) WeaponEffectsComponent = Object::FindObjectOfType<WeaponEffects>(true);
    if (!WorldRecenterComponent) WorldRecenterComponent = Object::FindObjectOfType<WorldRecenter>(true);
    // The team match's load-out chooser waits switched off until a round starts.
    if (!LoadOutHandlerScript) LoadOutHandlerScript = Object::FindObjectOfType<LodoutHandler>(true);

    // Rebuilt from the object on each call. Sources added for an earlier life are found again by
    // GetComponents, so respawns don't pile up new ones.
    aSources.clear();
    for (AudioSource* source : GetComponents<AudioSource>()) aSources.emplace_back(source);
    // Pain, death and bullet-time sounds and the hit-marker click are heard in the head.
    while (aSources.size() < 2) {
        AudioSource* added = gameObject()->AddComponent<AudioSource>();
        // A new source must not start by itself; it serves PlayOneShot calls.
        added->playOnAwake = false;
        aSources.emplace_back(added);
    }
    otherfx = aSources[0];
    hitmarkfx = aSources[1];
    // A spatial blend of 0 makes the sound flat, with no direction and no fading over distance.
    otherfx->spatialBlend = 0;
    hitmarkfx->spatialBlend = 0;

    // Found by its exact name. Without it the registry is null and UpdateUse gives no move orders.
    NPCMgrObj = GameObject::Find("NPC Manager");
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NPCRegistry>() : nullptr;
}

// Asks the weapon handler first, because the weapon may have been switched since the last frame.
// The stored component is the fallback and may be null, so callers check the result.
WeaponBehavior* FPSPlayer::CurrentWeapon() const {
    if (PlayerWeaponsComponent && PlayerWeaponsComponent->CurrentWeaponBehaviorComponent)
        return PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    return WeaponBehaviorComponent;
}

// Without a camera control the view counts as first person.
bool FPSPlayer::ThirdPerson() const { return CameraControlComponent && CameraControlComponent->thirdPersonActive; }

// Runs through the exemptions, the direction indicator, scaling, blocking, health, and then
// picture, sound and camera. A null attacker is allowed, as HealPlayer passes one: such a hit
// shows no direction and can't be blocked, since blocking needs to know where it came from.
void FPSPlayer::ApplyDamage(float damage, Transform* attacker, bool isMeleeAttack) {
    // In team deathmatch the player can't be hurt before a load-out is chosen.
    if (GameManager::ModeNum == 1 && LoadOutHandlerScript && !LoadOutHandlerScript->PlayerCanGetDamage) return;
    if (attacker) {
        if (CharacterDamage* soldier = attacker->GetComponent<CharacterDamage>(); soldier && soldier->IsCompanion)
            return;
        if (!DamageIndicator) DamageIndicator = Object::FindObjectOfType<DamageDirectionIndicator>();
        if (DamageIndicator) DamageIndicator->OnHit(damage, attacker->gameObject());
    }
    // The level start writes the tutorial key, so in a level hits count half of this.
    const float factor = PlayerPrefs::HasKey(prefkeys::kTutFirstLevel) ? 0.5f : 0.25f;
    // Already dead: further hits change nothing but the number shown, which stays below zero only
    // if showHpUnderZero asks for it.
    if (hitPoints < 1) {
        if (!showHpUnderZero) hitPoints = 0;
        return;
    }
    // With the key present a hit of 100 costs 100 × 0.5 × 0.5 = 25 points, without it 12.5. The
    // pain sound and the camera kick below work from this scaled figure, not from the raw damage.
    float d = damage * factor * 0.5f;

    WeaponBehavior* weapon = CurrentWeapon();
    bool blocked = false;
    // For a weapon with zoomIsBlock, zoomed means that the guard is up. The guard doesn't count
    // until fireRate seconds have passed since the weapon's last attack began, so one can't strike
    // and block at once.
    if (attacker && weapon && weapon->zoomIsBlock && weapon->blockDefenseAmt > 0 && zoomed &&
        (!weapon->onlyBlockMelee || isMeleeAttack) && Time::time() > weapon->shootStartTime + weapon->fireRate) {
        const Vector3 toAttacker = (attacker->position() - transform()->position()).normalized();
        // Both vectors have length 1, so the dot product is the cosine of the angle between them:
        // a blockCoverage of 0.5 stops hits from within 60 degrees of straight ahead, and a larger
        // value narrows the arc.
        if (Vector3::Dot(transform()->forward(), toAttacker) > weapon->blockCoverage) {
            blocked = true;
            ShowBlock(weapon);
            // A defence of 0.8 lets a fifth through: a hit of 25 costs about 5. A blocked hit can
            // still kill.
            d *= 1 - weapon->blockDefenseAmt;
            blockState = true;
        }
    }

    // Set for invulnerable players too, so every hit that gets this far restarts the regeneration
    // delay in Update.
    timeLastDamaged = Time::time();
    // Invulnerability spares the health only; the flash, the voice and the camera kick still
    // follow.
    if (!invulnerable) hitPoints -= d;
    UpdateHealthDisplays();
    if (hitPoints > 0 && hitPoints < maximumHitPoints * kHeavyFireHealth)
        interactive_sound_player::Announce("play_under_heavyfire", {}, kHeavyFireVoiceGap);

    if (!blocked) PainFlash();
    PainVoice(d, blocked);
    // The kick turns the camera itself, which is left alone in third person.
    if (!ThirdPerson()) KickCamera(d, blocked, weapon);

    if (weapon && weapon->zoomIsBlock) {
        if (weapon->hitCancelsBlock)
            zoomed = false;
        else
            blockState = false;
    }
    // Below 1 is dead, not just 0 and less: 0.6 points left would still show as 1 on the HUD, yet
    // the player dies.
    if (hitPoints < 1) SendMessage("Die", SendMessageOptions::DontRequireReceiver);
}

// Plays the weapon's block sound and moves the sparks to where the guard is seen. The sound comes
// before the particle check, so it is heard even without particles.
void FPSPlayer::ShowBlock(WeaponBehavior* weapon) {
    if (weapon->blockSound && otherfx) otherfx->PlayOneShot(weapon->blockSound, 1.0f);
    if (!blockParticles) return;
    Vector3 at;
    Camera* cam = Camera::main();
    if (!ThirdPerson() && cam) {
        // The camera control's two distances are added to the base offset; without that component
        // blockParticlesPos alone counts.
        const float ahead = blockParticlesPos + (CameraControlComponent ? CameraControlComponent->zoomDistance +
                                                                              CameraControlComponent->currentDistance
                                                                        : 0.0f);
        at = cam->transform()->position() + cam->transform()->forward() * ahead;
    } else {
        // In third person, or without a main camera, the body is the reference: ahead of it and
        // half a unit above its origin.
        at = transform()->position() + transform()->forward() * blockParticlesPos + Vector3(0, 0.5f, 0);
    }
    blockParticles->transform()->SetPosition(at);
    for (const Ref<ParticleSystem>& ps : blockParticleSys)
        if (ps) ps->Emit(static_cast<int>(ps->emission.rateOverTime.constant));
}

void FPSPlayer::PainFlash() {
    painFadeColor = PainColor;
    // A little random opacity, at most 0.1, keeps repeated hits from looking alike. It goes on a
    // copy, so PainColor itself doesn't creep up.
    painFadeColor.a += Random::Range(0.0f, 0.1f);
    Show(painFadeObj, true);
    if (painFadeComponent) painFadeComponent->FadeIn(painFadeColor, 0.75f);
}

// gotHitTimer is the time until which the voice stays silent, pushed 0.5 to 0.75 s ahead after
// each sound, so rapid fire doesn't turn into a stream of cries.
void FPSPlayer::PainVoice(float d, bool blocked) {
    const float now = Time::time();
    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath) {
        if (painDrown && now > gotHitTimer) {
            PlayOn(otherfx, painDrown);
            gotHitTimer = now + Random::Range(0.5f, 0.75f);
        }
        // With the breath held the ordinary cries are ruled out, even when the drowning sound is
        // missing or not yet due.
        return;
    }
    if (blocked || now <= gotHitTimer || !painBig || !painLittle) return;
    // Judged on the health left after the hit.
    PlayOn(otherfx, hitPoints < 40 || d > 30 ? painBig : painLittle);
    gotHitTimer = now + Random::Range(0.5f, 0.75f);
}

// Turns the camera part of the way from its present local rotation towards a random tilt. The
// camera control's own transform is preferred and the main camera is the fallback.
void FPSPlayer::KickCamera(float d, bool blocked, WeaponBehavior* weapon) {
    Transform* cam = CameraControlComponent ? CameraControlComponent->transform() : nullptr;
    if (!cam) {
        Camera* main = Camera::main();
        cam = main ? main->transform() : nullptr;
    }
    if (!cam) return;
    // Drawn from twice the range and then clamped, so about half the draws land on a limit of 50
    // degrees and strong tilts are more common than an even spread would give.
    const float x = static_cast<float>(Mathf::Clamp(Random::Range(-100, 100), -50, 50));
    const float y = static_cast<float>(Mathf::Clamp(Random::Range(-100, 100), -50, 50));
    // The share of the way to the tilt. With painScreenKickAmt at 10, a scaled hit of 10 gives 10
    // / 100 = 0.1; aiming down the sights cuts that to about 0.033. A larger setting means a
    // weaker kick.
    float amount = d / (10 * painScreenKickAmt);
    if (zoomed && !(weapon && weapon->zoomIsBlock)) amount /= 3;
    if (blocked) amount = 0.025f;
    // The ceiling of 0.15 keeps a huge hit from throwing the view all the way round.
    amount = Mathf::Clamp(amount, 0.0f, 0.15f);
    cam->SetLocalRotation(Quaternion::Slerp(cam->localRotation(), Quaternion::Euler(x, y, 0), amount));
}

// Redraws health on whichever displays exist. It has to be called after each change to hitPoints,
// as nothing here polls the value.
void FPSPlayer::UpdateHealthDisplays() {
    // 2.5 shows as 2 and 3.5 as 4.
    const float shown = RoundHalfEven(hitPoints);
    for (const Ref<::HealthText>& label : {HealthText, HealthText2}) {
        if (!label) continue;
        label->healthGui = shown;
        if (Text* text = label->GetComponent<Text>()) {
            // The normal colour is remembered once, before the first tint. Read later, it could be
            // the red or yellow set below, and the label would never get its own colour back.
            if (!healthTextColorTaken_) {
                healthTextColor_ = text->color;
                healthTextColorTaken_ = true;
            }
            // Only the main label changes colour. The limits are points, not shares: red up to 25,
            // yellow up to 40, whatever the maximum is.
            if (label == HealthText)
                text->color = hitPoints <= 25   ? Color(1, 0, 0, 1)
                              : hitPoints <= 40 ? Color(1, 0.92f, 0.016f, 1)
                                                : healthTextColor_;
        }
    }
    const float fill = maximumHitPoints > 0 ? hitPoints / maximumHitPoints : 0.0f;
    if (HealthBar) HealthBar->fillAmount = fill;
    // The percentage is cut, not rounded: 399 of 400 is 0.9975 and shows as 99. Clamping keeps
    // health below zero from showing as a negative percentage.
    if (TextForHealth) TextForHealth->text = std::to_string(static_cast<int>(Mathf::Clamp01(fill) * 100));
    if (HealthProgressBar) HealthProgressBar->SetFillAmount(fill);
}

// Adds health up to the maximum; the dead can't be healed. With isHungryThirsty a negative amount
// is taken off directly, so it skips the scaling, blocking and invulnerability of ApplyDamage.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    if (hitPoints < 1) return;
    // Tested first, so 390 + 25 with a maximum of 400 ends at 400.
    if (hitPoints + healAmt > maximumHitPoints) {
        hitPoints = maximumHitPoints;
    } else if (healAmt >= 0 || isHungryThirsty) {
        hitPoints += healAmt;
    } else {
        // A negative heal is a hit of that size; passed on as it is it would heal.
        ApplyDamage(-healAmt, nullptr, false);
    }
    UpdateHealthDisplays();
}

// Starts a new life on the same object, without loading the scene again. The replay camera is
// switched off before StartUp brings the player back.
void FPSPlayer::CallStart() {
    if (MyDeathReplyCam) MyDeathReplyCam->SetActive(false);
    StartUp();
}

// Notes a hit landed by the player. The marker itself appears in UpdateAiming, which picks up the
// cleared flag on its next run.
void FPSPlayer::UpdateHitTime() {
    hitTime = Time::time();
    hitMarkerState = false;
}

// Works as a switch: a call while slow motion is on ends it and returns at once. The duration is
// in game seconds, so at a quarter of normal speed 2 seconds last about 8 real ones.
Routine FPSPlayer::ActivateBulletTime(float duration) {
    if (bulletTimeActive) {
        bulletTimeActive = false;
        co_return;
    }
    // Sets the flag only; UpdateBulletTime does the slowing, the sounds and the change of walking
    // speed.
    bulletTimeActive = true;
    const float start = Time::time();
    while (Time::time() - start < duration) co_await WaitForSeconds(0.1f);
    bulletTimeActive = false;
}

void FPSPlayer::Die() {
    if (dead_) return; // one death per life: a second report would cost another life
    dead_ = true;
    Show(DieCam, true);
    if (Camera* cam = Camera::main()) {
        // The far plane is saved before it is shortened, and only while no saved value is waiting,
        // so that 10 can't be taken for the normal distance.
        if (!clippedCamera_) {
            clippedCamera_ = cam;
            farClipBeforeDeath_ = cam->farClipPlane;
        }
        cam->farClipPlane = 10;
    }
    // The slow motion ends with the player; UpdateBulletTime sees the cleared flag on a later
    // frame.
    bulletTimeActive = false;
    // Exactly 0, whatever overshoot the last hit left, so that the HUD reads 0 and the checks for
    // hitPoints < 1 hold until StartUp.
    hitPoints = 0;
    UpdateHealthDisplays();
    const bool drowning = FPSWalkerComponent && FPSWalkerComponent->drowning;
    if (otherfx) {
        if (drowning && dieDrown)
            otherfx->PlayOneShot(dieDrown, 1.0f);
        else if (die)
            otherfx->PlayOneShot(die, 1.0f);
    }
    // Input left over from the last frame would keep the body walking.
    ZeroWalkerInput();
    // A fade still running from the level start must not go on over the death.
    if (levelLoadFadeRef) levelLoadFadeRef->StopAllCoroutines();

    // Tries the assigned manager, then the one beside the in-game GUI, then any in the scene.
    // Without one the death still takes effect here, but no match hears of it.
    GameManager* match = GameManagerScript;
    if (!match && InGameGuiScript) match = InGameGuiScript->GetComponent<GameManager>();
    if (!match) match = Object::FindObjectOfType<GameManager>();
    if (match)
        match->CallGameFail();
    else
        Log::Warning("FPSPlayer on '", gameObject()->name, "': no GameManager to report the death to");
}

void FPSPlayer::ZeroWalkerInput() {
    if (!FPSWalkerComponent) return;
    FPSWalkerComponent->inputX = 0;
    FPSWalkerComponent->inputY = 0;
    FPSWalkerComponent->cancelSprint = true;
    FPSWalkerComponent->sprintActive = false;
}

void FPSPlayer::RestartMap() {
    // The time scale is global, so a pause or slow motion would otherwise last into the restarted
    // map.
    Time::setTimeScale(1.0f);
    if (levelLoadFadeRef) {
        levelLoadFadeRef->StopAllCoroutines();
        Show(levelLoadFadeObj, true);
        levelLoadFadeRef->FadeAndLoadLevel(Color::black(), 1.2f, false);
    } else {
        SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    }
    // From here on UpdateBulletTime leaves the physics step alone. StartUp clears the flag.
    restarting = true;
    ZeroWalkerInput();
}

// Stores the hit and delivers it at once. CheckApplyDamage is also registered by name, and takes
// its arguments from these two fields.
void FPSPlayer::ApplyDamageArgs(float damage, Transform* attacker) {
    pendingDamage_ = damage;
    pendingAttacker_ = attacker;
    CheckApplyDamage();
}

void FPSPlayer::CheckApplyDamage() {
    const float damage = pendingDamage_;
    Transform* attacker = pendingAttacker_;
    // Emptied before the hit is dealt, so a second call finds 0 and does nothing instead of
    // hurting the player twice.
    pendingDamage_ = 0;
    pendingAttacker_ = nullptr;
    if (damage != 0) ApplyDamage(damage, attacker, false);
}

// True shows the aiming reticle, false the pickup one. A sprite that isn't set leaves the present
// picture in place, but the colour changes all the same.
void FPSPlayer::UpdateReticle(bool reticleType) {
    if (!crosshairUiImage) return;
    if (reticleType) {
        if (aimingReticle) crosshairUiImage->sprite = aimingReticle;
        crosshairUiImage->color = initialReticleColor;
    } else {
        if (pickupReticle) crosshairUiImage->sprite = pickupReticle;
        crosshairUiImage->color = pickupReticleColor;
    }
    // The opposite of the argument: true while the pickup reticle is up.
    crosshairTextureState = !reticleType;
}

void FPSPlayer::UpdateHitmarker() {
    // Marks the hit as shown, so UpdateAiming calls this once per hit and the click sounds once,
    // not on every frame of the 0.3 s.
    hitMarkerState = true;
    Show(hitmarkerUiObj, true);
    if (hitmarkerUiImage) {
        if (hitmarkerReticle) hitmarkerUiImage->sprite = hitmarkerReticle;
        hitmarkerUiImage->color = hitmarkerColor;
        hitmarkerUiImage->enabled = true;
    }
    PlayOn(hitmarkfx, hitMarker);
}

// Points count up towards hunger, so eating passes a negative amount. The result stays within 0
// and the maximum: 20 - 30 gives 0, and 95 + 10 with a maximum of 100 gives 100.
void FPSPlayer::UpdateHunger(int hungerAmt) {
    if (hitPoints < 1) return;
    hungerPoints = Mathf::Clamp(hungerPoints + hungerAmt, 0, maxHungerPoints);
    ShowNeed(hungerPoints, "Hunger : ", {HungerText, HungerText2, HungerUIText});
}

// Works as UpdateHunger does: more points mean more thirst, and drinking passes a negative amount.
void FPSPlayer::UpdateThirst(int thirstAmt) {
    if (hitPoints < 1) return;
    thirstPoints = Mathf::Clamp(thirstPoints + thirstAmt, 0, maxThirstPoints);
    ShowNeed(thirstPoints, "Thirst : ", {ThirstText, ThirstText2, ThirstUIText});
}

void FPSPlayer::ShowNeed(int points, const char* caption, std::initializer_list<Ref<Text>> labels) {
    // Red from 85 points, yellow from 65. The limits are fixed and don't move with the maximum.
    const Color colour = points >= 85 ? Color(1, 0, 0, 1) : points >= 65 ? Color(1, 0.92f, 0.016f, 1) : Color::white();
    bool first = true;
    for (const Ref<Text>& label : labels) {
        if (!label) continue;
        label->text = caption + std::to_string(points);
        if (first) label->color = colour;
        // Cleared only after a label that exists, so if the first is missing the next one takes
        // the colour. The remaining labels get the text and keep their own colour.
        first = false;
    }
}

void FPSPlayer::Update() {
    // Pause comes first, so that the slow motion step sees this frame's pause and doesn't move a
    // time scale that has just been set to 0.
    UpdatePause();
    UpdateBulletTime();
    // Dead-zone zooming aims at once; otherwise a quick tap of zoom holds the aim a moment.
    zoomDelay = WeaponPivotComponent && WeaponPivotComponent->deadzoneZooming ? 0.0f : 0.4f;

    // Regeneration waits until healthRegenDelay seconds have passed without harm, then adds a
    // share each frame: at a rate of 10 a frame of 0.02 s gives 0.2 points. It stops at
    // maxRegenHealth, which may lie below the maximum.
    if (regenerateHealth && hitPoints < maxRegenHealth && Time::time() > timeLastDamaged + healthRegenDelay)
        HealPlayer(healthRegenRate * Time::deltaTime(), false);

    UpdateNeeds();
    UpdateAiming();
    UpdateUse();
}

void FPSPlayer::UpdatePause() {
    InputControl* input = InputComponent;
    if (!input) return;
    // The menu key goes first, and while the menu is up the pause key is ignored, so it can't
    // start the game running behind the menu.
    if (input->menuPress && MainMenuComponent && MainMenuComponent->enabled) {
        menuDisplayed = !menuDisplayed;
        // Unscaled, because game time stands still while paused.
        menuTime = Time::unscaledTime();
        SetPaused(menuDisplayed);
    } else if (input->pausePress && pauseHidesCursor && !menuDisplayed) {
        pauseTime = Time::unscaledTime();
        SetPaused(!paused);
    }
}

void FPSPlayer::SetPaused(bool pause) {
    // Pausing twice would store the 0 as the speed to return to, and the game would stay frozen
    // after resuming.
    if (pause == paused) return;
    paused = pause;
    if (pause) {
        // The present speed is kept rather than assumed to be 1, so a pause during slow motion
        // resumes in slow motion.
        pausedTime = Time::timeScale();
        Time::setTimeScale(0);
    } else {
        Time::setTimeScale(pausedTime);
    }
}

void FPSPlayer::UpdateBulletTime() {
    if (!allowBulletTime || paused) return;
    if (InputComponent && InputComponent->bulletTimePress) bulletTimeActive = !bulletTimeActive;

    // Acts on the change, whoever made it: the key, ActivateBulletTime or Die. The sounds
    // therefore play once at each switch.
    if (bulletTimeActive != bullettimefxstate) {
        bullettimefxstate = bulletTimeActive;
        PlayOn(otherfx, bulletTimeActive ? enterBulletTimeFx : exitBulletTimeFx);
        if (!bulletTimeActive && FPSWalkerComponent) FPSWalkerComponent->moveSpeedMult = 1;
    }
    // Written every frame while slow motion lasts. The floor of 1 means it can speed the walker up
    // but not slow him further.
    if (bulletTimeActive && FPSWalkerComponent) FPSWalkerComponent->moveSpeedMult = Mathf::Max(sloMoMoveSpeed, 1.0f);

    float scale = Time::timeScale();
    // Paused (0) stays paused: the step below scales with game time.
    if (scale > 0) {
        const float target = bulletTimeActive ? bulletTimeSpeed : 1.0f;
        scale = Mathf::MoveTowards(scale, target, 3 * Time::deltaTime());
        if (std::fabs(scale - 1) < 0.05f) scale = 1;
        if (scale != Time::timeScale()) Time::setTimeScale(scale);
    }
    // Sounds from the player's own sources deepen with the slow motion and fall to a pitch of 0
    // with a time scale of 0.
    for (const Ref<AudioSource>& source : aSources)
        if (source) source->pitch = Time::timeScale();
    // The physics step follows the slow motion; at normal speed it is left to the rest of the game.
    const float now = Time::timeScale();
    // stepScaled_ lets this run once more after the speed is back at 1, which restores the full
    // step, and then leaves it alone. A scale of 0 is excluded, as the step must not become 0.
    if (now > 0 && !restarting && initialFixedTime > 0 && (now != 1 || stepScaled_)) {
        // A step of 0.02 at half speed becomes 0.01, so physics still runs 50 times per real
        // second and motion stays smooth.
        Time::setFixedDeltaTime(initialFixedTime * now);
        stepScaled_ = now != 1;
    }
}

void FPSPlayer::UpdateNeeds() {
    const float now = Time::time();
    // Starving sends the death as a message; dying of thirst dies at once.
    if (usePlayerHunger &&
        NeedHurts(now, true, lastHungerTime, hungerInterval, lastStarveTime, starveInterval, starveDmgAmt))
        SendMessage("Die", SendMessageOptions::DontRequireReceiver);
    if (usePlayerThirst &&
        NeedHurts(now, false, lastThirstTime, thirstInterval, lastThirstDmgTime, thirstDmgInterval, thirstDmgAmt))
        Die();
}

// One routine for both needs; the references let each keep its own two timers. It returns true
// only when this very call took health below 1, so the caller reports the death once.
bool FPSPlayer::NeedHurts(float now, bool hunger, float& lastGrow, float growInterval, float& lastHurt,
                          float hurtInterval, float hurtAmt) {
    // One point per interval: with an interval of 7 and a maximum of 100, going from 0 to full
    // takes about 700 game seconds.
    if (now > lastGrow + growInterval) {
        lastGrow = now;
        if (hunger)
            UpdateHunger(1);
        else
            UpdateThirst(1);
    }
    const bool full = hunger ? hungerPoints >= maxHungerPoints : thirstPoints >= maxThirstPoints;
    // Harm begins only when the need is full, and then comes once per hurtInterval.
    if (!full || now <= lastHurt + hurtInterval || hitPoints < 1) return false;
    lastHurt = now;
    // The amount is added as it stands, so it has to be negative to hurt. The true keeps
    // HealPlayer from turning it into a hit, which would be scaled down.
    HealPlayer(hurtAmt, true);
    PainFlash();
    // Counts as damage, so a starving player doesn't regenerate between two bites.
    timeLastDamaged = now;
    return hitPoints < 1;
}

void FPSPlayer::UpdateAiming() {
    const float now = Time::time();
    WeaponBehavior* weapon = CurrentWeapon();
    WeaponBehaviorComponent = weapon;
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    const bool proneMoving = FPSWalkerComponent && FPSWalkerComponent->prone && FPSWalkerComponent->moving;
    const bool hidden = FPSWalkerComponent && FPSWalkerComponent->hideWeapon;
    // Everything that forbids aiming in one place; null weapons and missing components are
    // covered, so the rest can rely on this flag.
    const bool canAim = weapon && weapon->canZoom && !reloading && !proneMoving && !hidden && hitPoints >= 1;
    const bool held = InputComponent && InputComponent->zoomHold;

    if (held) {
        if (!zoomStartState) {
            zoomStartState = true;
            zoomEndState = false;
            zoomStart = now;
        }
        // Decided anew on each frame of the hold: a reload lowers the aim, and it comes back by
        // itself if the key is still down afterwards.
        zoomed = canAim;
        releasePending_ = false;
    } else if (!zoomEndState) {
        zoomEndState = true;
        zoomStartState = false;
        zoomEnd = now;
        releasePending_ = zoomStart > -2;
    }
    // A tap holds the aim for zoomDelay; longer holds end with the release.
    if (releasePending_ && now - zoomStart > zoomDelay * Time::timeScale()) {
        zoomed = false;
        releasePending_ = false;
    }
    // Repeated here because during the delay after a tap zoomed isn't worked out from canAim.
    if (proneMoving) zoomed = false;
    // Needs last frame's state to catch the moment the aim ends, which starts the crosshair's 0.2
    // s wait below.
    if (wasZoomed_ && !zoomed) zoomStopTime = now;
    wasZoomed_ = zoomed;
    if (MouseLookComponent) dzAiming = MouseLookComponent->dzAiming;

    // The hit marker shows for a moment after each hit of ours.
    if (!hitMarkerState && now < hitTime + 0.3f) UpdateHitmarker();
    // The hitmarker is taken down once the 0.3 s are over; a new hit moves hitTime and so extends
    // the time.
    if (hitMarkerState && now >= hitTime + 0.3f && hitmarkerUiObj && hitmarkerUiObj->activeSelf()) {
        Show(hitmarkerUiObj, false);
        if (hitmarkerUiImage) hitmarkerUiImage->enabled = false;
    }

    // Starts from the present state, so that during the 0.2 s after aiming neither branch applies
    // and the crosshair stays as it was, hidden as a rule, until the weapon is back down.
    bool visible = crosshairVisibleState;
    if (reloading || (zoomed && !(weapon && weapon->showZoomedCrosshair)))
        visible = false;
    else if (now > zoomStopTime + 0.2f || zoomStopTime == 0)
        visible = crosshairEnabled;
    // The second test catches an image that was switched on or off elsewhere, which the stored
    // state alone would miss.
    if (visible != crosshairVisibleState || (crosshairUiImage && crosshairUiImage->enabled != visible)) {
        crosshairVisibleState = visible;
        if (crosshairUiImage) crosshairUiImage->enabled = visible;
        Show(Indicator, visible);
    }
}

// One look ray serves picking up, activating and giving orders. Nothing beyond reachDistance or
// outside rayMask can be used.
void FPSPlayer::UpdateUse() {
    InputControl* input = InputComponent;
    Camera* cam = Camera::main();
    if (!input || !cam || hitPoints < 1) return;
    Transform* view = cam->transform();
    const bool found = Physics::Raycast(view->position(), view->forward(), hit, reachDistance, rayMask);
    GameObject* target = found && hit.collider ? hit.collider->gameObject() : nullptr;

    if (target && target->tag == "Usable") {
        if (input->usePress) {
            useState = true;
            usePressTime = Time::time();
            // The object is remembered at the press; the release counts only if the view is still
            // on the same one, so looking away cancels the use.
            objToPickup = target;
        }
        if (input->usePressUp && useState && objToPickup.get() == target) {
            useReleaseTime = Time::time();
            // Sent upwards, because the collider that was hit may be a child of the object with
            // the script. Either message may go unanswered, so one key serves both items and
            // switches.
            target->SendMessageUpwards("PickUpItem", Value(gameObject()), SendMessageOptions::DontRequireReceiver);
            target->SendMessageUpwards("ActivateObject", Value{}, SendMessageOptions::DontRequireReceiver);
        }
    }
    // Runs after the check above, which still needs the remembered object, and forgets it wherever
    // the release happened.
    if (input->usePressUp) {
        useState = false;
        objToPickup = nullptr;
    }
    if (!input->usePress) return;
    // Searched upwards, since the ray may hit a limb of the soldier.
    AI* soldier = target ? target->GetComponentInParent<AI>() : nullptr;
    if (soldier && soldier->factionNum == 1) {
        soldier->CommandNPC();
        moveCommandedTime = Time::time();
    } else if (found && NPCRegistryComponent) {
        // With no soldier of faction 1 in view, the press sends the followers to the point looked
        // at.
        NPCRegistryComponent->MoveFolowingNpcs(hit.point);
        moveCommandedTime = Time::time();
    }
}

void FPSPlayer::LateUpdate() {
    // The middle of the screen in viewport coordinates, which run from 0 to 1. It stands whenever
    // the ray is not wanted or hits nothing within 100 units.
    camCrosshairPos = Vector3(0.5f, 0.5f, 0);
    Camera* cam = Camera::main();
    WeaponBehavior* weapon = CurrentWeapon();
    if ((raycastCrosshair || dzAiming) && cam && weapon && !weapon->unarmed) {
        Transform* view = cam->transform();
        // Puts the crosshair over the point where the view ray lands.
        if (Physics::Raycast(view->position(), view->forward(), hit2, 100, rayMask))
            camCrosshairPos = cam->WorldToViewportPoint(hit2.point);
    }
    const Vector2 anchor(camCrosshairPos.x, camCrosshairPos.y);
    for (RectTransform* rt : {crosshairUiRect.get(), hitmarkerUiRect.get()}) {
        // Anchors use the same 0 to 1 scale, so the viewport point goes in unchanged. Setting both
        // to one point pins the image there without stretching it, and rects already in place are
        // skipped.
        if (!rt || (rt->anchorMin() == anchor && rt->anchorMax() == anchor)) continue;
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
    }
}
