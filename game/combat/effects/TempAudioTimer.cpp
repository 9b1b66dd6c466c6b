// The temporary audio object: off again once its clip has played.
#include "game/combat/effects/TempAudioTimer.h"

#include "engine/audio/AudioSource.h"

void TempAudioTimer::Reflect(ClassBuilder<TempAudioTimer>& c) {
    c.Field("aSource", &TempAudioTimer::aSource);
    c.Field("obj", &TempAudioTimer::obj);
    c.Op("ClipTimer", &TempAudioTimer::ClipTimer);
}

void TempAudioTimer::Awake() {
    obj = gameObject();
    if (!aSource) aSource = GetComponent<AudioSource>();
}

void TempAudioTimer::StartTimer() {
    // A copy taken over while still playing starts its wait again.
    StopCoroutine("ClipTimer");
    StartCoroutine(ClipTimer(), "ClipTimer");
}

Routine TempAudioTimer::ClipTimer() {
    const float length = aSource && aSource->clip ? aSource->clip->length() : 0.0f;
    co_await WaitForSeconds(length);
    if (obj) obj->SetActive(false);
}
