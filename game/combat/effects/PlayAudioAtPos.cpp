// One-shot positional sounds.
#include "game/combat/effects/PlayAudioAtPos.h"

#include "engine/audio/AudioSource.h"

AudioSource* PlayAudioAtPos::PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vector3 pos, float vol, float blend,
                                        float pitch, float minDist, float maxDist) {
    (void)clip, (void)pos, (void)vol, (void)blend, (void)pitch, (void)minDist, (void)maxDist;
    return nullptr;
}
