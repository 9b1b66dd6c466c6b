// AudioSource: plays clips from an object, 2D or positional; AudioRolloffMode.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include <memory>

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

namespace audio_detail {
struct Voice;
struct System;
} // namespace audio_detail

// Several may sit on one object. The fields are read by the mixer once a frame (after LateUpdate),
// so a change made during the frame is heard from that frame's audio on.
class AudioSource : public Behaviour {
    HARROW_CLASS(AudioSource, Behaviour)
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip; // changing it stops what Play started
    float volume = 1;                // above 1 amplifies (up to the mixer's limit of 16)
    // Playback speed and pitch together. 0 holds the sound where it is (isPlaying stays true) and a
    // later positive pitch resumes it from there; a negative pitch holds it the same way.
    float pitch = 1;
    bool loop = false;
    bool mute = false;       // silent but still playing on
    float spatialBlend = 0;  // below 0.5: 2D (no position, no distance); 0.5 and above: positional
    float minDistance = 1;   // positional: full volume up to here
    float maxDistance = 500; // positional: Linear reaches silence here; Logarithmic stops falling here
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool playOnAwake = true;          // plays `clip` each time the source is enabled
    bool ignoreListenerPause = false; // keeps playing while AudioListener::pause is set (menu sounds)

    // Plays `clip` from the start (or from the time set while stopped), replacing what Play
    // started before. One-shots already playing go on.
    void Play();
    // Plays `clip` after `delay` seconds of the audio clock.
    void PlayDelayed(float delay);
    // Plays `clip` when the audio clock (AudioSettings::dspTime()) reaches `dspTime`; a time already
    // past plays at once.
    void PlayScheduled(double dspTime);
    // Moves a scheduled start that has not happened yet; false when there is none.
    bool SetScheduledStartTime(double dspTime);
    // Plays `clip` once on top of whatever this source plays, at volume × volumeScale, with this
    // source's pitch, position and mute. Stop, Pause and destroying the source end it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);
    void Stop();  // everything this source plays, one-shots included
    void Pause(); // everything; UnPause resumes it where it was
    void UnPause();

    // Something plays (or is scheduled to) and the source is not paused. Held by pitch 0 or the
    // listener's pause still counts as playing.
    bool isPlaying() const;
    // Seconds into the clip Play started. Set while stopped, it is where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;

    // A temporary object at `position` that plays `clip` positionally and destroys itself when the
    // clip has ended. Null (and nothing made) without a clip.
    static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                        float volume = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<AudioSource>& c);

private:
    friend struct audio_detail::System;
    bool CanPlay(const char* what) const;
    audio_detail::Voice* main_ = nullptr; // what Play started, until it ends
    float startTime_ = 0;                 // where the next Play starts
    bool destroyWhenDone_ = false;        // made by PlayClipAtPoint
    bool everPlayed_ = false;
};
