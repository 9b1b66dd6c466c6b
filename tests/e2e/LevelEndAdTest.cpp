// The level-end interstitial of a real level, played through from the preload scene: the success
// panel asks for it, the curtain covers the screen for its wait, the makers' own interstitial shows
// (the network has no ad ready), its close button takes it away and the game goes on. With a
// window, the same moment and the banner of the success panel are drawn and saved.
#include "E2eSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UI.h"
#include "game/ads/AdManager.h"
#include "game/ads/CountryFromIP.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/read_date.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMinute = 60 * 60; // frames

class LevelEndAdTest : public e2e::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        wasEnabled_ = Network::IsEnabled();
        Network::SetEnabled(false); // nothing leaves the machine; the built-in campaign is used
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The network never fills the interstitial, so the walker falls through to the makers' own.
        TestAdNetwork::Script("Interstitial_Android").loadFails = true;
    }
    void TearDown() override {
        Custom_Interstitial::custom_ins_started = false;
        Window::Close();
        PlayTest::TearDown();
        Network::SetEnabled(wasEnabled_);
    }
    static InGameGUI* Gui() {
        GameObject* go = GameObject::FindWithTag("ingamegui");
        return go ? go->GetComponent<InGameGUI>() : nullptr;
    }
    static GameObject* Curtain() { return GameObject::Find("AdScreen"); }
    // The picture's object is the visible ad (found through the ad: hidden objects are not found).
    static GameObject* OwnAdPicture() {
        GameObject* holder = GameObject::FindWithTag("inst_ads_object");
        auto* ad = holder ? holder->GetComponent<Custom_Interstitial>() : nullptr;
        return ad && ad->inst_bg ? ad->inst_bg->gameObject() : nullptr;
    }
    static void Press(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Button>()->Press();
    }

    // From the preload scene through the menu into level 1, then a won level, up to the moment
    // the makers' own interstitial shows; the policy allows a long curtain (S 3, unknown country).
    void PlayToTheLevelEndAd() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
        Autoplay::Start();
        ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached == 1; }, kMinute))
            << Steps();
        Autoplay::Stop();
        read_date::MyAdSettingValue = 3;
        CountryFromIP::Status = 0;
        ASSERT_TRUE(StepUntil([] { return Gui() != nullptr; }, 600));
        game_starter* starter = Object::FindObjectOfType<game_starter>();
        if (starter && starter->start_panel && starter->start_panel->activeInHierarchy())
            starter->start_panel->GetComponent<Button>()->Press();
        StepUntil([] { return false; }, 30);
        AdNetwork::ResetRecord();
        Gui()->game_is_ended(true);
        ASSERT_TRUE(StepUntil([] { return Curtain() != nullptr; }, 300)) << "no curtain after the level end";
        curtainAt = Time::realtimeSinceStartup();
        EXPECT_TRUE(Gui()->level_success_panel->activeInHierarchy());
        ASSERT_NE(OwnAdPicture(), nullptr) << "the level carries the makers' interstitial";
        EXPECT_FALSE(OwnAdPicture()->activeInHierarchy()) << "the ad waits for the curtain";
        ASSERT_TRUE(StepUntil([] { return Custom_Interstitial::custom_ins_started; }, 300));
        shownAt = Time::realtimeSinceStartup();
    }

    float curtainAt = 0, shownAt = 0;

private:
    bool wasEnabled_ = true;
};

TEST_F(LevelEndAdTest, LevelEndShowsTheCurtainThenTheMakersAdAndTheGameGoesOnAfterItsClose) {
    PlayToTheLevelEndAd();
    if (HasFatalFailure()) return;
    EXPECT_NEAR(shownAt - curtainAt, AdManager::kLongCurtain, 0.1f);
    EXPECT_EQ(Curtain(), nullptr) << "the curtain is gone once the ad shows";
    EXPECT_TRUE(OwnAdPicture()->activeInHierarchy());
    EXPECT_TRUE(AdNetwork::showRequests.empty()) << "the network had no ad ready";
    EXPECT_NE(std::find(AdNetwork::loadRequests.begin(), AdNetwork::loadRequests.end(), "Interstitial_Android"),
              AdNetwork::loadRequests.end())
        << "the walker asked the network for an ad";
    EXPECT_NE(OwnAdPicture()->GetComponent<RawImage>()->texture, nullptr) << "a built-in picture";

    Press("InstAdsCanvas/InstAds/Picture/Close");
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
    EXPECT_FALSE(OwnAdPicture()->activeInHierarchy());
    StepUntil([] { return false; }, 5);
    // The success panel is back in the player's hands: Next plays level 2.
    ASSERT_TRUE(Gui()->level_success_panel->activeInHierarchy());
    Press("HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/Next");
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && GameManager::level_no == 2 && Gui(); }, kMinute));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(LevelEndAdTest, MakersAdAndTheSuccessBannerAreDrawnInAWindow) {
    std::string error;
    if (!gltest::OpenOffscreenWindow(1280, 720, error)) HARROW_NO_GL(error);
    PlayToTheLevelEndAd();
    if (HasFatalFailure()) return;
    const char* out = std::getenv("HARROW_SHOTS_DIR");
    const std::string folder = out && *out ? std::string(out) : dir.string();
    // The picture fills the screen: the frame's middle is the picture's, not the panel's.
    Texture2D ad;
    StepUntil([] { return false; }, 2);
    ASSERT_TRUE(FrameCapture::ReadPixels(ad));
    EXPECT_TRUE(FrameCapture::SaveScreenshot(folder + "/makers_interstitial.png", error)) << error;
    Press("InstAdsCanvas/InstAds/Picture/Close");
    StepUntil([] { return false; }, 40);
    GameObject* banner = GameObject::Find("HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/BannerTimer/Banner");
    ASSERT_NE(banner, nullptr) << "the success panel shows its banner";
    Texture2D panel;
    ASSERT_TRUE(FrameCapture::ReadPixels(panel));
    EXPECT_TRUE(FrameCapture::SaveScreenshot(folder + "/success_banner.png", error)) << error;
    int differs = 0;
    for (int y = 0; y < ad.height(); y += 4)
        for (int x = 0; x < ad.width(); x += 4) {
            const Color p = ad.GetPixel(x, y), q = panel.GetPixel(x, y);
            differs += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f;
        }
    EXPECT_GT(differs, ad.width() * ad.height() / 16 / 4) << "the ad covered the screen";
}

} // namespace
