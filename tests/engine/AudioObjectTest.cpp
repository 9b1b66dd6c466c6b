// Audio sources as components: several per object, enabling and destroying, play on enable,
// one-shots at a point, the voice cap, and scene files.
#include "AudioTestSupport.h"

#include "engine/data/SceneFiles.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace audiotest;

namespace {

// Drives audio sources through enabling, disabling, destroying, copying and loading, and checks
// each step against the recorded mix and the log of plays. Tests read Now() just before the frames
// they judge, because Peak covers the whole range it is given and earlier sound would count. State
// such as isPlaying is often checked straight after a call, while checks of the mix step frames
// first so that there is sound to measure. The scene test also swaps the global asset directory
// and puts it back at its end.
class AudioObjectTest : public AudioTest {};

TEST_F(AudioObjectTest, SeveralSourcesOnOneObjectPlayTogetherAndStopApart) {
    GameObject* holder = GameObject::Create("WeaponHolder");
    auto* first = holder->AddComponent<AudioSource>();
    auto* second = holder->AddComponent<AudioSource>();
    // Steady levels simply add in the mix: 0.1 + 0.1 while both play, 0.1 once one stops. The
    // ratio of the two peaks is then one half, whatever constant gain the mix applies.
    first->clip = Level("shot", 2.0f, 0.1f);
    second->clip = Level("reload", 2.0f, 0.1f);
    first->Play();
    second->Play();
    Frames(3);
    const float both = AudioTestProbe::Peak(0, Now());
    EXPECT_EQ(holder->GetComponents<AudioSource>().size(), 2u);
    second->Stop();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    const double a = Now();
    Frames(3);
    EXPECT_NEAR(AudioTestProbe::Peak(a, Now()) / both, 0.5f, 0.01f);
}

TEST_F(AudioObjectTest, DisablingASourceStopsIt) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    // Needed for the end of the test: with playOnAwake left on, enabling the source again would
    // start the clip by itself.
    s->playOnAwake = false;
    s->Play();
    Frames(5);
    s->enabled = false;
    EXPECT_FALSE(s->isPlaying());
    const double off = Now();
    Frames(5);
    EXPECT_EQ(AudioTestProbe::Peak(off, Now()), 0.0f);
    s->enabled = true;
    Frames(2);
    EXPECT_FALSE(s->isPlaying()); // playOnAwake is off
}

TEST_F(AudioObjectTest, DeactivatingTheObjectStopsItsSources) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->Play();
    Frames(5);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    const double off = Now();
    Frames(5);
    EXPECT_EQ(AudioTestProbe::Peak(off, Now()), 0.0f);
}

TEST_F(AudioObjectTest, PlayOnAwakePlaysTheClipEachTimeTheSourceIsEnabled) {
    GameObject* go = GameObject::Create("Music");
    // The object is inactive while the source is set up, so clip and loop are in place before the
    // first enable. Source() adds its component to an active object before giving it a clip, which
    // is why sources made that way stay silent until Play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Square("theme", 3.0f);
    s->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Frames(5);
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioTestProbe::PlaysOf("theme").size(), 2u);
}

TEST_F(AudioObjectTest, PlayingADisabledSourceWarnsAndPlaysNothing) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->enabled = false;
    s->Play();
    s->PlayOneShot(s->clip);
    Frames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioTestProbe::Plays().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Speaker"));
}

TEST_F(AudioObjectTest, DestroyingTheObjectStopsItsSound) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    // A one-shot and a normal play run together here, so destroying the object has to end both
    // kinds.
    s->PlayOneShot(s->clip);
    s->Play();
    Frames(5);
    Object::Destroy(s->gameObject());
    // Destroy is given one frame to take effect before the silent stretch is measured.
    Frames(1);
    const double gone = Now();
    Frames(5);
    EXPECT_EQ(AudioTestProbe::Peak(gone, Now()), 0.0f);
    for (const AudioPlayRecord& r : AudioTestProbe::PlaysOf("long")) EXPECT_GE(r.endedAt, 0);
}

TEST_F(AudioObjectTest, PlayClipAtPointPlaysPositionallyAndDestroysItsObjectAfterwards) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    const int before = Engine::ObjectCount();
    AudioSource* s = AudioSource::PlayClipAtPoint(Square("impact", 0.2f), {0, 0, 2}, 0.7f);
    ASSERT_NE(s, nullptr);
    // The Ref turns false once the object is destroyed, so it can still be tested then; the raw
    // pointer s must not be used after that.
    Ref<GameObject> go = s->gameObject();
    EXPECT_EQ(Engine::ObjectCount(), before + 1);
    EXPECT_TRUE(coretest::Near(go->transform()->position(), Vector3(0, 0, 2)));
    // Five frames are about 0.083 s, inside the 0.2 s clip. The ten frames further down bring the
    // total to 0.25 s, past its end, and the object must be gone.
    Frames(5);
    EXPECT_TRUE(go);
    auto plays = AudioTestProbe::PlaysOf("impact");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].spatial);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.7f);
    Frames(10);
    EXPECT_FALSE(go);
    EXPECT_EQ(Engine::ObjectCount(), before);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1), nullptr);
}

