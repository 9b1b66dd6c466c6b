// AudioClip: WAV and Ogg Vorbis decoding, clips made from floats, the asset loader, refused files.
#include "AudioTestOgg.h"
#include "AudioTestSupport.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// Appends the low byte first, as RIFF fields are little-endian whatever the machine: 0x1234
// becomes 0x34, 0x12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
// Same byte order as Put16, over four bytes: 22050 (0x5622) becomes 0x22, 0x56, 0, 0.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters and no terminator, so a tag needs at least four; "fmt " reaches
// that length through its trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF/WAVE file: the format chunk as given, an optional extra chunk, then the sample bytes.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         bool extraChunk = false) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // Holds the place of the RIFF size, which isn't known until the samples are in; bytes 4 to 7
    // are overwritten at the end.
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (extraChunk) {
        PutTag(b, "LIST");
        // The size counts the three real bytes and leaves out the pad byte, as RIFF requires. A
        // reader that steps on by 3 instead of 4 lands on the pad and misses the format chunk.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0}); // odd size, padded
    }
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, static_cast<uint16_t>(format));
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field. Four 16-bit mono samples make a 52-byte
    // file, so 44 is stored.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

// The cast keeps the two's complement bits, so -32768 is stored as 0x00, 0x80.
std::vector<uint8_t> Samples16(const std::vector<int16_t>& s) {
    std::vector<uint8_t> b;
    for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
    return b;
}

// Gives each test an asset folder of its own and installs it as the engine's asset directory, so
// that relative paths such as "sounds/blip.wav" resolve to files the test wrote.
class AudioClipTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Has to be read before Install replaces it, or TearDown would have nothing to go back to.
        previousAssets = SceneFiles::AssetDir();
        // One folder per test, flat: a parameterised test's name holds a slash, which would leave
        // the folder above it behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test processes running at the same time out of each other's
        // folders. Ids are reused, so leftovers under the same name are removed first.
        dir = fs::temp_directory_path() / ("audio-clips-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "sounds");
        SceneFiles::Install(dir.string());
    }
    // Undoes SetUp in reverse: the old asset directory is back in place before the folder goes, so
    // the installed path never names a deleted folder.
    void TearDown() override {
        SceneFiles::Install(previousAssets);
        fs::remove_all(dir);
        AudioTest::TearDown();
    }
    // The parent folder must exist, since ofstream creates none; SetUp makes only "sounds". The
    // stream closes on return, so the file can be loaded straight away.
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir;
    std::string previousAssets;
};

// Includes both ends of the 16-bit range, which must come back unchanged. The clip's name is the
// path without its folder and extension.
TEST_F(AudioClipTest, A16BitMonoWavKeepsItsSamplesAndRate) {
    std::string error;
    auto clip = AudioClip::FromWavBytes("sounds/blip.wav", Wav(1, 1, 22050, 16, Samples16({0, 1000, -32768, 32767})),
                                        error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "blip");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 22050);
    EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{0, 1000, -32768, 32767}));
}

// The four values are two interleaved frames, so samples() counts 2. The mono mix averages each
// frame: (1000 + 3000) / 2 = 2000 and (-200 + 200) / 2 = 0.
TEST_F(AudioClipTest, A16BitStereoWavHasAMonoDownMix) {
    std::string error;
    auto clip = AudioClip::FromWavBytes("st.wav", Wav(1, 2, 44100, 16, Samples16({1000, 3000, -200, 200})), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->monoPcm(), (std::vector<int16_t>{2000, 0}));
}

