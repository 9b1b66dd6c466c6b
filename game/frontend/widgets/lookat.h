// Turns its object once, when it starts, to face the object tagged "look".
#pragma once

#include "engine/core/Core.h"

class lookat : public Behaviour {
    HARROW_CLASS(lookat, Behaviour)
public:
    Ref<GameObject> look;

    void Start() override;

    static void Reflect(ClassBuilder<lookat>& c) { c.Field("look", &lookat::look); }
};
