// AudioClip: WAV parsing, Ogg Vorbis decoding, clips made from floats, and the mono down-mix.
#include "engine/audio/AudioClip.h"

#include "engine/audio/internal/AudioInternal.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

// Far beyond any sound the game ships; keeps a bad header from asking for gigabytes.
constexpr size_t kMaxFileBytes = 64u << 20;
// Ten minutes at the highest accepted rate, 115,200,000 frames, which still fits the int that
// samples_ holds. Create checks against it; for sound files LoadFile limits the byte size instead.
constexpr int64_t kMaxFrames = 192000LL * 60 * 10;

// The range shared by Create and both decoders. A WAV rate field too big for an int turns negative
// in the cast and is turned away here as well.
bool FrequencyOk(int f) { return f >= 1000 && f <= 192000; }

// Assembles little-endian values byte by byte, so neither alignment nor the host's byte order
// matters. The top byte is widened to unsigned first, because 0x80 or more shifted by 24 would run
// into an int's sign bit. Callers check that the bytes exist.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Turns a path into the clip's name: "sfx/door.wav" gives "door".
std::string StemOf(const std::string& label) { return std::filesystem::path(label).stem().string(); }

} // namespace

AudioClip::~AudioClip() { audio_detail::ReleaseClipBuffers(buffers_); }

// The common last step of Create and both decoders. It divides by `channels` and checks nothing
// itself, so callers must already have limited that to 1 or 2.
std::shared_ptr<AudioClip> AudioClip::FromPcm(const std::string& name, std::vector<int16_t> pcm, int channels,
                                              int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Has to be computed before the move below empties `pcm`. 88200 stereo values make 44100
    // frames.
    clip->samples_ = static_cast<int>(pcm.size() / channels);
    clip->pcm_ = std::move(pcm);
    // Only stereo needs a separate down-mix; for a mono clip monoPcm() hands out pcm_. Each pair
    // is added as int, so 32767 + 32767 does not overflow before it is halved.
    if (channels == 2) {
        clip->mono_.resize(clip->samples_);
        for (int i = 0; i < clip->samples_; ++i)
            clip->mono_[i] = static_cast<int16_t>((clip->pcm_[2 * i] + clip->pcm_[2 * i + 1]) / 2);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, const std::vector<float>& samples, int channels,
                                             int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '", name, "': ", channels, " channels (only mono or stereo)");
        return nullptr;
    }
    if (!FrequencyOk(frequency)) {
        Log::Error("AudioClip '", name, "': frequency ", frequency, " Hz is outside 1000..192000");
        return nullptr;
    }
    // Five values cannot form stereo frames and are refused. An empty vector passes both tests and
    // gives a clip of zero frames.
    if (samples.size() % channels != 0 || static_cast<int64_t>(samples.size() / channels) > kMaxFrames) {
        Log::Error("AudioClip '", name, "': ", samples.size(), " samples do not make whole frames of ", channels,
                   " channels (or are too many)");
        return nullptr;
    }
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, since clamp would let a NaN through to lround.
        // Scaling by 32767 keeps +1 within 16 bits: 1.0 becomes 32767, -1.0 becomes -32767.
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return FromPcm(name, std::move(pcm), channels, frequency);
}

std::vector<float> AudioClip::GetData() const {
    std::vector<float> out(pcm_.size());
    // Divides by 32768 so that the lowest sample, -32768, is exactly -1. A 1.0 given to Create
    // therefore comes back as about 0.99997.
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = pcm_[i] / 32768.0f;
    return out;
}

