// The mixer on OpenAL Soft: device or loopback output, the voice pool, scheduled starts, the frame update.
#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/AudioInternal.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace audio_detail {

namespace {
// Rate of the audio clock as well as of the loopback mix: scheduled starts, the recorded times and
// dspTime() count 44100 samples a second even while a real device, which may run at another rate,
// does the playing.
constexpr int kLoopbackRate = 44100;
// Ceiling on OpenAL sources made per open. A voice holds its source from the moment it is created,
// so a scheduled sound that is still waiting takes one of the 64 too.
constexpr int kMaxVoices = 64;
// Stereo frames rendered per call in RenderInto; the scratch buffer holds two floats for each, so
// 2048.
constexpr int kChunkFrames = 1024;
// A frame step longer than this renders only this much (a stall, a debugger stop).
constexpr int64_t kMaxFramesPerStep = kLoopbackRate * 60LL;
// Counted in floats, not frames: 44100 * 2 * 120 = 10,584,000, which is two minutes of stereo.
constexpr size_t kMaxRecordedSamples = static_cast<size_t>(kLoopbackRate) * 2 * 120;
// Past this many plays new voices still sound but keep record -1, so the list stops growing.
constexpr size_t kMaxRecordedPlays = 100000;
// OpenAL rejects pitch 0 and clamps high pitches on its own; this is the slowest we ask for.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
} // namespace

// One sound, waiting or playing. NewVoice creates it with a source attached, StartVoice gives it a
// buffer once its start falls due, Finish hands the source back and sets done, and Compact deletes
// it. The owner is used without a null check, which holds because SourceDestroyed finishes a
// source's voices before it goes.
struct Voice {
    ALuint src = 0;
    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float scale = 1;
    bool spatial = false;
    // Set when the voice starts and fixed from then on: true means the two-channel buffer is
    // attached, false the mono one. SyncVoice reads it to decide whether the voice may still
    // become positional.
    bool stereoBuffer = false;
    bool started = false;
    int64_t startSample = 0; // audio clock, in samples, of the first sample
    bool userPaused = false;
    int pendingOffset = 0; // frames into the clip to start at
    // Rises with each voice created; the lowest value among the one-shots picks the one to steal.
    uint64_t serial = 0;
    // Index into System::plays, or -1 when this play is not recorded. The list must not be cleared
    // while a voice keeps an old index, or the voice would write into another play's entry.
    int record = -1;
    // Finish only marks the voice, so loops over the voice list can call it without upsetting
    // their iteration. The object stays until Compact.
    bool done = false;
    // What was last handed to the source: a setting that did not change is not sent again (each
    // call takes the library's lock, for every voice every frame).
    struct Sent {
        bool valid = false;
        ALfloat maxGain = 0, gain = 0, pitch = 0, reference = 0, maxDistance = 0, rolloff = 0;
        ALint looping = 0, relative = 0, model = 0, direct = 0;
        ALfloat position[3] = {0, 0, 0};
    } sent;
};

// State of the whole mixer. Calls from the audio classes create or end voices at once, while
// starting them, sending changed settings, rendering and noticing natural ends happen in Frame.
// Sources are either in freeSources or held by a voice that is not done.
struct System {
    AudioOutput output = AudioOutput::Loopback;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool unavailable = false; // neither output opened: silent until the next reset
    bool warnedNoDevice = false;
    bool warnedFull = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    float gainLimit = 16;
    // Clips cache their buffer ids next to this number. Ids from an earlier open mean nothing to
    // the current device, so a mismatch makes BufferFor upload again and keeps ReleaseClipBuffers
    // from deleting somebody else's buffer.
    uint64_t generation = 0; // bumps on every open; buffers of other generations are gone
    int64_t clock = 0;       // samples of audio produced
    double carry = 0;        // the fraction of a sample the last steps left over
    std::vector<ALuint> freeSources;
    int sourcesMade = 0;
    // Held by pointer so that AudioSource::main_ and the list of due voices stay valid while this
    // vector grows or is compacted.
    std::vector<std::unique_ptr<Voice>> voices;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    uint64_t nextSerial = 1;
    std::vector<float> scratch;

    bool recording = false;
    std::vector<AudioPlayRecord> plays;
    std::vector<float> mix;
    // Clock value of the first recorded frame; frame i of the mix is read back as sample mixStart
    // + i.
    int64_t mixStart = 0;

    double Now() const { return static_cast<double>(clock) / kLoopbackRate; }
    double ToTime(int64_t sample) const { return static_cast<double>(sample) / kLoopbackRate; }

