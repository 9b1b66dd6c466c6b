// A thrown grenade's fuse. So far the fuse the shot routine sets.
#pragma once

#include "engine/core/Core.h"

class GrenadeObject : public Behaviour {
    HARROW_CLASS(GrenadeObject, Behaviour)
public:
    float fuseTimeAmt = 0; // seconds from the throw to the blast

    static void Reflect(ClassBuilder<GrenadeObject>&) {}
};
