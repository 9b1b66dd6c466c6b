// The ad manager: interstitial pacing, the priority walkers and the curtain.
#include "game/ads/AdManager.h"

#include "engine/ads/AdNetwork.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/ads/CountryFromIP.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/VantelAds.h"
#include "game/ads/read_date.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/PrefKeys.h"
#include "game/mission/match/GameManager.h"

// Decides whether a requested interstitial may appear, covers the screen for a moment first, and
// then picks the source that shows it. A request enters through ShowInterstitial, which starts
// PacingRoutine; that takes a snapshot of the settings, asks CurtainFor for a wait, raises and
// lowers the curtain, and hands over to Dispatch. Dispatch applies a second set of thresholds and
// walks a priority list or shows the custom ad. The operations registered here for the single
// placements go straight to the walk, without pacing or curtain. Names given as strings are the
// keys for fields and operations, so they must stay in step with whatever data refers to them.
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
    c.Op("CheckForBannerOnScreen", &AdManager::CheckForBannerOnScreen);
    c.Op("IsRewardedVideiLoaded_Victory", &AdManager::IsRewardedVideiLoaded_Victory);
    c.Op("IsRewardedVideiLoaded_NotEnoughCoins", &AdManager::IsRewardedVideiLoaded_NotEnoughCoins);
    c.Op("ShowRewardVideoAd_Victory", &AdManager::ShowRewardVideoAd_Victory);
    c.Op("ShowRewardVideoAd_NotEnoughCoins", &AdManager::ShowRewardVideoAd_NotEnoughCoins);
}

namespace {
void AdLog(const char* line) {
    if (LogController::can_show_logs) Log::Info(line);
}
// The curtain's sizes on its canvas.
constexpr float kTextWidth = 800, kTextHeight = 200;
constexpr int kTextSize = 20;
} // namespace

// A value set in debugBuildForTests wins, whether true or false; only an empty one falls back to
// the platform's answer.
bool AdManager::DebugBuild() { return debugBuildForTests.value_or(Application::isDebugBuild()); }

// The component must be looked up before InitializeAds runs, because that call does nothing while
// the pointer is null. An object without VantelAds is accepted: the walkers then pass over that
// source.
void AdManager::Awake() {
    vantelAdsComponent = gameObject()->GetComponent<VantelAds>();
    InitializeAds();
}

void AdManager::InitializeAds() {
    if (vantelAdsComponent) vantelAdsComponent->InitializeVantelAds();
}

void AdManager::LoadVantelAds() {
    if (vantelAdsComponent) vantelAdsComponent->LoadVantelAds();
}

// Goes directly to the level-end list, so neither the pacing rules nor the reachability test
// applies.
void AdManager::SHOW_Init() { ShowInterstitial_LevelEnd(); }

// Returns at once; the ad, if there is one, comes later from the coroutine. Without a network the
// request is dropped, not queued.
void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) {
    Log::Info("ads: interstitial ", static_cast<int>(Pr_InitType), " asked for",
              (DateChecker ? " (release-date check)" : ""));
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    StartCoroutine(PacingRoutine(Pr_InitType, DateChecker));
}

