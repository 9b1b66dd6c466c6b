// The player's body as the rest of the game sees it: hit points and the damage rule, healing, the
// single life of a mission, the death, pain feedback, the health displays, bullet time and the
// player's per-frame duties (pause, regeneration, hunger and thirst, aiming state, hit marker,
// crosshair and the use action).
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include <initializer_list>
#include <memory>
#include <vector>

class AI;
class AmmoText;
class AudioClip;
class AudioSource;
class Camera;
class CameraControl;
class DamageDirectionIndicator;
class FPSRigidBodyWalker;
class GameManager;
class HealthText;
class Image;
class InGameGUI;
class InputControl;
class Ironsights;
class LevelLoadFade;
class LodoutHandler;
class NPCRegistry;
class PainFade;
class ParticleSystem;
class PlayerWeapons;
class ProgressBar;
class RectTransform;
class SmoothMouseLook;
class Sprite;
class Text;
class WeaponBehavior;
class WeaponEffects;
class WeaponPivot;
class WorldRecenter;
class game_starter;

class FPSPlayer : public Behaviour {
    HARROW_CLASS(FPSPlayer, Behaviour)
public:
    // The current player: set when the component is created and when it starts if empty.
    inline static Ref<FPSPlayer> instance;

    // Links to the level.
    Ref<game_starter> StarterScript;
    Ref<InGameGUI> InGameGuiScript;
    Ref<GameManager> GameManagerScript;
    Ref<LodoutHandler> LoadOutHandlerScript;

    // Health displays: the progress bar, the percentage text and the bar image.
    Ref<ProgressBar> HealthProgressBar;
    Ref<Text> TextForHealth;
    Ref<Image> HealthBar;
    // Told of each hit so that it shows where it came from; found in the scene when not set.
    Ref<DamageDirectionIndicator> DamageIndicator;

    // Death cameras.
    Ref<GameObject> DieCam;                   // shown at death
    Ref<GameObject> Indicator;                // follows the crosshair's visibility
    Ref<GameObject> StartingPointforDeathCam; // where the replay flight begins
    Ref<GameObject> MyDeathReplyCam;          // the replay camera object

    int MyLifes = 1; // lives left in this level

    // Companion components, found when the component starts.
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WorldRecenter> WorldRecenterComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<WeaponEffects> WeaponEffectsComponent;
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<NPCRegistry> NPCRegistryComponent;
    Ref<GameObject> NPCMgrObj; // the object named "NPC Manager"
    Ref<AI> AIComponent;
    std::vector<Ref<Transform>> children;
    Ref<GameObject> weaponCameraObj;
    Ref<GameObject> weaponObj; // the weapons object under the main camera
    Ref<GameObject> canvasObj;

    // Overlays.
    Ref<GameObject> painFadeObj;
    Ref<PainFade> painFadeComponent;
    Ref<Image> painFadeImage;
    Ref<GameObject> levelLoadFadeObj;
    Ref<LevelLoadFade> levelLoadFadeRef;

    // HUD objects, switched on by the options.
    Ref<GameObject> healthUiObj, healthUiObjShadow;
    Ref<GameObject> ammoUiObj, ammoUiObjShadow;
    Ref<GameObject> hungerUiObj, hungerUiObjShadow;
    Ref<GameObject> thirstUiObj, thirstUiObjShadow;
    Ref<GameObject> helpGuiObj, helpGuiObjShadow;
    Ref<GameObject> waveUiObj, waveUiObjShadow;
    Ref<GameObject> warmupUiObj, warmupUiObjShadow;
    Ref<GameObject> crosshairUiObj;
    Ref<Image> crosshairUiImage;
    Ref<RectTransform> crosshairUiRect;
    Ref<GameObject> hitmarkerUiObj;
    Ref<Image> hitmarkerUiImage;
    Ref<RectTransform> hitmarkerUiRect;
    Ref<::HealthText> HealthText, HealthText2;
    Ref<Text> healthUiText;
    Ref<Text> HungerText, HungerText2, HungerUIText;
    Ref<Text> ThirstText, ThirstText2, ThirstUIText;

    // Crosshair and hit marker.
    float crosshairWidth = 0, crosshairSize = 0, oldWidth = 0;
    float hitTime = -10; // when a shot of ours last hit
    bool hitMarkerState = false;

    // Health; both hit-point values are replaced from the stored armour when the component starts.
    float hitPoints = 100;
    float maximumHitPoints = 200;
    bool showHealth = true;
    bool showAmmo = true;
    bool showHpUnderZero = true;
    bool invulnerable = false;

    // Optional regeneration.
    bool regenerateHealth = false;
    float maxRegenHealth = 100;
    float healthRegenDelay = 7; // seconds after the last hit
    float healthRegenRate = 25; // hit points per second
    float timeLastDamaged = 0;

    // Optional survival needs.
    bool usePlayerHunger = false;
    int maxHungerPoints = 100;
    float hungerInterval = 7;
    int hungerPoints = 0;
    float lastHungerTime = 0;
    float lastStarveTime = 0;
    float starveInterval = 3;
    float starveDmgAmt = -5;
    bool usePlayerThirst = false;
    int maxThirstPoints = 100;
    float thirstInterval = 7;
    int thirstPoints = 0;
    float lastThirstTime = 0;
    float lastThirstDmgTime = 0;
    float thirstDmgInterval = 3;
    float thirstDmgAmt = -5;