    bool EnsureOpen();
    void Close();
    bool OpenLoopback();
    ALuint AcquireSource(AudioSource* s);
    Voice* NewVoice(AudioSource* s, const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale, double startAt);
    void Finish(Voice& v, bool stolen = false);
    void StartVoice(Voice& v, int64_t at);
    void SyncVoice(Voice& v);
    void SyncListener();
    void RenderInto(int frames);
    void Frame();
    void Compact();
    void DestroyFinishedOneShotObjects();
    ALuint BufferFor(const AudioClip& clip, bool mono);
    float EffectiveGain(const Voice& v) const;

    void PlaySource(AudioSource* s, double startAt);
    void OneShot(AudioSource* s, const std::shared_ptr<AudioClip>& clip, float scale);
    bool RescheduleSource(AudioSource* s, double startAt);
    void StopSource(AudioSource* s);
    void RemoveSource(AudioSource* s);
    int OffsetOf(const AudioSource* s);
    bool Seek(AudioSource* s, int frames);
};

namespace {
// Never destroyed: clips released during exit may still ask it about their buffers.
System& S() {
    static System* s = new System;
    return *s;
}

// Replaces NaN and infinities, which game code can produce by dividing by zero, before they reach
// OpenAL or a clamp.
ALfloat Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// Ours is left-handed with +z forward; OpenAL's is right-handed with -z forward.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = Finite(v.x);
    out[1] = Finite(v.y);
    out[2] = -Finite(v.z);
}
} // namespace

bool System::OpenLoopback() {
    // These are device-independent extension entry points, hence the null device. Either one
    // missing means loopback can't be used.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples) return false;
    device = open(nullptr);
    if (!device) return false;
    // No limiter: a loud mix stays linear, so what tests measure is what the game asked for.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            kLoopbackRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
    context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    loopback = true;
    return true;
}

bool System::EnsureOpen() {
    // Opening is lazy and repeatable: callers ask before each use, and after a failure the
    // unavailable flag makes the answer an immediate no until SetOutput changes the output or the
    // engine resets.
    if (device) return true;
    if (unavailable) return false;
    if (output == AudioOutput::Device) {
        // OpenAL reads its driver list once, at the first open, so a null driver can't be chosen
        // after a failure; the loopback mix, rendered and dropped, is the silent device instead.
        device = alcOpenDevice(nullptr);
        if (device) {
            const ALCint attrs[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
            context = alcCreateContext(device, attrs);
            if (!context) {
                alcCloseDevice(device);
                device = nullptr;
            } else {
                loopback = false;
            }
        }
        // Reached with no device when either the open or its context failed. The flag outlives
        // Close and the engine reset, so the message is logged once.
        if (!device && !warnedNoDevice) {
            warnedNoDevice = true;
            Log::Info("Audio: no sound device could be opened; playing silently");
        }
    }
    if (!device && !OpenLoopback()) {
        unavailable = true;
        Log::Warning("Audio: the mixer could not be opened; the game runs without sound");
        return false;
    }
    alcMakeContextCurrent(context);
    // Lets each source choose its own distance model. SyncVoice depends on it to give 2D voices
    // none and positional ones linear or inverse.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    gainLimit = 16;
    // OpenAL's default maximum gain per source is 1, which would flatten volumes above it.
    // SyncVoice raises that maximum to this limit; 16 stands when the extension can't report one.
    if (alIsExtensionPresent("AL_SOFT_gain_clamp_ex")) {
        ALfloat limit = alGetFloat(AL_GAIN_LIMIT_SOFT);
        if (limit >= 1) gainLimit = limit;
    }
    // Drops any error left by the set-up calls, because BufferFor and AcquireSource would
    // otherwise read it as a failure of their own.
    alGetError();
    ++generation;
    return true;
}

void System::Close() {
    // Finishing the voices first returns their sources to freeSources, so deleting that list
    // deletes the whole pool. It has to happen while the context is still current. The clock is
    // left alone, so time runs on across a change of output.
    for (auto& v : voices)
        if (!v->done) Finish(*v);
    Compact();
    for (AudioSource* s : sources) s->main_ = nullptr;
    if (device) {
        if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
    freeSources.clear();
    sourcesMade = 0;
    device = nullptr;
    context = nullptr;
    loopback = false;
}

ALuint System::BufferFor(const AudioClip& clip, bool mono) {
    AudioClip::Buffers& b = clip.buffers();
    // The old ids are forgotten, not deleted: they went away with the device that made them.
    if (b.device != generation) b = {};
    b.device = generation;
    // A reference into the clip's cache, so the id generated below is stored for later voices of
    // the same clip. Mono clips use the mono slot for both kinds of request.
    ALuint& id = (mono || clip.channels() == 1) ? b.mono : b.full;
    if (id) return id;
    const std::vector<int16_t>& data = (mono || clip.channels() == 1) ? clip.monoPcm() : clip.pcm();
    const bool stereo = !(mono || clip.channels() == 1);
    alGenBuffers(1, &id);
    alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the mixer refused the samples of clip '", clip.name, "'");
        if (id) alDeleteBuffers(1, &id);
        // Leaves the slot empty, so the next play of the clip tries the upload again. The zero
        // makes StartVoice finish the voice.
        id = 0;
    }
    return id;
}

void ReleaseClipBuffers(AudioClip::Buffers& b) {
    System& s = S();
    if (s.device && b.device == s.generation) {
        if (b.full) alDeleteBuffers(1, &b.full);
        if (b.mono) alDeleteBuffers(1, &b.mono);
    }
    b = {};
}

// Takes a pooled source, then makes a new one, then steals from a one-shot, and returns 0 if all
// three fail. The AudioSource passed in serves only to name the object in the warning.
ALuint System::AcquireSource(AudioSource* s) {
    if (!EnsureOpen()) return 0;
    if (!freeSources.empty()) {
        ALuint id = freeSources.back();
        freeSources.pop_back();
        return id;
    }
    if (sourcesMade < kMaxVoices) {
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() == AL_NO_ERROR && id) {
            ++sourcesMade;
            return id;
        }
    }
    // Full: the oldest one-shot gives way (impacts and shell clinks matter less than the newest).
    Voice* oldest = nullptr;
    // Main voices are not candidates, so music and loops survive a burst of one-shots. If 64 main
    // voices are busy, nothing is found and the new sound is dropped.
    for (auto& v : voices)
        if (!v->done && v->oneShot && (!oldest || v->serial < oldest->serial)) oldest = v.get();
    if (oldest) {
        Finish(*oldest, true);
        // Finish has just pushed the stolen voice's source onto the back of this list.
        ALuint id = freeSources.back();
        freeSources.pop_back();
        return id;
    }
    if (!warnedFull) {
        warnedFull = true;
        Log::Warning("Audio: all ", kMaxVoices, " voices are busy; '", s->gameObject()->name,
                     "' and later sounds are dropped until one ends");
    }
    return 0;
}

