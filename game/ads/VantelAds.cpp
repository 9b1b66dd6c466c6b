// The ad-network wrapper.
#include "game/ads/VantelAds.h"

#include "engine/platform/AdNetwork.h"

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
    isInitializing = true;
#ifdef NDEBUG
    TestingMode = false;
#else
    TestingMode = true;
#endif
    AdNetwork::Initialize(GameId, TestingMode, this);
}

bool VantelAds::IsPlacementReady(std::string placement) {
    if (!initializationComplete) {
        Log::Warning("Cannot check placement readiness before initialization completes.");
        return false;
    }
    if (placement == InterstitialString) return interstitialLoaded;
    if (placement == RewardVideoString) return rewardVideoLoaded;
    return false;
}
