// The camera shake on the main camera: enabling it plays one shake.
#pragma once

#include "engine/core/Core.h"

class Kesh_CameraShake : public Behaviour {
    HARROW_CLASS(Kesh_CameraShake, Behaviour)
public:
    static void Reflect(ClassBuilder<Kesh_CameraShake>&) {}
};
