// A patrol route: an object whose direct children are the waypoints, in child order.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class WaypointGroup : public Behaviour {
    HARROW_CLASS(WaypointGroup, Behaviour)
public:
    bool drawWaypoints = true; // editor drawing of the route only
    std::vector<Ref<Transform>> wayPoints;
    Ref<Transform> myTransform;

    void Start() override;

    static void Reflect(ClassBuilder<WaypointGroup>& c);
};
