// The ad manager.
#include "game/ads/AdManager.h"

void AdManager::Reflect(ClassBuilder<AdManager>& c) {
    c.Op("IsRewardedVideiLoaded_Victory", &AdManager::IsRewardedVideiLoaded_Victory);
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) {
    Log::Info("ads: interstitial ", static_cast<int>(Pr_InitType), " asked for",
                         (DateChecker ? " (release-date check)" : ""));
}