// 8-bit WAV samples are unsigned, so each becomes (v - 128) * 256: 255 gives 32512 and 0 gives
// -32768. The last argument to Wav also puts an odd-sized chunk ahead of the format, which the
// decoder must step over.
TEST_F(AudioClipTest, An8BitWavIsCentredOn128) {
    std::string error;
    auto clip = AudioClip::FromWavBytes("e.wav", Wav(1, 1, 11025, 8, {128, 255, 0}, true), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST_F(AudioClipTest, AnOggVorbisFileDecodes) {
    std::string error;
    auto clip = AudioClip::FromOggBytes("sounds/tone.ogg", kToneOgg, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.2f, 0.01f);
    // The tone is loud (about 0.37) and centred on zero after lossy coding.
    std::vector<float> data = clip->GetData();
    float peak = 0;
    // A double keeps rounding error out of the mean over some 4400 samples.
    double sum = 0;
    for (float v : data) {
        peak = std::max(peak, std::fabs(v));
        sum += v;
    }
    EXPECT_NEAR(peak, 0.37f, 0.05f);
    EXPECT_NEAR(sum / static_cast<double>(data.size()), 0.0, 0.01);
}

TEST_F(AudioClipTest, TheAssetLoaderReadsWavAndOggByPath) {
    Write("sounds/blip.wav", Wav(1, 1, 22050, 16, Samples16(std::vector<int16_t>(2205, 8000))));
    Write("sounds/tone.ogg", kToneOgg);
    auto wav = AssetDatabase::Load<AudioClip>("sounds/blip.wav");
    auto ogg = AssetDatabase::Load<AudioClip>("sounds/tone.ogg");
    ASSERT_TRUE(wav);
    ASSERT_TRUE(ogg);
    EXPECT_FLOAT_EQ(wav->length(), 0.1f);
    // Compares pointers: a second load of the same path must return the cached clip, not an equal
    // copy.
    EXPECT_EQ(AssetDatabase::Load<AudioClip>("sounds/blip.wav"), wav);

    AudioSource* s = Source("Speaker", ogg);
    s->Play();
    Frames(6);
    EXPECT_GT(AudioTestProbe::Peak(0, Now()), 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioClipTest, AClipMadeFromFloatsPlays) {
    std::vector<float> s(4410);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    auto clip = AudioClip::Create("made", s, 1, kRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 4410);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    Source("Speaker", clip)->Play();
    Frames(3);
    // The expected peak is 0.298, so anything from 0.248 to 0.348 passes.
    EXPECT_NEAR(AudioTestProbe::Peak(0, Now()), 0.5f * 0.596f, 0.05f);
}

// The `what` text is both the clip's name and the text searched for in the log, so a refusal has
// to name the clip.
struct BadClip {
    const char* what;
    std::vector<float> samples;
    int channels;
    int frequency;
};

class AudioBadCreateTest : public AudioTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(AudioBadCreateTest, IsRefusedWithAnError) {
    const BadClip& c = GetParam();
    EXPECT_FALSE(AudioClip::Create(c.what, c.samples, c.channels, c.frequency));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.what));
}

// Each case breaks one rule. In "half_frame" three values can't fill whole two-channel frames; the
// last two rates fall below and above the accepted range.
INSTANTIATE_TEST_SUITE_P(AudioCreate, AudioBadCreateTest,
                         ::testing::Values(BadClip{"three_channels", {0, 0, 0}, 3, 44100},
                                           BadClip{"no_channels", {0}, 0, 44100},
                                           BadClip{"half_frame", {0, 0, 0}, 2, 44100}, BadClip{"slow_rate", {0}, 1, 10},
                                           BadClip{"fast_rate", {0}, 1, 400000}));

// `name` is the file name under "sounds" and must appear in a logged error; `reason` is a fragment
// of the expected message.
struct BadFile {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};

// Twenty bytes are the 12-byte RIFF header plus the format chunk's tag and size: the chunk
// promises 16 bytes and none follow.
std::vector<uint8_t> Truncated() {
    const auto b = Wav(1, 1, 22050, 16, Samples16({1, 2, 3}));
    return std::vector<uint8_t>(b.begin(), b.begin() + 20);
}

// With no samples the data chunk is only its 8-byte tag and size at the end, so cutting 8 bytes
// removes it and leaves the format chunk whole.
std::vector<uint8_t> NoData() {
    const auto b = Wav(1, 1, 22050, 16, {});
    return std::vector<uint8_t>(b.begin(), b.end() - 8);
}

// The real first page, then bytes that are no Vorbis at all.
std::vector<uint8_t> BrokenOgg() {
    std::vector<uint8_t> b(600, 0x5A);
    // Forty real bytes carry the Ogg signature, so the file is taken for Ogg and fails in
    // decoding, not as an unknown type. The other 560 stay filler.
    std::copy_n(audiotest::kToneOgg.begin(), 40, b.begin());
    return b;
}

class AudioBadFileTest : public AudioClipTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AudioBadFileTest, IsRefusedWithALoggedErrorNamingTheFile) {
    const BadFile& c = GetParam();
    const std::string rel = std::string("sounds/") + c.name;
    Write(rel, c.bytes);
    EXPECT_FALSE(AssetDatabase::Load<AudioClip>(rel));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.name)) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.reason;
}

