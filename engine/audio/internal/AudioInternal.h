// What the audio classes share with the mixer beneath them (no mixer library types here).
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

class AudioSource;
class AudioListener;

namespace audio_detail {

void ReleaseClipBuffers(AudioClip::Buffers& buffers);

void SourceCreated(AudioSource* s);
void SourceDestroyed(AudioSource* s);
void ListenerCreated(AudioListener* l);
void ListenerDestroyed(AudioListener* l);

// startAt < 0: now.
void Play(AudioSource* s, double startAt);
void PlayOneShot(AudioSource* s, const std::shared_ptr<AudioClip>& clip, float scale);
bool Reschedule(AudioSource* s, double startAt);
void Stop(AudioSource* s);
void SetPaused(AudioSource* s, bool paused);
bool IsPlaying(const AudioSource* s);
// Sample frames into the clip of the main voice; -1 without one.
int MainOffset(const AudioSource* s);
bool SetMainOffset(AudioSource* s, int frames);

} // namespace audio_detail
