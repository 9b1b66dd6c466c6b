// The player-speed control: stores "PlayerSen" and has the walker re-read it.
#pragma once

#include "engine/core/Core.h"

class FPSRigidBodyWalker;
class Slider;

class PlayerSpeedSlider : public Behaviour {
    HARROW_CLASS(PlayerSpeedSlider, Behaviour)
public:
    Ref<Slider> sen_slider;               // taken from its own object when enabled
    Ref<FPSRigidBodyWalker> PlayerWalker; // may be empty (in the menu)

    void OnEnable() override;

    void set_value();
    void OnSliderChange();

    static void Reflect(ClassBuilder<PlayerSpeedSlider>& c);
};
