// A fresh install played through to the first win with the built-in ad network: the double-coins
// video on the success panel, watched to its end through the ad's own close button, pays the
// level's coins again; a network that cannot start shows nothing and the game goes on.
#include "E2eSupport.h"

#include "engine/input/Input.h"
#include "engine/ads/AdNetwork.h"
#include "engine/platform/Application.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/ui/UI.h"
#include "game/ads/VantelAds.h"

#include <algorithm>

using e2e::PlayTest;

namespace {

constexpr int kMinute = 60 * 60; // frames
constexpr char kDoubleCoins[] = "HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/DoubleCoinsButton";

bool Said(const std::vector<std::string>& steps, const std::string& start) {
    return std::any_of(steps.begin(), steps.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; });
}

Vector2 Middle(GameObject* go) {
    Vector3 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

void Click(Vector2 at) {
    Input::SetMousePosition(at);
    Input::SetMouseButton(0, true);
    Engine::Step(coretest::kFrame);
    Input::SetMouseButton(0, false);
    Engine::Step(coretest::kFrame);
}

bool Shown(GameObject* button) {
    return button && button->activeInHierarchy() && button->GetComponent<Image>()->enabled;
}

} // namespace

class RewardedVideoPlayTest : public PlayTest {
protected:
    // The phone is online (the ads are the built-in network's, nothing goes out).
    void SetUp() override {
        PlayTest::SetUp();
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        Application::SetReachabilityForTests(std::nullopt);
        PlayTest::TearDown();
    }

    // From the first scene to the success panel of level 1, the driver then stopped.
    void WinLevelOne() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
        Autoplay::Start();
        ASSERT_TRUE(StepUntil([this] { return Said(steps, "coins shown"); }, 5 * kMinute)) << Steps();
        Autoplay::Stop();
        ASSERT_EQ(Active(), "1");
        ASSERT_EQ(Autoplay::Report().outcome, "won");
        // The consent answer went to the network before any ad was asked for.
        ASSERT_FALSE(AdNetwork::sentMetaData.empty());
        EXPECT_EQ(AdNetwork::sentMetaData.front().Get("consent"), "true");
    }
};

TEST_F(RewardedVideoPlayTest, WatchingTheDoubleCoinsVideoOnTheSuccessPanelPaysTheLevelsCoinsAgain) {
    WinLevelOne();
    const int stored = PlayerPrefs::GetInt("total_coins");
    const int earned = Autoplay::Report().coins_earned;
    ASSERT_GT(earned, 0);
    GameObject* button = GameObject::Find(kDoubleCoins);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(StepUntil([button] { return Shown(button); }, 60));
    auto* wrapper = GameObject::FindWithTag("ads_obj")->GetComponent<VantelAds>();
    ASSERT_TRUE(wrapper->rewardVideoLoaded);

    Click(Middle(button));
    ASSERT_TRUE(StepUntil([] { return TestAdNetwork::IsShowing(); }, 10));
    EXPECT_EQ(TestAdNetwork::ShowingPlacement(), "Rewarded_Android");
    EXPECT_EQ(AdNetwork::showRequests, std::vector<std::string>{"Rewarded_Android"});
    EXPECT_FALSE(Shown(button));
    // The success panel's Next under the ad hears nothing.
    Click(Middle(GameObject::Find("HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/Next")));
    EXPECT_EQ(Active(), "1");
    ASSERT_TRUE(StepUntil([] { return TestAdNetwork::CloseButtonShown(); }, 15 * 60));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), stored); // nothing paid before the end
    Click(TestAdNetwork::CloseButtonPoint());
    ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt("total_coins") != stored; }, 10));
    EXPECT_FALSE(TestAdNetwork::IsShowing());
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), stored + earned);
    EXPECT_TRUE(GameObject::Find("HudPanelsCanvas/SuccessPanel/DoubledPanel") != nullptr);
    // Kept on disk.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open((dir / "prefs.db").string()));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), stored + earned);
}

TEST_F(RewardedVideoPlayTest, NetworkThatCannotStartShowsNothingAndTheGameGoesOn) {
    TestAdNetwork::settings().initializationFails = true;
    WinLevelOne();
    const int stored = PlayerPrefs::GetInt("total_coins");
    GameObject* button = GameObject::Find(kDoubleCoins);
    ASSERT_NE(button, nullptr);
    if (Shown(button)) Click(Middle(button)); // the coin buttons stay as the scene shows them
    Engine::Step(coretest::kFrame);
    EXPECT_FALSE(TestAdNetwork::IsShowing());
    EXPECT_TRUE(AdNetwork::showRequests.empty());
    EXPECT_TRUE(AdNetwork::loadRequests.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), stored);
    // On to the next level as usual.
    Autoplay::Start();
    ASSERT_TRUE(StepUntil([this] { return Said(steps, "level 2 started"); }, kMinute)) << Steps();
    EXPECT_FALSE(TestAdNetwork::IsShowing());
}
