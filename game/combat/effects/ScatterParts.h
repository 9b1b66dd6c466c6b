// Debris of a destroyed object: pushes its loose parts apart and removes the object later.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class ScatterParts : public Behaviour {
    HARROW_CLASS(ScatterParts, Behaviour)
public:
    bool x = false, y = false, z = false; // which axes are scaled
    float minimumForce = 0;
    float maximumForce = 10;
    std::vector<Ref<GameObject>> partsToScatter;
    float DestryAfterSeconds = 2;

    void OnEnable() override;

    static void Reflect(ClassBuilder<ScatterParts>& c);
};
