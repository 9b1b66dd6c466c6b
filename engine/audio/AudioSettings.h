// AudioSettings: the audio clock and where the mix goes.
#pragma once

enum class AudioOutput {
    // The mix is rendered in the frame into memory and dropped (or kept by AudioTestProbe): headless
    // runs and tests. The default.
    Loopback,
    // The system's sound device; when there is none, the loopback mix stands in silently.
    Device,
};

class AudioSettings {
public:
    // The audio clock in seconds: how much audio the mixer has produced. It starts at 0 (and again
    // after the engine reset) and advances once per frame, after LateUpdate, by the frame's real
    // (unscaled) step, so it does not stop for timeScale 0. During a frame it reads the start of the
    // stretch of audio that frame will produce; a scheduled start inside that stretch begins on its
    // exact sample in loopback output, and within the frame on a sound device.
    static double dspTime();

    // Chooses the output; takes effect the next time the mixer opens (now, if it is open: what
    // plays then stops). Windowed runs ask for Device before the first frame.
    static void SetOutput(AudioOutput output);
    static AudioOutput output();
    // True when the system device is in use (false for loopback, and for Device without a sound card).
    static bool usingDevice();
    // Mix rate of the loopback output (44100).
    static int outputSampleRate();
};
