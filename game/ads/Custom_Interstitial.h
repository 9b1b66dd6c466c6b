// The makers' own full-screen ad. So far what the campaign loader hands it: the shared array of
// downloaded pictures, and the flag the tweens wait on; showing it comes with the ad pacing.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class Texture2D;

using CampaignImages = std::shared_ptr<std::vector<std::shared_ptr<Texture2D>>>;

class Custom_Interstitial : public Behaviour {
    HARROW_CLASS(Custom_Interstitial, Behaviour)
public:
    inline static bool custom_ins_started = false; // the ad is on screen
    CampaignImages inst_images;                     // picture per interstitial number 1 to 5

    static void Reflect(ClassBuilder<Custom_Interstitial>&) {}
};
