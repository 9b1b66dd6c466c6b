// Keeps another object on this one: every frame `ai` is moved to this object's position.
#pragma once

#include "engine/core/Core.h"

class nav : public Behaviour {
    HARROW_CLASS(nav, Behaviour)
public:
    Ref<GameObject> ai;

    void Update() override;

    static void Reflect(ClassBuilder<nav>& c);
};
