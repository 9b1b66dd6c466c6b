// The player's reader of the touch controls.
#include "game/combat/player/InputControl.h"

#include "engine/input/TouchControls.h"
#include "game/combat/player/FPSPlayer.h"

#include <cmath>

namespace {

// Holding both sides cancels out to 0 instead of favouring one of them.
float ButtonAxis(bool negative, bool positive) {
    if (negative && !positive) return -1;
    if (positive && !negative) return 1;
    return 0;
}

// One d-pad axis: the hold of the side it points to, and a press only in the first frame of a hold.
void DpadAxis(float value, bool& negHold, bool& posHold, bool& negPress, bool& posPress, bool& negState,
              bool& posState) {
    // Clearing the other side's memory makes a direct flip from left to right count as a fresh
    // press, even without a neutral frame between.
    if (value > 0) {
        posHold = true;
        negHold = false;
        negState = false;
        negPress = false;
        // The press must be worked out before the memory is set, or it would not come true. Values
        // of 0, 1, 1 over three frames give false, true, false.
        posPress = !posState;
        posState = true;
    } else if (value < 0) {
        negHold = true;
        posHold = false;
        posState = false;
        posPress = false;
        negPress = !negState;
        negState = true;
    } else {
        // Reading 0 rearms both sides, so the next push in either direction is a new press.
        negHold = posHold = false;
        negPress = posPress = false;
        negState = posState = false;
    }
}

} // namespace

void InputControl::Reflect(ClassBuilder<InputControl>& c) {
    c.ExecutionOrder(-100);
    c.Field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
    c.Field("deadzone", &InputControl::deadzone);
}

void InputControl::Start() {
    // A player reference that is already set is kept.
    if (!FPSPlayerComponent) FPSPlayerComponent = GetComponent<FPSPlayer>();
}

// Multiplying by the absolute value keeps the sign: -0.5 becomes -0.25, while -1, 0 and 1 stay as
// they are.
float InputControl::SquaredResponse(float input) { return input * std::fabs(input); }

// At a smoothed 60 frames a second the time factor is 1, so 0.5 gives 0.25; at 30 frames a second
// it gives 0.5.
float InputControl::AccelerateInput(float input) const {
    return SquaredResponse(input) * Time::smoothDeltaTime() * 60.0f;
}

// Works on the stick's length, not on each axis, so the direction is kept. With a dead zone of
// 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and the output grows from 0 at the edge
// without a jump.
Vector2 InputControl::RadialDeadZone(Vector2 v) const {
    float length = v.magnitude();
    // A dead zone of the whole stick (or more) leaves nothing to rescale.
    if (length < deadzone || deadzone >= 1) return Vector2(0, 0);
    // A centred stick gets this far when the dead zone is 0, and would then be divided by its zero
    // length.
    if (length <= 0.00001f) return Vector2(0, 0);
    return v / length * ((length - deadzone) / (1 - deadzone));
}

void InputControl::Update() {
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        // A held trigger must not keep firing through a restart. The other fields keep what the
        // last full update wrote.
        fireHold = false;
        return;
    }

    leftHold = TouchControls::GetButton("Left");
    rightHold = TouchControls::GetButton("Right");
    forwardHold = TouchControls::GetButton("Forward");
    backHold = TouchControls::GetButton("Back");
    moveXButton = ButtonAxis(leftHold, rightHold);
    moveYButton = ButtonAxis(backHold, forwardHold);

    moveInput = RadialDeadZone(
        Vector2(TouchControls::GetAxis("Joystick Move X"), TouchControls::GetAxis("Joystick Move Y")));
    // Shape and dead-zone the deflection itself, then scale by the frame time: the turn per second
    // is the same at any frame rate (at 60 frames a second a full deflection reads 1 per frame).
    lookInput = RadialDeadZone(Vector2(SquaredResponse(TouchControls::GetAxis("Joystick Look X")),
                                       SquaredResponse(TouchControls::GetAxis("Joystick Look Y")))) *
                (Time::smoothDeltaTime() * 60.0f);

    // Buttons and stick add up before the clamp: a button at 1 with the stick at 0.5 gives 1, and
    // a button at -1 with the same stick gives -0.5.
    moveX = Mathf::Clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = Mathf::Clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
    // Look input is not clamped, so a fast swipe passes in full. The stick's share was squared
    // before its dead zone: a push of 0.4 along one axis becomes 0.16, which a dead zone of 0.2
    // swallows.
    lookX = TouchControls::GetAxisRaw("Mouse X") + lookInput.x;
    lookY = TouchControls::GetAxisRaw("Mouse Y") + lookInput.y;

    // An analog trigger counts as held above 0.1. The matching press fields further down come from
    // the buttons alone.
    fireHold = TouchControls::GetButton("Fire") || TouchControls::GetAxisRaw("Xbox R Trigger") > 0.1f;
    zoomHold = TouchControls::GetButton("Zoom") || TouchControls::GetAxisRaw("Xbox L Trigger") > 0.1f;

    // The negative side goes first in each pair, so left comes before right and, below, down
    // before up. The last two arguments carry the memory from one frame to the next.
    DpadAxis(TouchControls::GetAxis("Xbox Dpad X"), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress,
             xboxDpadRightPress, xbdpLstate, xbdpRstate);
    DpadAxis(TouchControls::GetAxis("Xbox Dpad Y"), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress,
             xboxDpadUpPress, xbdpDstate, xbdpUstate);

    using TC = TouchControls;
    firePress = TC::GetButtonDown("Fire");
    reloadPress = TC::GetButtonDown("Reload");
    fireModePress = TC::GetButtonDown("Fire Mode");
    jumpHold = TC::GetButton("Jump");
    jumpPress = TC::GetButtonDown("Jump");
    crouchHold = TC::GetButton("Crouch");
    proneHold = TC::GetButton("Prone");
    sprintHold = TC::GetButton("Sprint");
    zoomPress = TC::GetButtonDown("Zoom");
    leanLeftHold = TC::GetButton("Lean Left");
    leanRightHold = TC::GetButton("Lean Right");
    useHold = TC::GetButton("Use");
    usePress = TC::GetButtonDown("Use");
    usePressUp = TC::GetButtonUp("Use");
    toggleCameraHold = TC::GetButton("Toggle Camera");
    toggleCameraDown = TC::GetButtonDown("Toggle Camera");
    grenadeHold = TC::GetButton("Throw Grenade");
    deadzonePress = TC::GetButtonDown("Toggle Deadzone Aiming");
    meleePress = TC::GetButtonDown("Melee Attack");
    flashlightPress = TC::GetButtonDown("Toggle Flashlight");
    holsterPress = TC::GetButtonDown("Holster Weapon");
    dropPress = TC::GetButtonDown("Drop Weapon");
    bulletTimePress = TC::GetButtonDown("Bullet Time");
    helpPress = TC::GetButtonDown("Help");
    menuPress = TC::GetButtonDown("Main Menu");
    pausePress = TC::GetButtonDown("Pause");
    selectNextPress = TC::GetButtonDown("Select Next Weapon");
    selectPrevPress = TC::GetButtonDown("Select Previous Weapon");
    selectGrenPress = TC::GetButtonDown("Select Next Grenade");
    // The table starts with slot 0, so that position i matches the control named with i. The
    // header declares slot 0 last, so its order can't be copied here.
    bool* slots[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press, &selectWeap4Press,
                     &selectWeap5Press, &selectWeap6Press, &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
    for (int i = 0; i < 10; ++i) *slots[i] = TC::GetButtonDown("Select Weapon " + std::to_string(i));
    mouseWheel = TC::GetAxis("Mouse Scroll Wheel");
}