// The gain written to the play record. Listener volume is included here, whereas SyncVoice leaves
// it out because SyncListener applies it to the whole mix. With volume 0.5, scale 2 and listener
// volume 0.8 the record reads 0.8 while the source itself is set to 1.
float System::EffectiveGain(const Voice& v) const {
    const AudioSource* s = v.owner;
    if (s->mute) return 0;
    return std::max(0.0f, Finite(s->volume)) * std::max(0.0f, Finite(v.scale)) *
           std::max(0.0f, Finite(AudioListener::volume));
}

Voice* System::NewVoice(AudioSource* s, const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale,
                        double startAt) {
    ALuint src = AcquireSource(s);
    if (!src) return nullptr;
    auto v = std::make_unique<Voice>();
    v->src = src;
    v->owner = s;
    v->clip = clip;
    v->oneShot = oneShot;
    v->scale = scale;
    v->serial = nextSerial++;
    // With no start time the voice gets the current clock, which is where the next Frame's block
    // begins, so it starts on that block's first sample. A start time of 0.5 becomes sample 22050.
    v->startSample = startAt < 0 ? clock : static_cast<int64_t>(std::llround(startAt * kLoopbackRate));
    if (recording && plays.size() < kMaxRecordedPlays) {
        AudioPlayRecord r;
        r.clip = clip->name;
        r.object = s->gameObject()->name;
        r.requestedAt = Now();
        r.scheduledAt = startAt;
        r.oneShot = oneShot;
        r.loop = !oneShot && s->loop;
        v->record = static_cast<int>(plays.size());
        plays.push_back(r);
    }
    voices.push_back(std::move(v));
    return voices.back().get();
}

void System::Finish(Voice& v, bool stolen) {
    // A second call must do nothing: the source would go into freeSources twice and later be
    // shared by two voices.
    if (v.done) return;
    v.done = true;
    if (device) {
        alSourceStop(v.src);
        // Detaches the buffer, since OpenAL refuses to delete one that a source still uses and the
        // clip may be released next.
        alSourcei(v.src, AL_BUFFER, 0);
        freeSources.push_back(v.src);
    }
    v.src = 0;
    if (v.record >= 0 && v.record < static_cast<int>(plays.size())) {
        // For a sound that ran out by itself this is the end of the block in which Frame noticed
        // it, not the exact last sample.
        plays[v.record].endedAt = Now();
        plays[v.record].stolen = stolen;
    }
    // A one-shot or an already replaced voice must not clear the pointer to the source's current
    // main voice.
    if (v.owner && v.owner->main_ == &v) v.owner->main_ = nullptr;
    v.clip.reset();
}

