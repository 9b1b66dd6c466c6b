// The ad manager on the ads object: every screen asks it for interstitials and rewarded videos.
// So far the entry points and fields; the pacing, the curtain and the rewarded side come with the
// rest of the ad layer.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

#include <memory>
#include <string>
#include <vector>

class Sprite;
class VantelAds;

class AdManager : public Behaviour {
    HARROW_CLASS(AdManager, Behaviour)
public:
    inline static bool IsBannerOnScreen = false;
    bool special_ads = false; // a short-curtain level-end ad for unknown countries with a remote setting of 0
    Ref<VantelAds> vantelAdsComponent; // the ad-network wrapper, taken from this object
    std::vector<std::string> MainMenuInitPriority{"Vantel", "Server"};
    std::vector<std::string> LevelLoadInitPriority{"Vantel", "Server"};
    std::vector<std::string> LevelEndInitPriority{"Vantel", "Server"};
    std::vector<std::string> PauseInitPriority{"Vantel", "Server"};
    Ref<GameObject> DoubleCoinsButtonObj; // the pending rewarded-video target
    std::shared_ptr<Sprite> backgroundSprite; // the curtain's background
    bool showTextMessage = true;              // the curtain carries its text line

    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker);
    void ShowInterstitial_MainMenu() {}
    void ShowInterstitial_LevelLoad() {}
    void ShowInterstitial_LevelEnd() {}
    void ShowInterstitial_Pause() {}
    void show_custom_inst() {}
    // Shows or hides the full-screen curtain.
    void ShowAdScreen(bool) {}
    void InitializeAds() {}
    void LoadVantelAds() {}
    void SHOW_Init() {}
    void ShowBanner(BANNERTYPE) {}
    void HideBanner() {}
    void RequestNativeAd() {}
    void SHOW_Banner_Test(BANNERPOSITION) {}
    void ShowBannerMainMenu(BANNERPOSITION) {}
    void ShowBannerInGame(BANNERPOSITION) {}

    // A rewarded video is ready to be offered; when not, the wrapper is asked to load one.
    bool IsRewardedVideiLoaded_Victory();
    bool IsRewardedVideiLoaded_NotEnoughCoins();
    // Plays the ready rewarded video; with none, the pending reward target is dropped.
    void ShowRewardVideoAd_Victory();
    void ShowRewardVideoAd_NotEnoughCoins();

    static void Reflect(ClassBuilder<AdManager>& c);
};
