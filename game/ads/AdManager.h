// The ad manager on the ads object: every screen asks it for interstitials and rewarded videos.
// Interstitials go through a pacing policy on real time, behind a full-screen curtain, then to the
// first ready source of a priority list.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Sprite;
class VantelAds;

class AdManager : public Behaviour {
    HARROW_CLASS(AdManager, Behaviour)
public:
    inline static bool IsBannerOnScreen = false;
    bool special_ads = false;          // a short-curtain level-end ad for unknown countries with a remote setting of 0
    Ref<VantelAds> vantelAdsComponent; // the ad-network wrapper, taken from this object
    std::vector<std::string> MainMenuInitPriority{"Vantel", "Server"};
    std::vector<std::string> LevelLoadInitPriority{"Vantel", "Server"};
    std::vector<std::string> LevelEndInitPriority{"Vantel", "Server"};
    std::vector<std::string> PauseInitPriority{"Vantel", "Server"};
    Ref<GameObject> DoubleCoinsButtonObj;     // the pending rewarded-video target
    std::shared_ptr<Sprite> backgroundSprite; // the curtain's background
    bool showTextMessage = true;              // the curtain carries its text line

    // Asks for an interstitial; dropped at once without a network connection.
    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker);
    // The priority walkers, one per list.
    void ShowInterstitial_MainMenu();
    void ShowInterstitial_LevelLoad();
    void ShowInterstitial_LevelEnd();
    void ShowInterstitial_Pause();
    // The makers' own full-screen ad, when this scene has one.
    void show_custom_inst();
    // Shows or hides the full-screen curtain.
    void ShowAdScreen(bool show);
    void InitializeAds();
    void LoadVantelAds();
    void SHOW_Init();
    // Banners come from the makers' own banner; the network's are not used.
    void ShowBanner(BANNERTYPE) {}
    void HideBanner() {}
    void RequestNativeAd() {}
    void SHOW_Banner_Test(BANNERPOSITION) {}
    void ShowBannerMainMenu(BANNERPOSITION) {}
    void ShowBannerInGame(BANNERPOSITION) {}
    Routine CheckForBannerOnScreen();

    void Awake() override;

    // What a request's first step decides: nothing (none), dispatch at once (0) or a curtain of
    // that many real seconds before the dispatch.
    struct Pacing {
        int S = 0;             // remote ad setting
        int C = 0;             // country class
        int L = 1;             // level number
        int U = 0;             // "levels_unlocked"
        bool isRussia = false; // "is_russia" = 1
        bool specialAds = false;
    };
    static std::optional<float> CurtainFor(INTERSTITIALTYPE type, const Pacing& p);

    static constexpr float kLevelStartCurtain = 0.2f;
    static constexpr float kShortCurtain = 0.25f;
    static constexpr float kLongCurtain = 2.2f;
    static constexpr int kCurtainSortOrder = 1000;
    static constexpr const char* kCurtainName = "AdScreen";
    static constexpr const char* kCurtainText = "A word from our sponsors";

    // Tests: play a release (false) or debug (true) build; unset follows the build.
    inline static std::optional<bool> debugBuildForTests;
    static bool DebugBuild();

    // A rewarded video is ready to be offered; when not, the wrapper is asked to load one.
    bool IsRewardedVideiLoaded_Victory();
    bool IsRewardedVideiLoaded_NotEnoughCoins();
    // Plays the ready rewarded video; with none, the pending reward target is dropped.
    void ShowRewardVideoAd_Victory();
    void ShowRewardVideoAd_NotEnoughCoins();

    static void Reflect(ClassBuilder<AdManager>& c);

private:
    Routine PacingRoutine(INTERSTITIALTYPE type, bool dateChecker);
    void Dispatch(INTERSTITIALTYPE type, int U);
    void WalkPriority(const std::vector<std::string>& sources);
    GameObject* BuildCurtain();
};
