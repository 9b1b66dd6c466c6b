// The curve tweens: slides, fades and pops at full speed, while paused, behind the makers' own
// interstitial, and the pop-up's sound mode.
#include "../../../engine/CoreTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/ui/Image.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/tweens/CurveMoveNew.h"
#include "game/frontend/tweens/curveMove.h"
#include "game/frontend/tweens/curve_fadeout.h"
#include "game/frontend/tweens/curve_fadeout_image.h"
#include "game/frontend/tweens/popup_scaling.h"


using coretest::CoreTest;

namespace {

// Builds each tween asleep, sets its fields, wakes it and steps frames, then reads progress,
// position, scale or colour. Progress is the tween's own incrementStep, which runs from 0 to 1, so
// the frame counts expected here pin the speed as well as the end state.
class CurveTweenTest : public CoreTest {
protected:
    // Both flags are static and outlive a test's scene. The muted test ends with isSoundMute still
    // true, and without this reset the next pop-up would wake muted and its hit would not be
    // heard.
    void TearDown() override {
        Custom_Interstitial::custom_ins_started = false;
        GameManager1::isSoundMute = false;
        AudioTestProbe::Stop();
        CoreTest::TearDown();
    }

    // Built inactive so the test can set fields before it wakes.
    template <typename T> T* Tween(const char* name = "Panel") {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        T* t = o->AddComponent<T>();
        // A straight line from 0 to 1 makes the eased value equal to the progress, so expected
        // positions and alphas follow directly from incrementStep.
        t->curve = AnimationCurve::Linear(0, 0, 1, 1);
        return t;
    }

