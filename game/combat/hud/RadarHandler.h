// Holds the HUD radar for the HUD controller.
#pragma once

#include "engine/core/Core.h"

class RadarHandler : public Behaviour {
    HARROW_CLASS(RadarHandler, Behaviour)
public:
    Ref<GameObject> Radar;

    static void Reflect(ClassBuilder<RadarHandler>& c) { c.Field("Radar", &RadarHandler::Radar); }
};
