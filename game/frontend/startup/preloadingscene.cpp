// The start-up controller of the preload scene.
#include "game/frontend/startup/preloadingscene.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdManager.h"
#include "engine/ads/AdNetwork.h"
#include "game/ads/VantelAds.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/PrefDefaults.h"
#include "game/frontend/startup/PrefKeys.h"

#include <string>

// Takes the player from the consent question to the main menu. Start asks for consent or goes on
// with a known answer, writes the preference defaults and begins the menu load in the background.
// The menu opens once now_start has been called, by the loading bar or directly when there is no
// panel. That call can come before or after the load exists, so releaseAsked_ and asyncOperation
// together carry the release.
void preloadingscene::Reflect(ClassBuilder<preloadingscene>& c) {
    c.Field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us);
    c.Field("can_ignour_country", &preloadingscene::can_ignour_country);
    c.Field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins);
    c.Field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker);
    c.Field("ads_obj", &preloadingscene::ads_obj);
    c.Field("loading_panel", &preloadingscene::loading_panel);
    c.Field("dialog", &preloadingscene::dialog);
    c.Field("default_coins", &preloadingscene::default_coins);
    c.Op("yes_consent", &preloadingscene::yes_consent);
    c.Op("consent_taken", &preloadingscene::consent_taken);
    c.Op("start_loading", &preloadingscene::start_loading);
    c.Op("now_start", &preloadingscene::now_start);
    c.Op("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
    c.Op("set_player_prefs", &preloadingscene::set_player_prefs);
}

namespace {

void SendConsent(bool agreed) {
    AdMetaData gdpr("gdpr");
    gdpr.Set("consent", agreed ? "true" : "false");
    AdNetwork::SetMetaData(gdpr);
}

} // namespace

void preloadingscene::Awake() {
    prefdefaults::Int(prefkeys::kLanguageSelected, 1);
    can_ignour_country = false;
    default_coins = 10;
}

void preloadingscene::Start() {
    if (PlayerPrefs::HasKey(prefkeys::kPlayerConsent)) {
        if (dialog) dialog->SetActive(false);
        // The network keeps nothing between runs: it hears the stored answer again before any ad.
        SendConsent(PlayerPrefs::GetInt(prefkeys::kPlayerConsent, 0) == 1);
        consent_taken();
    } else if (dialog) {
        dialog->SetActive(true);
    } else {
        // Nobody could answer: go on as if the question had been put aside, without storing an answer.
        Log::Warning("preloadingscene: no consent dialog in the scene; loading without asking");
        consent_taken();
    }
    ignore_country = can_ignour_country;
    set_player_prefs();
    asyncOperation = SceneManager::LoadSceneAsync("main_menu");
    // The bar may already be full (a bar of no length); the menu then opens as soon as it is built.
    if (asyncOperation) asyncOperation->allowSceneActivation = releaseAsked_;
}

void preloadingscene::yes_consent(bool temp) {
    // Asked once per install: a second tap in the same moment does not change the answer.
    if (answered_) return;
    answered_ = true;
    SendConsent(temp);
    PlayerPrefs::SetInt(prefkeys::kPlayerConsent, temp ? 1 : 0);
    if (dialog) dialog->SetActive(false);
    consent_taken();
    if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
        cam->SendMessage("Click", SendMessageOptions::DontRequireReceiver);
}

// Reached from Start when there is nothing to ask, and from yes_consent otherwise. Setting
// answered_ here as well makes a later tap on the dialog do nothing.
void preloadingscene::consent_taken() {
    answered_ = true;
    if (ads_obj) {
        VantelAds* wrapper = nullptr;
        if (AdManager* manager = ads_obj->GetComponent<AdManager>()) wrapper = manager->vantelAdsComponent.get();
        // The manager takes the wrapper from its object when it wakes; until then look there too.
        if (!wrapper) wrapper = ads_obj->GetComponent<VantelAds>();
        if (wrapper) wrapper->InitializeVantelAds();
    }
    start_loading();
}

void preloadingscene::start_loading() {
    if (loading_panel) {
        loading_panel->SetActive(true);
    } else {
        // Without the bar nothing would ever release the menu.
        Log::Warning("preloadingscene: no loading panel; the menu opens without the bar");
        now_start();
    }
}

void preloadingscene::now_start() {
    // Recorded even without a load, so that Start can apply it when it creates one.
    releaseAsked_ = true;
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void preloadingscene::MakeTestingModeEnable() {
    can_ignour_country = true;
    // Gives 20 with doNotIncreaseCoins set and 999999 without. The value counts when
    // set_player_prefs next reads it; Awake puts it back to 10.
    default_coins = doNotIncreaseCoins ? 20 : 999999;
}

void preloadingscene::set_player_prefs() {
    using namespace prefdefaults;
    using namespace prefkeys;
    for (int i = 1; i <= 5; ++i) Int(LevelFailCount(i), 1);
    const std::string noStars(kStarDigits, '0');
    for (const char* key : {kStarsValue1, kStarsValue2, kStarsValue3}) String(key, noStars);
    Int(kTutorial, 0);
    PlayerPrefs::SetInt(WeaponOwned(1), 1);
    for (const char* key : {kMediationAdCount, kVantelAdCount, kHomeAdCount, kRewardAdCount, kLevelStartCount})
        Int(key, 1);
    Int(kConsent, -1);
    String(kWhichCountry, "");
    Float(kFakeLoadingTimeFactor, kFirstRunFakeLoadingTimeFactor);
    Int(kTotalCoins, default_coins);
    Float(kLevelEndTotalFps, kFirstRunLevelEndTotalFps);
    for (const char* key : {kLevelsUnlocked, kLevelsRampModeUnlocked, kLevelsProModeUnlocked}) Int(key, 1);
    Int(kAirStrikeCount, kFirstRunAirStrikes);
    Int(kMedicPackCount, kFirstRunMedicPacks);
    Int(kYesNoRateUs, can_show_direct_rate_us ? 1 : -1);
    if (!PlayerPrefs::HasKey(kSoundValue)) {
        if (LogController::can_show_logs) Log::Info("dddd");
        PlayerPrefs::SetFloat(kSoundValue, kFirstRunVolume);
        GameManager1::sound_volume = kFirstRunVolume;
    }
    if (Float(kMusicValue, kFirstRunVolume)) GameManager1::music_volume = kFirstRunVolume;
    Int(kGrenadeCount, kFirstRunGrenades);
    Int(kTut, 0);
    Int(kRateUsPressed, 0);
    Float(kSenValue, kFirstRunSensitivity);
    show_values::ShowAll();
}
