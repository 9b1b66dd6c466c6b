// Barrel spinner: turns its object about a local axis while it is enabled (a rotary gun's
// barrels while it fires). The weapon switches it on and off.
#pragma once

#include "engine/core/Core.h"

class BarrelSpinner : public Behaviour {
    HARROW_CLASS(BarrelSpinner, Behaviour)
public:
    Vector3 axis{0, 0, 1};         // local axis to turn about
    float degreesPerSecond = 1080; // at full speed
    float spinUpTime = 0.25f;      // seconds from rest to full speed after it is switched on

    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<BarrelSpinner>& c);

private:
    float speed_ = 0; // degrees per second now
};
