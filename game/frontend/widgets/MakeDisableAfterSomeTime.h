// Switches its own object off a while after each time it is switched on (overlays, hints).
#pragma once

#include "engine/core/Core.h"

class MakeDisableAfterSomeTime : public Behaviour {
    HARROW_CLASS(MakeDisableAfterSomeTime, Behaviour)
public:
    float WaitTime = 1; // real seconds, so a paused game still clears the overlay

    void OnEnable() override;

    static void Reflect(ClassBuilder<MakeDisableAfterSomeTime>& c);

private:
    Routine SwitchOffLater();
};
