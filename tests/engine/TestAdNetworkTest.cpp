// The built-in test network: answers later on the main thread, scripted outcomes per placement,
// the full-screen ad that owns the pointers, and listeners that go before their answer.
#include "UITestSupport.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdNetwork.h"

#include <memory>

using uitest::UITest;

namespace {

// Writes every answer it hears as one line.
class Recorder : public AdInitializationListener, public AdLoadListener, public AdShowListener {
public:
    // Holds the answers in arrival order. Most tests compare the whole list, so a missing,
    // repeated or reordered answer fails them, not just a wrong one. The networks' message texts
    // are dropped.
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init ok"); }
    void OnInitializationFailed(AdInitializationError, const std::string&) override { heard.push_back("init failed"); }
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, AdLoadError e, const std::string&) override {
        // The error goes in as its number, for example "load failed Rewarded_Android 4", so
        // renumbering AdLoadError or AdShowError changes what the tests expect.
        heard.push_back("load failed " + p + " " + std::to_string(int(e)));
    }
    void OnShowFailure(const std::string& p, AdShowError e, const std::string&) override {
        heard.push_back("show failed " + p + " " + std::to_string(int(e)));
    }
    void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
    void OnShowComplete(const std::string& p, AdShowCompletionState s) override {
        // A state that is neither Completed nor Skipped is written as " unknown", which no test
        // expects, so it can't pass unnoticed.
        heard.push_back(std::string("complete ") + p +
                        (s == AdShowCompletionState::Completed ? " completed"
                         : s == AdShowCompletionState::Skipped ? " skipped"
                                                               : " unknown"));
    }
};

// The same, as a scene component.
class AdListenerProbe : public Behaviour, public AdInitializationListener, public AdLoadListener {
    HARROW_CLASS(AdListenerProbe, Behaviour)
public:
    // Static, so it can still be read after the probe has been destroyed. It outlives a single
    // test too, so a test sets it to 0 before counting.
    inline static int answers = 0;
    void OnInitializationComplete() override { ++answers; }
    void OnInitializationFailed(AdInitializationError, const std::string&) override { ++answers; }
    void OnAdLoaded(const std::string&) override { ++answers; }
    void OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) override { ++answers; }
    static void Reflect(ClassBuilder<AdListenerProbe>&) {}
};

constexpr char kInter[] = "Interstitial_Android";
constexpr char kReward[] = "Rewarded_Android";

} // namespace

class TestAdNetworkTest : public UITest {
protected:
    // Handed out by address while the answers come frames later, so it is a member of the fixture,
    // which lives until TearDown is over.
    Recorder rec;

    void SetUp() override {
        UITest::SetUp();
        // The record is static and tests check exact totals, such as one initialize call, so calls
        // from an earlier test must not be left in it.
        AdNetwork::ResetRecord();
    }

    // Started and with the placement loaded, every answer heard and then forgotten.
    void Ready(const std::string& placement) {
        // The waits are fixed frame counts, 40 and 70, or about 0.67 and 1.17 seconds at the 60
        // frames a second that Seconds() assumes. Longer delays in the network's settings would
        // make the check below fail.
        AdNetwork::Initialize("1234567", true, &rec);
        Frames(40);
        AdNetwork::Load(placement, &rec);
        Frames(70);
        ASSERT_TRUE(TestAdNetwork::IsLoaded(placement));
        // Cleared last, so a test that goes on to show the ad finds "start" as the first line.
        rec.heard.clear();
    }

    // Adding 0.5 rounds to the nearest frame, because the cast cuts off the fraction: 1.5 seconds
    // gives 90.5 and so 90 frames, and a product that lands just under a whole number doesn't lose
    // a frame.
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
};

