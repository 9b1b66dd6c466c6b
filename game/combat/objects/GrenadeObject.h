// A thrown grenade's fuse: its explosive goes off once the fuse the throw set has burnt down.
#pragma once

#include "engine/core/Core.h"

class ExplosiveObject;
class WeaponBehavior;

class GrenadeObject : public Behaviour {
    HARROW_CLASS(GrenadeObject, Behaviour)
public:
    float fuseTimeAmt = 0; // seconds from the throw to the blast
    float startTime = 0;   // game time of the throw
    Ref<ExplosiveObject> ExplosiveObjectComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;

    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<GrenadeObject>& c);
};
