// The remote ad policy's results for this run.
#pragma once

#include "engine/core/Core.h"

class read_date : public Behaviour {
    HARROW_CLASS(read_date, Behaviour)
public:
    inline static int MyAdSettingValue = 0; // 0 turns most interstitials off, higher values allow more
    inline static bool dev_release = false;

    static void Reflect(ClassBuilder<read_date>&) {}
};
