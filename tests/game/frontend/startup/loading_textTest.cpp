// The scene loader: a 1.8 s wait, the bar following the load, 0.98 held for 15 frames at the
// ready mark, then the new scene; never stuck by a paused game, one load at a time.
#include "CoreTestSupport.h"

#include "engine/ui/UI.h"
#include "game/frontend/startup/loading_text.h"

#include <map>
#include <string>
#include <vector>

using coretest::CoreTest;
using coretest::kFrame;

// Loads scene A, which holds the loader and its bar, and offers B and C as targets without one.
// The build counts and times tell which loads really happened and when.
class LoadingTextTest : public CoreTest {
protected:
    std::map<std::string, int> builds;
    std::map<std::string, float> builtAt; // real time of the latest build
    Ref<loading_text> loader;
    Ref<Image> bar;

    void SetUp() override {
        CoreTest::SetUp();
        Scenes({{"A", [this] { Build("A", true); }}, {"B", [this] { Build("B", false); }}, {"C", [this] {
                                                                                                Build("C", false);
                                                                                            }}});
        ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
        Frames(1);
    }

    void Build(const std::string& name, bool withLoader) {
        ++builds[name];
        // Real time is recorded, so the delay can be measured even when the time scale is 0.
        builtAt[name] = Time::realtimeSinceStartup();
        GameObject::Create("Marker" + name);
        if (!withLoader) return;
        GameObject* panel = GameObject::Create("LoadingPanel");
        GameObject* fill = GameObject::Create("Fill");
        fill->transform()->SetParent(panel->transform(), false);
        bar = fill->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->fillAmount = 0;
        // Each build of A replaces the loader and bar references, so a test that reloads A works
        // with the new panel.
        loader = panel->AddComponent<loading_text>();
        loader->loading_bar = bar;
    }

    static std::string Active() { return SceneManager::GetActiveScene().name(); }

    // Steps until the scene is active or the frames run out; true when it became active.
    static bool StepUntil(const std::string& scene, int maxFrames) {
        // Returns at once if the scene is already active, so it cannot be used to wait for a
        // reload of the same scene.
        for (int i = 0; i < maxFrames && Active() != scene; ++i) Frames(1);
        return Active() == scene;
    }
};

// Records elapsed time, fill and active scene after each frame, then checks the whole sequence
// afterwards. The bar belongs to scene A, and -1 is recorded once its reference is empty.
TEST_F(LoadingTextTest, BarWaitsThenHoldsAtTheReadyMarkForFifteenFramesThenActivates) {
    struct Frame {
        float elapsed;
        float fill;
        std::string scene;
    };
    std::vector<Frame> seen;
    const float t0 = Time::realtimeSinceStartup();
    loader->start_loading("B");
    for (int i = 0; i < 400 && Active() != "B"; ++i) {
        Frames(1);
        seen.push_back(
            {Time::realtimeSinceStartup() - t0, bar ? static_cast<float>(bar->fillAmount) : -1.0f, Active()});
    }
    ASSERT_EQ(Active(), "B");
    ASSERT_EQ(builds["B"], 1);
    // Nothing moves and nothing loads for the first 1.8 s.
    EXPECT_GE(builtAt["B"] - t0, 1.8f);
    // The build may come up to three frames after the 1.8 s wait.
    EXPECT_LT(builtAt["B"] - t0, 1.8f + 3 * kFrame);
    for (const Frame& f : seen) {
        if (f.elapsed < 1.8f) {
            EXPECT_FLOAT_EQ(f.fill, 0.0f) << "at " << f.elapsed << " s";
        }
    }
    int held = 0;
    size_t lastHeld = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].scene == "A" && seen[i].fill == 0.98f) {
            ++held;
            lastHeld = i;
        }
    EXPECT_EQ(held, 15);
    // The frame after the last held one opens the scene, and the bar was full when it did.
    ASSERT_EQ(lastHeld + 2, seen.size());
    EXPECT_EQ(seen.back().scene, "B");
    EXPECT_EQ(GameObject::Find("MarkerA"), nullptr);
}

// With scaled time, a scale of 0.05 would stretch 1.8 s to 36 s and a scale of 0 would never
// finish, yet 200 frames, about 3.3 s, must be enough.
TEST_F(LoadingTextTest, LoadFinishesWhateverTheTimeScale) {
    // Real seconds: a request made while the game stands still (a pause panel) still loads.
    for (float scale : {1.0f, 0.0f, 0.05f}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
        Frames(1);
        Time::setTimeScale(scale);
        const float t0 = Time::realtimeSinceStartup();
        loader->start_loading("B");
        EXPECT_TRUE(StepUntil("B", 200));
        EXPECT_NEAR(builtAt["B"] - t0, 1.8f, 3 * kFrame);
        Time::setTimeScale(1);
    }
}

TEST_F(LoadingTextTest, SecondRequestWhileOneRunsIsIgnored) {
    loader->start_loading("B");
    // Sixty frames are about one second, so the other requests arrive during the 1.8 s wait.
    Frames(60);
    loader->start_loading("C");
    loader->start_loading_loaded();
    EXPECT_TRUE(StepUntil("B", 200));
    Frames(120);
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(builds["C"], 0);
    // SetUp built A once; a second build would mean that the reload request had been carried out.
    EXPECT_EQ(builds["A"], 1);
}

TEST_F(LoadingTextTest, ReloadBuildsTheActiveSceneAnew) {
    Ref<GameObject> before = GameObject::Find("MarkerA");
    loader->start_loading_loaded();
    // The active scene is called A before and after the reload, so the loop watches for the old
    // marker's reference to become empty.
    for (int i = 0; i < 200 && before; ++i) Frames(1);
    EXPECT_EQ(builds["A"], 2);
    EXPECT_EQ(Active(), "A");
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("MarkerA"), nullptr);
}

// A failed load has to end the running request, or the one-at-a-time rule would block B for good.
TEST_F(LoadingTextTest, FailedLoadKeepsTheSceneAndLetsANewRequestThrough) {
    loader->start_loading("NoSuchScene");
    Frames(200);
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
    loader->start_loading("B");
    EXPECT_TRUE(StepUntil("B", 200));
}

TEST_F(LoadingTextTest, RequestToAHiddenPanelShowsItAndLoads) {
    loader->gameObject()->SetActive(false);
    loader->start_loading("B");
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    EXPECT_TRUE(StepUntil("B", 200));
}

// Hiding the panel after half a second cancels the request: B stays unbuilt long after the wait
// would have ended, and showing the panel again does not resume it.
TEST_F(LoadingTextTest, PanelHiddenMidLoadStopsItAndTakesANewRequest) {
    loader->start_loading("B");
    Frames(30);
    loader->gameObject()->SetActive(false);
    Frames(200);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(builds["B"], 0);
    loader->gameObject()->SetActive(true);
    loader->start_loading("C");
    EXPECT_TRUE(StepUntil("C", 200));
}

// The flag is set by hand, so the hide and show alone must clear it.
TEST_F(LoadingTextTest, ShowingThePanelClearsTheLoadedFlag) {
    loader->loaded = true;
    loader->gameObject()->SetActive(false);
    loader->gameObject()->SetActive(true);
    EXPECT_FALSE(loader->loaded);
}