TEST_F(TestAdNetworkTest, AnswersComeLaterOnRealTimeEvenWhilePaused) {
    // With scaled time standing still, the answers below can only come from real time.
    Time::setTimeScale(0);
    AdNetwork::Initialize("1234567", true, &rec);
    EXPECT_TRUE(rec.heard.empty()); // never inside the call
    Frames(1);
    EXPECT_TRUE(rec.heard.empty());
    // The extra 0.1 is six frames of slack, so the check doesn't depend on the exact frame of the
    // answer.
    Seconds(TestAdNetwork::settings().initializeSeconds + 0.1f);
    ASSERT_EQ(rec.heard, std::vector<std::string>{"init ok"});
    EXPECT_TRUE(TestAdNetwork::IsInitialized());
    EXPECT_EQ(TestAdNetwork::GameId(), "1234567");
    EXPECT_TRUE(TestAdNetwork::TestMode());

    AdNetwork::Load(kReward, &rec);
    // Halfway through the load the list still holds only "init ok". The second half plus the slack
    // brings the load's answer.
    Seconds(TestAdNetwork::settings().loadSeconds * 0.5f);
    EXPECT_EQ(rec.heard.size(), 1u);
    Seconds(TestAdNetwork::settings().loadSeconds * 0.5f + 0.1f);
    EXPECT_EQ(rec.heard.back(), std::string("loaded ") + kReward);
    EXPECT_EQ(AdNetwork::initializeCalls, 1);
    EXPECT_EQ(AdNetwork::loadRequests, std::vector<std::string>{kReward});
}

