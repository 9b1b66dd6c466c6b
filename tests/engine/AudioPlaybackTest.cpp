// Playing, stopping, pausing, looping, volume, pitch and scheduled starts, heard in the rendered mix.
#include "AudioTestSupport.h"

using namespace audiotest;

namespace {

// Plays generated clips and compares what the recorded mix holds with readings of the audio clock:
// first sound, last sound, and peaks inside a window. Sixty default frames make one second, so
// frame counts turn straight into clip positions. Many tests step one frame after changing a
// setting and only then open their window, so that the change has reached the mix. Starts are held
// to one sample, 1.0 / kRate, which works because the square wave is loud from its first sample.
class AudioPlaybackTest : public AudioTest {};

TEST_F(AudioPlaybackTest, APlayedClipIsHeardFromTheClockReadingOfItsFrame) {
    AudioSource* s = Source("Speaker", Square("beep", 0.5f));
    // Moves the clock off zero, so that a start wrongly placed at time zero would show and there
    // is a silent stretch before the start to check.
    Frames(3);
    const double asked = Now();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(10);
    EXPECT_NEAR(AudioTestProbe::FirstSoundAfter(0), asked, 1.0 / kRate);
    EXPECT_EQ(AudioTestProbe::Peak(0, asked), 0.0f);
    EXPECT_GT(AudioTestProbe::Peak(asked, asked + 0.1), 0.1f);
    auto plays = AudioTestProbe::PlaysOf("beep");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_DOUBLE_EQ(plays[0].startedAt, asked);
    EXPECT_EQ(plays[0].object, "Speaker");
}

TEST_F(AudioPlaybackTest, AClipStopsPlayingWhenItEnds) {
    AudioSource* s = Source("Speaker", Square("short", 0.1f));
    s->Play();
    const double start = Now();
    // Twelve frames are 0.2 s, twice the clip's length.
    Frames(12);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(AudioTestProbe::LastSound(), start + 0.1, 2.0 / kRate);
    auto plays = AudioTestProbe::PlaysOf("short");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_GE(plays[0].endedAt, start + 0.1);
}

TEST_F(AudioPlaybackTest, TheClockAdvancesByRealTimeEvenWhenGameTimeStands) {
    Time::setTimeScale(0);
    Frames(60);
    EXPECT_NEAR(Now(), 1.0, 1.0 / kRate);
    Time::setTimeScale(0.5f);
    // The second argument is the frame length: 30 * 0.02 = 0.6 s on top of the first second gives
    // 1.6. A clock following game time at half speed would have gained only 0.3 s.
    Frames(30, 0.02);
    EXPECT_NEAR(Now(), 1.6, 1.0 / kRate);
}

TEST_F(AudioPlaybackTest, TheResetStartsTheClockAgainAtZero) {
    Source("Speaker", Square("beep", 0.5f))->Play();
    Frames(20);
    EXPECT_GT(Now(), 0.3);
    Engine::Reset();
    EXPECT_EQ(Now(), 0.0);
    EXPECT_EQ(Engine::ObjectCount(), 0);
}

TEST_F(AudioPlaybackTest, VolumeAboveOneIsLouderThanOne) {
    // A level of 0.1 leaves headroom: at volume 2.5 it is still only 0.25, so clipping cannot
    // spoil the ratio.
    AudioSource* s = Source("Speaker", Level("flat", 1.0f, 0.1f));
    s->Play();
    Frames(3);
    const double a = Now();
    Frames(3);
    const float normal = AudioTestProbe::Peak(a, Now());
    s->volume = 2.5f;
    Frames(1);
    const double b = Now();
    Frames(3);
    const float loud = AudioTestProbe::Peak(b, Now());
    ASSERT_GT(normal, 0.01f);
    EXPECT_NEAR(loud / normal, 2.5f, 0.01f);
    s->volume = 0.25f;
    Frames(1);
    const double c = Now();
    Frames(3);
    EXPECT_NEAR(AudioTestProbe::Peak(c, Now()) / normal, 0.25f, 0.01f);
}

TEST_F(AudioPlaybackTest, PitchZeroHoldsTheSoundAndAPositivePitchResumesItWhereItWas) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->Play();
    Frames(30);
    s->pitch = 0;
    Frames(1);
    const float held = s->time();
    const double holdStart = Now();
    Frames(30);
    // A source held by its pitch still counts as playing, unlike one held by Pause.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), held);
    EXPECT_EQ(AudioTestProbe::Peak(holdStart, Now()), 0.0f);
    EXPECT_NEAR(held, 30 * OneFrame(), 0.002); // held from the frame after the change

