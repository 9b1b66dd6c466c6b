// A prop's health bar: a 3-unit-wide foreground that shrinks from its right end.
#pragma once

#include "engine/core/Core.h"

class Image;

class health_bar_controller : public Behaviour {
    HARROW_CLASS(health_bar_controller, Behaviour)
public:
    Ref<Image> fg_image_bar;
    Ref<GameObject> fg_object;

    void Awake() override;
    void change_health(int health_value);

    static void Reflect(ClassBuilder<health_bar_controller>& c);
};
