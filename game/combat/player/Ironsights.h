// Places the first-person gun and sets the field of view every frame: the aiming zoom, the
// sprint and stance offsets, the kick-back and the camera and weapon bob amplitudes.
#pragma once

#include "engine/core/Core.h"

class AudioClip;
class AudioSource;
class Animator;
class Camera;
class SmoothMouseLook;
class CamAndWeapAnims;
class PlayerWeapons;
class FPSRigidBodyWalker;
class FPSPlayer;
class InputControl;
class WeaponBehavior;
class WeaponPivot;
class CameraControl;
class EnemyWaveSystem;

// How the zoom input works for the weapon.
enum class zoomType { hold = 0, toggle = 1, both = 2 };

class Ironsights : public Behaviour {
    HARROW_CLASS(Ironsights, Behaviour)
public:
    Ref<::SmoothMouseLook> SmoothMouseLook; // the look on the camera rig
    Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    Ref<Animator> CamAndWeapAnimator;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent; // the current weapon, set by the weapons
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<Animator> GunAnimationComponent;
    Ref<CameraControl> CameraControlComponent;

    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj;
    Ref<GameObject> CameraObj; // the camera rig
    Ref<Camera> WeapCameraObj; // draws the weapon model
    Ref<GameObject> gunObj;
    Ref<Transform> gun;

    float zPosRecNext = 0, zPosRec = 0, recZDamp = 0; // kick-back target, current and velocity
    Vector3 nextPos, newPos, bobPos, dampVel, tempGunPos;
    float defaultFov = 75;
    float sprintFov = 85;
    float weaponCamFovDiff = 20;
    float nextFov = 75, newFov = 75;
    float FovSmoothSpeed = 0.15f;
    float dampFOV = 0;
    bool dzAiming = false;
    zoomType zoomMode = zoomType::both;
    float zoomSensitivity = 0.5f;
    std::shared_ptr<AudioClip> sightsUpSnd, sightsDownSnd;
    bool zoomSfxState = true; // the sights-up sound may play
    bool reloading = false;   // set by the weapon while it reloads

    Vector2 walkPositionBob{1, 1};
    Vector3 walkAngleBob{1, 1, 1};
    float walkBobSpeed = 1;
    Vector2 sprintPositionBob{1, 1};
    Vector3 sprintAngleBob{1, 1, 1};
    float sprintBobSpeed = 1;
    Vector2 crouchPositionBob{1, 1};
    Vector3 crouchAngleBob{1, 1, 1};
    float crouchBobSpeed = 1;
    Vector2 pronePositionBob{1, 1};
    Vector3 proneAngleBob{1, 1, 1};
    float proneBobSpeed = 1;
    Vector2 zoomPositionBob{1, 1};
    Vector3 zoomAngleBob{1, 1, 1};
    float zoomBobSpeed = 1, zoomBobSpeedCrouch = 1;
    float swimBobSpeedFactor = 0.6f;
    float swimBobSpeedAmt = 0, moveInputAmt = 0, moveInputSpeed = 0;

    // The current bob amplitudes, read by the camera and the pivot.
    Vector2 camPositionBobAmt;
    Vector3 camAngleBobAmt;
    Vector3 weapPositionBobAmt;
    Vector3 weapAngleBobAmt;

    float sprintStrafeRoll = 2, walkStrafeRoll = 1; // camera roll per unit of sideways input
    float lookRoll = 1, btLookRoll = 1, swimLookRoll = 1;
    float rollReturnSpeed = 4, rollReturnSpeedSwim = 2;
    float idleBobAmt = 1, swimBobAmt = 1;
    float strafeSideAmt = 0;
    float pivotBobAmt = 0;
    float horizontalGunPosAmt = -0.02f;
    float sprintXPositionAmt = 0;
    float gunup = 0.015f; // gun raise while sprinting
    float gunRunUp = 1;
    float yDampSpeed = 0, yDampSpeedAmt = 0, zDampSpeed = 0;
    float bobDampSpeed = 0.1f;
    // Offsets summed into the gun target (stance, switch dip, climb dip, jump dip, landing dip,
    // idle sway, look sway).
    float bobMove = 0, sideMove = 0, switchMove = 0, climbMove = 0, jumpmove = 0, jumpAmt = 0;
    float idleX = 0, idleY = 0, side = 0, raise = 0;

    Ref<AudioSource> aSource;
    Ref<Transform> pivot;
    float pivotAmt = 0, dampVel2 = 0, rotateAmtNeutral = 0;
    Ref<EnemyWaveSystem> WaveSystem;
    bool IsDone = false; // the first zoom has been reported

    void Start() override;
    void Update() override;

    void PlayIdleAnim();
    void PlayWalkingAnim();
    void PlaySprintingAnim();

    static void Reflect(ClassBuilder<Ironsights>& c);

private:
    // How the bob amplitudes reach a state's set: by a share of the way, or by fixed steps (all of
    // them, or only the angles).
    enum class BobStep { Lerp, Steps, StepAngles };
    struct BobTargets {
        Vector2 camPosition;
        Vector3 camAngles;
        Vector3 weapPosition;
        Vector3 weapAngles;
        float speed = 1;
        BobStep step = BobStep::Lerp;
    };

    void Link();
    void SetAnimBools(bool idle, bool walking, bool sprinting);
    void PlaySightsSound(const std::shared_ptr<AudioClip>& clip);
    bool AimsDownSights(const WeaponBehavior& weapon) const;
    // The steps of a frame, in order.
    void FollowTarget(const FPSRigidBodyWalker& walker, const ::SmoothMouseLook* look, float now, float dt);
    void SmoothFieldOfView(float dt);
    void SetKickBack(const WeaponBehavior& weapon, bool zoomed, float now);
    void SwayWhileStill(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, bool zoomed, float now);
    void DipInTheAir(const FPSRigidBodyWalker& walker, bool zoomed, float now);
    void SetBobRate(const FPSRigidBodyWalker& walker, const InputControl& input, float dt);
    void RaiseSights(const WeaponBehavior& weapon, FPSRigidBodyWalker& walker, const ::SmoothMouseLook* look);
    void LowerSights(FPSRigidBodyWalker& walker, const ::SmoothMouseLook* look);
    void AimedTargets(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, const InputControl& input,
                      const FPSPlayer& player, bool thirdPerson, BobTargets& bob);
    void HipTargets(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, const InputControl& input,
                    const FPSPlayer& player, bool dzZoom, BobTargets& bob, float& strafeTarget);
    void UnzoomedMovement(const WeaponBehavior& weapon, const FPSRigidBodyWalker& walker, const InputControl& input,
                          const FPSPlayer& player, bool dzZoom, BobTargets& bob, float& strafeTarget, float& gunZ);
    void ApplyBob(const BobTargets& bob, float sdt);
    Transform* PlaceGun(const WeaponBehavior& weapon, float sdt);
    void TurnAboutPivot(Transform& gunParent, float dt);

    Ref<Transform> restParent_;
    Vector3 parentRestPosition_;
};