// Walks the chunks first, remembering the format fields and where the samples lie, and validates
// and converts only afterwards. Failures go to `error` and are not logged here.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::string& label, const std::vector<uint8_t>& bytes,
                                                   std::string& error) {
    const uint8_t* d = bytes.data();
    const size_t n = bytes.size();
    // The length test comes first so that the comparisons never read past a short or empty buffer.
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    bool haveFmt = false;
    int format = 0, channels = 0, frequency = 0, bits = 0, blockAlign = 0;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    // Chunks are walked by their sizes; each step moves forward, so the walk ends with the file.
    size_t at = 12;
    while (at + 8 <= n) {
        uint32_t size = U32(d + at + 4);
        const uint8_t* body = d + at + 8;
        size_t avail = n - (at + 8);
        if (std::memcmp(d + at, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 15 of the body, so 16 bytes must be both
            // declared and present.
            if (size < 16 || size > avail) {
                error = "a truncated format chunk";
                return nullptr;
            }
            format = U16(body);
            channels = U16(body + 2);
            frequency = static_cast<int>(U32(body + 4));
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
            if (format == 0xFFFE && size >= 26) format = U16(body + 24);
            haveFmt = true;
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            // Only the position is noted, because the data chunk may come before the format chunk.
            // In that case the walk goes on until a format turns up.
            data = body;
            // Writers that stream often leave the size unset: take what the file holds.
            dataBytes = std::min<size_t>(size, avail);
            if (haveFmt) break;
        }
        // Chunk bodies are padded to an even length: a size of 5 steps 8 + 5 + 1 = 14 bytes.
        size_t step = 8 + static_cast<size_t>(size) + (size & 1);
        // Compares with the bytes left rather than computing at + step, which a huge declared size
        // could overflow.
        if (step > n - at) break;
        at += step;
    }
    if (!haveFmt) {
        error = "no format chunk";
        return nullptr;
    }
    if (!data) {
        error = "no data chunk";
        return nullptr;
    }
    if (format != 1) {
        error = "format " + std::to_string(format) + " is not PCM";
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono or stereo)";
        return nullptr;
    }
    if (bits != 8 && bits != 16) {
        error = std::to_string(bits) + "-bit samples (only 8 or 16)";
        return nullptr;
    }
    if (!FrequencyOk(frequency)) {
        error = "frequency " + std::to_string(frequency) + " Hz is outside 1000..192000";
        return nullptr;
    }
    // 16-bit stereo gives 4 bytes per frame. A block alignment of 0 counts as unstated and is
    // accepted.
    const int frameBytes = channels * bits / 8;
    if (blockAlign != 0 && blockAlign != frameBytes) {
        error = "block alignment " + std::to_string(blockAlign) + " does not match the sample format";
        return nullptr;
    }
    // The division drops an incomplete last frame, which also keeps the loops below inside the
    // data: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are ignored.
    const size_t frames = dataBytes / frameBytes;
    std::vector<int16_t> pcm(frames * channels);
    if (bits == 16) {
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(U16(data + 2 * i));
    } else {
        // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((data[i] - 128) * 256);
    }
    return FromPcm(StemOf(label), std::move(pcm), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromOggBytes(const std::string& label, const std::vector<uint8_t>& bytes,
                                                   std::string& error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return nullptr;
    }
    int channels = 0, frequency = 0;
    short* out = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency, &out);
    // The decoder allocates the output with malloc. Taking ownership right away frees it on every
    // return below, and a null pointer is simply not freed.
    std::unique_ptr<short, decltype(&std::free)> hold(out, &std::free);
    if (frames < 0 || !out) {
        error = "not a readable Ogg Vorbis stream";
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono or stereo)";
        return nullptr;
    }
    if (!FrequencyOk(frequency)) {
        error = "frequency " + std::to_string(frequency) + " Hz is outside 1000..192000";
        return nullptr;
    }
    if (frames == 0) {
        error = "no audio in the stream";
        return nullptr;
    }
    // The decoder counts frames per channel, so the copy spans frames × channels values. It must
    // be made before `hold` releases the buffer.
    std::vector<int16_t> pcm(out, out + static_cast<size_t>(frames) * channels);
    return FromPcm(StemOf(label), std::move(pcm), channels, frequency);
}

// Measures the file before allocating for it, then picks the decoder by signature. The error_code
// overload reports a missing file without throwing.
std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath) {
    std::error_code ec;
    auto size = std::filesystem::file_size(fullPath, ec);
    if (ec) {
        Log::Error("AudioClip: can't read '", fullPath, "': ", ec.message());
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        Log::Error("AudioClip: '", fullPath, "' is ", size, " bytes, more than a sound file may be");
        return nullptr;
    }
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    // A file that has shrunk since it was measured fails this read. An empty one gets through and
    // is refused below for having no signature.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Log::Error("AudioClip: can't read '", fullPath, "'");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        clip = FromOggBytes(fullPath, bytes, error);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        clip = FromWavBytes(fullPath, bytes, error);
    else
        error = "neither a WAV nor an Ogg Vorbis file";
    // The decoders only fill `error`; this is where it is logged, together with the full path.
    if (!clip) Log::Error("AudioClip: can't load '", fullPath, "': ", error);
    return clip;
}
