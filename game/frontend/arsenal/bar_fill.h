// The older upgrade bar: shows one upgrade level and hands it to the load-out as the clip size.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Image;

class bar_fill : public Behaviour {
    HARROW_CLASS(bar_fill, Behaviour)
public:
    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Image> bar_image;
    std::string weapon_name; // the key

    void Awake() override;
    void OnEnable() override;

    static void Reflect(ClassBuilder<bar_fill>& c);
};