TEST_F(AudioObjectTest, APausedClipAtPointWaitsForItsEnd) {
    AudioSource* s = AudioSource::PlayClipAtPoint(Square("impact", 0.1f), {0, 0, 2});
    Ref<GameObject> go = s->gameObject();
    Frames(1);
    s->Pause();
    // Twenty frames are 0.33 s, over three times the clip's length, so cleanup timed from the
    // start of the clip would already have destroyed the object.
    Frames(20);
    EXPECT_TRUE(go);
    s->UnPause();
    Frames(10);
    EXPECT_FALSE(go);
}

TEST_F(AudioObjectTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    auto clip = Square("clink", 2.0f);
    AudioSource* bus = Source("Bus", nullptr);
    AudioSource* music = Source("Music", Square("theme", 3.0f));
    music->Play();
    // With the music this asks for 71 voices, and 71 - 64 = 7 must give way. The clips last 2 s or
    // more, so none frees its voice by ending within the two frames.
    for (int i = 0; i < 70; ++i) bus->PlayOneShot(clip);
    Frames(2);
    auto plays = AudioTestProbe::PlaysOf("clink");
    ASSERT_EQ(plays.size(), 70u);
    int stolen = 0;
    for (const AudioPlayRecord& r : plays) stolen += r.stolen;
    EXPECT_EQ(stolen, 7); // 64 voices: the music and the 63 newest one-shots
    EXPECT_TRUE(plays[0].stolen);
    EXPECT_FALSE(plays[69].stolen);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioObjectTest, DestroyedSourcesGiveTheirVoicesBack) {
    auto clip = Square("hum", 3.0f);
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        // Each round takes all 64 voices with looping clips that never end by themselves. A voice
        // not returned by one round would leave the next one short and log the busy warning.
        for (int i = 0; i < 64; ++i) {
            AudioSource* s = Source("Hum" + std::to_string(i), clip);
            s->loop = true;
            s->Play();
            made.push_back(s->gameObject());
        }
        Frames(2);
        for (GameObject* go : made) EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
        for (GameObject* go : made) Object::Destroy(go);
        Frames(1);
    }
    EXPECT_EQ(AudioTestProbe::PlaysOf("hum").size(), 3u * 64u);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "voices are busy"));
}

TEST_F(AudioObjectTest, AnInstantiatedSourceKeepsItsSettingsAndPlaysOnItsOwn) {
    AudioSource* original = Source("Gun", Square("shot", 0.5f));
    original->volume = 0.3f;
    original->pitch = 1.5f;
    original->spatialBlend = 1;
    original->rolloffMode = AudioRolloffMode::Linear;
    // The copy takes this setting too; otherwise it would start playing on Instantiate and the
    // check that it is silent would fail.
    original->playOnAwake = false;
    GameObject* copy = Object::Instantiate(original->gameObject());
    auto* s = copy->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip, original->clip);
    EXPECT_FLOAT_EQ(s->volume, 0.3f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(original->isPlaying());
}

TEST_F(AudioObjectTest, ASceneFileSetsTheSourceAndItsClipByPath) {
    namespace fs = std::filesystem;
    const std::string previous = SceneFiles::AssetDir();
    // The process id keeps test runs going on at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("audio-scene-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "sounds");
    {
        // 0.5 s of a steady level, 16-bit mono at 22050 Hz.
        std::ofstream wav(dir / "sounds/hum.wav", std::ios::binary);
        const uint32_t n = 11025;
        // Both helpers write the number's bytes as they lie in memory, which matches the
        // little-endian WAV format only on a little-endian machine.
        auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav.write("RIFF", 4);
        // The RIFF size counts everything after itself: 36 bytes of headers plus 2 * 11025 = 22050
        // bytes of samples.
        u32(36 + 2 * n);
        wav.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        // Bytes per second: 22050 samples of 2 bytes each. It has to change along with the rate or
        // the sample size.
        u32(44100);
        u16(2);
        u16(16);
        wav.write("data", 4);
        u32(2 * n);
        for (uint32_t i = 0; i < n; ++i) u16(6000);
    }
    // The unnamed stream closes at the end of this statement, so the scene is fully written before
    // it is loaded.
    std::ofstream(dir / "scenes/hum.json")
        << R"({"objects": [{"name": "Generator", "position": [0, 0, 4], "components": [
             {"type": "AudioSource", "clip": "sounds/hum.wav", "volume": 0.5, "loop": true,
              "spatialBlend": 1, "minDistance": 2, "maxDistance": 30, "rolloffMode": 1}]}]})";
    SceneFiles::Install(dir.string());
    ASSERT_TRUE(SceneManager::LoadSceneNow("hum"));
    auto* s = GameObject::Find("Generator")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name, "hum");
    EXPECT_FLOAT_EQ(s->minDistance, 2);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    // Forty frames are 0.67 s, longer than the 0.5 s file, so a source still playing shows that
    // loop was read. Nothing calls Play: the source starts on being enabled.
    Frames(40);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(AudioTestProbe::Peak(0, Now()), 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The asset directory outlives the test, so it is put back before the temporary one is
    // deleted.
    SceneFiles::Install(previous);
    fs::remove_all(dir);
}

} // namespace
