// The ad-network wrapper on the ads object: starts the network once and keeps the placements'
// flags. So far only the start; loading, showing and the callbacks come with the ad layer.
#pragma once

#include "engine/core/Core.h"

#include <string>

class VantelAds : public Behaviour {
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

    static void Reflect(ClassBuilder<VantelAds>& c);
};
