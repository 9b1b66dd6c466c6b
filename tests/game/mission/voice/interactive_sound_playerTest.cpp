// The announcer: its one-slot voice queue, the mute rule, the count lines and the odd battle sounds.
#include "AudioTestSupport.h"

#include "engine/core/Random.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/mission/voice/interactive_sound_player.h"

#include <string>

namespace {

using audiotest::Square;

// Builds an announcer with short square-wave clips. The second argument of Square is the clip's
// length in seconds, and the frame counts in the tests are worked out from those lengths, so
// changing one means redoing the other.
class interactive_sound_playerTest : public audiotest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The mute flag is static and outlives a test, so it is reset here and again in TearDown.
        GameManager1::isSoundMute = false;
        GameObject* o = GameObject::Create("Voice");
        o->AddComponent<AudioSource>()->playOnAwake = false;
        voice = o->AddComponent<interactive_sound_player>();
        voice->open_fire = Square("open_fire", 1.0f);
        voice->try_again = Square("try_again", 0.5f);
        voice->shoot_for_head = Square("shoot_for_head", 0.5f);
        voice->telvar_bullet = {Square("telvar", 0.3f)};
        voice->fire_sound = Square("fire", 0.1f);
        // Six entries, so the valid counts are 0 to 5.
        for (int i = 0; i < 6; ++i) voice->mans_left.push_back(Square("left_" + std::to_string(i), 0.4f));
        Frames(1); // links its source
    }
    void TearDown() override {
        GameManager1::isSoundMute = false;
        AudioTest::TearDown();
    }
    static std::vector<AudioPlayRecord> Of(const std::string& clip) { return AudioTestProbe::PlaysOf(clip); }
    interactive_sound_player* voice = nullptr;
};

TEST_F(interactive_sound_playerTest, TagsItsObjectWhenCreated) {
    EXPECT_EQ(voice->gameObject()->tag, "interactive_sound");
    EXPECT_EQ(voice->audio_player.get(), voice->GetComponent<AudioSource>());
}

// At 60 frames a second the first line starts at 0 s and the second arrives at 0.25 s, to play at
// 1.25 s. The third comes at 0.75 s, finds the slot taken and plays over the first. The last wait
// ends at about 1.33 s, just after the queued line has started.
TEST_F(interactive_sound_playerTest, SecondLineWaitsTheFirstsLengthAndAThirdTalksOver) {
    voice->play_open_fire();
    Frames(15); // a quarter into the first line
    voice->play_try_again();
    EXPECT_TRUE(voice->is_queued);
    Frames(30);
    voice->play_shoot_for_head(); // the slot is taken: plays at once
    EXPECT_EQ(Of("shoot_for_head").size(), 1u);
    EXPECT_TRUE(Of("try_again").empty());
    Frames(35); // the wait is the first line's whole length, from when the second arrived
    ASSERT_EQ(Of("try_again").size(), 1u);
    EXPECT_FALSE(voice->is_queued);
    EXPECT_EQ(voice->current_clip, voice->try_again);
    EXPECT_NEAR(Of("try_again")[0].requestedAt - Of("open_fire")[0].requestedAt, 0.25 + 1.0, 2 * OneFrame());
}

TEST_F(interactive_sound_playerTest, MutedLinesAreDroppedButAWaitingLineStillPlays) {
    voice->play_open_fire();
    Frames(1);
    voice->play_try_again();
    // Muted after try_again was queued: the flag is looked at when a line is asked for, not when a
    // waiting one comes due. The 70 frames cover the full second that it waits.
    GameManager1::isSoundMute = true;
    voice->play_shoot_for_head();
    Frames(70);
    EXPECT_TRUE(Of("shoot_for_head").empty());
    EXPECT_EQ(Of("try_again").size(), 1u);
}

// The count is used as the index itself, so 3 plays left_3. With six entries, 6 is one past the
// end and -1 lies before the start; each logs the message and plays nothing from the array.
TEST_F(interactive_sound_playerTest, MansLeftPlaysTheEntryOfItsCountOrLogsTheProblem) {
    voice->play_mans_left(3);
    Frames(1);
    EXPECT_EQ(Of("left_3").size(), 1u); // the 4th clip of six
    LogCapture log;
    voice->play_mans_left(6);
    voice->play_mans_left(-1);
    int problems = 0;
    for (const LogEntry& e : log.entries()) problems += e.message == "check mans left array! there is a problem";
    EXPECT_EQ(problems, 2);
}

