// The touch look. So far the tutorial flags the level start writes.
#pragma once

#include "engine/core/Core.h"

class SmoothMouseLook : public Behaviour {
    HARROW_CLASS(SmoothMouseLook, Behaviour)
public:
    bool IsDOneForAssault = false, IsDoneForGunner = false, IsDoneForSniper = false;
    bool CanCalledOnce = true;

    static void Reflect(ClassBuilder<SmoothMouseLook>&) {}
};
