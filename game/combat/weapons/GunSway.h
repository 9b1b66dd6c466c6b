// Turns the weapons object with the camera rig and works out the sideways and vertical sway of
// the gun from how fast the view turns; the aiming adds the sway to the gun's position.
#pragma once

#include "engine/core/Core.h"

class FPSRigidBodyWalker;
class Ironsights;
class WeaponBehavior;
class FPSPlayer;
class InputControl;
class CameraControl;

class GunSway : public Behaviour {
    HARROW_CLASS(GunSway, Behaviour)
public:
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent; // the current weapon, every frame
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<GameObject> cameraObj; // the camera rig
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;

    float dampSpeed = 0.001f; // smoothing time of the lagging view angles, s
    float dampVelocity1 = 0, dampVelocity2 = 0, dampVelocity6 = 0, dampVelocity7 = 0;
    Vector3 targetRotation;  // the rig's pitch and yaw this frame, and the weapon roll
    Vector3 targetRotation2; // the lagging pitch and yaw
    float targetRotationRoll = 0, targetRotationPitch = 0;
    Vector3 tempEulerAngles;             // the angles given to the weapons object
    float localSide = 0, localRaise = 0; // unclamped sway offsets
    float swingAmt = 0.035f;             // limit of the sway offsets
    float swingSpeed = 9;                // sway offset per degree per second of turning
    float localRoll = 0, localPitch = 0, rollSpeed = 0;
    float zAxis1 = 0, zAxis2 = 0; // the camera's and the rig's local roll
    float gunBobRoll = 10, gunBobYaw = 16;
    float swayAmount = 1; // overall sway factor, written by the pivot
    float swayVal = 1;    // swayAmount, halved while zoomed
    float rollSwayAmount = 1;
    float walkBobYawAmount = 1, walkBobRollAmount = 1, sprintBobYawAmount = 1, sprintBobRollAmount = 1;
    bool dzAiming = false;         // dead-zone aiming is active, written by the pivot
    float zDampVel = 0, zDamp = 0; // the firing roll kick, smoothed

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<GunSway>& c);

private:
    void Link();
};
