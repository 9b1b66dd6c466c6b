// The sound bus and the audio switches: which messages pass which gate, the music volume's
// headroom, the per-source mutes and the level music's clip choice, heard through the mixer.
#include "AudioTestSupport.h"

#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/frontend/sounds/AudioPause.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/sounds/ingame_music.h"
#include "game/frontend/sounds/music_sound_on_off.h"
#include "game/frontend/sounds/play_fx.h"

#include <string>

namespace {

using audiotest::Square;

// Runs every test between two clean-ups of the stored preferences and the GameManager1 statics.
// The mute flags and volumes belong to no object, so destroying a scene object does not restore
// them, and a value set by one test would still steer the gates in the next.
class play_fxTest : public audiotest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        PlayerPrefs::DeleteAll();
        Reset();
    }
    void TearDown() override {
        Reset();
        PlayerPrefs::DeleteAll();
        AudioTest::TearDown();
    }
    // Puts back the unmuted, zero-volume state. A test that needs an audible bus must therefore
    // raise sound_volume or rely on a gate that passes at zero. The AudioPause test also calls
    // this between its table rows.
    static void Reset() {
        GameManager1::isMusicMute = GameManager1::isSoundMute = false;
        GameManager1::music_volume = GameManager1::sound_volume = 0;
    }

    // The main camera with its source and a bus whose every clip is named after its field.
    play_fx* Bus() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        // With playOnAwake off the source starts nothing by itself, so the recorded plays come
        // from the bus calls a test makes.
        cam->AddComponent<AudioSource>()->playOnAwake = false;
        play_fx* bus = cam->AddComponent<play_fx>();
        auto clip = [](const char* name) { return Square(name, 0.2f); };
        bus->click = clip("click");
        bus->back_btn = clip("back_btn");
        bus->medic_sound = clip("medic_sound");
        bus->PauseClick = clip("PauseClick");
        // Three clips, to match the Range(0, 3) draw that the killed-sound test repeats.
        bus->player_killed = {clip("killed_0"), clip("killed_1"), clip("killed_2")};
        return bus;
    }

    static int Plays(const std::string& clip) { return static_cast<int>(AudioTestProbe::PlaysOf(clip).size()); }
};

// The rows pin down two gates. Gate A passes when the volume is above zero, whatever the mute flag
// says. Gate B also passes at zero volume as long as the flag is off, so it closes for muted rows
// at 0 and at -0.1.
TEST_F(play_fxTest, GatesFollowVolumeAndMuteAsTabulated) {
    struct Case {
        float volume;
        bool muted;
        bool gateA, gateB;
    };
    for (const Case& c : {Case{0.5f, false, true, true}, Case{0.5f, true, true, true}, Case{0, false, false, true},
                          Case{0, true, false, false}, Case{-0.1f, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " muted " << c.muted);
        // The counts below are per row, so the recording starts again with each one.
        AudioTestProbe::Start();
        play_fx* bus = Bus();
        GameManager1::sound_volume = c.volume;
        GameManager1::isSoundMute = c.muted;
        // Sending by name checks that the four messages are reachable on the bus under these
        // spellings, as well as which gate each one passes.
        bus->gameObject()->SendMessage("Click");
        bus->gameObject()->SendMessage("PlayPauseClick");
        bus->gameObject()->SendMessage("play_back_sound");
        bus->gameObject()->SendMessage("play_click_sound");
        Frames(1);
        EXPECT_EQ(Plays("PauseClick"), c.gateA ? 1 : 0);
        // At volume 0 and unmuted, gate A is shut and gate B open: PauseClick is heard 0 times,
        // back_btn once, and click 0 + 1 = 1 time.
        EXPECT_EQ(Plays("back_btn"), c.gateB ? 1 : 0);
        // "Click" and "play_click_sound" share the clip behind different gates.
        EXPECT_EQ(Plays("click"), (c.gateA ? 1 : 0) + (c.gateB ? 1 : 0));
        // Removes this row's main camera at once, so the next row's bus does not share the scene
        // with it.
        Object::DestroyImmediate(bus->gameObject());
    }
}

// The source stands at 0.5, so the gains show each sound's own factor: click 0.5 / 0.5 = 1,
// back_btn 0.4 / 0.5 = 0.8, medic_sound 0.15 / 0.5 = 0.3.
TEST_F(play_fxTest, BusSoundsAreOneShotsAtTheirVolumeFactor) {
    play_fx* bus = Bus();
    bus->GetComponent<AudioSource>()->volume = 0.5f;
    GameManager1::sound_volume = 1;
    bus->Click();
    bus->Click();
    bus->play_back_sound();
    bus->play_medic_sound();
    Frames(1);
    ASSERT_EQ(Plays("click"), 2); // the second press mixes over the first
    for (const AudioPlayRecord& r : AudioTestProbe::PlaysOf("click")) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_FLOAT_EQ(r.gain, 0.5f);
    }
    EXPECT_FLOAT_EQ(AudioTestProbe::PlaysOf("back_btn").at(0).gain, 0.4f);
    EXPECT_FLOAT_EQ(AudioTestProbe::PlaysOf("medic_sound").at(0).gain, 0.15f);
}

