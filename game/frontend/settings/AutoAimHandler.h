// The auto-aim switch: "AutoAim" 1 is on, any other value off.
#pragma once

#include "engine/core/Core.h"

class AutoAimHandler : public Behaviour {
    HARROW_CLASS(AutoAimHandler, Behaviour)
public:
    Ref<GameObject> ON, OFF; // the switch's two faces
    inline static bool AutoAImAllowed = true;

    void OnEnable() override;
    void AutoAimClicked();

    static void Reflect(ClassBuilder<AutoAimHandler>& c);

private:
    void ShowFaces(bool on);
};
