// Hides its object when the remote ad setting allows few ads. So far a shell.
#pragma once

#include "engine/core/Core.h"

class AdLabel : public Behaviour {
    HARROW_CLASS(AdLabel, Behaviour)
public:
    static void Reflect(ClassBuilder<AdLabel>&) {}
};
