// A mute button's two-state looks, following "Music" or "Sound" ("yes" while muted).
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <string>

class Sprite;

class sprite_switch : public Behaviour {
    HARROW_CLASS(sprite_switch, Behaviour)
public:
    std::shared_ptr<Sprite> OnBg, OffBg; // the button's own image, unmuted and muted
    Ref<GameObject> on, off;             // shown for the unmuted and the muted state
    bool isMusic = false;                // stands for music rather than sound

    void Awake() override;
    void OnEnable() override;

    // Sent by the menu's music toggle after it flipped "Music"; the sound toggle sends the other.
    void sprite_swap();
    void sprite_swap2();

    static void Reflect(ClassBuilder<sprite_switch>& c);

private:
    // Shows the state stored under `key`; true when it reads muted.
    bool ShowState(const std::string& key);
};
