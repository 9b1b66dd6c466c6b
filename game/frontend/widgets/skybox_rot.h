// Turns the sky slowly: 2 degrees a second of game time.
#pragma once

#include "engine/core/Core.h"

class skybox_rot : public Behaviour {
    HARROW_CLASS(skybox_rot, Behaviour)
public:
    void Update() override;
};
