// The shipped preload scene with the built-in network: the player's consent answer reaches the
// network before any ad is asked for, on a fresh install and on every later start.
#include "AdsTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ui/UI.h"

using adstest::AdsTest;

class ConsentOrderTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        AdNetwork::ResetRecord();
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
        SceneFiles::Install(HARROW_ASSET_DIR);
        Scenes({{"preload",
                 [] {
                     LoadReport report;
                     SceneFiles::BuildScene(SceneFiles::ScenePath("preload"), report);
                     for (const LoadProblem& p : report.problems) ADD_FAILURE() << p.objectPath << ": " << p.what;
                 }},
                {"main_menu", [] { GameObject::Create("MenuMarker"); }}});
    }
    void TearDown() override {
        Application::SetReachabilityForTests(std::nullopt);
        AdsTest::TearDown();
    }
    // Steps frame by frame; no ad may be asked for in a frame the consent has not reached the network.
    static void FramesInOrder(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            if (!AdNetwork::loadRequests.empty() || !AdNetwork::showRequests.empty()) {
                ASSERT_TRUE(AdNetwork::HasConsent()) << "an ad was asked for before the consent answer, frame " << i;
            }
        }
    }
};

TEST_F(ConsentOrderTest, FreshInstallAsksForNoAdWhileTheQuestionWaits) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    FramesInOrder(20 * 60);
    EXPECT_TRUE(AdNetwork::loadRequests.empty());
    GameObject* agree = GameObject::Find("PreloadCanvas/ConsentDialog/AgreeButton");
    ASSERT_NE(agree, nullptr);
    agree->GetComponent<Button>()->Press();
    FramesInOrder(4 * 60);
    EXPECT_EQ(AdNetwork::sentMetaData.front().Get("consent"), "true");
    EXPECT_EQ(AdNetwork::loadRequests, (std::vector<std::string>{"Interstitial_Android", "Rewarded_Android"}));
}

TEST_F(ConsentOrderTest, LaterStartsHandTheStoredAnswerOverBeforeAnyAd) {
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        Engine::Reset();
        AdNetwork::ResetRecord();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("PlayerConsent", stored);
        ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
        FramesInOrder(4 * 60);
        ASSERT_EQ(AdNetwork::sentMetaData.size(), 1u);
        EXPECT_EQ(AdNetwork::sentMetaData[0].Get("consent"), stored ? "true" : "false");
        EXPECT_EQ(AdNetwork::loadRequests.size(), 2u);
    }
}