void System::Compact() {
    voices.erase(std::remove_if(voices.begin(), voices.end(), [](const auto& v) { return v->done; }), voices.end());
}

void System::SyncVoice(Voice& v) {
    AudioSource* s = v.owner;
    const ALuint src = v.src;
    Voice::Sent& sent = v.sent;
    // A pooled source still carries the settings of its previous voice, so the first sync of a new
    // voice sends everything regardless of the cached values.
    const bool all = !sent.valid;
    sent.valid = true;
    auto setf = [&](ALenum param, ALfloat value, ALfloat& last) {
        if (all || !(last == value)) alSourcef(src, param, value);
        last = value;
    };
    auto seti = [&](ALenum param, ALint value, ALint& last) {
        if (all || last != value) alSourcei(src, param, value);
        last = value;
    };
    auto setPosition = [&](const ALfloat p[3]) {
        if (all || !(sent.position[0] == p[0] && sent.position[1] == p[1] && sent.position[2] == p[2]))
            alSourcefv(src, AL_POSITION, p);
        for (int i = 0; i < 3; ++i) sent.position[i] = p[i];
    };
    setf(AL_MAX_GAIN, gainLimit, sent.maxGain);
    float gain = s->mute ? 0.0f : std::max(0.0f, Finite(s->volume)) * std::max(0.0f, Finite(v.scale));
    setf(AL_GAIN, std::min(gain, gainLimit), sent.gain);
    const float pitch = Finite(s->pitch);
    // Pitch 0 or below is played as a pause: OpenAL gets a harmless 1 and the hold below stops the
    // voice where it is. Small positive values are raised to kMinPitch instead.
    const bool pitchHold = !(pitch > 0);
    setf(AL_PITCH, pitchHold ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch), sent.pitch);
    seti(AL_LOOPING, !v.oneShot && s->loop ? AL_TRUE : AL_FALSE, sent.looping);
    // A mono clip may move between 2D and positional while it plays; a stereo one keeps its buffer.
    if (!v.stereoBuffer) v.spatial = s->spatialBlend >= 0.5f;
    if (v.spatial) {
        ALfloat p[3];
        ToAl(s->transform()->position(), p);
        seti(AL_SOURCE_RELATIVE, AL_FALSE, sent.relative);
        setPosition(p);
        seti(AL_DISTANCE_MODEL,
             s->rolloffMode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED,
             sent.model);
        // The reference distance is kept above zero and the maximum at or beyond it, so the
        // clamped models get an ordered range. With minDistance 1, a source 4 units away plays at
        // 1/4 in the inverse model.
        const float ref = std::max(Finite(s->minDistance, 1), 0.0001f);
        setf(AL_REFERENCE_DISTANCE, ref, sent.reference);
        setf(AL_MAX_DISTANCE, std::max(Finite(s->maxDistance, 500), ref), sent.maxDistance);
        setf(AL_ROLLOFF_FACTOR, 1.0f, sent.rolloff);
    } else {
        // Position zero relative to the listener, with no distance model, keeps a 2D sound centred
        // and at full gain wherever the listener goes.
        const ALfloat zero[3] = {0, 0, 0};
        seti(AL_SOURCE_RELATIVE, AL_TRUE, sent.relative);
        setPosition(zero);
        seti(AL_DISTANCE_MODEL, AL_NONE, sent.model);
    }
    // Sends left and right straight to their speakers instead of placing them as virtual ones
    // around the listener.
    seti(AL_DIRECT_CHANNELS_SOFT, v.stereoBuffer ? AL_TRUE : AL_FALSE, sent.direct);
    if (!v.started) return;
    // Three independent reasons to hold. The voice resumes only when none is left, so unpausing
    // the source while the listener is paused keeps it silent.
    const bool hold = v.userPaused || pitchHold || (AudioListener::pause && !s->ignoreListenerPause);
    ALint state = 0;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    // Acts only on a playing or paused source. A stopped one is left as it is, because playing it
    // again would restart a finished sound and Frame would not see its end.
    if (hold && state == AL_PLAYING)
        alSourcePause(src);
    else if (!hold && state == AL_PAUSED)
        alSourcePlay(src);
}

