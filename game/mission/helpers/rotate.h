// Spins its object about one of its own axes: "y" by a fixed step per frame, "x", "z", "-x" and "-z"
// at a rate per second.
#pragma once

#include "engine/core/Core.h"

#include <string>

class rotate : public Behaviour {
    HARROW_CLASS(rotate, Behaviour)
public:
    std::string rotate_along = "y";
    float speed = 10;

    void Update() override;

    static void Reflect(ClassBuilder<rotate>& c) {
        c.Field("rotate_along", &rotate::rotate_along);
        c.Field("speed", &rotate::speed);
    }
};
