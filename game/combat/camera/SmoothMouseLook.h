// The touch look: yaw and pitch of the view with their limits, the weapon's recoil, smoothing,
// the look speed per post and the first look gestures of the tutorial.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class FPSPlayer;
class InputControl;
class game_starter;

class SmoothMouseLook : public Behaviour {
    HARROW_CLASS(SmoothMouseLook, Behaviour)
public:
    std::vector<Ref<GameObject>> ThingsToOnAfterMoveTut, ThingsToOffAfterMoveTut;
    std::vector<Ref<GameObject>> ThingsToOnAfterGunnerTut, ThingsToOffAfterGunnerTut;
    Ref<InputControl> InputComponent;
    Ref<GameObject> playerObj;
    Ref<FPSPlayer> FPSPlayerComponent;
    float sensitivity = 4;                  // 2 × the shared factor, taken at start
    inline static float sensitivityAmt = 4; // the look speed the whole player shares
    float minimumX = -360, maximumX = 360;  // yaw limits, degrees
    float minimumY = -85, maximumY = 85;    // pitch limits, degrees
    float rotationX = 0, rotationY = 0;     // yaw and pitch without recoil
    Quaternion xQuaternion, yQuaternion;    // of the last update
    float inputY = 0;                       // pitch with the vertical recoil
    float horizontalDelta = 0;              // yaw turned in the last update, [-180, 180]
    float smoothSpeed = 0.35f;              // share of the remaining turn per frame at 60 fps
    float playerMovedTime = 0;              // last placement; no smoothing for 0.1 s after it
    Quaternion originalRotation;            // the rig parent's pitch and yaw at start
    Ref<Transform> myTransform;
    float recoilX = 0, recoilY = 0; // raised by the weapon
    bool dzAiming = false;          // the look input moves the weapon pivot instead
    bool invertVerticalLook = false;
    bool thirdPerson = false;     // set by the camera
    bool tpIdleCamRotate = false; // set by the camera while it orbits freely
    bool IsDOneForAssault = false, IsDoneForGunner = false, IsDoneForSniper = false;
    Ref<GameObject> Hand;
    std::vector<Ref<GameObject>> ThingsToOnAfterMoveTutSniper;
    bool PayAnimCallOnce = false; // both look axes moving
    bool CanAutolock = true;
    bool CanCalledOnce = true;
    Ref<game_starter> StarterScript;

    void Start() override;
    void Update() override;

    // The view set from outside (a placement, the way back from third person): yaw and pitch, no
    // recoil, and the stored rotations back at identity.
    void ResetView(float yaw, float pitch);

    static void Reflect(ClassBuilder<SmoothMouseLook>& c);

private:
    // The first look gestures of a first play advance the tutorial, one step a frame.
    void TutorialStep();

    bool started_ = false;
    bool placedBeforeStart_ = false;
};