void System::StartVoice(Voice& v, int64_t at) {
    AudioSource* s = v.owner;
    // A stereo clip that starts positional gets the mono buffer, because OpenAL does not position
    // multi-channel buffers. It keeps that buffer even if the source turns 2D later.
    v.stereoBuffer = v.clip->channels() == 2 && s->spatialBlend < 0.5f;
    v.spatial = s->spatialBlend >= 0.5f;
    ALuint buffer = BufferFor(*v.clip, !v.stereoBuffer);
    if (!buffer) {
        Finish(v);
        return;
    }
    alSourcei(v.src, AL_BUFFER, static_cast<ALint>(buffer));
    v.started = true;
    // The offset belongs to the attached buffer, so it is set after the buffer and before playing.
    // It stays at or below the last frame.
    if (v.pendingOffset > 0) alSourcei(v.src, AL_SAMPLE_OFFSET, std::min(v.pendingOffset, v.clip->samples() - 1));
    alSourcePlay(v.src);
    SyncVoice(v); // holds it at once when paused, pitch 0 or the listener's pause
    v.startSample = at;
    if (v.record >= 0 && v.record < static_cast<int>(plays.size())) {
        AudioPlayRecord& r = plays[v.record];
        r.startedAt = ToTime(at);
        r.gain = EffectiveGain(v);
        r.pitch = s->pitch;
        r.spatial = v.spatial;
        r.loop = !v.oneShot && s->loop;
    }
}

void System::SyncListener() {
    AudioListener* ears = nullptr;
    // The first active listener in creation order wins. Without one the ears sit at the origin
    // looking along the engine's +z, which is -z for OpenAL.
    for (AudioListener* l : listeners)
        if (l->isActiveAndEnabled()) {
            ears = l;
            break;
        }
    ALfloat pos[3] = {0, 0, 0};
    ALfloat orient[6] = {0, 0, -1, 0, 1, 0};
    if (ears) {
        Transform* t = ears->transform();
        ToAl(t->position(), pos);
        ToAl(t->forward(), orient);
        ToAl(t->up(), orient + 3);
    }
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orient);
    alListenerf(AL_GAIN, std::max(0.0f, Finite(AudioListener::volume)));
}

void System::RenderInto(int frames) {
    scratch.resize(static_cast<size_t>(kChunkFrames) * 2);
    // Chunks of a bounded size; `frames` itself is bounded by kMaxFramesPerStep.
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        renderSamples(device, scratch.data(), n);
        if (recording && mix.size() < kMaxRecordedSamples) {
            // Room is counted in whole frames, so a chunk that crosses the limit is cut between
            // frames and the mix keeps an even number of samples.
            const size_t room = (kMaxRecordedSamples - mix.size()) / 2;
            const size_t keep = std::min<size_t>(room, static_cast<size_t>(n));
            mix.insert(mix.end(), scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(keep * 2));
        }
        frames -= n;
    }
}

void System::DestroyFinishedOneShotObjects() {
    for (AudioSource* s : sources) {
        // Objects that have not played yet are passed over; without that test one would be
        // destroyed in the frame it was created, before its sound was asked for.
        if (!s->destroyWhenDone_ || !s->everPlayed_) continue;
        bool busy = false;
        for (auto& v : voices) busy = busy || (!v->done && v->owner == s);
        if (busy) continue;
        s->destroyWhenDone_ = false;
        Object::Destroy(s->gameObject());
    }
}

