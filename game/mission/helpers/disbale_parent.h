// Moves its object to the scene root when it starts, where it stays put in the world.
#pragma once

#include "engine/core/Core.h"

class disbale_parent : public Behaviour {
    HARROW_CLASS(disbale_parent, Behaviour)
public:
    void Start() override { transform()->SetParent(nullptr, true); }
};
