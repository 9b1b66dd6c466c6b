// AudioClip: a sound held in memory as 16-bit samples, loaded from WAV or Ogg Vorbis or made in code.
#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip : public Asset {
public:
    static const char* AssetTypeName() { return "AudioClip"; }

    AudioClip() = default;
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip from float samples in -1..1 (interleaved when stereo). Null, with a logged error, for
    // channels other than 1 or 2, a frequency outside 1000..192000 or a sample count that does not
    // fill whole frames.
    static std::shared_ptr<AudioClip> Create(const std::string& name, const std::vector<float>& samples, int channels,
                                             int frequency);
    // A WAV (PCM 8 or 16 bit, mono or stereo) or Ogg Vorbis file, told apart by its first bytes.
    // Null with a logged error naming the file when it can't be read or decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& fullPath);
    // The same from bytes in memory; `label` names the source in errors. The reason goes to `error`.
    static std::shared_ptr<AudioClip> FromWavBytes(const std::string& label, const std::vector<uint8_t>& bytes,
                                                   std::string& error);
    static std::shared_ptr<AudioClip> FromOggBytes(const std::string& label, const std::vector<uint8_t>& bytes,
                                                   std::string& error);

    // Seconds at normal pitch.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
    // Sample frames (one value per channel each).
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    // The samples as floats in -1..1, interleaved when stereo.
    std::vector<float> GetData() const;
    // Interleaved 16-bit samples, and the mono down-mix positional playback uses (the same data for
    // a mono clip).
    const std::vector<int16_t>& pcm() const { return pcm_; }
    const std::vector<int16_t>& monoPcm() const { return channels_ == 1 ? pcm_ : mono_; }

    // Internal: the mixer's buffers for this clip (0 until first played) and the device they belong to.
    struct Buffers {
        uint32_t full = 0;
        uint32_t mono = 0;
        uint64_t device = 0;
    };
    Buffers& buffers() const { return buffers_; }

private:
    static std::shared_ptr<AudioClip> FromPcm(const std::string& name, std::vector<int16_t> pcm, int channels,
                                              int frequency);
    std::vector<int16_t> pcm_;
    std::vector<int16_t> mono_;
    int samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    mutable Buffers buffers_;
};
