// AudioTestProbe: what the mixer played and the mix it rendered, for tests and headless checks.
#pragma once

#include <string>
#include <vector>

// One play of a clip: Play, PlayScheduled, PlayOneShot or PlayClipAtPoint.
struct AudioPlayRecord {
    std::string clip;        // the clip's name
    std::string object;      // the source's object
    double requestedAt = 0;  // audio clock when asked
    double scheduledAt = -1; // the start asked for by PlayScheduled/PlayDelayed; -1 for "now"
    double startedAt = -1;   // audio clock of its first mixed sample; -1 while it waits
    double endedAt = -1;     // audio clock when it ended, was stopped or stolen; -1 while it plays
    // Volume × one-shot scale × listener volume when it started (0 when muted); positional
    // distance attenuation is not included, the rendered mix shows it.
    float gain = 0;
    float pitch = 1;
    bool spatial = false;
    bool oneShot = false;
    bool loop = false;
    bool stolen = false; // ended early to free a voice for a newer sound
};

// Recording starts with Start and runs until Stop or the engine reset. The mix is kept only for the
// loopback output (stereo, AudioSettings::outputSampleRate()), for at most two minutes of audio.
class AudioTestProbe {
public:
    static void Start();
    static void Stop();
    static bool recording();

    static const std::vector<AudioPlayRecord>& Plays();
    static std::vector<AudioPlayRecord> PlaysOf(const std::string& clipName);

    // The rendered mix between two audio-clock times (clamped to what was recorded).
    // Peak: the largest absolute sample of either channel. Rms: over both channels.
    static float Peak(double from, double to);
    static float Rms(double from, double to);
    static float PeakLeft(double from, double to);
    static float PeakRight(double from, double to);
    // Audio-clock time of the first sample at or after `from` louder than `threshold`; -1 if none.
    static double FirstSoundAfter(double from, float threshold = 1e-3f);
    // Audio-clock time just after the last sample louder than `threshold`; -1 if none.
    static double LastSound(float threshold = 1e-3f);
    // Interleaved stereo samples of the mix.
    static std::vector<float> Mix(double from, double to);
    // Audio-clock times the recording covers.
    static double recordedFrom();
    static double recordedTo();
};
