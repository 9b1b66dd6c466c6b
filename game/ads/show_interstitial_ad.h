// On the end-of-level panels: asks for the level-end interstitial half a second (real time) after
// the panel shows.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

class show_interstitial_ad : public Behaviour {
    HARROW_CLASS(show_interstitial_ad, Behaviour)
public:
    static constexpr float kDelay = 0.5f;
    Ref<GameObject> ads_obj;

    void OnEnable() override;
    void show_ad_without_date_checker(INTERSTITIALTYPE type);

    static void Reflect(ClassBuilder<show_interstitial_ad>& c) {
        c.Field("ads_obj", &show_interstitial_ad::ads_obj);
        c.Op("show_ad_without_date_checker", &show_interstitial_ad::show_ad_without_date_checker);
    }

private:
    Routine ShowAfterDelay();
};
