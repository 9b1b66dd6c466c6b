// The ad-network wrapper on the ads object: starts the network once and keeps the placements'
// flags. So far only the start; loading, showing and the answers come with the rest of the ad layer.
#pragma once

#include "engine/core/Core.h"
#include "engine/platform/AdNetwork.h"

#include <string>

class VantelAds : public Behaviour,
                  public AdInitializationListener,
                  public AdLoadListener,
                  public AdShowListener {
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
    void LoadVantelAds() {}
    void StartLoadingAds() {}

    // The network's answers.
    void OnInitializationComplete() override {}
    void OnInitializationFailed(AdInitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) override {}
    void OnShowFailure(const std::string&, AdShowError, const std::string&) override {}
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, AdShowCompletionState) override {}

    static void Reflect(ClassBuilder<VantelAds>& c);
};
