// The preload scene as the game ships it: its consent buttons answer, its bar opens the menu.
#include "CoreTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "engine/ads/AdNetwork.h"

using coretest::CoreTest;

// Builds the real preload scene from the asset directory and pairs it with a one-object menu, so
// the tests cover the wiring stored in the scene file, such as button targets and object paths.
class PreloadSceneFileTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        AdNetwork::ResetRecord();
        SceneFiles::Install(HARROW_ASSET_DIR);
        // The shipped preload scene, and a stand-in menu.
        Scenes({{"preload",
                 [] {
                     LoadReport report;
                     SceneFiles::BuildScene(SceneFiles::ScenePath("preload"), report);
                     // Any problem met while building the scene fails the running test, with the
                     // object's path in the message.
                     for (const LoadProblem& p : report.problems) ADD_FAILURE() << p.objectPath << ": " << p.what;
                 }},
                {"main_menu", [] { GameObject::Create("MenuMarker"); }}});
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(PreloadSceneFileTest, ConsentButtonsAnswerAndTheMenuOpensAfterTheBar) {
    struct Case {
        const char* button;
        int stored;
        const char* sent;
    };
    for (Case c : {Case{"PreloadCanvas/ConsentDialog/AgreeButton", 1, "true"},
                   Case{"PreloadCanvas/ConsentDialog/RefuseButton", 0, "false"}}) {
        SCOPED_TRACE(c.button);
        // Each row needs a fresh install: with the first row's answer still stored, the dialog
        // would not be shown for the second.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        AdNetwork::ResetRecord();
        ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
        Frames(10);
        GameObject* button = GameObject::Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetComponent<Button>(), nullptr);
        // Pressing the button goes through the link saved in the scene, where a direct call to the
        // handler would not notice a broken one.
        button->GetComponent<Button>()->Press();
        // The default of 99 is neither answer, so an unwritten key cannot pass for a refusal.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerConsent", 99), c.stored);
        ASSERT_FALSE(AdNetwork::sentMetaData.empty());
        EXPECT_EQ(AdNetwork::sentMetaData.back().Get("consent"), c.sent);
        EXPECT_EQ(GameObject::Find("PreloadCanvas/ConsentDialog"), nullptr); // switched off
        EXPECT_NE(GameObject::Find("PreloadCanvas/LoadingBarPanel"), nullptr);
        Frames(320);
        EXPECT_EQ(Active(), "main_menu");
        EXPECT_NE(GameObject::FindWithTag("ads_obj"), nullptr);
        // A balance of 10 shows that the first-run defaults were written too.
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    }
}

TEST_F(PreloadSceneFileTest, AnsweredInstallNeverShowsTheDialog) {
    PlayerPrefs::SetInt("PlayerConsent", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    // Looks after each frame, since a dialog that flashed up briefly would go unnoticed in a check
    // at the end.
    for (int i = 0; i < 320 && Active() == "preload"; ++i) {
        Frames(1);
        if (Active() == "preload") {
            ASSERT_EQ(GameObject::Find("PreloadCanvas/ConsentDialog"), nullptr);
        }
    }
    EXPECT_EQ(Active(), "main_menu");
}
