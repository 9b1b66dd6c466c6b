// Positional sources: distance roll-off (linear, logarithmic), min and max distance, sides, 2D versus 3D.
#include "AudioTestSupport.h"

using namespace audiotest;

namespace {

// Places a listener in the scene before each test, at the origin and facing +z, so a source's
// position is also its offset from the ears until a test moves them.
class AudioSpatialTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ears = GameObject::Create("Ears")->AddComponent<AudioListener>();
    }

    // Peak of a steady positional source placed at `where`, over a few frames of its own.
    float PeakAt(const Vector3& where, AudioRolloffMode mode, float minD, float maxD, float blend = 1) {
        AudioSource* s = Source("Emitter", Level("flat", 1.0f, 0.2f));
        s->spatialBlend = blend;
        s->rolloffMode = mode;
        s->minDistance = minD;
        s->maxDistance = maxD;
        s->transform()->SetPosition(where);
        s->Play();
        // Opening the window here keeps earlier calls out; measured from 0, a second call would
        // return the loudest sound so far.
        const double from = Now();
        Frames(3);
        const float peak = AudioTestProbe::Peak(from, Now());
        // The source is removed and a frame run without it, so it can't add to the next call's
        // window.
        Object::DestroyImmediate(s->gameObject());
        Frames(1);
        return peak;
    }

    AudioListener* ears = nullptr;
};

struct RolloffCase {
    AudioRolloffMode mode;
    float distance;
    float expected; // gain relative to the source at its minimum distance
};

class AudioRolloffTest : public AudioSpatialTest, public ::testing::WithParamInterface<RolloffCase> {};

// Dividing by the peak at the minimum distance cancels the clip's level and any gain common to
// both, leaving the roll-off alone. Both sources sit straight ahead, so panning cancels too. The
// assertion on `near` guards the division against silence.
TEST_P(AudioRolloffTest, GainFollowsTheRolloffBetweenMinAndMaxDistance) {
    const RolloffCase c = GetParam();
    const float near = PeakAt({0, 0, 1}, c.mode, 1, 11);
    const float far = PeakAt({0, 0, c.distance}, c.mode, 1, 11);
    ASSERT_GT(near, 0.01f);
    EXPECT_NEAR(far / near, c.expected, 0.01f);
}

// With distances 1 and 11, linear gain is (11 - d) / 10: 6 gives 0.5 and 8.5 gives 0.25.
// Logarithmic gain is 1 / d, so 4 gives 0.25, and 44 is held at 11. Closer than the minimum, both
// stay at 1.
INSTANTIATE_TEST_SUITE_P(AudioDistances, AudioRolloffTest,
                         ::testing::Values(RolloffCase{AudioRolloffMode::Linear, 0.5f, 1.0f},
                                           RolloffCase{AudioRolloffMode::Linear, 6, 0.5f},
                                           RolloffCase{AudioRolloffMode::Linear, 8.5f, 0.25f},
                                           RolloffCase{AudioRolloffMode::Linear, 11, 0},
                                           RolloffCase{AudioRolloffMode::Linear, 40, 0},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 0.5f, 1.0f},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 2, 0.5f},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 4, 0.25f},
                                           // Past the maximum distance the logarithmic fall stops.
                                           RolloffCase{AudioRolloffMode::Logarithmic, 44, 1.0f / 11}));

TEST_F(AudioSpatialTest, A2DSourceIgnoresDistance) {
    const float close = PeakAt({0, 0, 1}, AudioRolloffMode::Linear, 1, 11, 0);
    const float far = PeakAt({0, 0, 100}, AudioRolloffMode::Linear, 1, 11, 0);
    // Two silent peaks would also be equal, so the first must be audible.
    ASSERT_GT(close, 0.01f);
    EXPECT_FLOAT_EQ(far, close);
}

// Distance weakens both ears alike, so the test compares one ear with the other and not with a
// fixed level.
TEST_F(AudioSpatialTest, ASourceOnTheRightIsLouderInTheRightEar) {
    AudioSource* s = Source("Emitter", Level("flat", 1.0f, 0.2f));
    s->spatialBlend = 1;
    s->transform()->SetPosition({3, 0, 0});
    s->Play();
    Frames(3);
    EXPECT_GT(AudioTestProbe::PeakRight(0, Now()), 2 * AudioTestProbe::PeakLeft(0, Now()));
}

