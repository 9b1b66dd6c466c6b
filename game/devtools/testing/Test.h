// Developers' report: lists the skinned meshes among its children.
#pragma once

#include "engine/core/Core.h"

class Test : public Behaviour {
    HARROW_CLASS(Test, Behaviour)
public:
    void Start() override;
};
