// The audio switches.
#include "game/frontend/sounds/GameManager1.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/startup/PrefKeys.h"

// Loads the mute flags from the store on Awake and writes each volume to its key and static copy
// together. Awake leaves the volume copies alone.
void GameManager1::Reflect(ClassBuilder<GameManager1>&) {}

void GameManager1::Awake() {
    // A missing key reads as "no", so a first run starts unmuted.
    isMusicMute = PlayerPrefs::GetString(prefkeys::kMusic, "no") == "yes";
    isSoundMute = PlayerPrefs::GetString(prefkeys::kSound, "no") == "yes";
}

void GameManager1::StoreMusicValue(float value) {
    PlayerPrefs::SetFloat(prefkeys::kMusicValue, value);
    music_volume = value;
}

void GameManager1::StoreSoundValue(float value) {
    PlayerPrefs::SetFloat(prefkeys::kSoundValue, value);
    sound_volume = value;
}
