// Plays a named clip each time its object is shown, then switches the object off when it ends.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Animation;

class on_enable_anim : public Behaviour {
    HARROW_CLASS(on_enable_anim, Behaviour)
public:
    Ref<Animation> anim;
    std::string anim_name = "fired_anim_1";

    void Awake() override;
    void OnEnable() override;

    static void Reflect(ClassBuilder<on_enable_anim>& c);

private:
    Routine OffAfterClip(float seconds);
};