// Every case runs the same sequence of Initialize, Load and Show, with the flags leaving a step
// out, and compares everything the listener heard. Nobody taps here, so the scripted outcome alone
// has to end the ad.
TEST_F(TestAdNetworkTest, ScriptedOutcomesPerPlacement) {
    struct Case {
        const char* name;
        // Runs after the resets of its case and before the first call, so what it sets holds for
        // that case's calls.
        std::function<void()> script;
        const char* placement;
        bool init, load;
        std::vector<std::string> heard; // after the calls, once the ad is over
    };
    using O = TestAdNetwork::ShowOutcome;
    // These are std::string so that a literal can be joined to them with +, which two character
    // pointers don't allow.
    const std::string r = kReward, i = kInter;
    // The numbers ending the expected lines are the error enums' values. A failed start and no
    // start at all give the same pair, load error 1 and show error 1, while showing without a
    // loaded ad gives 2 whether the load failed or was never asked for.
    const std::vector<Case> cases = {
        {"init fails",
         [] { TestAdNetwork::settings().initializationFails = true; },
         kReward,
         true,
         true,
         {"init failed", "load failed " + r + " 1", "show failed " + r + " 1"}},
        {"load fails",
         [] { TestAdNetwork::Script(kReward).loadFails = true; },
         kReward,
         true,
         true,
         {"init ok", "load failed " + r + " 4", "show failed " + r + " 2"}},
        {"shown before loading", [] {}, kInter, true, false, {"init ok", "show failed " + i + " 2"}},
        {"show fails",
         [] { TestAdNetwork::Script(kInter).show = O::Fails; },
         kInter,
         true,
         true,
         {"init ok", "loaded " + i, "show failed " + i + " 7"}},
        {"rewarded completes",
         [] { TestAdNetwork::Script(kReward).show = O::Completes; },
         kReward,
         true,
         true,
         {"init ok", "loaded " + r, "start " + r, "complete " + r + " completed"}},
        {"rewarded skipped",
         [] { TestAdNetwork::Script(kReward).show = O::Skipped; },
         kReward,
         true,
         true,
         {"init ok", "loaded " + r, "start " + r, "complete " + r + " skipped"}},
        {"interstitial completes",
         [] { TestAdNetwork::Script(kInter).show = O::Completes; },
         kInter,
         true,
         true,
         {"init ok", "loaded " + i, "start " + i, "complete " + i + " completed"}},
        {"not started", [] {}, kInter, false, true, {"load failed " + i + " 1", "show failed " + i + " 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting comes before the script. The first case makes initialization fail and no later
        // case switches that back, yet the next one expects "init ok", so the settings have to
        // return to their defaults here.
        Engine::Reset();
        AdNetwork::ResetRecord();
        rec.heard.clear();
        c.script();
        // Without this call the later Load and Show must still be answered, each with a failure,
        // instead of staying silent.
        if (c.init) AdNetwork::Initialize("1234567", true, &rec);
        // Each wait is long enough for the step's answer to arrive before the next call is made,
        // which keeps the expected order fixed.
        Seconds(1);
        if (c.load) AdNetwork::Load(c.placement, &rec);
        Seconds(1.5f);
        AdNetwork::Show(c.placement, &rec);
        // Covers the full length of the video plus a second, so an ad that plays has closed and
        // reported before the list is compared.
        Seconds(TestAdNetwork::settings().videoSeconds + 1);
        EXPECT_EQ(rec.heard, c.heard);
        EXPECT_FALSE(TestAdNetwork::IsShowing());
        // This includes the "show fails" case: the ad had loaded, and the failed show still used
        // it up.
        EXPECT_FALSE(TestAdNetwork::IsLoaded(c.placement)); // a show uses the ad up
    }
}

TEST_F(TestAdNetworkTest, RewardedVideoCountsDownAndThePlayerSkipsOrWatchesToTheEnd) {
    // Both passes share one Recorder, so each starts with a reset and an emptied list.
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip" : "watch");
        Engine::Reset();
        Screen::SetSize(1280, 720);
        rec.heard.clear();
        Ready(kReward);
        AdNetwork::Show(kReward, &rec);
        Frames(2);
        ASSERT_TRUE(TestAdNetwork::IsShowing());
        EXPECT_EQ(TestAdNetwork::ShowingPlacement(), kReward);
        // For a length in whole seconds the count has to round up: cutting off the fraction would
        // show one second less as soon as any time had passed.
        EXPECT_EQ(TestAdNetwork::SecondsLeft(), int(TestAdNetwork::settings().videoSeconds));
        EXPECT_FALSE(TestAdNetwork::SkipButtonShown());
        // A tap where skip will be does nothing before skipping is offered.
        MouseClick(TestAdNetwork::SkipButtonPoint());
        EXPECT_TRUE(TestAdNetwork::IsShowing());
        Seconds(TestAdNetwork::settings().skipButtonSeconds);
        EXPECT_TRUE(TestAdNetwork::SkipButtonShown());
        // Once skipping is offered, closing still isn't. For a rewarded ad the close button
        // belongs to the end of the video.
        EXPECT_FALSE(TestAdNetwork::CloseButtonShown());
        if (skip) {
            MouseClick(TestAdNetwork::SkipButtonPoint());
        } else {
            // This wait comes on top of the skip delay, so the video is well past its end. The ad
            // stays open at 0 until the player closes it, unlike the scripted outcomes, which end
            // by themselves.
            Seconds(TestAdNetwork::settings().videoSeconds);
            EXPECT_EQ(TestAdNetwork::SecondsLeft(), 0);
            EXPECT_FALSE(TestAdNetwork::SkipButtonShown());
            ASSERT_TRUE(TestAdNetwork::CloseButtonShown());
            MouseClick(TestAdNetwork::CloseButtonPoint());
        }
        // The ad is gone as soon as the tap is handled, but its answer is delivered later, so a
        // frame has to run before the list is read.
        Frames(1);
        EXPECT_FALSE(TestAdNetwork::IsShowing());
        EXPECT_EQ(rec.heard,
                  (std::vector<std::string>{std::string("start ") + kReward,
                                            std::string("complete ") + kReward + (skip ? " skipped" : " completed")}));
    }
}

TEST_F(TestAdNetworkTest, InterstitialCoversEveryCanvasAndOnlyItsCloseButtonHearsTaps) {
    // A very high sorting order for a game canvas, yet far below the ad's 1 << 20, which is
    // 1048576.
    Canvas* canvas = MakeCanvas("Top", 30000);
    // The button fills the whole 1280 x 720 screen, so any tap the ad lets through, wherever it
    // lands, raises the click count.
    auto* button = Box<Image>("Button", canvas, {0, 0}, {1280, 720})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Ready(kInter);
    MouseClick({640, 360});
    EXPECT_EQ(clicks, 1); // the button works before the ad

    AdNetwork::Show(kInter, &rec);
    Frames(2);
    ASSERT_TRUE(TestAdNetwork::IsShowing());
    EXPECT_EQ(TestAdNetwork::SkipButtonShown(), false);
    // Over everything: the ad is drawn in the list above every canvas.
    bool drawnOnTop = false;
    // Starts below the orders expected here. Comparing the highest order found with the ad's own
    // shows that nothing lies above the ad, which drawnOnTop alone wouldn't tell.
    int topOrder = -1;
    for (const CanvasDrawList& l : DrawLists()) {
        topOrder = std::max(topOrder, l.sortOrder);
        // A list without commands draws nothing, so merely having the right order doesn't count.
        if (l.sortOrder == (1 << 20) && !l.commands.empty()) drawnOnTop = true;
    }
    EXPECT_TRUE(drawnOnTop);
    EXPECT_EQ(topOrder, 1 << 20);

    // Both taps also lie over the game's button. The count staying at 1 shows the ad swallows
    // them, even where no control of its own reacts.
    MouseClick({640, 360});
    MouseClick(TestAdNetwork::CloseButtonPoint()); // not offered yet
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(TestAdNetwork::IsShowing());
    EXPECT_FALSE(TestAdNetwork::CloseButtonShown());
    Seconds(TestAdNetwork::settings().closeButtonSeconds);
    ASSERT_TRUE(TestAdNetwork::CloseButtonShown());
    MouseClick(TestAdNetwork::CloseButtonPoint());
    EXPECT_FALSE(TestAdNetwork::IsShowing());
    // The tap that closes the ad must not fall through to the button beneath it.
    EXPECT_EQ(clicks, 1);
    Frames(1);
    EXPECT_EQ(rec.heard.back(), std::string("complete ") + kInter + " completed");
    MouseClick({640, 360});
    EXPECT_EQ(clicks, 2); // and the game hears taps again
}

TEST_F(TestAdNetworkTest, SecondShowWhileOneRunsIsRefused) {
    Ready(kInter);
    // Ready loaded only the interstitial. Loading the rewarded ad too means its refusal can't come
    // from having nothing to show, which would be error 2 instead of 6.
    AdNetwork::Load(kReward, &rec);
    Seconds(1.5f);
    rec.heard.clear();
    // No frame runs between the two calls, so the first ad already blocks the second before its
    // "start" has been reported.
    AdNetwork::Show(kInter, &rec);
    AdNetwork::Show(kReward, &rec);
    Frames(2);
    EXPECT_EQ(rec.heard,
              (std::vector<std::string>{std::string("start ") + kInter, std::string("show failed ") + kReward + " 6"}));
    // Unlike a show that fails by script, a refused one leaves the loaded ad in place.
    EXPECT_TRUE(TestAdNetwork::IsLoaded(kReward)); // still there for later
}

TEST_F(TestAdNetworkTest, ListenerGoneBeforeItsAnswerIsNotCalled) {
    // A plain listener deleted, and a scene component destroyed, while their answers are on the way.
    auto gone = std::make_unique<Recorder>();
    // A second Initialize with another listener follows before this one is answered, so two
    // answers are pending when both listeners disappear.
    AdNetwork::Initialize("1", true, gone.get());
    AdListenerProbe::answers = 0;
    GameObject* go = GameObject::Create("Listener");
    auto* probe = go->AddComponent<AdListenerProbe>();
    AdNetwork::Initialize("1", true, probe);
    // Asked for before initialization has finished, and yet the ad is loaded at the end. A load
    // fails with error 1 when the network was never started, not when it is still starting.
    AdNetwork::Load(kInter, probe);
    // No frame has run since the calls, so neither listener can have been answered yet.
    gone.reset();
    Object::Destroy(go);
    Seconds(3);
    // Only the probe's answers can be counted. The deleted Recorder took its list along, so for
    // that one the test depends on the run getting through without a call into it.
    EXPECT_EQ(AdListenerProbe::answers, 0);
    EXPECT_TRUE(TestAdNetwork::IsInitialized());
    EXPECT_TRUE(TestAdNetwork::IsLoaded(kInter)); // the network did its part
}

TEST_F(TestAdNetworkTest, ConsentIsRecordedAsReceived) {
    EXPECT_FALSE(AdNetwork::HasConsent());
    EXPECT_EQ(TestAdNetwork::Consent(), "");
    for (const char* answer : {"true", "false"}) {
        AdMetaData gdpr("gdpr");
        gdpr.Set("consent", answer);
        AdNetwork::SetMetaData(gdpr);
        // True for the answer "false" as well: HasConsent says that an answer was received, not
        // that the player agreed. The answer itself is read from Consent().
        EXPECT_TRUE(AdNetwork::HasConsent());
        EXPECT_EQ(TestAdNetwork::Consent(), answer);
    }
    // One entry for each SetMetaData call. The second answer is added beside the first in the
    // record, although Consent() returns the latest.
    EXPECT_EQ(AdNetwork::sentMetaData.size(), 2u);
}
