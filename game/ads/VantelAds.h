// The ad-network wrapper on the ads object: starts the network once, keeps a loaded/loading flag
// pair per placement, keeps both placements loaded with a self-restarting loop, hears every answer
// of the network and hands a finished rewarded video to the pending reward button.
#pragma once

#include "engine/core/Core.h"
#include "engine/ads/AdNetwork.h"

#include <string>

class VantelAds : public Behaviour, public AdInitializationListener, public AdLoadListener, public AdShowListener {
    HARROW_CLASS(VantelAds, Behaviour)
public:
    bool TestingMode = false; // overwritten with "debug build" when the network starts
    std::string GameId;
    std::string InterstitialString = "Interstitial_Android";
    std::string RewardVideoString = "Rewarded_Android";
    bool initializationComplete = false;
    bool isInitializing = false;
    bool interstitialLoaded = false;
    bool rewardVideoLoaded = false;
    bool isLoadingInterstitial = false;
    bool isLoadingRewardVideo = false;
    bool isLoadLoopRunning = false;

    // Starts the network once; later calls only warn.
    void InitializeVantelAds();
    bool IsPlacementReady(std::string placement);
    void LoadVantelAds();
    void StartLoadingAds();

    // The network's answers.
    void OnInitializationComplete() override;
    void OnInitializationFailed(AdInitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, AdLoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& placementId, AdShowError error, const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, AdShowCompletionState state) override;

    static void Reflect(ClassBuilder<VantelAds>& c);

private:
    Routine LoadLoop();
    // The placement leaves both its flags (a show started, failed or ended, or a load failed).
    void Empty(const std::string& placementId, bool clearLoaded);
    void RewardPendingTarget();
};
