// The weapon pivot: brings the weapon back to its rest pose after every disturbance, plays the
// jump and land poses, and runs the two optional aiming modes (dead-zone aiming, in which the
// weapon moves inside a box and the view turns only at its edges, and sway leading).
#pragma once

#include "engine/core/Core.h"

class Animator;
class GunSway;
class FPSPlayer;
class FPSRigidBodyWalker;
class WeaponBehavior;
class SmoothMouseLook;
class InputControl;
class PlayerWeapons;
class Ironsights;

class WeaponPivot : public Behaviour {
    HARROW_CLASS(WeaponPivot, Behaviour)
public:
    Ref<GunSway> GunSwayComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent; // the inventory's current weapon, every frame
    Ref<SmoothMouseLook> SmoothMouseLookComponent;
    Ref<InputControl> InputComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<GameObject> playerObj;

    bool noDeadzoneAiming = false;
    bool deadzoneLooking = false; // dead-zone aiming is on
    bool deadzoneZooming = false; // dead-zone aiming only while zoomed
    bool swayLeadingMode = false; // the weapon leads the look input
    bool wasDeadzoneZooming = false;
    bool swayLeadingFollowCrosshair = true;
    float verticalSpeed = 1, horizontalSpeed = 1; // weapon turn per unit of look input, degrees
    float swayAmount = 1;                         // weapon lead per unit of look input in sway leading, degrees
    float neutralSpeed = 0.2f;                    // share of the way back to rest taken per frame
    Ref<Transform> pivot;                         // the point the weapon turns about
    Ref<Transform> childTransform;
    Ref<Transform> myTransform;
    float cameraParentYaw = 0; // the child's local pitch as a signed angle
    Vector3 rotateAmtNeutral;
    Vector3 mouseOffsetTarg;
    Vector3 animOffsetTarg; // animated by the pivot's clips
    float animSpeed = 1;
    Vector3 velocity2;
    float velocity3 = 0;
    Ref<Animator> PivotAnimatorComponent;
    float y = 0, yTarg = 0, sumY = 0, x = 0, xTarg = 0, sumX = 0; // this frame's turn and the sum so far
    bool init = false;                                            // the normal (not dead-zone) mode has been entered
    bool dzSprintState = false, dzProneState = false, dzClimbState = false, dzAimState = false, dzZoomState = false;
    float swayAmt = 0; // the sway's amount as it was when the pivot started
    Vector2 inputSmoothDampVel;
    float leadRoll = 0, leadPitch = 0;
    float maxFreeAimFOV = 15; // in dead-zone zooming, a wider zoom keeps free aim

    void Start() override;
    void Update() override;

    void PlayJumpAnim();
    void PlayLandAnim();
    void HorizontalLook();
    void VerticalLook();
    void ToggleDeadzoneZooming();
    void ToggleSwayLeadingMode();

    static void Reflect(ClassBuilder<WeaponPivot>& c);

private:
    void Link();
    void HideCrosshair();
    void UpdateMode(bool zoomed, bool thirdPerson);
    // Critically damped turn of this frame's x and y toward their targets.
    void SmoothTowards(float targetX, float targetY, float sdt);
    // The bob pitch the aiming gives the child when the child is also the gun's parent.
    float AimingPitch() const;

    Vector3 restPosition_, childRestPosition_;
};
