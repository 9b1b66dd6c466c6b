// A spawning point and its destination: the point pair of the enemy car.
#pragma once

#include "engine/core/Core.h"

class GizmoPointInfo : public Behaviour {
    HARROW_CLASS(GizmoPointInfo, Behaviour)
public:
    Ref<GameObject> SpawningPoint;
    Ref<GameObject> DestinationPoint;

    static void Reflect(ClassBuilder<GizmoPointInfo>& c) {
        c.Field("SpawningPoint", &GizmoPointInfo::SpawningPoint);
        c.Field("DestinationPoint", &GizmoPointInfo::DestinationPoint);
    }
};
