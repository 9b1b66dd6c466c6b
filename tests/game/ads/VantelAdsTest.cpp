// The ad-network wrapper: one start, the load loop on game time, the answers' flags, the warnings
// and log lines, and the rewarded video handed to the pending button.
#include "RewardedTestSupport.h"

#include "game/ads/reward_video_interface.h"

using adstest::RewardedTest;

namespace {
// Both spellings must match the ids the wrapper compares with. An id it does not know, such as
// "foo" in the tables below, is never ready and changes no flag.
constexpr char kInter[] = "Interstitial_Android";
constexpr char kReward[] = "Rewarded_Android";

int Count(const std::vector<std::string>& list, const std::string& item) {
    return int(std::count(list.begin(), list.end(), item));
}
} // namespace

class VantelAdsTest : public RewardedTest {};

TEST_F(VantelAdsTest, SecondStartWarnsAndChangesNothing) {
    for (bool afterCompletion : {false, true}) {
        SCOPED_TRACE(afterCompletion ? "after completion" : "while initialising");
        // The test framework runs SetUp once per test, so each pass rebuilds the engine, the
        // network's record and the fixture by hand. Without that the second pass would count the
        // first pass's start too and see 2 calls instead of 1.
        Engine::Reset();
        AdNetwork::ResetRecord();
        SetUp();
        log.Clear();
        wrapper->InitializeVantelAds();
        EXPECT_TRUE(wrapper->isInitializing);
        EXPECT_EQ(wrapper->TestingMode, Application::isDebugBuild());
        if (afterCompletion) Seconds(1);
        // Both flags are copied just before the second request, so the checks below hold in either
        // phase: whatever they were, the refused call must leave them.
        const bool initializing = wrapper->isInitializing, complete = wrapper->initializationComplete;
        EXPECT_EQ(complete, afterCompletion);
        wrapper->InitializeVantelAds();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Vantel Ads is already initializing or initialized."));
        EXPECT_EQ(AdNetwork::initializeCalls, 1);
        EXPECT_EQ(wrapper->isInitializing, initializing);
        EXPECT_EQ(wrapper->initializationComplete, complete);
    }
}