    // Thirty frames at pitch 1 move the position on from about 0.5 s to 1.0 s; the frames spent
    // holding add nothing.
    s->pitch = 1;
    const double resume = Now();
    Frames(30);
    EXPECT_GT(AudioTestProbe::Peak(resume, Now()), 0.1f);
    EXPECT_NEAR(s->time(), held + 30 * OneFrame(), 0.002);
}

TEST_F(AudioPlaybackTest, ANegativePitchHoldsLikePitchZero) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->Play();
    Frames(10);
    // A negative pitch does not play the clip backwards; the position stays where it was.
    s->pitch = -1;
    Frames(1);
    const float held = s->time();
    Frames(20);
    EXPECT_FLOAT_EQ(s->time(), held);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioPlaybackTest, DoublePitchPlaysTheClipInHalfTheTime) {
    AudioSource* s = Source("Speaker", Square("half", 0.5f));
    s->pitch = 2;
    s->Play();
    const double start = Now();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, and thirty frames cover 0.5 s, so it has ended well
    // before the check.
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(AudioTestProbe::LastSound() - start, 0.25, 0.002);
}

TEST_F(AudioPlaybackTest, ALoopingClipKeepsPlayingAndAPlainOneEnds) {
    AudioSource* looped = Source("Looped", Square("tick", 0.1f));
    looped->loop = true;
    AudioSource* plain = Source("Plain", Square("tock", 0.1f));
    looped->Play();
    plain->Play();
    // Two seconds, or twenty rounds of the 0.1 s clip. The position is counted within the current
    // round, so it stays below 0.1 while the plain source has long ended.
    Frames(120);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_GT(AudioTestProbe::Peak(Now() - 0.2, Now()), 0.1f);
    EXPECT_LT(looped->time(), 0.1f);
    // Clearing loop lets the current round run out. At most 0.1 s of it is left, and twelve frames
    // cover 0.2 s.
    looped->loop = false;
    Frames(12);
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioPlaybackTest, StopSilencesAtOnceAndTheNextPlayStartsFromTheBeginning) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->Play();
    Frames(20);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // No settling frame comes before this reading, so the zero peak below shows that Stop cuts the
    // sound at once.
    const double stopped = Now();
    Frames(10);
    EXPECT_EQ(AudioTestProbe::Peak(stopped, Now()), 0.0f);
    s->Play();
    Frames(1);
    // Starting over puts the position at one frame, about 0.017 s; carrying on from the stop would
    // give about 0.35 s.
    EXPECT_NEAR(s->time(), OneFrame(), 0.001);
    EXPECT_EQ(AudioTestProbe::PlaysOf("long").size(), 2u);
}

TEST_F(AudioPlaybackTest, PauseHoldsAndUnPauseResumesWhereItWas) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->Play();
    Frames(20);
    s->Pause();
    Frames(1);
    // A paused source reports that it is not playing, although it keeps its position for UnPause.
    EXPECT_FALSE(s->isPlaying());
    const float held = s->time();
    const double pausedAt = Now();
    Frames(20);
    EXPECT_FLOAT_EQ(s->time(), held);
    EXPECT_EQ(AudioTestProbe::Peak(pausedAt, Now()), 0.0f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    const double resumed = Now();
    Frames(10);
    EXPECT_GT(AudioTestProbe::Peak(resumed, Now()), 0.1f);
    EXPECT_NEAR(s->time(), held + 10 * OneFrame(), 0.002);
}

