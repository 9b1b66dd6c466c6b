// The in-level sound player: announcer lines, end stings and a few battle sounds. So far the
// distant gunfire the enemy guns ask for, which plays nothing yet.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class AudioClip;
class AudioSource;

class interactive_sound_player : public Behaviour {
    HARROW_CLASS(interactive_sound_player, Behaviour)
public:
    Ref<AudioSource> audio_player;          // its own source
    std::shared_ptr<AudioClip> fire_sound;  // distant gunfire

    // Distant gunfire now and then; nothing yet.
    void play_fire_sound() {}

    static void Reflect(ClassBuilder<interactive_sound_player>& c);
};
