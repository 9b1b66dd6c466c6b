// The autoplay driver on tiny scenes: which button it presses, at a person's pace, and what its
// report says about the preference store.
#include "CoreTestSupport.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/devtools/Autoplay.h"

#include <string>
#include <vector>

using coretest::CoreTest;

// Runs the autoplay driver against scenes made of little more than buttons and checks what it
// presses, when, and what it reports. A test first creates buttons at the paths the driver looks
// for, then starts it and steps frames; the buttons' listeners write down path and frame. Those
// listeners change nothing in the scene, so the driver finds the same button again and repeats its
// press. The later tests check the preference report and the handling of full-screen ads through
// the test ad network.
class AutoplayTest : public CoreTest {
protected:
    std::vector<std::string> steps;
    std::vector<std::string> clicked;
    std::vector<int> clickFrames;

    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        Autoplay::SetListener([this](const std::string& s) { steps.push_back(s); });
    }
    void TearDown() override {
        Autoplay::Stop();
        // The listener captures this fixture, while the driver's state is static and outlives it,
        // so the listener must go before the fixture does.
        Autoplay::SetListener(nullptr);
        CoreTest::TearDown();
    }

    // A button at the path (its parents made as needed) that notes its clicks.
    Button* MakeButton(const std::string& path, bool active = true) {
        GameObject* parent = nullptr;
        size_t start = 0;
        GameObject* go = nullptr;
        while (true) {
            size_t slash = path.find('/', start);
            std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            go = nullptr;
            // Grows by one part per round: for A/B/C it is A, then A/B, then the whole path, since
            // without a further slash substr takes everything. Looking up the path so far lets two
            // buttons share the panels already made for the first.
            std::string sofar = path.substr(0, slash);
            go = GameObject::Find(sofar);
            if (!go) {
                go = GameObject::Create(name);
                if (parent) go->transform()->SetParent(parent->transform(), false);
            }
            parent = go;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        auto* b = go->AddComponent<Button>();
        // The path is copied into the listener because the parameter is a reference that may be
        // gone by the time of the click.
        b->onClick.AddListener([this, path] {
            clicked.push_back(path);
            clickFrames.push_back(Time::frameCount());
        });
        // Affects the button's own object alone; its parents stay active, so a hidden button still
        // sits in a visible panel.
        go->SetActive(active);
        return b;
    }
};

TEST_F(AutoplayTest, PressesTheFirstUsableButtonOfTheWayInAtAPersonsPace) {
    struct Case {
        std::vector<std::string> shown;
        std::string pressed;
    };
    // Where two buttons show, the choice follows the driver's own order and not the order of
    // creation: missions win over the deathmatch button created first, and an open chapter wins
    // over the play button.
    const std::vector<Case> cases = {
        {{"PreloadCanvas/ConsentDialog/AgreeButton", "PreloadCanvas/ConsentDialog/RefuseButton"},
         "PreloadCanvas/ConsentDialog/AgreeButton"},
        {{"MenuCanvas/MainPanel/PlayButton"}, "MenuCanvas/MainPanel/PlayButton"},
        {{"MenuCanvas/ModePanel/TeamDeathmatchButton", "MenuCanvas/ModePanel/MissionsButton"},
         "MenuCanvas/ModePanel/MissionsButton"},
        {{"MenuCanvas/ChapterPanel/Chapter1/Open", "MenuCanvas/MainPanel/PlayButton"},
         "MenuCanvas/ChapterPanel/Chapter1/Open"},
        {{"MenuCanvas/LevelPanel/Levels/Level1/Unlocked", "MenuCanvas/LevelPanel/Levels/Level2/Unlocked"},
         "MenuCanvas/LevelPanel/Levels/Level1/Unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Removes the previous case's buttons, which would otherwise still be there to press; the
        // notes are cleared with them.
        Engine::Reset();
        clicked.clear();
        clickFrames.clear();
        for (const std::string& path : c.shown) MakeButton(path);
        const int start = Time::frameCount();
        Autoplay::Start();
        Frames(50);
        ASSERT_GE(clicked.size(), 2u);
        EXPECT_EQ(clicked[0], c.pressed);
        // It looks at a new scene for a moment first; a press that changed nothing is tried again
        // after a pause.
        EXPECT_GE(clickFrames[0] - start, 20);
        // The press changed nothing, so the gap to the second one is exactly the default pause.
        // Both presses have to fit into the 50 frames stepped above.
        EXPECT_EQ(clickFrames[1] - clickFrames[0], AutoplayOptions().thinkFrames);
        Autoplay::Stop();
    }
}

TEST_F(AutoplayTest, HighestOpenLevelIsChosenAndHiddenButtonsAreNotPressed) {
    // With three levels unlocked the driver wants Level3. Its button is hidden, and the 60 frames
    // below must pass without a fallback to the visible Level1.
    PlayerPrefs::SetInt("levels_unlocked", 3);
    MakeButton("MenuCanvas/LevelPanel/Levels/Level1/Unlocked");
    MakeButton("MenuCanvas/LevelPanel/Levels/Level3/Unlocked", false);
    MakeButton("MenuCanvas/MainPanel/PlayButton", false);
    Autoplay::Start();
    Frames(60);
    EXPECT_TRUE(clicked.empty());
    // The level object is active and can be found by path; the hidden button is then reached as
    // its child.
    GameObject::Find("MenuCanvas/LevelPanel/Levels/Level3")
        ->transform()
        ->Find("Unlocked")
        ->gameObject()
        ->SetActive(true);
    // The driver has been watching this scene all along, so the button is pressed within 13 frames
    // of appearing, sooner than the 20 or more it takes over a new scene.
    Frames(13);
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked[0], "MenuCanvas/LevelPanel/Levels/Level3/Unlocked");
}