TEST_F(VantelAdsTest, FailedStartIsLoggedNotRetriedAndCanBeAskedAgain) {
    TestAdNetwork::settings().initializationFails = true;
    // Consent is given first so that the empty request list below can only be due to the failed
    // start. Without consent nothing would be requested even after a good start.
    SendConsent();
    wrapper->InitializeVantelAds();
    // Ten seconds leave ample time for a retry or for a pass of the load loop. The call count of 1
    // and the loop flag then show that neither happened.
    Seconds(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Vantel Ads initialization failed: "));
    EXPECT_FALSE(wrapper->isInitializing);
    EXPECT_FALSE(wrapper->initializationComplete);
    EXPECT_FALSE(wrapper->isLoadLoopRunning);
    EXPECT_EQ(AdNetwork::initializeCalls, 1);
    EXPECT_TRUE(AdNetwork::loadRequests.empty());
    // Refused before the start, each with its warning.
    EXPECT_FALSE(wrapper->IsPlacementReady(kReward));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot check placement readiness before initialization completes."));
    wrapper->LoadVantelAds();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot load ads before Vantel Ads initialization completes."));

    TestAdNetwork::settings().initializationFails = false;
    // The same wrapper is asked again. This works because the failure cleared isInitializing; a
    // wrapper still marked as starting would only warn. The three seconds have to cover the start,
    // the loop's first wait of one second and the load.
    wrapper->InitializeVantelAds();
    Seconds(3);
    EXPECT_EQ(AdNetwork::initializeCalls, 2);
    EXPECT_TRUE(wrapper->initializationComplete);
    EXPECT_TRUE(wrapper->rewardVideoLoaded);
}

TEST_F(VantelAdsTest, ReadinessByPlacement) {
    // A completed start is needed first, since readiness is refused before it. After that the
    // loaded flags are overwritten by hand for each row.
    Loaded();
    struct Case {
        const char* placement;
        bool interLoaded, rewardLoaded, ready;
    };
    // Each placement is tried with only its own flag up and with only the other one's, so reading
    // the wrong flag fails a row. Unknown and empty ids stay unready even with both flags up.
    for (Case c : {Case{kInter, true, false, true}, Case{kInter, false, true, false}, Case{kReward, false, true, true},
                   Case{kReward, true, false, false}, Case{"foo", true, true, false}, Case{"", true, true, false}}) {
        SCOPED_TRACE(c.placement);
        wrapper->interstitialLoaded = c.interLoaded;
        wrapper->rewardVideoLoaded = c.rewardLoaded;
        EXPECT_EQ(wrapper->IsPlacementReady(c.placement), c.ready);
    }
}

TEST_F(VantelAdsTest, LoopLoadsBothThenWakesEvery5SecondsAndAsksForNothingWhileBothAreLoaded) {
    SendConsent();
    wrapper->InitializeVantelAds();
    // The extra 0.1 s steps past the end of the start but stays inside the loop's first wait of
    // one second, so the loop runs without having asked for anything.
    Seconds(TestAdNetwork::settings().initializeSeconds + 0.1f);
    EXPECT_TRUE(wrapper->initializationComplete);
    EXPECT_TRUE(wrapper->isLoadLoopRunning);
    EXPECT_TRUE(AdNetwork::loadRequests.empty()); // the loop's first wait
    Seconds(1);
    // The order counts too: one pass asks for the interstitial first, then the rewarded video.
    EXPECT_EQ(AdNetwork::loadRequests, (std::vector<std::string>{kInter, kReward}));
    EXPECT_TRUE(wrapper->isLoadingInterstitial);
    EXPECT_TRUE(wrapper->isLoadingRewardVideo);
    Seconds(TestAdNetwork::settings().loadSeconds);
    EXPECT_TRUE(wrapper->interstitialLoaded && wrapper->rewardVideoLoaded);
    EXPECT_FALSE(wrapper->isLoadingInterstitial || wrapper->isLoadingRewardVideo);

    // Six more passes: still running, nothing asked for.
    Seconds(30);
    EXPECT_TRUE(wrapper->isLoadLoopRunning);
    EXPECT_EQ(AdNetwork::loadRequests.size(), 2u);

    // A used-up placement is asked for again at the loop's next pass, on game time.
    wrapper->OnShowStart(kInter);
    // At time scale 0 the loop's wait does not advance. Twelve seconds of running time would hold
    // at least two passes, so an unchanged count shows that the wait follows game time.
    Time::setTimeScale(0);
    Seconds(12);
    EXPECT_EQ(AdNetwork::loadRequests.size(), 2u); // stalled while the game is paused
    Time::setTimeScale(1);
    // Slightly more than one interval is enough wherever the pause caught the wait. The
    // interstitial reaches 2 requests, while the rewarded video stays at 1 because it is still
    // loaded.
    Seconds(5.1f);
    EXPECT_EQ(Count(AdNetwork::loadRequests, kInter), 2);
    EXPECT_EQ(Count(AdNetwork::loadRequests, kReward), 1);
}

TEST_F(VantelAdsTest, LoopRetriesAFailingPlacementForEver) {
    // Only the rewarded placement fails, so the interstitial loads once and is left alone while
    // the loop keeps asking for the other.
    TestAdNetwork::Script(kReward).loadFails = true;
    SendConsent();
    wrapper->InitializeVantelAds();
    // The first wait of 1 s leads to pass one and 5 * 20 adds twenty more, which makes 21. The
    // last 2.5 s are half an interval: room for the lag, but too short for a 22nd pass.
    Seconds(0.5f + 1 + 5 * 20 + 2.5f); // 21 passes, a frame of lag each
    EXPECT_EQ(Count(AdNetwork::loadRequests, kInter), 1);
    EXPECT_EQ(Count(AdNetwork::loadRequests, kReward), 21);
    EXPECT_TRUE(wrapper->interstitialLoaded);
    EXPECT_FALSE(wrapper->rewardVideoLoaded);
    EXPECT_TRUE(wrapper->isLoadLoopRunning);
}

TEST_F(VantelAdsTest, NoAdIsAskedForBeforeTheConsentAnswerReachesTheNetwork) {
    wrapper->InitializeVantelAds();
    // The loop runs through several passes here. It keeps waking but withholds its requests, so a
    // late answer needs no restart.
    Seconds(20);
    EXPECT_TRUE(wrapper->initializationComplete);
    EXPECT_TRUE(wrapper->isLoadLoopRunning);
    EXPECT_TRUE(AdNetwork::loadRequests.empty());
    // Even false releases the requests: the loop waits for an answer to arrive, not for a
    // particular one. The next pass, at most 5 s away, then asks for both.
    SendConsent(false);
    Seconds(5.1f);
    EXPECT_EQ(AdNetwork::loadRequests, (std::vector<std::string>{kInter, kReward}));
}

TEST_F(VantelAdsTest, AnswersSetTheFlagsAsTabulated) {
    struct Flags {
        // The table rows and the value read back below fill these by position, so the order must
        // stay the same in all three places.
        bool interLoading, interLoaded, rewardLoading, rewardLoaded;
        bool operator==(const Flags&) const = default;
    };
    const Flags all{true, true, true, true};
    struct Case {
        const char* name;
        std::function<void(VantelAds*)> answer;
        Flags after;
    };
    // Every row starts with all four flags up, so a false marks a flag the answer cleared. A load
    // clears only its own loading flag. A failed load clears both interstitial flags, but for the
    // rewarded video only the loading one. A show's start, failure or completion clears both flags
    // of its placement.
    const std::vector<Case> cases = {
        {"loaded inter", [](VantelAds* w) { w->OnAdLoaded(kInter); }, {false, true, true, true}},
        {"loaded reward", [](VantelAds* w) { w->OnAdLoaded(kReward); }, {true, true, false, true}},
        {"load failed inter",
         [](VantelAds* w) { w->OnAdFailedToLoad(kInter, AdLoadError::NoFill, "x"); },
         {false, false, true, true}},
        {"load failed reward",
         [](VantelAds* w) { w->OnAdFailedToLoad(kReward, AdLoadError::NoFill, "x"); },
         {true, true, false, true}},
        {"show failed inter",
         [](VantelAds* w) { w->OnShowFailure(kInter, AdShowError::NotReady, "x"); },
         {false, false, true, true}},
        {"show failed reward",
         [](VantelAds* w) { w->OnShowFailure(kReward, AdShowError::NotReady, "x"); },
         {true, true, false, false}},
        {"start inter", [](VantelAds* w) { w->OnShowStart(kInter); }, {false, false, true, true}},
        {"start reward", [](VantelAds* w) { w->OnShowStart(kReward); }, {true, true, false, false}},
        {"complete inter",
         [](VantelAds* w) { w->OnShowComplete(kInter, AdShowCompletionState::Completed); },
         {false, false, true, true}},
        {"complete reward",
         [](VantelAds* w) { w->OnShowComplete(kReward, AdShowCompletionState::Skipped); },
         {true, true, false, false}},
        {"click", [](VantelAds* w) { w->OnShowClick(kReward); }, all},
        {"other placement",
         [](VantelAds* w) {
             // One row covers five answers: a flag cleared by an earlier one would still be down
             // at the check.
             w->OnAdLoaded("foo");
             w->OnAdFailedToLoad("foo", AdLoadError::NoFill, "x");
             w->OnShowFailure("foo", AdShowError::NotReady, "x");
             w->OnShowStart("foo");
             w->OnShowComplete("foo", AdShowCompletionState::Completed);
         },
         all},
    };
    // The flag is set directly instead of starting the network, so no load loop runs that could
    // change the flags between an answer and its check.
    wrapper->initializationComplete = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper->isLoadingInterstitial = wrapper->interstitialLoaded = true;
        wrapper->isLoadingRewardVideo = wrapper->rewardVideoLoaded = true;
        c.answer(wrapper);
        const Flags got{wrapper->isLoadingInterstitial, wrapper->interstitialLoaded, wrapper->isLoadingRewardVideo,
                        wrapper->rewardVideoLoaded};
        EXPECT_TRUE(got == c.after) << got.interLoading << got.interLoaded << got.rewardLoading << got.rewardLoaded;
    }
}