// The volume is 1, which opens both gates, so the silence comes from the empty clip in the first
// call and from the absent source in the second.
TEST_F(play_fxTest, EmptyClipOrNoSourcePlaysNothing) {
    play_fx* bus = Bus();
    GameManager1::sound_volume = 1;
    bus->LevelBtn(); // no clip set
    Object::DestroyImmediate(bus->GetComponent<AudioSource>());
    bus->Click();
    Frames(1);
    EXPECT_TRUE(AudioTestProbe::Plays().empty());
}

// The position of the random sequence shows whether a draw was made. After seeding with 7, the
// silent call must leave the generator exactly where one Range(0, 3) leaves it. If the gate were
// tested before the draw, the next bits would differ and later random choices would depend on the
// mute setting.
TEST_F(play_fxTest, PlayerKilledDrawsItsClipEvenWhenTheGateStopsIt) {
    play_fx* bus = Bus();
    GameManager1::sound_volume = 0;
    GameManager1::isSoundMute = true;
    Random::InitState(7);
    bus->play_player_killed_sound();
    const uint32_t afterSilent = Random::NextBits();
    Random::InitState(7);
    (void)Random::Range(0, 3);
    EXPECT_EQ(afterSilent, Random::NextBits());
    Frames(1);
    EXPECT_TRUE(AudioTestProbe::Plays().empty());

    // Heard, it plays the clip the same draw picks.
    GameManager1::isSoundMute = false;
    Random::InitState(7);
    // Learns the expected index from the seed, then seeds again so that the bus repeats the same
    // draw. The volume is still 0 here, so unmuting alone is enough to let this sound through.
    const int pick = Random::Range(0, 3);
    Random::InitState(7);
    bus->play_player_killed_sound();
    Frames(1);
    EXPECT_EQ(Plays("killed_" + std::to_string(pick)), 1);
}

// Only the lowercase "yes" mutes; "no", "YES" and an absent key do not. The flags are not reset
// between rows, so the music flag set by the first row must be actively cleared in the second.
TEST_F(play_fxTest, SwitchesAtStartFollowTheMuteKeys) {
    struct Case {
        const char* music;
        const char* sound;
        bool musicMuted, soundMuted;
    };
    for (const Case& c :
         {Case{"yes", "no", true, false}, Case{nullptr, "yes", false, true}, Case{"YES", nullptr, false, false}}) {
        PlayerPrefs::DeleteAll();
        if (c.music) PlayerPrefs::SetString("Music", c.music);
        if (c.sound) PlayerPrefs::SetString("Sound", c.sound);
        GameManager1::music_volume = 0.25f;
        // The flags are read right after the component is added, without a frame in between, so
        // they have to be set by then.
        GameObject::Create("GameManager1")->AddComponent<GameManager1>();
        EXPECT_EQ(GameManager1::isMusicMute, c.musicMuted);
        EXPECT_EQ(GameManager1::isSoundMute, c.soundMuted);
        EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.25f); // the volumes are not its business
    }
}