TEST_F(AudioPlaybackTest, AMutedSourceIsSilentButPlaysOn) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    s->mute = true;
    s->Play();
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioTestProbe::Peak(0, Now()), 0.0f);
    // The position runs on to 0.5 s while muted, so unmuting joins the clip where it would have
    // been anyway.
    EXPECT_NEAR(s->time(), 30 * OneFrame(), 0.002);
    EXPECT_EQ(AudioTestProbe::PlaysOf("long").at(0).gain, 0.0f);
    s->mute = false;
    const double unmuted = Now();
    Frames(5);
    EXPECT_GT(AudioTestProbe::Peak(unmuted, Now()), 0.1f);
}

TEST_F(AudioPlaybackTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    AudioSource* s = Source("Speaker", Square("long", 3.0f));
    // With nothing playing, the position is stored for the next Play: 1.5 s plus six frames (0.1
    // s) gives 1.6. The second SetTime, made during playback, jumps at once: 0.25 + 0.1 = 0.35.
    s->SetTime(1.5f);
    EXPECT_FLOAT_EQ(s->time(), 1.5f);
    s->Play();
    Frames(6);
    EXPECT_NEAR(s->time(), 1.6f, 0.002);
    s->SetTime(0.25f);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.35f, 0.002);
}

TEST_F(AudioPlaybackTest, ChangingTheClipStopsWhatPlayStarted) {
    AudioSource* s = Source("Speaker", Square("first", 3.0f));
    s->Play();
    Frames(5);
    s->clip = nullptr;
    // One frame is allowed for the source to act on the changed clip before its state is checked.
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    const double cleared = Now();
    Frames(5);
    EXPECT_EQ(AudioTestProbe::Peak(cleared, Now()), 0.0f);
}

