// Keeps every audio source of its object at the stored music or sound volume.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioSource;

class music_sound_on_off : public Behaviour {
    HARROW_CLASS(music_sound_on_off, Behaviour)
public:
    bool isMusic = false; // the sources carry music, not sound effects
    std::shared_ptr<AudioClip> victory_sound;
    std::vector<Ref<AudioSource>> AudioSources; // gathered anew at every refresh

    // Music plays below the stored value, so that a full slider still leaves room for the effects.
    static constexpr float kMusicHeadroom = 1.5f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void stop_ingame_play_vic();

    static void Reflect(ClassBuilder<music_sound_on_off>& c);

private:
    void Refresh(bool everyFrame);
};