// The stored value is divided by 1.5, so 1 gives about 0.667 and 0.5 gives about 0.333. Two
// sources sit on the object to show that both are driven, and a stored 0 lowers the volume without
// setting mute.
TEST_F(play_fxTest, MusicSourcesPlayBelowTheStoredValueAndAreNeverMuted) {
    struct Case {
        float stored;
        float volume;
    };
    for (const Case& c : {Case{1, 1 / 1.5f}, Case{0.5f, 0.5f / 1.5f}, Case{0, 0}}) {
        PlayerPrefs::SetFloat("music_value", c.stored);
        GameObject* o = GameObject::Create("Music");
        AudioSource* a = o->AddComponent<AudioSource>();
        AudioSource* b = o->AddComponent<AudioSource>();
        o->AddComponent<music_sound_on_off>()->isMusic = true;
        Frames(2);
        EXPECT_FLOAT_EQ(a->volume, c.volume);
        EXPECT_FLOAT_EQ(b->volume, c.volume);
        EXPECT_FALSE(a->mute);
        Object::DestroyImmediate(o);
    }
}

TEST_F(play_fxTest, SoundSourcesMuteOnlyAtExactlyZero) {
    GameObject* o = GameObject::Create("Effects");
    AudioSource* s = o->AddComponent<AudioSource>();
    o->AddComponent<music_sound_on_off>();
    // The key changes while the component lives, so the value has to be read again during frames.
    // A tiny non-zero value such as 1.5e-8 must lift the mute, which rules out a comparison with a
    // tolerance.
    PlayerPrefs::SetFloat("sound_value", 0);
    Frames(1);
    EXPECT_TRUE(s->mute);
    PlayerPrefs::SetFloat("sound_value", 1.5e-8f);
    Frames(1);
    EXPECT_FALSE(s->mute);
    EXPECT_FLOAT_EQ(s->volume, 1.5e-8f);
}

// Silence needs the mute flag and a zero volume together. The volume not chosen by the row stays
// 0, so the muted rows at 0.5 and 0.2 would fall silent if the wrong volume were consulted.
TEST_F(play_fxTest, AudioPauseMutesOnlyWhenMutedWithNoVolume) {
    struct Case {
        bool music;
        bool muted;
        float volume;
        bool silent;
    };
    for (const Case& c : {Case{false, true, 0.5f, false}, Case{false, true, 0, true}, Case{false, false, 0, false},
                          Case{true, true, 0, true}, Case{true, true, 0.2f, false}, Case{true, false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " muted " << c.muted << " volume " << c.volume);
        // The stored key and the static flag are made to agree, as they do after GameManager1 has
        // read the key.
        PlayerPrefs::SetString("Sound", c.muted ? "yes" : "no");
        GameManager1::isSoundMute = GameManager1::isMusicMute = c.muted;
        (c.music ? GameManager1::music_volume : GameManager1::sound_volume) = c.volume;
        GameObject* o = GameObject::Create("Source");
        AudioSource* s = o->AddComponent<AudioSource>();
        o->AddComponent<AudioPause>()->isMusic = c.music;
        Frames(1);
        EXPECT_EQ(s->mute, c.silent);
        Object::DestroyImmediate(o);
        Reset();
    }
}

TEST_F(play_fxTest, AudioPauseKeepsThePlayersSoundMuteOnSceneLoad) {
    PlayerPrefs::SetString("Sound", "yes");
    GameManager1::isSoundMute = true;
    GameObject::Create("Source")->AddComponent<AudioSource>()->gameObject()->AddComponent<AudioPause>();
    // No frame has run, so this covers what adding the component does to the flag.
    EXPECT_TRUE(GameManager1::isSoundMute);
}

TEST_F(play_fxTest, ChangeMusicPicksTheFirstClipOnlyForOne) {
    GameObject* o = GameObject::Create("Music");
    AudioSource* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    auto* m = o->AddComponent<ingame_music>();
    m->clip1 = Square("clip1", 1);
    m->clip2 = Square("clip2", 1);
    Frames(1);
    // The start volume is in place before any change_music call.
    EXPECT_FLOAT_EQ(s->volume, ingame_music::kStartVolume);
    // Everything except 1 selects the second clip, including 0 and -1. Ending with 1 makes the
    // source switch back from clip2 while it is already playing.
    for (int i : {2, 0, -1, 1}) {
        m->change_music(i);
        EXPECT_EQ(s->clip, i == 1 ? m->clip1 : m->clip2) << i;
        EXPECT_TRUE(s->isPlaying());
    }
}

} // namespace
