// Places the player's view. So far the switch the death-replay camera throws.
#pragma once

#include "engine/core/Core.h"

class CameraControl : public Behaviour {
    HARROW_CLASS(CameraControl, Behaviour)
public:
    Ref<GameObject> playerObj;
    bool thirdPersonActive = false;

    static void Reflect(ClassBuilder<CameraControl>& c) { c.Field("playerObj", &CameraControl::playerObj); }
};
