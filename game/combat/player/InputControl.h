// The player's one reader of the touch controls. Every player component reads the controls
// through its fields, never from the input layer itself.
#pragma once

#include "engine/core/Core.h"

class InputControl : public Behaviour {
    HARROW_CLASS(InputControl, Behaviour)
public:
    static void Reflect(ClassBuilder<InputControl>&) {}
};
