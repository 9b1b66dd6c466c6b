// Mutes its object's audio source by the audio switches.
#pragma once

#include "engine/core/Core.h"

class AudioPause : public Behaviour {
    HARROW_CLASS(AudioPause, Behaviour)
public:
    bool isMusic = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<AudioPause>& c);

private:
    void ApplyStoredMute();
};
