// The banner switch of a panel.
#include "game/ads/BannerHandlerScript.h"

#include "game/ads/AdManager.h"
#include "game/ads/custom_banner_timer.h"
#include "game/frontend/startup/LogController.h"

// Keeps the custom banner in step with the panel that carries this script. Awake, Start and
// OnEnable switch the banner off unless the option is ShowBanner; with ShowBanner, Update checks
// at intervals whether AdManager reports a network banner and stops or runs the custom one to
// match.
void BannerHandlerScript::Reflect(ClassBuilder<BannerHandlerScript>& c) {
    c.Field("count", &BannerHandlerScript::count);
    c.Field("IsNetworkBanner", &BannerHandlerScript::IsNetworkBanner);
    c.Field("ads_obj", &BannerHandlerScript::ads_obj);
    c.Field("CanDoCHeck", &BannerHandlerScript::CanDoCHeck);
    c.Field("MyBannerOption", &BannerHandlerScript::MyBannerOption);
    c.Field("MyBannerTypeToShow", &BannerHandlerScript::MyBannerTypeToShow);
    c.Field("MyBannerPosition", &BannerHandlerScript::MyBannerPosition);
    c.Field("banner_script", &BannerHandlerScript::banner_script);
}

void BannerHandlerScript::SwitchOff() {
    if (custom_banner_timer* banner = banner_script.get()) {
        banner->CanShowCustomBanner = false;
        banner->StopAndHide();
    }
}

void BannerHandlerScript::SwitchOffUnlessShown() {
    if (MyBannerOption != BANNEROPTION::ShowBanner) SwitchOff();
}

void BannerHandlerScript::OnEnable() {
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
    // DefaultBanner is the one type that turns the periodic check off; NoBanner does not.
    IsNetworkBanner = CanDoCHeck = MyBannerTypeToShow != BANNERTYPE::DefaultBanner;
    // Nothing is started here: the banner first appears from a check in Update.
    if (MyBannerOption == BANNEROPTION::ShowBanner) return;
    if (LogController::can_show_logs) Log::Info(MyBannerOption == BANNEROPTION::HideBanner ? "ComeToMe" : "ComeToMe 1");
    SwitchOff();
    CanDoCHeck = false;
}

void BannerHandlerScript::Update() {
    if (!IsNetworkBanner || !CanDoCHeck) return;
    // From 40, 39 calls count down to 1 and the 40th does the check, then the count starts over.
    if (count > 1) {
        --count;
        return;
    }
    count = kCheckFrames;
    custom_banner_timer* banner = banner_script.get();
    if (!banner) return;
    if (AdManager::IsBannerOnScreen) {
        if (LogController::can_show_logs) Log::Info("Banner: a network banner is up, the custom banner stops");
        banner->StopAndHide();
    } else {
        if (LogController::can_show_logs) Log::Info("Banner: the custom banner goes on");
        banner->on_btn_banner();
    }
}
