// The player's one reader of the touch controls. Every player component reads the controls
// through its fields, never from the input layer itself.
#pragma once

#include "engine/core/Core.h"

class FPSPlayer;

class InputControl : public Behaviour {
    HARROW_CLASS(InputControl, Behaviour)
public:
    Ref<FPSPlayer> FPSPlayerComponent; // on the same object, found at start

    // "hold": true while the control is held; "press": only in the frame it goes down.
    bool fireHold = false, firePress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false, jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool zoomHold = false, zoomPress = false;
    bool leanLeftHold = false, leanRightHold = false;
    bool useHold = false, usePress = false, usePressUp = false;
    bool toggleCameraHold = false, toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool moveHold = false, movePress = false, throwHold = false; // kept for readers; nothing writes them
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false, selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false, selectWeap4Press = false,
         selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false,
         selectWeap9Press = false, selectWeap0Press = false;
    float mouseWheel = 0;
    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0; // -1, 0 or +1 from the direction buttons
    float deadzone = 0.2f;                  // radial dead zone of the virtual sticks
    Vector2 moveInput, lookInput;           // the sticks after the dead zone
    float moveX = 0, moveY = 0;             // movement, each in [-1, 1]
    float lookX = 0, lookY = 0;             // look input for this frame
    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false; // edge memory

    void Start() override;
    void Update() override;

    // A squared response scaled to the frame rate: input × |input| × smoothed frame time × 60.
    float AccelerateInput(float input) const;
    static float SquaredResponse(float input); // the look stick's curve, without the frame time
    // The sticks' radial dead zone, rescaled so that full deflection still reads 1.
    Vector2 RadialDeadZone(Vector2 stick) const;

    static void Reflect(ClassBuilder<InputControl>& c);
};