    // Frames until the tween's progress reaches 1 (bounded).
    static int FramesToFinish(CurveTween* t) {
        // A tween that does not finish returns 500, which fails the caller's comparison instead of
        // hanging the run.
        int n = 0;
        while (t->incrementStep < 1 && n < 500) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(CurveTweenTest, PausedTweensStepAFixedAmountPerFrame) {
    Time::setTimeScale(0);
    auto* slide = Tween<CurveMoveNew>();
    auto* pop = Tween<popup_scaling>("Popup");
    slide->gameObject()->SetActive(true);
    pop->gameObject()->SetActive(true);
    Frames(1); // Start: the start state
    // Sets the progress back after the waking frame, so the count below covers whole steps from
    // zero.
    slide->incrementStep = pop->incrementStep = 0;
    // Forty steps of 0.025 stay just below 1 in single precision.
    EXPECT_EQ(FramesToFinish(slide), 41);
    Engine::Reset();
    Time::setTimeScale(0);
    pop = Tween<popup_scaling>("Popup");
    pop->gameObject()->SetActive(true);
    EXPECT_EQ(FramesToFinish(pop), 34);
}

// Progress grows by a thirtieth a frame, half a second in all. After 11 frames it is 0.367, and
// the twelfth brings it to the 0.4 at which the follow-ups appear.
TEST_F(CurveTweenTest, SlidingPanelAtFullSpeedFinishesInThirtyFramesAndRevealsAtFourTenths) {
    GameObject* follow = GameObject::Create("Follow");
    auto* slide = Tween<CurveMoveNew>();
    slide->next_obj = {follow};
    slide->gameObject()->transform()->SetLocalPosition(Vector3(10, 20, 0));
    slide->gameObject()->SetActive(true);
    // Frames count from 1, so 0 can stand for "not revealed yet".
    int revealedAt = 0, frames = 0;
    while (slide->incrementStep < 1 && frames < 100) {
        Frames(1);
        ++frames;
        if (frames == 1) {
            EXPECT_FALSE(follow->activeSelf()) << "follow-ups hide when the slide starts";
        }
        if (!revealedAt && follow->activeSelf()) {
            revealedAt = frames;
            EXPECT_GE(slide->incrementStep, 0.4f);
        }
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(revealedAt, 12);
    // The resting place is read one frame after progress reaches 1. It is the local position the
    // panel had before it woke.
    Frames(1);
    EXPECT_NEAR(slide->transform()->localPosition().x, 10, 0.01f);
}

TEST_F(CurveTweenTest, SlideStartsOffToTheSideAndCloseInOnItsPlace) {
    auto* slide = Tween<CurveMoveNew>();
    slide->quickSlideDistance = Vector3(-300, 0, 0);
    slide->gameObject()->SetActive(true);
    Frames(1);
    float first = slide->transform()->localPosition().x;
    EXPECT_LT(first, -200);
    Frames(10);
    EXPECT_GT(slide->transform()->localPosition().x, first);
}

TEST_F(CurveTweenTest, SlideFreezesBehindTheMakersInterstitialAndResumes) {
    for (bool rateUsVariant : {false, true}) {
        Engine::Reset();
        // curveMove converts to CurveMoveNew here, so both kinds go through the same checks.
        CurveMoveNew* slide = rateUsVariant ? Tween<curveMove>() : Tween<CurveMoveNew>();
        slide->gameObject()->SetActive(true);
        // Six frames bring progress to about 0.2. The slide needs about 24 more, so it is still
        // under way when the interstitial starts, and the 40 frames after the release are enough
        // to finish it.
        Frames(6);
        Custom_Interstitial::custom_ins_started = true;
        const Vector3 held = slide->transform()->localPosition();
        const float progress = slide->incrementStep;
        Frames(20);
        EXPECT_EQ(slide->transform()->localPosition(), held);
        EXPECT_FLOAT_EQ(slide->incrementStep, progress);
        Custom_Interstitial::custom_ins_started = false;
        Frames(40);
        EXPECT_GE(slide->incrementStep, 1.0f);
    }
}

// The panel is looked at while the slide runs, not just when it wakes: hiding it later, with
// nothing else called, lets the slide go from 0 to its end.
TEST_F(CurveTweenTest, CurveMoveWaitsWhileTheRateUsPanelIsUp) {
    GameObject* rate = GameObject::Create("RateUs");
    auto* slide = Tween<curveMove>();
    slide->RateUsPanel = rate;
    slide->gameObject()->SetActive(true);
    Frames(40);
    EXPECT_FLOAT_EQ(slide->incrementStep, 0);
    rate->SetActive(false);
    Frames(40);
    EXPECT_GE(slide->incrementStep, 1.0f);
}

TEST_F(CurveTweenTest, RawImageFadesInFromHalfFirstAndFromNothingLater) {
    auto* fadeIn = Tween<curve_fadeout>();
    auto* image = fadeIn->gameObject()->AddComponent<RawImage>();
    image->color = Color(0.2f, 0.4f, 0.6f, 1);
    fadeIn->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    Frames(60);
    EXPECT_NEAR(image->color.a, 1, 0.001f);
    EXPECT_NEAR(image->color.g, 0.4f, 0.001f);
    fadeIn->gameObject()->SetActive(false);
    fadeIn->gameObject()->SetActive(true);
    // Read with no frame in between, so enabling itself must clear the alpha. The first showing
    // begins at half instead.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    Frames(60);
    EXPECT_NEAR(image->color.a, 1, 0.001f);
}

// At scale 0.5 a step scaled by game time would take twice as many frames as at full speed. Fewer
// are expected, because any slowed clock makes the fade use the fixed step it has for a pause.
TEST_F(CurveTweenTest, ImageFadeTakesItsPauseStepInSlowMotionAndFinishesSooner) {
    auto frames = [&](float scale) {
        Engine::Reset();
        Time::setTimeScale(scale);
        auto* f = Tween<curve_fadeout_image>();
        f->gameObject()->AddComponent<Image>();
        f->speed = 1;
        f->gameObject()->SetActive(true);
        return FramesToFinish(f);
    };
    EXPECT_LT(frames(0.5f), frames(1.0f));
    EXPECT_EQ(frames(0), 34);
}

TEST_F(CurveTweenTest, ImageFadeSwitchesItselfOffThenShowsItsFollowUps) {
    GameObject* follow = GameObject::Create("Follow");
    // Hidden by the test, so finding it active later proves that the fade showed it.
    follow->SetActive(false);
    auto* f = Tween<curve_fadeout_image>();
    f->gameObject()->AddComponent<Image>();
    f->should_disable = true;
    f->next_obj = {follow};
    f->gameObject()->SetActive(true);
    Frames(40);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_TRUE(follow->activeSelf());
}

// The follow-up starts active, so the first frame has to hide it. The final scale is compared as
// an exact float: the pop must land on final_scale_factor and not overshoot by part of a step.
TEST_F(CurveTweenTest, PopupGrowsToItsFinalSizeThenShowsFollowUps) {
    GameObject* follow = GameObject::Create("Follow");
    auto* pop = Tween<popup_scaling>("Popup");
    pop->initial_scale_factor = 0.2f;
    pop->final_scale_factor = 1;
    pop->next_obj = {follow};
    pop->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(follow->activeSelf());
    EXPECT_LT(pop->transform()->localScale().x, 0.5f);
    Frames(70);
    EXPECT_FLOAT_EQ(pop->transform()->localScale().x, 1);
    EXPECT_TRUE(follow->activeSelf());
}

// Adds what a pop-up with sound needs: a recorder of clip plays, a clip of known length and a
// hidden effect to copy when the sound ends. The base TearDown stops the recorder.
class PopupSoundTest : public CurveTweenTest {
protected:
    std::shared_ptr<AudioClip> clip;
    void SetUp() override {
        CurveTweenTest::SetUp();
        AudioTestProbe::Start();
        clip = AudioClip::Create("hit", std::vector<float>(22050, 0.1f), 1, 22050); // one second
    }
    popup_scaling* SoundPop() {
        GameObject* o = GameObject::Create("Popup");
        o->SetActive(false);
        o->AddComponent<AudioSource>(); // before the tween, so it is awake when the tween plays through it
        auto* pop = o->AddComponent<popup_scaling>();
        pop->curve = AnimationCurve::Linear(0, 0, 1, 1);
        pop->is_sound_depended = true;
        pop->hit_sound = clip;
        pop->initial_scale_factor = 0;
        pop->sound_end_effect = GameObject::Create("Sparkle");
        pop->sound_end_effect->SetActive(false);
        return pop;
    }
    static int Hits() { return static_cast<int>(AudioTestProbe::PlaysOf("hit").size()); }
    // Counts sleeping objects too, and matches by prefix so that copies with a longer name are
    // found. The hidden template alone gives 1.
    static int Sparkles() {
        int n = 0;
        for (Transform* t : Object::FindObjectsOfType<Transform>(true))
            if (t->gameObject()->name.starts_with("Sparkle")) ++n;
        return n;
    }
};

// The clip sets the pace: one second is 60 frames, and a tenth of it is frame 6. The tolerance of
// one frame covers the frame on which the pop starts.
TEST_F(PopupSoundTest, PopLastsAsLongAsItsClipAndHitsOnceAtATenth) {
    auto* pop = SoundPop();
    pop->gameObject()->SetActive(true);
    int frames = 0, hitAt = 0;
    while (pop->incrementStep < 1 && frames < 200) {
        Frames(1);
        ++frames;
        if (!hitAt && Hits() == 1) hitAt = frames;
    }
    EXPECT_NEAR(frames, 61, 1) << "a one-second clip";
    EXPECT_NEAR(hitAt, 7, 1);
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Sparkles(), 2) << "the template and one copy";
    EXPECT_FALSE(pop->is_sound_depended) << "later pops run plainly";
    // A second showing, watched for longer than the clip lasts, must add no hit, since the first
    // one cleared the sound mode.
    pop->gameObject()->SetActive(false);
    pop->gameObject()->SetActive(true);
    Frames(80);
    EXPECT_EQ(Hits(), 1);
}

// With no clip to wait for, progress jumps to the end in the first frame, while the follow-up
// appears in the second. The sound mode stays set here, unlike after a pop that played its clip.
TEST_F(PopupSoundTest, MutedAtEveryStartThePopCompletesAtOnceWithoutSound) {
    GameManager1::isSoundMute = true;
    GameObject* follow = GameObject::Create("Follow");
    auto* pop = SoundPop();
    pop->next_obj = {follow};
    pop->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_GE(pop->incrementStep, 1.0f);
    EXPECT_FALSE(follow->activeSelf());
    Frames(1);
    EXPECT_TRUE(follow->activeSelf());
    EXPECT_FLOAT_EQ(pop->transform()->localScale().x, 1) << "the dialog is shown whole";
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(Sparkles(), 1);
    EXPECT_TRUE(pop->is_sound_depended);
}

TEST_F(PopupSoundTest, ReenablingBeforeTheHitPlaysTheSoundAtOnce) {
    auto* pop = SoundPop();
    pop->gameObject()->SetActive(true);
    Frames(2); // started, not yet at a tenth
    ASSERT_TRUE(pop->is_sound_depended);
    pop->gameObject()->SetActive(false);
    pop->gameObject()->SetActive(true);
    // Three frames in all are about 0.05 of the clip, so a hit found now can't come from the tenth
    // mark.
    Frames(1);
    EXPECT_EQ(Hits(), 1) << "played on enabling, before the pop reached a tenth";
}

} // namespace
