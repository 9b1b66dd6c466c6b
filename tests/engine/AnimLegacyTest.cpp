// The legacy Animation player: play, cross-fade, stop, wrap modes, states by name, activation.
#include "AnimTestSupport.h"

using namespace animtest;

namespace {

// Steps an Animation component through frames and checks both what it reports and what its clips
// write into AnimRig.amount. Player builds the object and leaves its rig in the inherited field; a
// test then calls the player, runs Frames and reads the two sides. A Ramp clip makes amount equal
// the clip time and a Hold clip gives it a fixed value that tells clips apart, so one number shows
// where playback stands. The expected values count 60 frames to the second: 15 frames are 0.25 s.
class AnimLegacyTest : public AnimTest {
protected:
    // An object with a rig and an Animation holding the clips (the first is the default).
    Animation* Player(std::vector<std::shared_ptr<AnimationClip>> clips, bool automatic = true) {
        GameObject* go = GameObject::Create("Panel");
        go->SetActive(false); // fields first, then the activation plays, as a scene load does
        rig = go->AddComponent<AnimRig>();
        auto* anim = go->AddComponent<Animation>();
        // The first clip is read before the next line moves the vector away. An empty list leaves
        // the default clip null.
        anim->clip = clips.empty() ? nullptr : clips.front();
        anim->clips = std::move(clips);
        anim->playAutomatically = automatic;
        go->SetActive(true);
        return anim;
    }
};

TEST_F(AnimLegacyTest, DefaultClipPlaysAutomaticallyAndStopsAtItsEnd) {
    Animation* anim = Player({Ramp("fired_anim_1", 0.5f)});
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("fired_anim_1"));
    Frames(15);
    EXPECT_NEAR(rig->amount, 0.25f, 1e-3);
    // 35 frames in all are 0.583 s, past the clip's 0.5 s. The rewind resets the state's time but
    // writes no pose, so amount keeps the end value.
    Frames(20);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(rig->amount, 0.5f);                       // the last pose stays
    EXPECT_FLOAT_EQ(anim->GetState("fired_anim_1")->time, 0); // rewound
}

TEST_F(AnimLegacyTest, WithoutPlayAutomaticallyNothingPlays) {
    Animation* anim = Player({Ramp("a", 0.5f)}, false);
    Frames(5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(rig->amount, 0);
}

// Both clips loop, so neither can end by itself: idle stops only because Play without a fade
// replaces it.
TEST_F(AnimLegacyTest, PlayByNameSwitchesClips) {
    Animation* anim = Player(
        {Hold("idle", 1, 1, AnimationWrapMode::Loop), Hold("wave", 2, 1, AnimationWrapMode::Loop)});
    Frames(2);
    EXPECT_FLOAT_EQ(rig->amount, 1);
    EXPECT_TRUE(anim->Play("wave"));
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("wave"));
    EXPECT_FLOAT_EQ(rig->amount, 2);
    EXPECT_EQ(anim->GetClipCount(), 2);
}

TEST_F(AnimLegacyTest, PlayOfAPlayingClipGoesOnFromItsTime) {
    Animation* anim = Player({Ramp("a", 2, AnimationWrapMode::Loop)});
    Frames(30);
    anim->Play("a");
    Frames(30);
    // 60 frames in all give 1 s. Had the second Play started the clip over, the time would be 0.5.
    EXPECT_NEAR((*anim)["a"]->time, 1, 1e-3);
}

TEST_F(AnimLegacyTest, UnknownClipIsAnErrorAndChangesNothing) {
    Animation* anim = Player({Ramp("a", 2, AnimationWrapMode::Loop)});
    Frames(3);
    EXPECT_FALSE(anim->Play("b"));
    anim->CrossFade("b");
    // One error from Play and one from CrossFade; the clip that was playing is left alone.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no clip named 'b'"));
    EXPECT_TRUE(anim->IsPlaying("a"));
    EXPECT_EQ(anim->GetClip("b"), nullptr);
    EXPECT_EQ(anim->GetState("b"), nullptr);
}

TEST_F(AnimLegacyTest, StopEndsEverythingAndRewinds) {
    Animation* anim = Player({Ramp("a", 2, AnimationWrapMode::Loop)});
    Frames(30);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetState("a")->time, 0);
    Frames(10);
    EXPECT_NEAR(rig->amount, 0.5f, 1e-3); // nothing plays, nothing is written
    // Play without a name starts the default clip, which gives the named Stop something to end.
    anim->Play();
    anim->Stop("a");
    EXPECT_FALSE(anim->IsPlaying("a"));
}