void System::Frame() {
    // Whole samples are taken and the rest carried over, so the clock doesn't drift from game
    // time. A step of 0.016 s wants 705.6 samples: 705 now with 0.6 carried, then 706.2, giving
    // 706 with 0.2 carried.
    const double wanted = carry + std::max(0.0, static_cast<double>(Time::unscaledDeltaTime())) * kLoopbackRate;
    int64_t frames = static_cast<int64_t>(std::floor(wanted));
    carry = wanted - static_cast<double>(frames);
    frames = std::min(frames, kMaxFramesPerStep);
    const int64_t blockStart = clock, blockEnd = clock + frames;

    // With nothing playing and nothing recording, no device is opened just to produce silence;
    // only the clock moves. Recording disables the shortcut so that silent stretches are rendered
    // into the mix too.
    if (!device && voices.empty() && !recording) {
        clock = blockEnd;
        return;
    }
    if (!EnsureOpen()) {
        // The clock advances even without any output, so schedules based on dspTime() don't stall.
        for (auto& v : voices) Finish(*v);
        Compact();
        clock = blockEnd;
        return;
    }

    // A new clip (or none) on a source ends what Play started with the old one.
    for (auto& v : voices)
        if (!v->done && v->owner->main_ == v.get() && v->owner->clip != v->clip) Finish(*v);
    SyncListener();
    for (auto& v : voices)
        if (!v->done) SyncVoice(*v);

    // Starts due in this stretch of audio, in clock order (creation order among equals).
    std::vector<Voice*> due;
    // Strictly before the block's end: a start exactly at blockEnd belongs to the next block,
    // where it is the first sample.
    for (auto& v : voices)
        if (!v->done && !v->started && v->startSample < blockEnd) due.push_back(v.get());
    std::stable_sort(due.begin(), due.end(),
                     [](const Voice* a, const Voice* b) { return a->startSample < b->startSample; });

    // Loopback splits the block at each start for sample accuracy. For a block from 44100 to 44835
    // and a voice due at 44500, it renders 400 frames, starts the voice, then renders the other
    // 335. A start that is already past is moved to the block's beginning.
    if (loopback) {
        int64_t at = blockStart;
        for (Voice* v : due) {
            const int64_t start = std::max(v->startSample, blockStart);
            if (start > at) {
                RenderInto(static_cast<int>(start - at));
                at = start;
            }
            clock = at; // so the record reads the start's own time
            StartVoice(*v, start);
        }
        if (blockEnd > at) RenderInto(static_cast<int>(blockEnd - at));
    } else {
        // A real device renders by itself and can't be split, so starts take effect when this
        // runs, to the nearest frame update.
        for (Voice* v : due) StartVoice(*v, std::max(v->startSample, blockStart));
    }
    // Must come before the check for ended voices, whose records take their end time from the
    // clock.
    clock = blockEnd;

    for (auto& v : voices) {
        if (v->done || !v->started) continue;
        ALint state = 0;
        alGetSourcei(v->src, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) Finish(*v);
    }
    Compact();
    DestroyFinishedOneShotObjects();
}

// ---------------------------------------------------------------- calls from the classes

void SourceCreated(AudioSource* s) { S().sources.push_back(s); }

// Stopping comes first, since voices point back to the source and the next Frame would follow that
// pointer. The listener list needs no such step, as voices don't refer to it.
void SourceDestroyed(AudioSource* s) {
    System& sys = S();
    Stop(s);
    sys.sources.erase(std::remove(sys.sources.begin(), sys.sources.end(), s), sys.sources.end());
}

void ListenerCreated(AudioListener* l) { S().listeners.push_back(l); }

void ListenerDestroyed(AudioListener* l) {
    auto& ls = S().listeners;
    ls.erase(std::remove(ls.begin(), ls.end(), l), ls.end());
}

void System::PlaySource(AudioSource* s, double startAt) {
    System& sys = *this;
    // The previous main voice ends before the clip is checked, so Play on a source without a clip
    // still silences it. One-shots of the same source play on. Its freed source is available to
    // the new voice at once.
    if (s->main_) sys.Finish(*s->main_);
    sys.Compact();
    const std::shared_ptr<AudioClip> clip = s->clip;
    if (!clip || clip->samples() == 0) return;
    Voice* v = sys.NewVoice(s, clip, false, 1, startAt);
    if (!v) return;
    // Turns a start position in seconds into clip frames: 0.5 s of a 22050 Hz clip is 11025. It is
    // used up by this play, so the next one begins at 0. The empty-clip test above keeps the
    // clamp's upper bound from falling below 0.
    v->pendingOffset = std::clamp(static_cast<int>(std::lround(s->startTime_ * clip->frequency())), 0,
                                  clip->samples() - 1);
    s->startTime_ = 0;
    s->main_ = v;
    s->everPlayed_ = true;
}

void System::OneShot(AudioSource* s, const std::shared_ptr<AudioClip>& clip, float scale) {
    if (!clip || clip->samples() == 0) return;
    if (NewVoice(s, clip, true, scale, -1)) s->everPlayed_ = true;
}

bool System::RescheduleSource(AudioSource* s, double startAt) {
    Voice* v = s->main_;
    // Only a voice that is still waiting can be moved; once started its time is fixed and the
    // caller gets false.
    if (!v || v->started) return false;
    v->startSample = static_cast<int64_t>(std::llround(startAt * kLoopbackRate));
    if (v->record >= 0 && v->record < static_cast<int>(plays.size())) plays[v->record].scheduledAt = startAt;
    return true;
}

// Ends everything the source plays, one-shots and scheduled voices included, whereas PlaySource
// replaces only the main voice.
void System::StopSource(AudioSource* s) {
    System& sys = *this;
    for (auto& v : sys.voices)
        if (!v->done && v->owner == s) sys.Finish(*v);
    sys.Compact();
    s->main_ = nullptr;
}

