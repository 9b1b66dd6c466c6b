// Cross-fades its object's animation to a named clip when told to.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Animation;

class fade : public Behaviour {
    HARROW_CLASS(fade, Behaviour)
public:
    Ref<Animation> anim;
    std::string anim_name;

    void Start() override;
    void fade_in();

    static void Reflect(ClassBuilder<fade>& c);
};
