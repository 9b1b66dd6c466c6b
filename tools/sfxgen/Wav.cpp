// 16-bit mono WAV writing and reading.
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sfx {

// Converts float samples to 16-bit PCM and moves sound between memory and disk, as WAV directly or
// as Ogg Vorbis through an encoder and a decoder. WriteSound and ReadSound choose the route by
// file extension, and both fall back on the WAV functions for other names. An Ogg file is written
// by way of a temporary WAV, so both formats start from the same clamped and rounded samples. The
// readers return one channel whatever the file holds, and report failure as false plus a short
// text in error.
std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

namespace {
// Appends the low byte first, as RIFF requires, by shifting, so the result doesn't depend on the
// host's byte order: 2036 (0x7F4) becomes F4 07 00 00.
void U32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void U16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
// The top byte is widened to unsigned before the shift, because a value of 128 or more shifted by
// 24 would not fit a signed int.
uint32_t R32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t R16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::vector<int16_t> pcm = ToPcm(samples);
    std::string s = "RIFF";
    // Counts all that follows this field: 4 bytes of "WAVE", 24 of fmt chunk, 8 of data header,
    // then the samples. For 1000 samples that is 2036, in a file of 2044 bytes.
    U32(s, static_cast<uint32_t>(36 + pcm.size() * 2));
    s += "WAVEfmt ";
    U32(s, 16);
    U16(s, 1);
    U16(s, 1);
    U32(s, static_cast<uint32_t>(rate));
    U32(s, static_cast<uint32_t>(rate * 2));
    U16(s, 2);
    U16(s, 16);
    s += "data";
    U32(s, static_cast<uint32_t>(pcm.size() * 2));
    for (int16_t v : pcm) U16(s, static_cast<uint16_t>(v));
    std::ofstream out(path, std::ios::binary);
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
    return static_cast<bool>(out);
}

// Walks the chunks from byte 12 until it meets "data", skipping those it doesn't know. The fmt
// chunk has to come first, since its fields decide how the samples are read.
bool ReadWav(const std::string& path, std::vector<int16_t>& mono, int& rate, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "can't open";
        return false;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int channels = 0, bits = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = R32(&b[at + 4]);
        size_t avail = b.size() - at - 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && size <= avail) {
            format = R16(&b[at + 8]);
            channels = R16(&b[at + 10]);
            rate = static_cast<int>(R32(&b[at + 12]));
            bits = R16(&b[at + 22]);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // Format is still 0 if no usable fmt chunk came earlier, so that case is refused here
            // too, before channels is used as a divisor.
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2)) {
                error = "not 16-bit PCM mono or stereo";
                return false;
            }
            // A data size larger than the rest of the file is cut to what is there. The division
            // below then drops an incomplete last frame: 7 bytes of stereo give 1 frame.
            size_t bytes = std::min<size_t>(size, avail);
            size_t frames = bytes / (2 * static_cast<size_t>(channels));
            mono.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<int16_t>(R16(&b[at + 8 + 2 * (i * channels + c)]));
                mono[i] = static_cast<int16_t>(sum / channels);
            }
            return true;
        }
        // Chunks are padded to an even length and the pad byte isn't counted in size, so a chunk
        // of size 5 takes 8 + 5 + 1 = 14 bytes.
        size_t step = 8 + static_cast<size_t>(size) + (size & 1);
        // Compared with the bytes left, so at never passes the end and the subtraction for avail
        // can't wrap.
        if (step > b.size() - at) break;
        at += step;
    }
    error = "no data chunk";
    return false;
}

namespace {
bool IsOgg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0; }
} // namespace

bool WriteSound(const std::string& path, const std::vector<float>& samples, int rate, std::string& error) {
    if (!IsOgg(path)) {
        if (WriteWav(path, samples, rate)) return true;
        error = "can't write the file";
        return false;
    }
    const std::string tmp = path + ".tmp.wav";
    if (!WriteWav(tmp, samples, rate)) {
        error = "can't write " + tmp;
        return false;
    }
    // Quality 4 keeps music and speech clean at a tenth of the WAV size.
    // A fixed stream serial: the same samples give the same file, so regenerating changes nothing.
    const std::string cmd = "oggenc -Q -q 4 -s 1 -o '" + path + "' '" + tmp + "'";
    const int rc = std::system(cmd.c_str());
    // Removed before the result is looked at, so a failed encode doesn't leave the intermediate
    // WAV behind.
    std::filesystem::remove(tmp);
    if (rc != 0) {
        error = "oggenc failed (install vorbis-tools)";
        return false;
    }
    return true;
}

bool ReadSound(const std::string& path, std::vector<int16_t>& mono, int& rate, std::string& error) {
    if (!IsOgg(path)) return ReadWav(path, mono, rate, error);
    int channels = 0;
    short* out = nullptr;
    // Returns the number of samples per channel, negative on failure, and allocates out with
    // malloc; each path below has to free it.
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &out);
    if (frames <= 0 || !out || channels < 1) {
        std::free(out);
        error = "not a readable Ogg Vorbis file";
        return false;
    }
    mono.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += out[i * channels + c];
        mono[static_cast<size_t>(i)] = static_cast<int16_t>(sum / channels);
    }
    std::free(out);
    return true;
}

} // namespace sfx
