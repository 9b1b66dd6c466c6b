// A thrown or shot arrow. So far the fields the shot routine sets when it launches one.
#pragma once

#include "engine/core/Core.h"

class ArrowObject : public Behaviour {
    HARROW_CLASS(ArrowObject, Behaviour)
public:
    float damageAdd = 20;    // extra damage at full pull
    float damageAddAmt = 0;  // damageAdd times the pull of this shot
    int objectPoolIndex = 0; // pool entry it came from
    float velFactor = 0;     // the pull of this shot, 0..1
    float visibleDelay = 0;  // seconds after launch before it is drawn
    bool falling = false;    // released to fall freely

    void InitializeProjectile() {}

    static void Reflect(ClassBuilder<ArrowObject>& c) {
        c.Field("damageAdd", &ArrowObject::damageAdd);
        c.Field("falling", &ArrowObject::falling);
        c.Op("InitializeProjectile", &ArrowObject::InitializeProjectile);
    }
};