TEST_F(VantelAdsTest, InformationalLinesOnlyWithTheLoggingSwitch) {
    for (bool logs : {false, true}) {
        SCOPED_TRACE(logs ? "logs on" : "logs off");
        Engine::Reset();
        AdNetwork::ResetRecord();
        SetUp();
        // The switch must be set before Loaded(), because the start and load lines are written
        // during that call. Clearing the log drops whatever SetUp wrote.
        LogController::can_show_logs = logs;
        log.Clear();
        Loaded();
        wrapper->OnShowStart(kInter);
        EXPECT_EQ(log.Contains(LogLevel::Info, "Vantel Ads initialization complete."), logs);
        EXPECT_EQ(log.Contains(LogLevel::Info, std::string("Ad loaded: ") + kReward), logs);
        EXPECT_EQ(log.Contains(LogLevel::Info, std::string("Ad show started: ") + kInter), logs);
    }
}

TEST_F(VantelAdsTest, AShowStartClearsReadySoASecondRequestFindsNothing) {
    Loaded();
    GameObject* button = GameObject::Create("Button");
    manager->ShowRewardVideoAd_NotEnoughCoins();
    manager->DoubleCoinsButtonObj = button;
    // The frames let the show begin. Its start report clears the loaded flag, so the placement
    // counts as used while the video is still on screen.
    Frames(2);
    EXPECT_TRUE(TestAdNetwork::IsShowing());
    EXPECT_FALSE(wrapper->IsPlacementReady(kReward));
    EXPECT_FALSE(manager->IsRewardedVideiLoaded_Victory());
    // This request finds nothing ready. It drops the pending button and sends no second show, so
    // the count stays at 1.
    manager->ShowRewardVideoAd_Victory();
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
    EXPECT_EQ(AdNetwork::showRequests.size(), 1u);
}

