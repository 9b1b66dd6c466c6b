// Spins a rotor about its own up axis.
#pragma once

#include "engine/core/Core.h"

class PropellerRotate : public Behaviour {
    HARROW_CLASS(PropellerRotate, Behaviour)
public:
    float rotationSpeed = 2500; // degrees per second

    void Update() override;

    static void Reflect(ClassBuilder<PropellerRotate>& c);
};