TEST_F(AutoplayTest, TeamDeathmatchDriverPicksThatMode) {
    MakeButton("MenuCanvas/ModePanel/MissionsButton");
    MakeButton("MenuCanvas/ModePanel/TeamDeathmatchButton");
    AutoplayOptions tdm;
    // The same two buttons with default options lead to missions, as in the table above; mode 1
    // turns the choice round.
    tdm.mode = 1;
    Autoplay::Start(tdm);
    Frames(30);
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked[0], "MenuCanvas/ModePanel/TeamDeathmatchButton");
}

TEST_F(AutoplayTest, ReportListsTheKeysChangedSinceItStarted) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("raised", 1);
    PlayerPrefs::SetFloat("retyped", 1.0f);
    PlayerPrefs::SetString("dropped", "x");
    // The preferences as they stand now are the baseline, so the four keys written before count
    // only if they differ later.
    Autoplay::Start();
    PlayerPrefs::SetInt("kept", 1); // written again with the same value: no change
    PlayerPrefs::SetInt("raised", 2);
    // Same number, other type: a float 1.0 replaced by an int 1 counts as a change.
    PlayerPrefs::SetInt("retyped", 1);
    PlayerPrefs::DeleteKey("dropped");
    PlayerPrefs::SetString("added", "");
    // In alphabetical order, not in the order of the writes. A deleted key and a new one are
    // listed just like a changed value.
    const std::vector<std::string> expected{"added", "dropped", "raised", "retyped"};
    EXPECT_EQ(Autoplay::Report().prefs_changed, expected);
    const std::string json = Autoplay::ReportJsonFields(Autoplay::Report());
    EXPECT_NE(json.find("\"outcome\": \"none\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"prefs_changed\": [\"added\", \"dropped\", \"raised\", \"retyped\"]"), std::string::npos)
        << json;
}

namespace {
// Hears how each shown ad ends.
struct AdEnds : AdInitializationListener, AdLoadListener, AdShowListener {
    std::vector<std::string> ends;
    void OnInitializationComplete() override {}
    void OnInitializationFailed(AdInitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) override {}
    void OnShowFailure(const std::string& p, AdShowError, const std::string&) override {
        ends.push_back(p + " failed");
    }
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& p, AdShowCompletionState s) override {
        ends.push_back(p + (s == AdShowCompletionState::Completed ? " completed" : " skipped"));
    }
};
} // namespace

TEST_F(AutoplayTest, ClosesAFullScreenAdOnceItCanAndWatchesARewardedVideoToItsEnd) {
    const std::string inter = "Interstitial_Android", reward = "Rewarded_Android";
    AdEnds ads;
    AdNetwork::Initialize("1234567", true, &ads);
    Frames(60);
    AdNetwork::Load(inter, &ads);
    AdNetwork::Load(reward, &ads);
    Frames(90);
    // Both ads must be loaded before the driver starts, so that the timings below measure the
    // closing and not the loading.
    ASSERT_TRUE(TestAdNetwork::IsLoaded(inter) && TestAdNetwork::IsLoaded(reward));
    Autoplay::Start();

    const auto& s = TestAdNetwork::settings();
    AdNetwork::Show(inter, &ads);
    // Stops half a second before the close button appears. The next 60 frames run to half a second
    // after it, and by then the driver must have closed the ad.
    Frames(static_cast<int>(s.closeButtonSeconds * 60) - 30);
    EXPECT_TRUE(TestAdNetwork::IsShowing()) << "nothing to press before the close button shows";
    Frames(60);
    EXPECT_FALSE(TestAdNetwork::IsShowing());
    EXPECT_EQ(ads.ends, std::vector<std::string>{inter + " completed"});

    AdNetwork::Show(reward, &ads);
    // One second past the moment a skip becomes possible, the video must still be running.
    Frames(static_cast<int>(s.skipButtonSeconds * 60) + 60);
    EXPECT_TRUE(TestAdNetwork::IsShowing()) << "a rewarded video is not skipped";
    // Together with the wait above this makes videoSeconds * 60 + 90 frames, so the check comes a
    // second and a half after the video's end. The show has to finish as completed, not skipped.
    Frames(static_cast<int>((s.videoSeconds - s.skipButtonSeconds) * 60) + 30);
    EXPECT_FALSE(TestAdNetwork::IsShowing());
    EXPECT_EQ(ads.ends, (std::vector<std::string>{inter + " completed", reward + " completed"}));
}
