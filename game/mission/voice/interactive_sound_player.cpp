// The in-level sound player's registration.
#include "game/mission/voice/interactive_sound_player.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// Gives the class builder the audio source and the clip as fields and the gunfire call as an
// operation, each under its C++ name.
void interactive_sound_player::Reflect(ClassBuilder<interactive_sound_player>& c) {
    c.Field("audio_player", &interactive_sound_player::audio_player);
    c.Field("fire_sound", &interactive_sound_player::fire_sound);
    c.Op("play_fire_sound", &interactive_sound_player::play_fire_sound);
}