TEST_F(AudioSpatialTest, TheListenerTurnsWithItsObject) {
    // Turned right to face +x, the listener has +z on its left.
    ears->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    AudioSource* s = Source("Emitter", Level("flat", 1.0f, 0.2f));
    s->spatialBlend = 1;
    s->transform()->SetPosition({0, 0, 3});
    s->Play();
    Frames(3);
    EXPECT_GT(AudioTestProbe::PeakLeft(0, Now()), 2 * AudioTestProbe::PeakRight(0, Now()));
}

// One playback runs through every move, hence the two-second clip. The source at 6 gives (11 - 6)
// / 10 = 0.5; moving the ears to 5 makes the distance 1 again and restores full gain.
TEST_F(AudioSpatialTest, SourcesAndTheListenerAreFollowedEveryFrame) {
    AudioSource* s = Source("Emitter", Level("flat", 2.0f, 0.2f));
    s->spatialBlend = 1;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 1;
    s->maxDistance = 11;
    s->transform()->SetPosition({0, 0, 1});
    s->Play();
    Frames(3);
    const float near = AudioTestProbe::Peak(0, Now());
    s->transform()->SetPosition({0, 0, 6});
    // One frame passes before the window opens, so the mix made at the old, louder position isn't
    // measured.
    Frames(1);
    const double a = Now();
    Frames(3);
    EXPECT_NEAR(AudioTestProbe::Peak(a, Now()) / near, 0.5f, 0.01f);
    ears->transform()->SetPosition({0, 0, 5}); // one unit away again
    Frames(1);
    const double b = Now();
    Frames(3);
    EXPECT_NEAR(AudioTestProbe::Peak(b, Now()) / near, 1.0f, 0.01f);
}

TEST_F(AudioSpatialTest, AStereoClipPlaysBothChannels2DAndItsDownMixPositionally) {
    // Left channel only: 2D keeps it on the left; positional plays the mono mix from the front.
    std::vector<float> lr(kRate, 0);
    // Samples are interleaved, so even indices are the left channel. The 44100 values make 22050
    // frames, half a second.
    for (size_t i = 0; i < lr.size(); i += 2) lr[i] = 0.4f;
    auto clip = AudioClip::Create("left", lr, 2, kRate);
    AudioSource* s = Source("Emitter", clip);
    s->Play();
    Frames(3);
    EXPECT_GT(AudioTestProbe::PeakLeft(0, Now()), 0.3f);
    EXPECT_EQ(AudioTestProbe::PeakRight(0, Now()), 0.0f);
    // The blend changes while the source is stopped, and the second Play starts the clip again as
    // a positional sound.
    s->Stop();
    s->spatialBlend = 1;
    s->transform()->SetPosition({0, 0, 1});
    s->Play();
    const double from = Now();
    Frames(3);
    EXPECT_GT(AudioTestProbe::PeakRight(from, Now()), 0.05f);
    // The mono mix averages 0.4 and 0 to 0.2 and comes from straight ahead, so both ears must
    // match.
    EXPECT_NEAR(AudioTestProbe::PeakLeft(from, Now()), AudioTestProbe::PeakRight(from, Now()), 0.01f);
    // The last recorded play of the clip is the second one, after the blend was set.
    EXPECT_TRUE(AudioTestProbe::PlaysOf("left").back().spatial);
}

// Repeats the linear figures with the listener destroyed: a gain of 0.5 at distance 6 holds only
// if distance is measured from the origin.
TEST_F(AudioSpatialTest, WithoutAListenerTheEarsSitAtTheOrigin) {
    Object::DestroyImmediate(ears->gameObject());
    const float close = PeakAt({0, 0, 1}, AudioRolloffMode::Linear, 1, 11);
    const float half = PeakAt({0, 0, 6}, AudioRolloffMode::Linear, 1, 11);
    EXPECT_NEAR(half / close, 0.5f, 0.01f);
}

} // namespace