TEST_F(AnimLegacyTest, CrossFadeBlendsByWeightAndStopsTheOldClip) {
    Animation* anim = Player(
        {Hold("idle", 0, 1, AnimationWrapMode::Loop), Hold("run", 10, 1, AnimationWrapMode::Loop)});
    Frames(2);
    anim->CrossFade("run", 0.5f);
    // The fade lasts 30 frames, so 15 of them put both weights at one half: 0 x 0.5 + 10 x 0.5 =
    // 5.
    Frames(15);
    EXPECT_NEAR(anim->GetState("run")->weight, 0.5f, 1e-3);
    EXPECT_NEAR(anim->GetState("idle")->weight, 0.5f, 1e-3);
    EXPECT_NEAR(rig->amount, 5, 0.01f);
    EXPECT_TRUE(anim->IsPlaying("idle")); // still fading out
    // Frame 31 lies one past the end of the fade, which keeps rounding at the exact end out of the
    // result.
    Frames(16);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_FLOAT_EQ(rig->amount, 10);
}

TEST_F(AnimLegacyTest, DefaultFadeLengthIsThreeTenths) {
    Animation* anim = Player({Hold("a", 0, 1, AnimationWrapMode::Loop), Hold("b", 3, 1, AnimationWrapMode::Loop)});
    anim->CrossFade("b");
    // 9 of the 18 frames in 0.3 s: half of b's 3 is 1.5.
    Frames(9); // 0.15 s
    EXPECT_NEAR(rig->amount, 1.5f, 0.01f);
}

TEST_F(AnimLegacyTest, CrossFadeFromNothingFadesInFromTheRestValue) {
    Animation* anim = Player({Hold("show", 8)}, false);
    // The field's own value stands in for the missing old clip: half way, 2 + (8 - 2) x 0.5 = 5.
    // It has to be set before the fade starts.
    rig->amount = 2;
    anim->CrossFade("show", 0.5f);
    Frames(15);
    EXPECT_NEAR(rig->amount, 5, 0.01f);
    Frames(16);
    EXPECT_FLOAT_EQ(rig->amount, 8);
}

TEST_F(AnimLegacyTest, StateGivesLengthTimeSpeedAndNormalisedTime) {
    Animation* anim = Player({Ramp("slide", 2, AnimationWrapMode::Loop)});
    EXPECT_FLOAT_EQ(anim->GetClip("slide")->length, 2);
    AnimationState* s = anim->GetState("slide");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->length(), 2);
    // Speed scales clip time, not the fade or the length: 30 frames at speed 2 advance 1 s, half
    // of the 2 s clip.
    s->speed = 2;
    Frames(30);
    EXPECT_NEAR(s->time, 1, 1e-3);
    EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-3);
    // 0.75 of 2 s is 1.5 s, and the next frame adds 1/60 s at speed 2.
    s->SetNormalizedTime(0.75f);
    Frames(1);
    EXPECT_NEAR(rig->amount, 1.5f + 2.0f / 60, 1e-3);
}

// One row of the wrap table: the mode on the clip, the mode on the player, and what must be seen
// after 75 frames (1.25 s) of a 1 s ramp.
struct WrapCase {
    const char* name;
    AnimationWrapMode clipMode;
    AnimationWrapMode playerMode;
    float amountAt1_25; // the clip ramps 0..1 over 1 s
    bool playingAt1_25;
};

class AnimLegacyWrapTest : public AnimLegacyTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimLegacyWrapTest, WrapModeDecidesWhatHappensPastTheEnd) {
    const WrapCase& k = GetParam();
    // Automatic play is off so that the player's mode is in place before the clip starts.
    Animation* anim = Player({Ramp("ramp", 1, k.clipMode)}, false);
    anim->wrapMode = k.playerMode;
    anim->Play();
    Frames(75);
    EXPECT_NEAR(rig->amount, k.amountAt1_25, 1e-3);
    EXPECT_EQ(anim->isPlaying(), k.playingAt1_25);
}

