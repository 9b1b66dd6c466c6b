// Tests of scene changes: synchronous and held asynchronous loads, survivors, refused scenes.
#include "CoreTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

// Drives scene changes through SceneManager and checks which objects exist, what the journal
// recorded and what the active scene is called. The fixture installs a small scene source, loads
// Menu at once and empties the journal, so a test sees just the callbacks it causes itself. From
// there the tests request a load, step frames and compare the state before and after the end of
// the frame. Parameterized fixtures run the same checks over several ways of marking survivors and
// of asking for a scene that is refused.
class CoreScene : public CoreTest {
protected:
    void SetUp() override {
        // Must come first: it resets the engine and clears the journal, which would throw away a
        // scene loaded before it.
        CoreTest::SetUp();
        // "HalfBuilt" makes an object and then refuses.
        SceneManager::SetSceneSource([](const std::string& name, std::string& error) {
            if (name == "Menu") {
                GameObject::Create("MenuRoot")->AddComponent<Probe>();
                return true;
            }
            if (name == "Level") {
                GameObject* root = GameObject::Create("LevelRoot");
                root->AddComponent<Probe>();
                GameObject* child = GameObject::Create("LevelChild");
                child->transform()->SetParent(root->transform(), false);
                child->AddComponent<Probe>();
                return true;
            }
            // Falls through to the same refusal as an unknown name, so both report the same error
            // and differ only in the object left to clean up.
            if (name == "HalfBuilt") GameObject::Create("Scaffold")->AddComponent<Probe>();
            error = "the file is damaged";
            return false;
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
        // Uses up frame 1, so MenuRoot's Start and first Update are over before the journal is
        // cleared, and a test's own first frame is number 2.
        Frames(1);
        Journal().clear();
    }
};

TEST_F(CoreScene, LoadSceneReplacesTheObjectsAtTheEndOfTheFrame) {
    GameObject* spawned = GameObject::Create("Spawned"); // made at run time: it belongs to the scene too
    auto* d = Spawn<Driver>("Loader");
    d->onUpdate = [] {
        // Frame 2 is the first one the test body steps. The Loader belongs to the old scene, so
        // the load it asks for destroys it too.
        if (Time::frameCount() == 2) SceneManager::LoadScene("Level");
    };
    bool oldStillThereAtRender = false, newAbsentAtRender = false;
    // Render runs after Update in the same frame, so this sees the world between the request and
    // the switch.
    Hook(EnginePhase::Render, [&] {
        if (Time::frameCount() != 2) return;
        oldStillThereAtRender = GameObject::Find("MenuRoot") != nullptr;
        newAbsentAtRender = GameObject::Find("LevelRoot") == nullptr;
    });
    // The raw pointer can't be tested once its object is destroyed; the Ref turns null instead.
    Ref<GameObject> spawnedRef = spawned;

    Frames(1);
    EXPECT_TRUE(oldStillThereAtRender);
    EXPECT_TRUE(newAbsentAtRender);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_TRUE(spawnedRef.IsNull());
    EXPECT_NE(GameObject::Find("LevelRoot/LevelChild"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    // The old scene is torn down completely before the new one wakes, parent before child. Spawned
    // and Loader have no Probe and so leave no entries. Start is absent because it waits for the
    // next frame.
    EXPECT_EQ(Journal(), (Strings{"MenuRoot.OnDisable", "MenuRoot.OnDestroy", "LevelRoot.Awake", "LevelRoot.OnEnable",
                                  "LevelChild.Awake", "LevelChild.OnEnable"}));
    Frames(1);
    EXPECT_EQ(JournalWith(".Start"), (Strings{"LevelRoot.Start", "LevelChild.Start"}));
}

TEST_F(CoreScene, HeldAsyncLoadReportsNineTenthsUntilAllowedThenActivatesAtTheEndOfThatFrame) {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Level");
    // Has to be set before a frame runs, since a load that is allowed activates at the end of its
    // first frame.
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 0.9f);

    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // An exact comparison: held progress must be 0.9f itself from the first frame on, not
        // creep towards it.
        EXPECT_EQ(op->progress(), 0.9f) << "frame " << i;
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr) << "a held scene isn't running";
    EXPECT_TRUE(JournalWith("Level").empty()) << "nor awake";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    auto* d = Spawn<Driver>("Allower");
    float progressAtRender = -1;
    d->onUpdate = [&] { op->allowSceneActivation = true; };
    Hook(EnginePhase::Render, [&] {
        // The negative start value means "not read yet", so just the first Render after permission
        // is kept.
        if (progressAtRender < 0) progressAtRender = op->progress();
    });
    Frames(1);
    EXPECT_EQ(progressAtRender, 0.9f) << "activation waits for the end of the frame";
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
}

// A held load kept only by an object of the running scene: a reset frees the operation with that
// object, and the objects built for the held scene must go before their scene does.
TEST_F(CoreScene, ResetWithAHeldLoadOwnedByASceneObjectLeavesNothingBehind) {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    Frames(1);
    ASSERT_EQ(op->progress(), 0.9f);
    // Taken before the move below empties op. It watches the operation without keeping it alive.
    std::weak_ptr<AsyncOperation> watch = op;
    // The move makes Holder's callback the sole owner on the test's side, so destroying Holder in
    // the reset must free the operation.
    Spawn<Driver>("Holder")->onUpdate = [held = std::move(op)] {};
    Engine::Reset();
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Frames(1);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    // MenuRoot accounts for the one Transform; a leftover Holder or held object that was still
    // registered would raise the count.
    EXPECT_EQ(Object::FindObjectsOfType<Transform>().size(), 1u) << "only the menu's root";
}

// Leaves allowSceneActivation at its default, so a single frame covers both loading and
// activation.
TEST_F(CoreScene, AsyncLoadThatIsAllowedActivatesAtTheEndOfItsFrame) {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Level");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

struct Survivor {
    const char* name;
    bool markChild; // DontDestroyOnLoad on a child keeps its whole root
};

class CoreSceneSurvivor : public CoreScene, public ::testing::WithParamInterface<Survivor> {};

TEST_P(CoreSceneSurvivor, ObjectsMarkedToSurviveOutliveTheLoadAndKeepRunning) {
    auto* keeper = Spawn<Probe>("Keeper");
    auto* kid = Spawn<Probe>("KeeperKid");
    kid->transform()->SetParent(keeper->transform(), false);
    // Both cases share every check below: marking KeeperKid must save Keeper as well, with the
    // parent link intact.
    Object::DontDestroyOnLoad(GetParam().markChild ? kid->gameObject() : keeper->gameObject());
    Ref<Probe> keeperRef = keeper, kidRef = kid;
    // Lets Start and the first Update write their entries before the journal is cleared, otherwise
    // the check for an empty Keeper journal would fail.
    Frames(1);
    const int updates = keeper->updates;
    Journal().clear();

    SceneManager::LoadScene("Level");
    Frames(2);
    ASSERT_FALSE(keeperRef.IsNull());
    ASSERT_FALSE(kidRef.IsNull());
    EXPECT_EQ(kid->transform()->parent(), keeper->transform());
    // One update comes in the frame that ends with the load and one in the new scene: a count of 1
    // before the load becomes 3.
    EXPECT_EQ(keeper->updates, updates + 2);
    // The filter matches by substring, so this covers KeeperKid's entries too.
    EXPECT_TRUE(JournalWith("Keeper").empty()) << "no OnDisable, no OnDestroy";
    EXPECT_EQ(keeper->gameObject()->scene(), &SceneManager::GetPersistentScene());
    EXPECT_EQ(GameObject::Find("Keeper/KeeperKid"), kid->gameObject());
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);

    // Nothing is marked again here; the first mark has to hold for later loads.
    SceneManager::LoadScene("Menu");
    Frames(1);
    EXPECT_FALSE(keeperRef.IsNull()) << "and every load after it";
}

INSTANTIATE_TEST_SUITE_P(Core, CoreSceneSurvivor, ::testing::Values(Survivor{"Root", false}, Survivor{"Child", true}),
                         [](const ::testing::TestParamInfo<Survivor>& info) { return info.param.name; });

struct Refused {
    const char* name;
    // One way of asking for a scene. It may add checks of its own that suit that way, such as the
    // returned result.
    std::function<void(const std::string& scene)> load;
};

class CoreSceneRefused : public CoreScene, public ::testing::WithParamInterface<Refused> {};

TEST_P(CoreSceneRefused, RefusedSceneKeepsTheCurrentOneAndLogsWhy) {
    // Counted once, outside the loop, so anything left behind by the first refusal also fails the
    // second pass.
    const int objects = Engine::ObjectCount();
    for (const char* scene : {"Missing", "HalfBuilt"}) {
        // Each pass expects exactly one error, so the previous pass's entry has to go.
        log.Clear();
        GetParam().load(scene);
        // The deferred ways need a frame to reach the refusal; LoadSceneNow has already refused by
        // this point.
        Frames(2);
        EXPECT_EQ(Engine::ObjectCount(), objects) << scene << ": what it built before refusing is gone";
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << scene;
        EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << scene;
        EXPECT_EQ(GameObject::Find("Scaffold"), nullptr) << scene;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << scene;
        EXPECT_TRUE(log.Contains(LogLevel::Error, scene));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the file is damaged"));
    }
    EXPECT_TRUE(Journal().empty()) << "the half-built scene's objects never woke, the current ones never left";
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreSceneRefused,
    ::testing::Values(Refused{"LoadScene", [](const std::string& s) { SceneManager::LoadScene(s); }},
                      Refused{"LoadSceneAsync",
                              [](const std::string& s) {
                                  auto op = SceneManager::LoadSceneAsync(s);
                                  Engine::Step(kFrame);
                                  // A refused operation is both failed and done, so code that
                                  // waits on isDone doesn't wait forever.
                                  EXPECT_TRUE(op->failed());
                                  EXPECT_TRUE(op->isDone());
                              }},
                      Refused{"LoadSceneNow",
                              [](const std::string& s) { EXPECT_FALSE(SceneManager::LoadSceneNow(s)); }}),
    [](const ::testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST_F(CoreScene, ActiveSceneIsNamedAfterTheLastLoad) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    // LevelChild sits under LevelRoot and doesn't count as a root.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
}

TEST_F(CoreScene, ReloadingTheSameSceneMakesFreshObjects) {
    Ref<GameObject> before = GameObject::Find("MenuRoot");
    SceneManager::LoadScene("Menu");
    Frames(1);
    EXPECT_TRUE(before.IsNull());
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // Old and new objects share a name, so the order tells them apart: the first two entries are
    // the old root leaving, the last two the new one waking.
    EXPECT_EQ(Journal(), (Strings{"MenuRoot.OnDisable", "MenuRoot.OnDestroy", "MenuRoot.Awake", "MenuRoot.OnEnable"}));
}

} // namespace
