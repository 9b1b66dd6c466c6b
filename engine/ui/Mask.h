// Masks: the children of a masking element are clipped to its rect (a scroll view's viewport).
#pragma once

#include "engine/core/Core.h"

// Clips its children to the rect of its own graphic; that graphic itself shows only with showMaskGraphic.
class Mask : public Behaviour {
    HARROW_CLASS(Mask, Behaviour)

public:
    bool showMaskGraphic = true;
    static void Reflect(ClassBuilder<Mask>& c) { c.Field("showMaskGraphic", &Mask::showMaskGraphic); }
};

// Clips its children to its rect; needs no graphic.
class RectMask2D : public Behaviour {
    HARROW_CLASS(RectMask2D, Behaviour)
};
