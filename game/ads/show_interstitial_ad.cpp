// The level-end interstitial trigger.
#include "game/ads/show_interstitial_ad.h"

#include "game/ads/AdManager.h"

// Each enable looks up the tagged ads object and starts a delayed request to its AdManager. If the
// tag finds nothing, an ads_obj assigned earlier is kept; without a manager the request ends in a
// warning.
void show_interstitial_ad::OnEnable() {
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
    StartCoroutine(ShowAfterDelay());
}

Routine show_interstitial_ad::ShowAfterDelay() {
    co_await WaitForSecondsRealtime(kDelay);
    show_ad_without_date_checker(INTERSTITIALTYPE::LevelEndInterstitial);
}

void show_interstitial_ad::show_ad_without_date_checker(INTERSTITIALTYPE type) {
    AdManager* manager = ads_obj ? ads_obj->GetComponent<AdManager>() : nullptr;
    if (!manager) {
        Log::Warning("ads_obj not found in scene!");
        return;
    }
    manager->ShowInterstitial(type, false);
}
