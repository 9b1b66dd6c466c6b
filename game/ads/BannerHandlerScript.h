// The banner switch of a panel: turns the makers' banner on or off while the panel shows.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

class custom_banner_timer;

class BannerHandlerScript : public Behaviour {
    HARROW_CLASS(BannerHandlerScript, Behaviour)
public:
    static constexpr int kCheckFrames = 40;

    int count = kCheckFrames; // frames to the next check
    bool IsNetworkBanner = false;
    Ref<GameObject> ads_obj;
    bool CanDoCHeck = true;
    BANNEROPTION MyBannerOption = BANNEROPTION::NoBanner;
    BANNERTYPE MyBannerTypeToShow = BANNERTYPE::NoBanner;
    BANNERPOSITION MyBannerPosition = BANNERPOSITION::Default;
    Ref<custom_banner_timer> banner_script;

    void Awake() override { SwitchOffUnlessShown(); }
    void Start() override { SwitchOffUnlessShown(); }
    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<BannerHandlerScript>& c);

private:
    void SwitchOffUnlessShown();
    void SwitchOff();
};
