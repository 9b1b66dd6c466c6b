// The car-physics kit's route: an ordered list of waypoint transforms.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class WaypointContainer : public Component {
    HARROW_CLASS(WaypointContainer, Component)
public:
    std::vector<Ref<Transform>> waypoints;

    static void Reflect(ClassBuilder<WaypointContainer>& c) { c.Field("waypoints", &WaypointContainer::waypoints); }
};
