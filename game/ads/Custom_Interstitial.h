// The makers' own full-screen interstitial. For now only the flag that says it is on screen, which
// the menu's sliding tweens wait on.
#pragma once

#include "engine/core/Core.h"

class Custom_Interstitial : public Behaviour {
    HARROW_CLASS(Custom_Interstitial, Behaviour)
public:
    inline static bool custom_ins_started = false;
};
