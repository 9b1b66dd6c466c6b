// Spins a rotor about its own forward axis (tail rotors).
#pragma once

#include "engine/core/Core.h"

class PropellerRotateAlt : public Behaviour {
    HARROW_CLASS(PropellerRotateAlt, Behaviour)
public:
    float rotationSpeed = 2500; // degrees per second

    void Update() override;

    static void Reflect(ClassBuilder<PropellerRotateAlt>& c);
};