// Maps a request to the seconds of curtain before it. An empty result refuses the ad, while 0 lets
// it go on to Dispatch with no curtain, so callers must keep the two apart.
std::optional<float> AdManager::CurtainFor(INTERSTITIALTYPE type, const Pacing& p) {
    switch (type) {
    case INTERSTITIALTYPE::LevelStartInterstitial:
        // Only level 1 can be refused here. With L = 1, C = 0 and S = 1 the curtain is granted;
        // with S = 0 it is not. From level 2 on, neither C nor S matters.
        if (p.L == 1 && (p.C >= 2 || p.S == 0)) return std::nullopt;
        return kLevelStartCurtain;
    case INTERSTITIALTYPE::LevelEndInterstitial:
    case INTERSTITIALTYPE::SimpleInterstitial:
        // This test comes before the isRussia one, so a status of 2 or more below level 3 refuses
        // the ad even when that flag is set.
        if (p.C >= 2 && p.L < 3) return std::nullopt;
        if (p.isRussia) return kShortCurtain;
        // For status 1 a setting of 0 is enough from level 3: S = 0 with L = 2 gives nothing, S =
        // 0 with L = 3 gives the short curtain. A negative setting refuses at any level.
        if (p.C == 1) {
            if (p.S < 0 || (p.S == 0 && p.L < 3)) return std::nullopt;
            return kShortCurtain;
        }
        if (p.C != 0) return kLongCurtain; // a listed country from level 3 on
        // Status 0 from here on. A setting of 3 or more passes at any level, while 1 or 2 needs
        // level 2: S = 2 with L = 1 falls through to the refusal below.
        if (p.S > 2 || (p.S > 0 && p.L > 1)) return kLongCurtain;
        // special_ads opens a way for a setting of exactly 0, from level 2, with the short
        // curtain.
        if (p.specialAds && p.S == 0 && p.L > 1) return kShortCurtain;
        return std::nullopt;
    case INTERSTITIALTYPE::SettingsInterstitial:
    case INTERSTITIALTYPE::ExitInterstitial:
    case INTERSTITIALTYPE::PauseInterstitial:
        if (p.C >= 2 || p.S == 0) return std::nullopt;
        // The same thresholds as `many` in Dispatch. With S = 1 and U = 2 the result is 0, and
        // Dispatch then holds back the pause ad.
        if (p.S >= 2 || p.U >= 3) return kLongCurtain;
        return 0.0f;
    }
    return std::nullopt;
}

// Runs one request from start to finish. The unlocked count is read once at the top and used both
// for the curtain and for Dispatch, so progress saved during the wait does not alter this request.
Routine AdManager::PacingRoutine(INTERSTITIALTYPE type, bool dateChecker) {
    const int U = PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 0);
    if (dateChecker && !read_date::dev_release) {
        AdLog("read date not reached");
        co_return;
    }
    // Only logs: the request carries on through pacing in debug builds too.
    if ((type == INTERSTITIALTYPE::LevelEndInterstitial || type == INTERSTITIALTYPE::SimpleInterstitial) &&
        DebugBuild()) {
        Log::Info("*************************");
        Log::Info("****INST AD WAS HERE******");
    }
    Pacing p;
    p.S = read_date::MyAdSettingValue;
    p.C = CountryFromIP::Status;
    p.L = GameManager::level_no;
    p.U = U;
    p.isRussia = PlayerPrefs::GetInt(prefkeys::kIsRussia, 0) == 1;
    p.specialAds = special_ads;
    const std::optional<float> curtain = CurtainFor(type, p);
    if (!curtain) co_return;
    if (*curtain > 0) {
        ShowAdScreen(true);
        // The curtain belongs to the scene: if the scene changes during the wait, so does the
        // screen the ad was asked for, and the request is dropped.
        Ref<GameObject> screen = GameObject::Find(kCurtainName);
        // Real seconds are used so that a paused or slowed game clock does not hold the curtain
        // up. The Ref is tested after the wait, since the object may be destroyed meanwhile.
        co_await WaitForSecondsRealtime(*curtain);
        if (!screen) co_return;
        // The curtain is lowered before Dispatch, so it is gone even when Dispatch decides to show
        // nothing.
        ShowAdScreen(false);
    }
    Dispatch(type, U);
}

// Reads the ad setting afresh, so a value that arrived during the curtain counts here, while U is
// the one the routine started with.
void AdManager::Dispatch(INTERSTITIALTYPE type, int U) {
    const int S = read_date::MyAdSettingValue;
    const bool many = S >= 2 || U >= 3;
    switch (type) {
    case INTERSTITIALTYPE::LevelStartInterstitial:
        AdLog("Showing interstitial ad for level start.");
        ShowInterstitial_LevelLoad();
        break;
    case INTERSTITIALTYPE::LevelEndInterstitial:
        AdLog("Showing interstitial ad for level end.");
        ShowInterstitial_LevelEnd();
        break;
    case INTERSTITIALTYPE::PauseInterstitial:
        AdLog("Showing interstitial ad for pause.");
        if (many) ShowInterstitial_Pause();
        break;
    case INTERSTITIALTYPE::SettingsInterstitial:
    case INTERSTITIALTYPE::ExitInterstitial:
        AdLog("Showing interstitial ad for settings or exit.");
        // The random draw happens only in debug builds, because the first test short-circuits it.
        // When the draw fails, the usual threshold still decides.
        if (DebugBuild() && Random::Range(1, 3) == 2)
            show_custom_inst();
        else if (many)
            ShowInterstitial_MainMenu();
        break;
    case INTERSTITIALTYPE::SimpleInterstitial:
        AdLog("Showing custom interstitial ad.");
        // Needs only two unlocked levels, against three for `many`: S = 0 with U = 2 shows the
        // custom ad.
        if (S >= 2 || U >= 2) show_custom_inst();
        break;
    }
}

