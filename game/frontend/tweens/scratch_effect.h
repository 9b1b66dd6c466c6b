// A "scratch" reveal: the child image fills in, then the object grows to a slightly random size.
#pragma once

#include "engine/core/Core.h"

class Image;

class scratch_effect : public Behaviour {
    HARROW_CLASS(scratch_effect, Behaviour)
public:
    float time_of_scrath = 0.25f;
    float time_of_scaling = 1.5f;
    Ref<Image> child_image;
    Ref<Image> my_image;
    float scrath_lerper = 0, scaling_lerper = 0;
    Vector3 initial_scale = Vector3(1, 1, 1);
    Vector3 final_scale;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<scratch_effect>& c);
};
