// The temporary audio object's timer.
#include "game/combat/effects/TempAudioTimer.h"

#include "engine/audio/AudioSource.h"

void TempAudioTimer::Reflect(ClassBuilder<TempAudioTimer>& c) {
    c.Field("aSource", &TempAudioTimer::aSource);
    c.Field("obj", &TempAudioTimer::obj);
    c.Op("ClipTimer", &TempAudioTimer::ClipTimer);
}

void TempAudioTimer::Awake() {}
Routine TempAudioTimer::ClipTimer() { co_return; }
void TempAudioTimer::StartTimer() {}