TEST_F(AudioPlaybackTest, PlayWithoutAClipPlaysNothingAndSaysNothing) {
    AudioSource* s = Source("Speaker", nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    Frames(5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioTestProbe::Plays().empty());
    // A missing clip is a quiet no-op for both calls, unlike playing a disabled source, which logs
    // a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- scheduled starts

class AudioScheduleTest : public AudioTest, public ::testing::WithParamInterface<double> {};

TEST_P(AudioScheduleTest, APlayScheduledStartsOnItsSampleOfTheAudioClock) {
    AudioSource* s = Source("Gun", Square("shot", 0.05f));
    Frames(4);
    const double at = Now() + GetParam();
    s->PlayScheduled(at);
    // A play still waiting for its time already counts as playing.
    EXPECT_TRUE(s->isPlaying());
    Frames(40);
    const double heard = AudioTestProbe::FirstSoundAfter(0);
    // The first check allows one frame, the next only one sample. If just the second fails, the
    // start was probably placed by frames and not by samples.
    EXPECT_LT(std::fabs(heard - at), OneFrame());
    EXPECT_NEAR(heard, at, 1.0 / kRate);
    EXPECT_NEAR(AudioTestProbe::PlaysOf("shot").at(0).startedAt, at, 1.0 / kRate);
}

// The delays include starts on a frame boundary (0.1 s is 6 frames) and between two (0.0973 s is
// about 5.84). The longest, 0.41 s, fits in the forty frames, or 0.67 s, that the test steps after
// scheduling.
INSTANTIATE_TEST_SUITE_P(AudioDelays, AudioScheduleTest, ::testing::Values(0.0, 0.001, 0.0973, 0.1, 0.25, 0.41));

TEST_F(AudioPlaybackTest, AScheduledTimeAlreadyPastPlaysAtOnce) {
    AudioSource* s = Source("Gun", Square("shot", 0.05f));
    Frames(10);
    const double now = Now();
    // The clip is as long as the delay is late, so skipping the missed part would leave nothing to
    // hear. The whole clip is expected to start now instead.
    s->PlayScheduled(now - 0.05);
    Frames(2);
    EXPECT_NEAR(AudioTestProbe::FirstSoundAfter(0), now, 1.0 / kRate);
}

TEST_F(AudioPlaybackTest, TwoAlternatingSourcesKeepAFireRateExactlyOnTheClock) {
    // The shot pattern of an automatic weapon: each shot scheduled one fire interval after the last.
    AudioSource* a = Source("HolderA", Square("rifle", 0.2f));
    AudioSource* b = Source("HolderB", a->clip);
    // An interval of about 5.8 frames, so shots started on frame boundaries would come unevenly
    // and fail the spacing check.
    const double rate = 0.097;
    double next = Now() + 0.05;
    bool useA = true;
    for (int frame = 0; frame < 60; ++frame) {
        // Looks 0.1 s ahead, far more than one frame, so each shot is scheduled before it is due.
        // The due time grows by the interval and is never taken from the frame's clock, so frame
        // timing cannot build up as drift.
        while (next < Now() + 0.1) {
            (useA ? a : b)->PlayScheduled(next);
            // Taking turns means each source is asked again only every second shot, 0.194 s apart.
            useA = !useA;
            next += rate;
        }
        Frames(1);
    }
    auto plays = AudioTestProbe::PlaysOf("rifle");
    ASSERT_GE(plays.size(), 9u);
    for (size_t i = 1; i < plays.size(); ++i) {
        // A negative start marks a shot that has not begun. The last one is due at 0.05 + 10 *
        // 0.097 = 1.02 s, after the clock stops at 1.0 s, so it has no start to compare.
        if (plays[i].startedAt < 0) continue;
        EXPECT_NEAR(plays[i].startedAt - plays[i - 1].startedAt, rate, 1.0 / kRate) << "shot " << i;
    }
}

TEST_F(AudioPlaybackTest, TheScheduledStartCanBeMovedBeforeItHappens) {
    AudioSource* s = Source("Gun", Square("shot", 0.05f));
    const double first = Now() + 0.5;
    s->PlayScheduled(first);
    Frames(5);
    // The clock reads about 0.083 s here, so the new start is near 0.383 s, earlier than the first
    // choice of 0.5 s.
    const double later = Now() + 0.3;
    EXPECT_TRUE(s->SetScheduledStartTime(later));
    Frames(40);
    EXPECT_NEAR(AudioTestProbe::FirstSoundAfter(0), later, 1.0 / kRate);
    // The shot has started and ended by now, so there is no waiting start left to move and the
    // call returns false.
    EXPECT_FALSE(s->SetScheduledStartTime(Now() + 1));
}

TEST_F(AudioPlaybackTest, PlayDelayedWaitsOnTheAudioClock) {
    AudioSource* s = Source("Speaker", Square("beep", 0.05f));
    const double asked = Now();
    s->PlayDelayed(0.2f);
    Frames(30);
    EXPECT_NEAR(AudioTestProbe::FirstSoundAfter(0), asked + 0.2, 1.0 / kRate);
}

// ---------------------------------------------------------------- one-shots

TEST_F(AudioPlaybackTest, AOneShotPlaysAtTheSourceVolumeTimesItsScale) {
    auto flat = Level("flat", 0.5f, 0.2f);
    AudioSource* s = Source("Bus", nullptr);
    s->volume = 0.8f;
    s->PlayOneShot(flat, 1.0f);
    Frames(3);
    const float full = AudioTestProbe::Peak(0, Now());
    // Forty frames are 0.67 s, enough for the first 0.5 s one-shot to end, so the next peak holds
    // the second one alone.
    Frames(40);
    const double second = Now();
    s->PlayOneShot(flat, 0.5f);
    Frames(3);
    const float half = AudioTestProbe::Peak(second, Now());
    ASSERT_GT(full, 0.01f);
    EXPECT_NEAR(half / full, 0.5f, 0.01f);
    auto plays = AudioTestProbe::PlaysOf("flat");
    ASSERT_EQ(plays.size(), 2u);
    // The recorded gain is source volume times scale: 0.8 * 1.0 = 0.8, then 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[0].gain, 0.8f);
    EXPECT_FLOAT_EQ(plays[1].gain, 0.4f);
    EXPECT_TRUE(plays[1].oneShot);
}

TEST_F(AudioPlaybackTest, OneShotsOverlapAndMixWithWhatPlayStarted) {
    auto flat = Level("flat", 0.5f, 0.1f);
    AudioSource* s = Source("Bus", flat);
    // Three plays of the same 0.1 level add up to three parts; dropping the clip leaves the two
    // one-shots, hence the ratio of 2 to 3.
    s->Play();
    s->PlayOneShot(flat);
    s->PlayOneShot(flat);
    Frames(3);
    const float three = AudioTestProbe::Peak(0, Now());
    s->clip = nullptr; // ends what Play started; the one-shots go on
    Frames(1);
    const double after = Now();
    Frames(3);
    const float two = AudioTestProbe::Peak(after, Now());
    EXPECT_NEAR(two / three, 2.0f / 3.0f, 0.01f);
    // One-shots alone keep isPlaying true, even with no clip on the source.
    EXPECT_TRUE(s->isPlaying());
    Frames(40);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlaybackTest, StopAndPauseReachTheOneShotsToo) {
    AudioSource* s = Source("Bus", nullptr);
    // The source has no clip of its own, so all that is heard, paused and stopped here is the
    // one-shot.
    s->PlayOneShot(Square("long", 3.0f));
    Frames(5);
    s->Pause();
    Frames(1);
    const double paused = Now();
    Frames(5);
    EXPECT_EQ(AudioTestProbe::Peak(paused, Now()), 0.0f);
    s->UnPause();
    Frames(2);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    const double stopped = Now();
    Frames(5);
    EXPECT_EQ(AudioTestProbe::Peak(stopped, Now()), 0.0f);
}

// ---------------------------------------------------------------- the listener

TEST_F(AudioPlaybackTest, TheListenerVolumeScalesEverything) {
    AudioSource* s = Source("Speaker", Level("flat", 2.0f, 0.2f));
    s->Play();
    Frames(3);
    const float full = AudioTestProbe::Peak(0, Now());
    // The listener volume is static: it applies to the whole mix and not to one listener object.
    AudioListener::volume = 0.5f;
    Frames(1);
    const double a = Now();
    Frames(3);
    EXPECT_NEAR(AudioTestProbe::Peak(a, Now()) / full, 0.5f, 0.01f);
    AudioListener::volume = 0;
    Frames(1);
    const double b = Now();
    Frames(3);
    EXPECT_EQ(AudioTestProbe::Peak(b, Now()), 0.0f);
}

TEST_F(AudioPlaybackTest, TheListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource* game = Source("Game", Square("game", 3.0f));
    AudioSource* menu = Source("Menu", Square("menu", 3.0f));
    menu->ignoreListenerPause = true;
    game->Play();
    menu->Play();
    Frames(10);
    AudioListener::pause = true;
    Frames(1);
    const float held = game->time();
    Frames(20);
    EXPECT_FLOAT_EQ(game->time(), held);
    // Sources held by the listener's pause still report that they are playing, unlike sources
    // paused one by one.
    EXPECT_TRUE(game->isPlaying());
    // The menu source never stopped: 10 + 1 + 20 = 31 frames, about 0.52 s.
    EXPECT_NEAR(menu->time(), 31 * OneFrame(), 0.002);
    AudioListener::pause = false;
    Frames(10);
    EXPECT_NEAR(game->time(), held + 10 * OneFrame(), 0.002);
}

TEST_F(AudioPlaybackTest, TheResetPutsTheListenerSwitchesBack) {
    AudioListener::volume = 0.3f;
    AudioListener::pause = true;
    // The listener switches are static and would carry over into later tests if the reset did not
    // return them to volume 1 and no pause.
    Engine::Reset();
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
}

} // namespace

namespace {

// Without a sound card the device output falls back to the silent mix and the game plays on.
TEST_F(AudioPlaybackTest, TheDeviceOutputNeverFailsTheGame) {
    AudioSettings::SetOutput(AudioOutput::Device);
    AudioSource* s = Source("Speaker", Square("beep", 0.1f));
    s->volume = 0.05f; // quiet, for machines that do have a sound card
    s->Play();
    Frames(3);
    EXPECT_TRUE(s->isPlaying());
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    // The mix is measured only when no device is in use. The expected peak is then about 0.5 *
    // 0.05 = 0.025, above the 0.01 asked for.
    if (!AudioSettings::usingDevice()) {
        EXPECT_GT(AudioTestProbe::Peak(0, Now()), 0.01f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The output choice is global, so it goes back to the recorded mix before the test ends.
    AudioSettings::SetOutput(AudioOutput::Loopback);
    EXPECT_FALSE(AudioSettings::usingDevice());
}

} // namespace
