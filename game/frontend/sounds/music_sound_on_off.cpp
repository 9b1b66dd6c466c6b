// A source's volume follows "music_value" or "sound_value".
#include "game/frontend/sounds/music_sound_on_off.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/startup/PrefKeys.h"

// Polls the store every frame and copies the volume to all sources on the object, so a changed
// setting is heard without any notification. Music is scaled down, while effects take the stored
// value as it is.
void music_sound_on_off::Reflect(ClassBuilder<music_sound_on_off>& c) {
    c.Field("isMusic", &music_sound_on_off::isMusic);
    c.Field("victory_sound", &music_sound_on_off::victory_sound);
    c.Op("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

void music_sound_on_off::Awake() { Refresh(false); }
void music_sound_on_off::OnEnable() { Refresh(false); }
void music_sound_on_off::Start() { Refresh(false); }
void music_sound_on_off::Update() { Refresh(true); }

void music_sound_on_off::Refresh(bool everyFrame) {
    AudioSources.clear();
    for (AudioSource* s : GetComponents<AudioSource>()) AudioSources.emplace_back(s);
    if (isMusic) {
        // A stored 0.9 plays at 0.6 and a full 1 at about 0.67; a missing key gives silence.
        const float value = PlayerPrefs::GetFloat(prefkeys::kMusicValue, 0) / kMusicHeadroom;
        for (AudioSource* s : AudioSources) s->volume = value;
        return;
    }
    const float value = PlayerPrefs::GetFloat(prefkeys::kSoundValue, 0);
    for (AudioSource* s : AudioSources) {
        s->volume = value;
        // From Update on, the stored value alone decides the mute of effect sources, replacing one
        // set elsewhere. Music sources keep theirs.
        if (everyFrame) s->mute = value == 0;
    }
}

void music_sound_on_off::stop_ingame_play_vic() {
    if (!isMusic || !victory_sound) return;
    // Plays over the source's current clip, which keeps running.
    if (AudioSource* s = GetComponent<AudioSource>()) s->PlayOneShot(victory_sound, 1.0f);
}