void AdManager::ShowInterstitial_MainMenu() { WalkPriority(MainMenuInitPriority); }
void AdManager::ShowInterstitial_LevelLoad() { WalkPriority(LevelLoadInitPriority); }
void AdManager::ShowInterstitial_LevelEnd() { WalkPriority(LevelEndInitPriority); }
void AdManager::ShowInterstitial_Pause() { WalkPriority(PauseInitPriority); }

// Tries the sources in list order and stops at the first that takes the request; unknown names are
// passed over. With "Vantel" then "Server", a placement that is not ready starts loading for a
// later request and the custom ad is tried now.
void AdManager::WalkPriority(const std::vector<std::string>& sources) {
    for (const std::string& source : sources) {
        if (source == "Vantel") {
            VantelAds* ads = vantelAdsComponent.get();
            if (!ads) continue;
            if (ads->IsPlacementReady(ads->InterstitialString)) {
                AdNetwork::Show(ads->InterstitialString, ads);
                return;
            }
            AdNetwork::Load(ads->InterstitialString, ads);
        } else if (source == "Server") {
            // Ends the walk even if show_custom_inst finds no tagged holder, so entries after
            // "Server" are never reached.
            show_custom_inst();
            return;
        }
    }
}

void AdManager::show_custom_inst() {
    GameObject* holder = GameObject::FindWithTag("inst_ads_object");
    if (!holder) return;
    if (Custom_Interstitial* ad = holder->GetComponent<Custom_Interstitial>()) ad->Show_Custom_Interstitial();
}

// Reuses a curtain that Find returns and builds one only when asked to show; hiding a curtain that
// does not exist does nothing.
void AdManager::ShowAdScreen(bool show) {
    if (GameObject* screen = GameObject::Find(kCurtainName)) {
        screen->SetActive(show);
        return;
    }
    if (show) BuildCurtain();
}

GameObject* AdManager::BuildCurtain() {
    GameObject* root = GameObject::Create(kCurtainName);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kCurtainSortOrder;
    root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    root->AddComponent<GraphicRaycaster>();

    GameObject* background = GameObject::Create("Background");
    background->transform()->SetParent(root->transform(), false);
    auto* bgRect = background->AddComponent<RectTransform>();
    // Anchors at opposite corners with zero offsets stretch the background over the whole canvas
    // at any screen size.
    bgRect->SetAnchorMin(Vector2(0, 0));
    bgRect->SetAnchorMax(Vector2(1, 1));
    bgRect->SetOffsetMin(Vector2(0, 0));
    bgRect->SetOffsetMax(Vector2(0, 0));
    auto* image = background->AddComponent<Image>();
    image->sprite = backgroundSprite;
    // White leaves the sprite's own colours unchanged; without a sprite the image is plain blue.
    image->color = backgroundSprite ? Color::white() : Color(0, 0, 1, 1);

    if (showTextMessage) {
        GameObject* textObj = GameObject::Create("Text");
        textObj->transform()->SetParent(root->transform(), false);
        auto* textRect = textObj->AddComponent<RectTransform>();
        // Both anchors sit at the centre point, so the size delta is the box's full size, 800 by
        // 200 canvas units, instead of a margin around the parent.
        textRect->SetAnchorMin(Vector2(0.5f, 0.5f));
        textRect->SetAnchorMax(Vector2(0.5f, 0.5f));
        textRect->SetSizeDelta(Vector2(kTextWidth, kTextHeight));
        textRect->SetAnchoredPosition(Vector2(0, 0));
        auto* text = textObj->AddComponent<Text>();
        text->text = kCurtainText;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Color::white();
        text->fontSize = kTextSize;
    }
    return root;
}

Routine AdManager::CheckForBannerOnScreen() { co_await WaitForSecondsRealtime(1.5f); }