// The first call falls inside the one-second open_fire line and is dropped, not queued: 70 frames
// later that line has ended and the shot still hasn't played. The same call into silence then
// plays.
TEST_F(interactive_sound_playerTest, TelvarShotOnlyIntoSilence) {
    voice->play_open_fire();
    Frames(1);
    voice->play_telvar_shot();
    Frames(70);
    EXPECT_TRUE(Of("telvar").empty());
    voice->play_telvar_shot();
    Frames(1);
    EXPECT_EQ(Of("telvar").size(), 1u);
    EXPECT_FLOAT_EQ(Of("telvar")[0].gain, 2.0f);
}

// The fixed seed makes the draw repeatable. About 300 of the 900 calls should play, and the
// tolerance of 0.03 allows roughly 273 to 327. A call comes every frame while the clip lasts about
// 6, so plays overlap: this sound doesn't wait for silence.
TEST_F(interactive_sound_playerTest, FireSoundOnAboutOneCallInThreeAtALowVolume) {
    Random::InitState(1234);
    const int calls = 900;
    for (int i = 0; i < calls; ++i) {
        voice->play_fire_sound();
        Frames(1);
    }
    const auto plays = Of("fire");
    EXPECT_NEAR(static_cast<double>(plays.size()) / calls, 1.0 / 3, 0.03);
    for (const AudioPlayRecord& r : plays) {
        EXPECT_GE(r.gain, 0.01f);
        EXPECT_LE(r.gain, 0.5f);
    }
}

TEST_F(interactive_sound_playerTest, NothingPlaysWhileMuted) {
    GameManager1::isSoundMute = true;
    voice->play_open_fire();
    voice->play_mans_left(2);
    voice->play_telvar_shot();
    // One call passes only about one time in three, so a single silent call would prove little.
    // Unmuted, 30 calls in a row would stay silent only about 5 times in a million.
    for (int i = 0; i < 30; ++i) voice->play_fire_sound();
    Frames(1);
    EXPECT_TRUE(AudioTestProbe::Plays().empty());
}

TEST_F(interactive_sound_playerTest, AnnounceReachesTheTaggedPlayerAndSpacesBursts) {
    interactive_sound_player::Announce("play_open_fire");
    // Lets the one-second line finish, since a telvar shot is dropped while another clip plays.
    Frames(70);
    interactive_sound_player::Announce("play_telvar_shot", {}, 10);
    // Half a second outlasts the 0.3 s clip, so the second shot meets silence and only the gap of
    // 10 can be what drops it.
    Frames(30);
    interactive_sound_player::Announce("play_telvar_shot", {}, 10); // too soon: dropped
    Frames(1);
    EXPECT_EQ(Of("open_fire").size(), 1u);
    EXPECT_EQ(Of("telvar").size(), 1u);
}

// About half a second passes between the two shots, far less than the gap of 10, so the second can
// play only if the gap doesn't carry over from the destroyed announcer to the new one.
TEST_F(interactive_sound_playerTest, ANewLevelsAnnouncerIsNotHeldBackByTheLastLevelsGap) {
    interactive_sound_player::Announce("play_telvar_shot", {}, 10);
    Frames(30);
    // The level reloads: its announcer is a new object.
    GameObject::Destroy(voice->gameObject());
    // Lets the old announcer go before the new one is made, so that Announce can't find the old
    // object by the tag they share.
    Frames(1);
    GameObject* o = GameObject::Create("Voice");
    o->AddComponent<AudioSource>()->playOnAwake = false;
    voice = o->AddComponent<interactive_sound_player>();
    voice->telvar_bullet = {Square("telvar", 0.3f)};
    // The new announcer needs a frame to link its audio source, as in SetUp.
    Frames(1);
    interactive_sound_player::Announce("play_telvar_shot", {}, 10);
    Frames(1);
    EXPECT_EQ(Of("telvar").size(), 2u);
}

} // namespace