    // Options.
    bool allowBulletTime = true;
    bool showHelpText = true;
    bool pauseHidesCursor = true;
    bool removePrefabRoot = true; // the start-up detaches the rig from its parent object and destroys that parent

    // Pain.
    float gotHitTimer = -1; // no pain voice before this game time
    Color PainColor = Color::white();
    Color painFadeColor = Color::white();
    float painScreenKickAmt = 0.016f;

    // Bullet time.
    float bulletTimeSpeed = 0.35f;
    float sloMoMoveSpeed = 2;
    float pausedTime = 1; // the time scale stored by the pause
    bool bulletTimeActive = false;
    float backstabBtTime = 0;
    bool backstabBtState = false;
    float initialFixedTime = 0;

    // Use and zoom.
    float usePressTime = 0, useReleaseTime = 0;
    bool useState = false;
    bool pressButtonUpState = false;
    Ref<GameObject> objToPickup;
    bool zoomBtnState = true;
    float zoomStopTime = 0;
    bool zoomed = false; // the player's aiming state, read by the weapons
    float zoomStart = -2;
    bool zoomStartState = false;
    float zoomEnd = 0;
    bool zoomEndState = false;
    float zoomDelay = 0.4f;
    bool dzAiming = false;

    // Reticles.
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    bool crosshairTextureState = false;
    bool useSwapReticle = true;
    std::shared_ptr<Sprite> aimingReticle, hitmarkerReticle, pickupReticle, swapReticle, noPickupReticle, pickupTex;
    Color pickupReticleColor = Color::white();
    Color reticleColor = Color::white();
    Color initialReticleColor = Color::white();
    Color hitmarkerColor = Color::white();

    // Rays.
    int rayMask = Physics::DefaultRaycastLayers;
    float reachDistance = 2.1f;
    RaycastHit hit, hit2;
    Vector3 camCrosshairPos{0.5f, 0.5f, 0}; // viewport coordinates of the crosshair
    bool raycastCrosshair = false;
    bool pickUpBtnState = true;
    bool restarting = false;

    // Sounds.
    std::shared_ptr<AudioClip> painLittle, painBig, painDrown, gasp, catchBreath, die, dieDrown, jumpfx,
        enterBulletTimeFx, exitBulletTimeFx, hitMarker;
    Ref<GameObject> blockParticles;
    float blockParticlesPos = 0.5f; // how far ahead of the view the block sparks show
    std::vector<Ref<ParticleSystem>> blockParticleSys;
    std::vector<Ref<AudioSource>> aSources;
    Ref<AudioSource> otherfx; // pain, death and bullet-time sounds
    Ref<AudioSource> hitmarkfx;

    // Block and misc.
    bool bullettimefxstate = false;
    bool blockState = false;
    float blockAngle = 0;
    bool canBackstab = false;
    float moveCommandedTime = 0;
    bool menuDisplayed = false;
    float menuTime = 0;
    float pauseTime = 0;
    bool paused = false;
    Ref<Behaviour> MainMenuComponent; // the in-level menu, when the level has one
    Ref<Transform> myTransform;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ApplyDamage(float damage, Transform* attacker = nullptr, bool isMeleeAttack = false);
    void HealPlayer(float healAmt, bool isHungryThirsty = false);
    // The respawn: the replay camera goes off and the start-up runs again.
    void CallStart();
    void UpdateHitTime();
    Routine ActivateBulletTime(float duration);
    void Die();
    void RestartMap();
    // Forwarders to ApplyDamage for callers that pack the damage and the attacker together.
    void ApplyDamageArgs(float damage, Transform* attacker);
    void CheckApplyDamage();
    void UpdateReticle(bool reticleType);
    void UpdateHitmarker();
    void UpdateHunger(int hungerAmt);
    void UpdateThirst(int thirstAmt);

    static void Reflect(ClassBuilder<FPSPlayer>& c);

private:
    void RemoveRigWrapper();
    void StartUp(); // the start-up, again at each respawn
    void LinkComponents();
    WeaponBehavior* CurrentWeapon() const;
    bool ThirdPerson() const;
    void ShowBlock(WeaponBehavior* weapon);
    void PainFlash();
    void PainVoice(float d, bool blocked);
    void KickCamera(float d, bool blocked, WeaponBehavior* weapon);
    void UpdateHealthDisplays();
    void ZeroWalkerInput();
    void ShowNeed(int points, const char* caption, std::initializer_list<Ref<Text>> labels);
    void UpdatePause();
    void SetPaused(bool pause);
    void UpdateBulletTime();
    void UpdateNeeds();
    // One need's step: it grows on its interval and, when full, hurts on its own; true when
    // that hurt killed the player.
    bool NeedHurts(float now, bool hunger, float& lastGrow, float growInterval, float& lastHurt, float hurtInterval,
                   float hurtAmt);
    void UpdateAiming();
    void UpdateUse();

    bool dead_ = false;
    bool stepScaled_ = false;   // the physics step is scaled by the slow motion
    Ref<Camera> clippedCamera_; // the camera the death shortened, and how far it saw before
    float farClipBeforeDeath_ = 0;
    bool releasePending_ = false;
    bool wasZoomed_ = false;
    Color healthTextColor_ = Color::white();
    bool healthTextColorTaken_ = false;
    float pendingDamage_ = 0;
    Ref<Transform> pendingAttacker_;
};
