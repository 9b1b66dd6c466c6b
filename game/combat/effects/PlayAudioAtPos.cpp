// One-shot positional sounds on the pool's temporary audio objects (pool entry 0).
#include "game/combat/effects/PlayAudioAtPos.h"

#include "engine/audio/AudioSource.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/TempAudioTimer.h"

// Borrows a temporary object from pool entry 0, sets up its audio source, starts the clip and then
// the timer that switches the object off again. Null comes back when the clip, pool, object or
// source is absent, so callers must check it.
AudioSource* PlayAudioAtPos::PlayClipAt(const std::shared_ptr<AudioClip>& clip, Vector3 pos, float vol, float blend,
                                        float pitch, float minDist, float maxDist) {
    OrvObjectPool* pool = OrvObjectPool::instance.get();
    if (!clip || !pool) return nullptr;
    GameObject* temp = pool->SpawnPooledObj(0, pos, Quaternion::identity());
    if (!temp) return nullptr;
    auto* timer = temp->GetComponent<TempAudioTimer>();
    AudioSource* source = timer && timer->aSource ? timer->aSource.get() : temp->GetComponent<AudioSource>();
    // An object without a source is switched off at once, since no timer would ever do it.
    if (!source) {
        temp->SetActive(false);
        return nullptr;
    }
    source->clip = clip;
    source->spatialBlend = blend;
    source->minDistance = minDist;
    source->maxDistance = maxDist;
    source->volume = vol;
    source->pitch = pitch;
    source->Play();
    if (timer) timer->StartTimer();
    return source;
}
