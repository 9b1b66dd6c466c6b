// The player's health, damage and death. So far the lives and the links the level flow uses;
// the damage rule, healing and the HUD come with the rest of the player.
#pragma once

#include "engine/core/Core.h"

class CameraControl;
class SmoothMouseLook;

class FPSPlayer : public Behaviour {
    HARROW_CLASS(FPSPlayer, Behaviour)
public:
    Ref<GameObject> StartingPointforDeathCam; // where the replay flight begins
    Ref<GameObject> MyDeathReplyCam;          // the replay camera object
    int MyLifes = 1;                          // lives left in this level
    Ref<CameraControl> CameraControlComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<GameObject> crosshairUiObj;

    void Awake() override;
    // The respawn: the replay camera goes off and the start-up runs again.
    void CallStart();

    static void Reflect(ClassBuilder<FPSPlayer>& c);
};
