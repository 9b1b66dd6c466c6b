// The banner switch of a panel.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

class BannerHandlerScript : public Behaviour {
    HARROW_CLASS(BannerHandlerScript, Behaviour)
public:
    int count = 40; // frames to the next check
    bool IsNetworkBanner = false;
    Ref<GameObject> ads_obj;
    bool CanDoCHeck = true;
    BANNEROPTION MyBannerOption = BANNEROPTION::NoBanner;
    BANNERTYPE MyBannerTypeToShow = BANNERTYPE::NoBanner;
    BANNERPOSITION MyBannerPosition = BANNERPOSITION::Default;

    static void Reflect(ClassBuilder<BannerHandlerScript>& c);
};
