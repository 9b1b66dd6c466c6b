// What the wrapper and reward tests share: an ads object with the wrapper and the ad manager, the
// built-in network on short delays, the consent answer already handed over, and the network online.
#pragma once

#include "AdsTestSupport.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdNetwork.h"
#include "game/ads/AdManager.h"
#include "game/ads/VantelAds.h"

namespace adstest {

class RewardedTest : public AdsTest {
protected:
    GameObject* ads = nullptr;
    VantelAds* wrapper = nullptr;
    AdManager* manager = nullptr;

    void SetUp() override {
        AdsTest::SetUp();
        AdNetwork::ResetRecord();
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
        ads = GameObject::Create("ads_obj");
        ads->tag = "ads_obj";
        wrapper = ads->AddComponent<VantelAds>();
        manager = ads->AddComponent<AdManager>();
    }
    void TearDown() override {
        Application::SetReachabilityForTests(std::nullopt);
        AdsTest::TearDown();
    }

    static void SendConsent(bool agreed = true) {
        AdMetaData gdpr("gdpr");
        gdpr.Set("consent", agreed ? "true" : "false");
        AdNetwork::SetMetaData(gdpr);
    }
    static void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    // Consent given, the network started and both placements loaded by the wrapper's loop.
    void Loaded() {
        SendConsent();
        wrapper->InitializeVantelAds();
        Seconds(TestAdNetwork::settings().initializeSeconds + 1.0f + TestAdNetwork::settings().loadSeconds + 0.2f);
        ASSERT_TRUE(wrapper->interstitialLoaded);
        ASSERT_TRUE(wrapper->rewardVideoLoaded);
    }
};

} // namespace adstest