void SetPaused(AudioSource* s, bool paused) {
    // Only sets the flag on existing voices; the next Frame pauses or resumes them through
    // SyncVoice. A waiting voice still starts on time and is then held at its first position.
    for (auto& v : S().voices)
        if (!v->done && v->owner == s) v->userPaused = paused;
}

bool IsPlaying(const AudioSource* s) {
    System& sys = S();
    for (auto& v : sys.voices) {
        // A voice paused by its own source does not count as playing, but a scheduled one that
        // still waits does. So does one held by the listener's pause or by pitch 0, since its
        // OpenAL state is paused, not stopped.
        if (v->done || v->owner != s || v->userPaused) continue;
        if (!v->started) return true;
        ALint state = 0;
        alGetSourcei(v->src, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return true;
    }
    return false;
}

int System::OffsetOf(const AudioSource* s) {
    const Voice* v = s->main_;
    if (!v) return -1;
    if (!v->started) return v->pendingOffset;
    ALint offset = 0;
    alGetSourcei(v->src, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

bool System::Seek(AudioSource* s, int frames) {
    Voice* v = s->main_;
    if (!v) return false;
    // A main voice exists only for a clip with at least one frame, so the range is valid.
    // Positions past the end land on the last frame.
    const int at = std::clamp(frames, 0, v->clip->samples() - 1);
    if (!v->started)
        v->pendingOffset = at;
    else
        alSourcei(v->src, AL_SAMPLE_OFFSET, at);
    return true;
}

void Play(AudioSource* s, double startAt) { S().PlaySource(s, startAt); }
void PlayOneShot(AudioSource* s, const std::shared_ptr<AudioClip>& clip, float scale) { S().OneShot(s, clip, scale); }
bool Reschedule(AudioSource* s, double startAt) { return S().RescheduleSource(s, startAt); }
void Stop(AudioSource* s) { S().StopSource(s); }
int MainOffset(const AudioSource* s) { return S().OffsetOf(s); }
bool SetMainOffset(AudioSource* s, int frames) { return S().Seek(s, frames); }

// ---------------------------------------------------------------- set-up

namespace {
struct Install {
    Install() {
        AssetDatabase::RegisterLoader(AudioClip::AssetTypeName(), [](const std::string& fullPath) {
            return std::static_pointer_cast<Asset>(AudioClip::LoadFile(fullPath));
        });
        // After LateUpdate, so the listener and sources are where this frame left them.
        EngineHooks::Add(
            EnginePhase::Render, [] { S().Frame(); }, -100);
        EngineHooks::Add(EnginePhase::Quit, [] { S().Close(); });
        // Close runs before the records are cleared, because finishing a voice writes its end time
        // through its index. The lists of sources and listeners stay, as their objects remove
        // themselves. The chosen output is kept as well.
        EngineHooks::Add(EnginePhase::Reset, [] {
            System& s = S();
            s.Close();
            s.clock = 0;
            s.carry = 0;
            s.unavailable = false;
            s.warnedFull = false;
            s.recording = false;
            s.plays.clear();
            s.mix.clear();
            s.mix.shrink_to_fit();
            s.mixStart = 0;
            AudioListener::volume = 1;
            AudioListener::pause = false;
        });
    }
};
const Install g_install;
} // namespace

} // namespace audio_detail

using audio_detail::S;

// ---------------------------------------------------------------- AudioSettings

double AudioSettings::dspTime() { return S().Now(); }

void AudioSettings::SetOutput(AudioOutput output) {
    audio_detail::System& s = S();
    if (s.output == output) return;
    s.output = output;
    s.unavailable = false;
    // Changing the output ends every voice, waiting ones included. If nothing was open yet, the
    // new choice simply applies at the first use.
    if (s.device) {
        s.Close();
        s.EnsureOpen();
    }
}

AudioOutput AudioSettings::output() { return S().output; }
bool AudioSettings::usingDevice() { return S().device && !S().loopback; }
int AudioSettings::outputSampleRate() { return audio_detail::kLoopbackRate; }

// ---------------------------------------------------------------- AudioTestProbe

void AudioTestProbe::Start() {
    audio_detail::System& s = S();
    s.recording = true;
    s.plays.clear();
    s.mix.clear();
    s.mixStart = s.clock;
    // Voices already sounding hold indices into the list just cleared; without this their end
    // times would land in the records of new plays. They are still heard in the mix.
    for (auto& v : s.voices) v->record = -1;
    s.EnsureOpen();
}

void AudioTestProbe::Stop() { S().recording = false; }
bool AudioTestProbe::recording() { return S().recording; }
const std::vector<AudioPlayRecord>& AudioTestProbe::Plays() { return S().plays; }

std::vector<AudioPlayRecord> AudioTestProbe::PlaysOf(const std::string& clipName) {
    std::vector<AudioPlayRecord> out;
    for (const AudioPlayRecord& r : S().plays)
        if (r.clip == clipName) out.push_back(r);
    return out;
}

namespace {
// Frame indices of the recorded mix covering [from, to).
std::pair<size_t, size_t> Span(double from, double to) {
    const audio_detail::System& s = S();
    const size_t frames = s.mix.size() / 2;
    auto index = [&](double t) {
        // The small addition covers times that came from dividing a sample number by 44100 and
        // land a hair below it when multiplied back. With mixStart 1000, a time of 0.1 s is sample
        // 4410 and so frame 3410 of the mix.
        double f = std::floor(t * audio_detail::kLoopbackRate + 1e-6) - static_cast<double>(s.mixStart);
        return static_cast<size_t>(std::clamp(f, 0.0, static_cast<double>(frames)));
    };
    size_t a = index(from), b = index(to);
    // A reversed range becomes an empty one, so callers can loop or subtract without checking the
    // order.
    return {a, std::max(a, b)};
}

float PeakOf(double from, double to, int channelMask) {
    auto [a, b] = Span(from, to);
    const std::vector<float>& m = S().mix;
    float peak = 0;
    for (size_t i = a; i < b; ++i) {
        if (channelMask & 1) peak = std::max(peak, std::fabs(m[2 * i]));
        if (channelMask & 2) peak = std::max(peak, std::fabs(m[2 * i + 1]));
    }
    return peak;
}
} // namespace

float AudioTestProbe::Peak(double from, double to) { return PeakOf(from, to, 3); }
float AudioTestProbe::PeakLeft(double from, double to) { return PeakOf(from, to, 1); }
float AudioTestProbe::PeakRight(double from, double to) { return PeakOf(from, to, 2); }

float AudioTestProbe::Rms(double from, double to) {
    auto [a, b] = Span(from, to);
    // An empty range counts as silence and avoids dividing by zero.
    if (b == a) return 0;
    const std::vector<float>& m = S().mix;
    double sum = 0;
    // Walks the interleaved samples of both channels, hence the doubled bounds and the doubled
    // count in the mean. Summing in double keeps small samples from being lost over a long range.
    for (size_t i = 2 * a; i < 2 * b; ++i) sum += static_cast<double>(m[i]) * m[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(2 * (b - a))));
}

double AudioTestProbe::FirstSoundAfter(double from, float threshold) {
    const audio_detail::System& s = S();
    // The huge end time overflows to infinity in Span and is clamped to the end of the recording.
    auto [a, b] = Span(from, std::numeric_limits<double>::max());
    for (size_t i = a; i < b; ++i)
        if (std::fabs(s.mix[2 * i]) > threshold || std::fabs(s.mix[2 * i + 1]) > threshold)
            return static_cast<double>(s.mixStart + static_cast<int64_t>(i)) / audio_detail::kLoopbackRate;
    return -1;
}

double AudioTestProbe::LastSound(float threshold) {
    const audio_detail::System& s = S();
    // Counts down with the test before the decrement, so frame 0 is examined and the unsigned
    // index does not wrap inside the loop.
    for (size_t i = s.mix.size() / 2; i-- > 0;)
        if (std::fabs(s.mix[2 * i]) > threshold || std::fabs(s.mix[2 * i + 1]) > threshold)
            return static_cast<double>(s.mixStart + static_cast<int64_t>(i) + 1) / audio_detail::kLoopbackRate;
    return -1;
}

std::vector<float> AudioTestProbe::Mix(double from, double to) {
    auto [a, b] = Span(from, to);
    const std::vector<float>& m = S().mix;
    return std::vector<float>(m.begin() + static_cast<std::ptrdiff_t>(2 * a),
                              m.begin() + static_cast<std::ptrdiff_t>(2 * b));
}

double AudioTestProbe::recordedFrom() { return static_cast<double>(S().mixStart) / audio_detail::kLoopbackRate; }
double AudioTestProbe::recordedTo() {
    // Equals recordedFrom() while the mix is empty, as it is when a real device plays.
    return static_cast<double>(S().mixStart + static_cast<int64_t>(S().mix.size() / 2)) / audio_detail::kLoopbackRate;
}
