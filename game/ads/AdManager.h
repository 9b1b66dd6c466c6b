// The ad manager on the ads object: every screen asks it for interstitials.
// So far only the entry point the level start calls; the pacing comes with the rest of the ad layer.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

class AdManager : public Behaviour {
    HARROW_CLASS(AdManager, Behaviour)
public:
    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker);
    // A rewarded video is ready to be offered (none until the ad network is in).
    bool IsRewardedVideiLoaded_Victory() { return false; }

    static void Reflect(ClassBuilder<AdManager>& c);
};
