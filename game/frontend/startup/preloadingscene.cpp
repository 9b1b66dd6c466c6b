// The start-up controller of the preload scene.
#include "game/frontend/startup/preloadingscene.h"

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

void preloadingscene::Awake() {}
void preloadingscene::Start() {}
void preloadingscene::yes_consent(bool) {}
void preloadingscene::consent_taken() {}
void preloadingscene::start_loading() {}
void preloadingscene::now_start() {}
void preloadingscene::MakeTestingModeEnable() {}
void preloadingscene::set_player_prefs() {}
