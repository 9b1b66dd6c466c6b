// The sniper scope's zoom slider: sets the field of view of the sniper weapons' scope.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class WeaponBehavior;

class ZoomSlider : public Behaviour {
    HARROW_CLASS(ZoomSlider, Behaviour)
public:
    std::vector<Ref<WeaponBehavior>> MySnipers; // the sniper weapons whose scope it sets

    void OnEnable() override;
    // The slider moved to v (0 to 1).
    void OnValueChange(float v);

    static void Reflect(ClassBuilder<ZoomSlider>& c);

private:
    void SetFov(float fov);
};
