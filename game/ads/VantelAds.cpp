// The ad-network wrapper.
#include "game/ads/VantelAds.h"

#include "engine/ads/AdNetwork.h"
#include "engine/platform/Application.h"
#include "game/ads/AdManager.h"
#include "game/ads/reward_video_interface.h"
#include "game/frontend/startup/LogController.h"

// Tracks two placements through flags that the network's callbacks set and clear. Initialization
// must complete first; its callback starts LoadLoop, which every few seconds requests whatever is
// neither loaded nor loading. Showing an ad empties its placement, so the loop fetches the next
// one. A finished rewarded video also pays the button that AdManager holds as pending.
void VantelAds::Reflect(ClassBuilder<VantelAds>& c) {
    c.Field("TestingMode", &VantelAds::TestingMode);
    c.Field("GameId", &VantelAds::GameId);
    c.Field("InterstitialString", &VantelAds::InterstitialString);
    c.Field("RewardVideoString", &VantelAds::RewardVideoString);
    c.Field("initializationComplete", &VantelAds::initializationComplete);
    c.Field("isInitializing", &VantelAds::isInitializing);
    c.Field("interstitialLoaded", &VantelAds::interstitialLoaded);
    c.Field("rewardVideoLoaded", &VantelAds::rewardVideoLoaded);
    c.Field("isLoadingInterstitial", &VantelAds::isLoadingInterstitial);
    c.Field("isLoadingRewardVideo", &VantelAds::isLoadingRewardVideo);
    c.Field("isLoadLoopRunning", &VantelAds::isLoadLoopRunning);
    c.Op("InitializeVantelAds", &VantelAds::InitializeVantelAds);
    c.Op("LoadVantelAds", &VantelAds::LoadVantelAds);
    c.Op("StartLoadingAds", &VantelAds::StartLoadingAds);
}

void VantelAds::InitializeVantelAds() {
    if (isInitializing || initializationComplete) {
        Log::Warning("Vantel Ads is already initializing or initialized.");
        return;
    }
    // Set before the call, so a second call is turned away while the network's answer is pending.
    isInitializing = true;
    TestingMode = Application::isDebugBuild();
    AdNetwork::Initialize(GameId, TestingMode, this);
}

// Answers from the flags alone, without asking the network; an unknown placement name is not
// ready.
bool VantelAds::IsPlacementReady(std::string placement) {
    if (!initializationComplete) {
        Log::Warning("Cannot check placement readiness before initialization completes.");
        return false;
    }
    if (placement == InterstitialString) return interstitialLoaded;
    if (placement == RewardVideoString) return rewardVideoLoaded;
    return false;
}

void VantelAds::LoadVantelAds() {
    if (initializationComplete)
        StartLoadingAds();
    else
        Log::Warning("Cannot load ads before Vantel Ads initialization completes.");
}

// One loop serves both placements, so a call while it runs does nothing: the running loop sees
// cleared flags on its next pass.
void VantelAds::StartLoadingAds() {
    if (isLoadLoopRunning || (isLoadingInterstitial && isLoadingRewardVideo)) return;
    StartCoroutine(LoadLoop(), "LoadLoop");
}

// The loop goes on even when both ads are loaded, and ends only if initialization is found undone.
// It then drops its running flag, so StartLoadingAds can start it again.
Routine VantelAds::LoadLoop() {
    isLoadLoopRunning = true;
    co_await WaitForSeconds(1.0f);
    while (true) {
        if (!initializationComplete) {
            isLoadLoopRunning = false;
            co_return;
        }
        // No ad is asked for before the player's consent answer has reached the network.
        if (AdNetwork::HasConsent()) {
            if (!isLoadingInterstitial && !interstitialLoaded) {
                // Raised before Load, so that an answer arriving during the call is not
                // overwritten afterwards.
                isLoadingInterstitial = true;
                AdNetwork::Load(InterstitialString, this);
            }
            if (!isLoadingRewardVideo && !rewardVideoLoaded) {
                isLoadingRewardVideo = true;
                AdNetwork::Load(RewardVideoString, this);
            }
        }
        // This pause also spaces out retries: a placement whose load failed is asked for again on
        // the next pass, not at once.
        co_await WaitForSeconds(5.0f);
    }
}

// Clearing the loading flag lets the loop ask again, but only if the loaded flag is down too.
// Unknown placement ids change nothing.
void VantelAds::Empty(const std::string& placementId, bool clearLoaded) {
    if (placementId == InterstitialString) {
        isLoadingInterstitial = false;
        if (clearLoaded) interstitialLoaded = false;
    } else if (placementId == RewardVideoString) {
        isLoadingRewardVideo = false;
        if (clearLoaded) rewardVideoLoaded = false;
    }
}

void VantelAds::OnInitializationComplete() {
    initializationComplete = true;
    isInitializing = false;
    StartLoadingAds();
    if (LogController::can_show_logs) Log::Info("Vantel Ads initialization complete.");
}

// With both initialization flags down, InitializeVantelAds can be called again.
void VantelAds::OnInitializationFailed(AdInitializationError, const std::string& message) {
    Log::Error("Vantel Ads initialization failed: " + message);
    isInitializing = false;
}

void VantelAds::OnAdLoaded(const std::string& placementId) {
    if (placementId == InterstitialString) {
        isLoadingInterstitial = false;
        interstitialLoaded = true;
    } else if (placementId == RewardVideoString) {
        isLoadingRewardVideo = false;
        rewardVideoLoaded = true;
    }
    if (LogController::can_show_logs) Log::Info("Ad loaded: " + placementId);
}

void VantelAds::OnAdFailedToLoad(const std::string& placementId, AdLoadError, const std::string&) {
    // A failed rewarded load leaves its loaded flag as it was.
    Empty(placementId, placementId == InterstitialString);
    LoadVantelAds();
}

void VantelAds::OnShowFailure(const std::string& placementId, AdShowError, const std::string&) {
    Empty(placementId, true);
    LoadVantelAds();
}

// The ad is used up as soon as it appears, so IsPlacementReady turns false and the loop may load
// its successor during the show.
void VantelAds::OnShowStart(const std::string& placementId) {
    if (LogController::can_show_logs) Log::Info("Ad show started: " + placementId);
    Empty(placementId, true);
}

void VantelAds::OnShowComplete(const std::string& placementId, AdShowCompletionState) {
    Empty(placementId, true);
    // Whatever the network says of how the video ended, a finished show pays.
    if (placementId == RewardVideoString) RewardPendingTarget();
    LoadVantelAds();
}

// The pending button is whatever AdManager on the same object holds when the show ends; with none,
// the video ends without a payout.
void VantelAds::RewardPendingTarget() {
    AdManager* manager = GetComponent<AdManager>();
    if (!manager) return;
    // A button that went with its scene reads as null here and is skipped.
    GameObject* target = manager->DoubleCoinsButtonObj.get();
    if (!target) return;
    if (auto* button = target->GetComponent<reward_video_interface>()) button->VideoAdCompleted();
    // Forgetting the target keeps a later video from paying the same button unless it is set
    // again.
    manager->DoubleCoinsButtonObj = nullptr;
}
