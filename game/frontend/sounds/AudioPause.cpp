// A source muted by the switches: only a mute with its volume at 0 silences it.
#include "game/frontend/sounds/AudioPause.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/startup/PrefKeys.h"

void AudioPause::Reflect(ClassBuilder<AudioPause>& c) { c.Field("isMusic", &AudioPause::isMusic); }

void AudioPause::Awake() { ApplyStoredMute(); }
void AudioPause::Start() { ApplyStoredMute(); }

void AudioPause::ApplyStoredMute() {
    AudioSource* source = GetComponent<AudioSource>();
    if (isMusic) {
        if (source) source->mute = GameManager1::isMusicMute;
        return;
    }
    // The sound switch's own key: nothing writes any other, and reading one would clear the
    // player's mute on every scene load.
    GameManager1::isSoundMute = PlayerPrefs::GetString(prefkeys::kSound, "no") == "yes";
    if (source) source->mute = GameManager1::isSoundMute;
}

void AudioPause::Update() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    if (isMusic)
        source->mute = GameManager1::isMusicMute && GameManager1::music_volume <= 0;
    else
        source->mute = GameManager1::isSoundMute && GameManager1::sound_volume <= 0;
}
