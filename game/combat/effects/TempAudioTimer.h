// The pooled temporary audio object: it switches itself off once its clip has played.
#pragma once

#include "engine/core/Core.h"

class AudioSource;

class TempAudioTimer : public Behaviour {
    HARROW_CLASS(TempAudioTimer, Behaviour)
public:
    Ref<AudioSource> aSource;
    Ref<GameObject> obj; // its own object

    void Awake() override;
    Routine ClipTimer();
    void StartTimer();

    static void Reflect(ClassBuilder<TempAudioTimer>& c);
};