using W = AnimationWrapMode;
// Loop gives 1.25 - 1 = 0.25 and PingPong runs back to 2 - 1.25 = 0.75. Once and ClampForever both
// show 1 and differ only in whether the clip still counts as playing. Default on the player defers
// to the clip, and Default on both acts as Once. The names become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AnimLegacyWrapTest,
                         ::testing::Values(WrapCase{"Once", W::Once, W::Default, 1, false},
                                           WrapCase{"DefaultIsOnce", W::Default, W::Default, 1, false},
                                           WrapCase{"Loop", W::Loop, W::Default, 0.25f, true},
                                           WrapCase{"PingPong", W::PingPong, W::Default, 0.75f, true},
                                           WrapCase{"ClampForever", W::ClampForever, W::Default, 1, true},
                                           WrapCase{"PlayerModeWins", W::Once, W::Loop, 0.25f, true}),
                         [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST_F(AnimLegacyTest, StatesOwnWrapModeComesFirst) {
    Animation* anim = Player({Ramp("ramp", 1, AnimationWrapMode::Loop)}, false);
    anim->wrapMode = AnimationWrapMode::Loop;
    // Clip and player both say Loop, which would give 0.25 at 1.25 s. Reading 1 shows that the
    // state's mode outranks them.
    anim->GetState("ramp")->wrapMode = AnimationWrapMode::ClampForever;
    anim->Play();
    Frames(75);
    EXPECT_FLOAT_EQ(rig->amount, 1);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimLegacyTest, TimeScaleZeroFreezesIt) {
    Animation* anim = Player({Ramp("a", 2, AnimationWrapMode::Loop)});
    Frames(30);
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_NEAR(anim->GetState("a")->time, 0.5f, 1e-3);
}

TEST_F(AnimLegacyTest, ReactivationPlaysTheDefaultClipAgain) {
    Animation* anim = Player({Ramp("pop", 0.5f)});
    Frames(60);
    ASSERT_FALSE(anim->isPlaying());
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->isPlaying());
    // 6 frames after the restart are 0.1 s, still inside the 0.5 s clip, so the next switch-off
    // really comes mid-play.
    Frames(6);
    EXPECT_NEAR(rig->amount, 0.1f, 1e-3);
    // Mid-play, switching off ends it; switching on starts it over.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    // One frame from zero gives 1/60; going on from the old time would give 7/60.
    Frames(1);
    EXPECT_NEAR(rig->amount, 1.0f / 60, 1e-4);
}

TEST_F(AnimLegacyTest, DisabledComponentPausesIt) {
    Animation* anim = Player({Ramp("a", 2, AnimationWrapMode::Loop)});
    Frames(30);
    anim->enabled = false;
    Frames(30);
    anim->enabled = true;
    Frames(30);
    // 30 frames before and 30 after the pause make 1 s. Running on while disabled would give 1.5,
    // and starting over 0.5.
    EXPECT_NEAR(anim->GetState("a")->time, 1, 1e-3);
}

TEST_F(AnimLegacyTest, AddedAndRemovedClips) {
    Animation* anim = Player({}, false);
    // A clip is found by the name given here, not by its own: "first" later returns the clip named
    // "a".
    anim->AddClip(Ramp("a", 1), "first");
    anim->AddClip(Hold("b", 4), "second");
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_TRUE(anim->Play("second"));
    Frames(1);
    EXPECT_FLOAT_EQ(rig->amount, 4);
    anim->RemoveClip("second");
    EXPECT_EQ(anim->GetClipCount(), 1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->GetClip("first")->name, "a");
    // AddClip did not make either clip the default, so Play without a name fails even though
    // "first" is still there.
    EXPECT_FALSE(anim->Play());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no default clip"));
}

TEST_F(AnimLegacyTest, AnimatesAChildAndLeavesWhatItDoesNotAnimate) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "slide";
    // The path starts below the object that holds the Animation. Only x has a curve: at 0.5 s it
    // is -50, while y keeps its 5.
    clip->SetCurve("Body/Label", "localPosition.x", AnimationCurve::Linear(0, -100, 1, 0));
    GameObject* go = GameObject::Create("Panel");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(go->transform(), false);
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(body->transform(), false);
    label->transform()->SetLocalPosition(Vector3(7, 5, 0));
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(clip, "slide");
    anim->Play("slide");
    Frames(30);
    EXPECT_TRUE(coretest::Near(label->transform()->localPosition(), Vector3(-50, 5, 0), 1e-2f));
}

} // namespace
