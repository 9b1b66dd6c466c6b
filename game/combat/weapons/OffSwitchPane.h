// A panel that hides the crosshair while it is open.
#pragma once

#include "engine/core/Core.h"

class Image;

class OffSwitchPane : public Behaviour {
    HARROW_CLASS(OffSwitchPane, Behaviour)
public:
    Ref<Image> CrossHairImage;

    void OnEnable() override;
    void OnDisable() override;
    void OffThis();

    static void Reflect(ClassBuilder<OffSwitchPane>& c);
};
