// Moves its object to the scene root when it starts, keeping its world placement.
#pragma once

#include "engine/core/Core.h"

class remove_parent : public Behaviour {
    HARROW_CLASS(remove_parent, Behaviour)
public:
    void Start() override { transform()->SetParent(nullptr, true); }
};
