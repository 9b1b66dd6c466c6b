// Places the player's view: follows the body with smoothing, eye height and the animated offsets,
// turns the camera by the animated angles, lean, strafe and look roll, runs the landing dip that
// lowers the gun, and the orbiting third-person view (the death replay uses it too).
#pragma once

#include "engine/core/Core.h"

class Animator;
class CamAndWeapAnims;
class FPSPlayer;
class FPSRigidBodyWalker;
class GunSway;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WorldRecenter;

class CameraControl : public Behaviour {
    HARROW_CLASS(CameraControl, Behaviour)
public:
    Ref<GameObject> playerObj;
    bool constantLooking = false; // third person: the body always turns with the camera
    float returnSpeedAmt = 4;     // how fast roll and local angles return to rest
    float landTime = 0.35f;       // landing dip duration, s
    float landAmt = 1;            // landing dip speed, per s
    bool allowThirdPerson = true, allowFirstPerson = true;
    float camSmoothSpeed = 0.075f; // follow smoothing time, s
    float horizontalRotateSpeed = 5, verticalRotateSpeed = 5;
    Vector2 offset; // third-person offset: x sideways, y up
    float minZoom = 1.45f, maxZoom = 10;
    float verticalMin = -25, verticalMax = 85; // third-person pitch limits
    float sphereSizeTpCol = 0.3f;              // radius of the third-person line-of-sight probe
    float rayTestPadding = -0.5f;
    float fpZoomHeadHeight = 1.27f; // where the third-person offset goes when switching back
    float tpModeSwitchZoomDist = 0.65f;
    bool tpPressState = true; // the view toggle is released
    int clipMask = 0;         // layers the third-person probe collides with

    // Run-time state.
    Vector3 CameraAnglesAnim, bobAngles;
    Quaternion tempCamAngles;
    float deltaAmt = 0;
    bool landState = false;
    float landStartTime = 0, landValue = 0, gunDown = 0;
    float dampOriginX = 0, dampOriginY = 0;
    bool thirdPersonActive = false;
    Vector3 dampVel;
    float lerpSpeedAmt = 0;
    float movingTime = 0; // the last placement of the player
    Vector3 targetPos = Vector3(1, 1, 1), targetPos2;
    Vector3 camPos = Vector3(1, 1, 1), tempLerpPos = Vector3(1, 1, 1);
    float rollAmt = 0, lookRollAmt = 0;
    Vector2 offsetAmt;
    float vertical = 0, horizontal = 0;
    bool angleState = false, tpState = false;
    float tpPressTime = 0;
    bool rotating = false, idleRotating = false, rotated = false;
    float zoomDistance = 0, previousZoomDist = 0;
    bool zoomState = false;
    float smoothedDistance = 0, targetDistance = 0, currentDistance = 0;
    Vector3 direction;
    Quaternion camRotation;
    bool tpSwitching = false, tpScopeState = false;
    float distanceVelocity = 0;
    Vector3 dampVelocity;
    float dampOrg = 0;
    float stancePos = 0, stancePosAmt = 0;
    bool viewUnderwater = false;

    Ref<WeaponBehavior> gun;
    Ref<GameObject> weaponObj;
    Ref<Transform> myTransform, playerObjTransform, mainCameraTransform;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<InputControl> InputComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<GunSway> GunSwayComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    Ref<Animator> AnimatorComponent;
    Ref<WorldRecenter> WorldRecenterComponent;

    void Start() override;
    void Update() override;

    // The angle modulo 360 (remainder with the sign of the angle), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // How much nearer the third-person camera must come to keep the body in sight (0: no obstacle).
    float AdjustLineOfSight(Vector3 target, Vector3 direction);

    static void Reflect(ClassBuilder<CameraControl>& c);

private:
    void Follow();
    void FirstPerson();
    void LandingDip();
    void ToggleView();
    void ThirdPerson();
    bool Zoomed() const;
    // The current weapon's switch is over.
    bool WeaponReady() const;

    float eyeHeightVelocity_ = 0;
};
