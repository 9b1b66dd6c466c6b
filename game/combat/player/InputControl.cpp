// The player's reader of the touch controls.
#include "game/combat/player/InputControl.h"

#include "game/combat/player/FPSPlayer.h"

void InputControl::Reflect(ClassBuilder<InputControl>& c) {
    c.ExecutionOrder(-100);
    c.Field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
    c.Field("deadzone", &InputControl::deadzone);
}

void InputControl::Start() {}

void InputControl::Update() {}

float InputControl::AccelerateInput(float) const {
    return 0;
}
