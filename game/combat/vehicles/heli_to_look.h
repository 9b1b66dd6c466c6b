// Takes the orientation of the object tagged "lookingpos" when it starts.
#pragma once

#include "engine/core/Core.h"

class heli_to_look : public Behaviour {
    HARROW_CLASS(heli_to_look, Behaviour)
public:
    Ref<GameObject> start_pos;

    void Start() override;

    static void Reflect(ClassBuilder<heli_to_look>& c);
};
