// What the audio tests share: a fresh engine recording its mix, test tones and frame stepping.
#pragma once

#include "CoreTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTestProbe.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

inline constexpr int kRate = 44100;

// A square wave: loud from its first sample, so onsets can be timed to the sample.
inline std::shared_ptr<AudioClip> Square(const std::string& name, float seconds, float amplitude = 0.5f,
                                         float hz = 441.0f, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
    const int half = std::max(1, static_cast<int>(std::lround(rate / hz / 2)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = ((i / half) % 2 == 0) ? amplitude : -amplitude;
    return AudioClip::Create(name, s, 1, rate);
}

// A clip whose every sample holds the same value (handy for reading gains off the mix).
inline std::shared_ptr<AudioClip> Level(const std::string& name, float seconds, float value, int channels = 1) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * kRate)) * channels, value);
    return AudioClip::Create(name, s, channels, kRate);
}

class AudioTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        AudioTestProbe::Start();
    }

    // A 2D source on a new object.
    static AudioSource* Source(const std::string& name, const std::shared_ptr<AudioClip>& clip) {
        AudioSource* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }

    static double Now() { return AudioSettings::dspTime(); }
    static double OneFrame() { return coretest::kFrame; }
};

} // namespace audiotest