TEST_F(VantelAdsTest, ReadyOnlyOnlineAndAMissAsksTheWrapperToLoad) {
    Loaded();
    // The video is still loaded, so the missing connection alone makes it unready. Once back
    // online it is ready again without a new load.
    Application::SetReachabilityForTests(NetworkReachability::NotReachable);
    EXPECT_FALSE(manager->IsRewardedVideiLoaded_NotEnoughCoins());
    manager->DoubleCoinsButtonObj = ads;
    manager->ShowRewardVideoAd_NotEnoughCoins();
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
    EXPECT_TRUE(AdNetwork::showRequests.empty());
    Application::SetReachabilityForTests(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(manager->IsRewardedVideiLoaded_NotEnoughCoins());

    // Not loaded and the loop stopped: asking starts it again.
    wrapper->rewardVideoLoaded = false;
    // The coroutine is stopped and its flag lowered together, so that the wrapper's state says the
    // loop is not running and the query can start it again.
    wrapper->StopAllCoroutines();
    wrapper->isLoadLoopRunning = false;
    const size_t before = AdNetwork::loadRequests.size();
    EXPECT_FALSE(manager->IsRewardedVideiLoaded_Victory());
    EXPECT_TRUE(wrapper->isLoadLoopRunning);
    Seconds(1.1f);
    // Just one more request, after the first wait of one second: the interstitial is still loaded,
    // so only the rewarded video is asked for.
    EXPECT_EQ(AdNetwork::loadRequests.size(), before + 1);
}

TEST_F(VantelAdsTest, EveryFinishedRewardedShowPaysThePendingButtonOnce) {
    struct Case {
        const char* name;
        TestAdNetwork::ShowOutcome outcome;
        bool destroyButton, paid;
    };
    using O = TestAdNetwork::ShowOutcome;
    // A skipped video pays like a watched one. A failed show pays nothing, and neither does a
    // finished one whose button has gone.
    for (Case c : {Case{"watched", O::Completes, false, true}, Case{"skipped", O::Skipped, false, true},
                   Case{"show fails", O::Fails, false, false}, Case{"button gone", O::Completes, true, false}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        AdNetwork::ResetRecord();
        SetUp();
        PlayerPrefs::SetInt("medic_pack_count", 0);
        Loaded();
        TestAdNetwork::Script(kReward).show = c.outcome;
        GameObject* go = GameObject::Create("MedKitButton");
        auto* button = go->AddComponent<reward_video_interface>();
        button->ifMedicKit = true;
        Frames(1);
        // The press makes this button the pending target and requests the show; the payment later
        // goes through that target.
        button->double_coins_pressed();
        EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), go);
        Frames(2);
        // The button goes only after the show was requested, so the completion finds its target
        // destroyed and must cope with that.
        if (c.destroyButton) Object::Destroy(go);
        Seconds(TestAdNetwork::settings().videoSeconds + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count", 0), c.paid ? 1 : 0);
        if (c.outcome != O::Fails) {
            EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
        }
        if (!c.paid) continue;
        // The target is cleared once paid: a second report pays nothing.
        wrapper->OnShowComplete(kReward, AdShowCompletionState::Completed);
        EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count", 0), 1);
    }
}
