// A list of points for helicopters (kept for the scenes; nothing reads it).
#pragma once

#include "engine/core/Core.h"

#include <vector>

class HeliPoints : public Behaviour {
    HARROW_CLASS(HeliPoints, Behaviour)
public:
    std::vector<Ref<GameObject>> HeliPointsList;

    static void Reflect(ClassBuilder<HeliPoints>& c) { c.Field("HeliPointsList", &HeliPoints::HeliPointsList); }
};
