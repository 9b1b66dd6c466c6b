// AudioSource: the component's calls, handed to the mixer; PlayClipAtPoint.
#include "engine/audio/AudioSource.h"

#include "engine/audio/internal/AudioInternal.h"
#include "engine/audio/AudioSettings.h"

#include <cmath>

AudioSource::AudioSource() { audio_detail::SourceCreated(this); }
AudioSource::~AudioSource() { audio_detail::SourceDestroyed(this); }

void AudioSource::Reflect(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip);
    c.Field("volume", &AudioSource::volume);
    c.Field("pitch", &AudioSource::pitch);
    c.Field("loop", &AudioSource::loop);
    c.Field("mute", &AudioSource::mute);
    c.Field("spatialBlend", &AudioSource::spatialBlend);
    c.Field("minDistance", &AudioSource::minDistance);
    c.Field("maxDistance", &AudioSource::maxDistance);
    c.Field("rolloffMode", &AudioSource::rolloffMode);
    c.Field("playOnAwake", &AudioSource::playOnAwake);
    c.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    c.Op("Play", &AudioSource::Play);
    c.Op("Stop", &AudioSource::Stop);
    c.Op("Pause", &AudioSource::Pause);
    c.Op("UnPause", &AudioSource::UnPause);
}

// Guards the calls that start sound; `what` names the call in the warning. Stop, Pause, UnPause
// and SetScheduledStartTime do not go through it.
bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource on '", gameObject()->path(), "': ", what,
                 " on a disabled source or an inactive object plays nothing");
    return false;
}

void AudioSource::Play() {
    // The -1 stands apart from the clock times of 0 or more that PlayDelayed and PlayScheduled
    // pass.
    if (CanPlay("Play")) audio_detail::Play(this, -1);
}

void AudioSource::PlayDelayed(float delay) {
    // A negative, NaN or infinite delay counts as 0. With the clock at 12.5, a delay of 0.25
    // schedules 12.75 and a delay of -3 schedules 12.5.
    if (CanPlay("PlayDelayed"))
        audio_detail::Play(this, AudioSettings::dspTime() + (std::isfinite(delay) && delay > 0 ? delay : 0));
}

void AudioSource::PlayScheduled(double dspTime) {
    // A time that is not finite becomes 0, which the clock has already reached, so the clip starts
    // at once.
    if (CanPlay("PlayScheduled")) audio_detail::Play(this, std::isfinite(dspTime) ? std::max(dspTime, 0.0) : 0.0);
}

bool AudioSource::SetScheduledStartTime(double dspTime) {
    // Unlike PlayScheduled, a time that is not finite returns false here and leaves the schedule
    // alone.
    return std::isfinite(dspTime) && audio_detail::Reschedule(this, std::max(dspTime, 0.0));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (CanPlay("PlayOneShot")) audio_detail::PlayOneShot(this, oneShotClip, volumeScale);
}

void AudioSource::Stop() { audio_detail::Stop(this); }
void AudioSource::Pause() { audio_detail::SetPaused(this, true); }
void AudioSource::UnPause() { audio_detail::SetPaused(this, false); }
bool AudioSource::isPlaying() const { return audio_detail::IsPlaying(this); }

int AudioSource::timeSamples() const {
    // A negative offset means there is no position to report. The answer is then the stored start
    // time in frames: 1.5 s at 44100 Hz gives 66150.
    int offset = audio_detail::MainOffset(this);
    if (offset >= 0) return offset;
    return clip ? static_cast<int>(std::lround(startTime_ * clip->frequency())) : 0;
}

float AudioSource::time() const {
    int offset = audio_detail::MainOffset(this);
    if (offset < 0) return startTime_;
    return clip && clip->frequency() > 0 ? static_cast<float>(offset) / clip->frequency() : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Tries to move what Play started. Only when there is no clip or the mixer declines is the
    // time kept for the next Play, so a successful seek leaves startTime_ unchanged.
    if (clip && audio_detail::SetMainOffset(this, static_cast<int>(std::lround(seconds * clip->frequency())))) return;
    startTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Disabling ends the sounds rather than pausing them; on enabling again, playOnAwake starts `clip`
// anew.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                          float volume) {
    if (!clip) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    AudioSource* s = go->AddComponent<AudioSource>();
    // Everything is set before the explicit Play below. Should OnEnable run within AddComponent,
    // `clip` is still null there, so playOnAwake starts nothing early.
    s->clip = clip;
    s->spatialBlend = 1;
    s->volume = volume;
    s->destroyWhenDone_ = true;
    s->Play();
    if (!s->everPlayed_) Object::Destroy(go); // no voice to be had: nothing will end it
    return s;
}
