// The level music and the one-call players.
#include "game/frontend/sounds/ingame_music.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// Drives the audio source on each component's own object: one starts the level loop and can swap
// its clip, the other two replay their source at each call through a shared helper. An object
// without a source stays silent.
void ingame_music::Reflect(ClassBuilder<ingame_music>& c) {
    c.Field("clip1", &ingame_music::clip1);
    c.Field("clip2", &ingame_music::clip2);
    c.Op("change_music", &ingame_music::change_music);
}

void ingame_music::Start() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    source->Play();
    // Applied once at start; change_music keeps whatever volume the source has by then.
    source->volume = kStartVolume;
}

void ingame_music::change_music(int i) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    source->Stop();
    // Only 1 selects clip1; 0, 2 or any other number selects clip2. The clip is set before Play so
    // that the new one is heard.
    source->clip = i == 1 ? clip1 : clip2;
    source->Play();
}

namespace {
void PlayFromStart(Component& c) {
    if (AudioSource* source = c.GetComponent<AudioSource>()) {
        // A call during playback starts the sound over, so quick repeats cut each other off.
        source->Stop();
        source->Play();
    }
}
} // namespace

void FooterSound::Reflect(ClassBuilder<FooterSound>& c) { c.Op("PLaySound", &FooterSound::PLaySound); }

void FooterSound::PLaySound() { PlayFromStart(*this); }

void shoot::Reflect(ClassBuilder<shoot>& c) { c.Op("shooting", &shoot::shooting); }

void shoot::shooting() { PlayFromStart(*this); }
