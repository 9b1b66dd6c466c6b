// A mute button's two-state looks, following "Music" or "Sound". So far only the messages the
// menu's toggles send; the looks come with the settings.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class Sprite;

class sprite_switch : public Behaviour {
    HARROW_CLASS(sprite_switch, Behaviour)
public:
    std::shared_ptr<Sprite> OnBg, OffBg; // the button's own image, unmuted and muted
    Ref<GameObject> on, off;             // shown for the unmuted and the muted state
    bool isMusic = false;                // stands for music rather than sound

    void sprite_swap();
    void sprite_swap2();

    static void Reflect(ClassBuilder<sprite_switch>& c);
};
