// The level music: starts its source at a low volume; the scene picks the loop.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class AudioClip;

class ingame_music : public Behaviour {
    HARROW_CLASS(ingame_music, Behaviour)
public:
    std::shared_ptr<AudioClip> clip1, clip2;

    static constexpr float kStartVolume = 0.3f;

    void Start() override;
    void change_music(int i);

    static void Reflect(ClassBuilder<ingame_music>& c);
};

// Plays its object's source from the start, bound to a scene event.
class FooterSound : public Behaviour {
    HARROW_CLASS(FooterSound, Behaviour)
public:
    void PLaySound();
    static void Reflect(ClassBuilder<FooterSound>& c);
};

class shoot : public Behaviour {
    HARROW_CLASS(shoot, Behaviour)
public:
    void shooting();
    static void Reflect(ClassBuilder<shoot>& c);
};
