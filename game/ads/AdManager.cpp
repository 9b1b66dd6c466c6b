// The ad manager.
#include "game/ads/AdManager.h"

#include "engine/ui/Sprite.h"

// Pairs string names with member pointers so that the class builder can reach the manager's
// settings and entry points, and defines the interstitial call that takes a type. The names are
// plain strings, separate from the members beside them: renaming a member in C++ leaves its string
// as it was, and changing a string changes the name the builder receives. ShowInterstitial, the
// two static and component members and the private state of other classes stay out of this list.
void AdManager::Reflect(ClassBuilder<AdManager>& c) {
    c.Field("special_ads", &AdManager::special_ads);
    c.Field("MainMenuInitPriority", &AdManager::MainMenuInitPriority);
    c.Field("LevelLoadInitPriority", &AdManager::LevelLoadInitPriority);
    c.Field("LevelEndInitPriority", &AdManager::LevelEndInitPriority);
    c.Field("PauseInitPriority", &AdManager::PauseInitPriority);
    c.Field("DoubleCoinsButtonObj", &AdManager::DoubleCoinsButtonObj);
    c.Field("backgroundSprite", &AdManager::backgroundSprite);
    c.Field("showTextMessage", &AdManager::showTextMessage);
    c.Op("ShowInterstitial_MainMenu", &AdManager::ShowInterstitial_MainMenu);
    c.Op("ShowInterstitial_LevelLoad", &AdManager::ShowInterstitial_LevelLoad);
    c.Op("ShowInterstitial_LevelEnd", &AdManager::ShowInterstitial_LevelEnd);
    c.Op("ShowInterstitial_Pause", &AdManager::ShowInterstitial_Pause);
    c.Op("show_custom_inst", &AdManager::show_custom_inst);
    c.Op("ShowAdScreen", &AdManager::ShowAdScreen);
    c.Op("InitializeAds", &AdManager::InitializeAds);
    c.Op("LoadVantelAds", &AdManager::LoadVantelAds);
    c.Op("SHOW_Init", &AdManager::SHOW_Init);
    c.Op("ShowBanner", &AdManager::ShowBanner);
    c.Op("HideBanner", &AdManager::HideBanner);
    c.Op("RequestNativeAd", &AdManager::RequestNativeAd);
    c.Op("SHOW_Banner_Test", &AdManager::SHOW_Banner_Test);
    c.Op("ShowBannerMainMenu", &AdManager::ShowBannerMainMenu);
    c.Op("ShowBannerInGame", &AdManager::ShowBannerInGame);
    c.Op("IsRewardedVideiLoaded_Victory", &AdManager::IsRewardedVideiLoaded_Victory);
    c.Op("IsRewardedVideiLoaded_NotEnoughCoins", &AdManager::IsRewardedVideiLoaded_NotEnoughCoins);
    c.Op("ShowRewardVideoAd_Victory", &AdManager::ShowRewardVideoAd_Victory);
    c.Op("ShowRewardVideoAd_NotEnoughCoins", &AdManager::ShowRewardVideoAd_NotEnoughCoins);
}

// Both arguments end in the log line and nothing else changes. The cast is needed because a scoped
// enum does not convert to int by itself; LevelEndInterstitial with DateChecker true passes 4 and
// the release-date suffix, while false passes an empty suffix.
void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) {
    Log::Info("ads: interstitial ", static_cast<int>(Pr_InitType), " asked for",
                         (DateChecker ? " (release-date check)" : ""));
}