// Sizes are chosen so that only the intended check fails: "text.wav" is 12 bytes, as long as a
// RIFF header, and the "surround.wav" data is one whole frame of six 16-bit channels.
INSTANTIATE_TEST_SUITE_P(
    AudioFiles, AudioBadFileTest,
    ::testing::Values(BadFile{"empty.wav", {}, "neither a WAV nor an Ogg"},
                      BadFile{"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "neither"},
                      BadFile{"truncated.wav", Truncated(), "truncated format chunk"},
                      BadFile{"nodata.wav", NoData(), "no data chunk"},
                      BadFile{"float.wav", Wav(3, 1, 22050, 32, {0, 0, 0, 0}), "not PCM"},
                      BadFile{"deep.wav", Wav(1, 1, 22050, 24, {0, 0, 0}), "24-bit"},
                      BadFile{"surround.wav", Wav(1, 6, 22050, 16, std::vector<uint8_t>(12)), "6 channels"},
                      BadFile{"slow.wav", Wav(1, 1, 100, 16, {0, 0}), "outside 1000..192000"},
                      BadFile{"broken.ogg", BrokenOgg(), "not a readable Ogg Vorbis stream"}));

// Covers both ways in: the cache with a relative path, which must log the name, and LoadFile with
// a full path.
TEST_F(AudioClipTest, AMissingFileIsRefusedWithAnError) {
    EXPECT_FALSE(AssetDatabase::Load<AudioClip>("sounds/none.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none.wav"));
    EXPECT_FALSE(AudioClip::LoadFile((dir / "sounds/none.wav").string()));
}

// The test's own shared_ptr keeps the clip alive across the reset. The recording is then started
// again, as in SetUp, and the clip is played on a new source.
TEST_F(AudioClipTest, AClipOutlivesTheMixerAcrossAReset) {
    auto clip = Square("kept", 0.2f);
    Source("Speaker", clip)->Play();
    Frames(3);
    Engine::Reset();
    AudioTestProbe::Start();
    Source("Speaker", clip)->Play();
    Frames(3);
    EXPECT_GT(AudioTestProbe::Peak(0, Now()), 0.1f);
}

} // namespace

namespace {

// Every sound the game ships loads through the asset loader and is heard when played.
TEST_F(AudioTest, EveryShippedSoundLoadsAndIsHeard) {
    // This test runs on the plain audio fixture, which does not manage the asset directory, so it
    // saves the old one itself.
    const std::string previous = SceneFiles::AssetDir();
    SceneFiles::Install(HARROW_ASSET_DIR);
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HARROW_ASSET_DIR) / "sounds")) {
        if (!entry.is_regular_file()) continue;
        // The loader takes paths relative to the asset directory, while the iterator yields full
        // ones.
        const std::string rel = fs::relative(entry.path(), HARROW_ASSET_DIR).string();
        auto clip = AssetDatabase::Load<AudioClip>(rel);
        ASSERT_TRUE(clip) << rel;
        EXPECT_EQ(clip->frequency(), 22050) << rel;
        EXPECT_EQ(clip->channels(), 1) << rel;
        EXPECT_GT(clip->length(), 0.04f) << rel;
        ++count;
    }
    // Without a lower bound, a nearly empty sounds folder would pass the loop unnoticed.
    EXPECT_GT(count, 150);
    auto shot = AssetDatabase::Load<AudioClip>("sounds/weapons/rifle_shot.wav");
    auto music = AssetDatabase::Load<AudioClip>("sounds/music/battle_loop.ogg");
    ASSERT_TRUE(shot && music);
    EXPECT_NEAR(music->length(), 20.0f, 0.01f);
    // Only the rifle shot is actually played; the other files are checked by loading, format and
    // length.
    Source("Gun", shot)->Play();
    Frames(10);
    EXPECT_GT(AudioTestProbe::Peak(0, Now()), 0.3f);
    // Covers the whole run, so an error logged for one file fails the test even if its clip
    // loaded.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SceneFiles::Install(previous);
}

} // namespace
