// A list of transforms that scenes may keep; no behaviour.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class class_of_trans : public Behaviour {
    HARROW_CLASS(class_of_trans, Behaviour)
public:
    std::vector<Ref<Transform>> trasn;

    static void Reflect(ClassBuilder<class_of_trans>& c) { c.Field("trasn", &class_of_trans::trasn); }
};
