// One-shot sounds at a world position, played on the pool's temporary audio objects.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include <memory>

class AudioSource;

class PlayAudioAtPos {
public:
    // The source playing the clip, or null when there is no pool or clip.
    static AudioSource* PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vector3 pos, float vol, float blend = 1,
                                   float pitch = 1, float minDist = 1, float maxDist = 500);
};
