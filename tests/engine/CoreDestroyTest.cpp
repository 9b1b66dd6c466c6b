// Tests of destroying objects and components: when it takes effect, delays, children, and handles.
#include "CoreTestSupport.h"

#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

class CoreDestroy : public CoreTest {};

// One case of the handle test. The name becomes the end of the test's name, so gtest needs it to
// be unique in the list and made of letters, digits or underscores.
struct Victim {
    const char* name;
    bool wholeObject; // destroy the object, or only its Probe
};

class CoreDestroyVictim : public CoreDestroy, public ::testing::WithParamInterface<Victim> {};

// Destroy is asked for in the middle of frame 2, and two hooks in that same frame read the
// handles. At Render the object and its component must still be there; at FrameEnd the victim must
// be gone, since the engine does its deferred destroying between the two phases.
TEST_P(CoreDestroyVictim, HandleReadsNullOnlyOnceTheFrameEnds) {
    auto* p = Spawn<Probe>("Target");
    GameObject* go = p->gameObject();
    Ref<GameObject> object = go;
    Ref<Probe> component = p;
    // The casts are needed because the conditional operator finds no common type for GameObject
    // and Probe pointers by itself.
    Object* victim = GetParam().wholeObject ? static_cast<Object*>(go) : static_cast<Object*>(p);
    Ref<Object> handle = victim;

    auto* killer = Spawn<Driver>("Killer");
    killer->onUpdate = [&] {
        // The frame number keeps frame 1 as a control run, in which nothing is destroyed.
        if (Time::frameCount() == 2) Object::Destroy(victim);
    };
    bool aliveAtRender = false;
    // Both handles are read here in both cases, so destroying just the component must not hide it
    // early either.
    Hook(EnginePhase::Render, [&] {
        if (Time::frameCount() == 2) aliveAtRender = !handle.IsNull() && !component.IsNull();
    });
    bool goneAtFrameEnd = false;
    Hook(EnginePhase::FrameEnd, [&] {
        if (Time::frameCount() == 2) goneAtFrameEnd = handle.IsNull();
    });

    Frames(1);
    // A fatal check: if the victim were already gone after frame 1, the results of frame 2 would
    // mean nothing.
    ASSERT_FALSE(handle.IsNull());
    Frames(1);
    EXPECT_TRUE(aliveAtRender) << "Destroy waits for the end of the frame";
    EXPECT_TRUE(goneAtFrameEnd);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_TRUE(component.IsNull());
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_TRUE(component == nullptr);
    // The object goes in the first case and stays in the second, where it has merely lost its
    // Probe.
    EXPECT_EQ(object.IsNull(), GetParam().wholeObject);
    if (!GetParam().wholeObject) {
        EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    }
    // OnDestroy is the last callback the component gets, so nothing may be noted after it.
    EXPECT_EQ(Journal().back(), "Target.OnDestroy");
}

INSTANTIATE_TEST_SUITE_P(Core, CoreDestroyVictim, ::testing::Values(Victim{"Object", true}, Victim{"Component", false}),
                         [](const ::testing::TestParamInfo<Victim>& info) { return info.param.name; });

// One delay in game seconds with the time scale it runs under.
struct Delay {
    const char* name;
    float seconds;
    float timeScale;
    int lastFrameAlive; // the object is gone after the next frame
};

class CoreDestroyDelay : public CoreDestroy, public ::testing::WithParamInterface<Delay> {};

// The object must outlive lastFrameAlive frames and be gone one frame later, which pins the delay
// to a single frame. At half speed a frame adds 1/120 game second: 58 frames make 0.483, still
// short of 0.49, and 59 make 0.492. With no delay, Frames(0) runs nothing and the first frame
// removes the object.
TEST_P(CoreDestroyDelay, DelayedDestroyWaitsThatManyGameSeconds) {
    Time::setTimeScale(GetParam().timeScale);
    Ref<GameObject> go = GameObject::Create("Mine");
    Object::Destroy(go.get(), GetParam().seconds);
    Frames(GetParam().lastFrameAlive);
    EXPECT_FALSE(go.IsNull());
    Frames(1);
    EXPECT_TRUE(go.IsNull());
}

// 1/60 s frames: 0.11 s is over in frame 7 (7/60 = 0.117); 0.49 game seconds at half speed in frame 59.
INSTANTIATE_TEST_SUITE_P(Core, CoreDestroyDelay,
                         ::testing::Values(Delay{"Zero", 0.0f, 1.0f, 0}, Delay{"ElevenHundredths", 0.11f, 1.0f, 6},
                                           Delay{"AtHalfSpeed", 0.49f, 0.5f, 58}),
                         [](const ::testing::TestParamInfo<Delay>& info) { return info.param.name; });

// 120 frames would be far more than 0.1 s at normal speed, but a time scale of 0 adds no game
// time, so the delay never runs out.
TEST_F(CoreDestroy, DelayedDestroyDoesNotHappenWhileTheGameIsPaused) {
    Ref<GameObject> go = GameObject::Create("Mine");
    Object::Destroy(go.get(), 0.1f);
    Time::setTimeScale(0);
    Frames(120);
    EXPECT_FALSE(go.IsNull());
}

TEST_F(CoreDestroy, DestroyingAParentDestroysItsWholeSubtree) {
    auto* top = Spawn<Probe>("Top");
    auto* mid = Spawn<Probe>("Mid");
    auto* leaf = Spawn<Probe>("Leaf");
    mid->transform()->SetParent(top->transform(), false);
    leaf->transform()->SetParent(mid->transform(), false);
    Ref<GameObject> midGo = mid->gameObject(), leafGo = leaf->gameObject();
    Ref<Probe> leafProbe = leaf;
    // Lets the probes come alive first; clearing the journal then leaves just the callbacks of the
    // destruction to count.
    Frames(1);
    Journal().clear();

    Object::Destroy(top->gameObject());
    Frames(1);
    EXPECT_TRUE(midGo.IsNull());
    EXPECT_TRUE(leafGo.IsNull());
    EXPECT_TRUE(leafProbe.IsNull());
    for (const char* name : {"Top", "Mid", "Leaf"}) {
        EXPECT_EQ(JournalCount(std::string(name) + ".OnDisable"), 1) << name;
        EXPECT_EQ(JournalCount(std::string(name) + ".OnDestroy"), 1) << name;
    }
    // Counts what the engine still holds, so a leftover that no handle here watches would show up
    // too.
    EXPECT_EQ(Engine::ObjectCount(), 0);
}

TEST_F(CoreDestroy, DestroyingAChildLeavesTheParentWithoutIt) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetParent(parent->transform(), false);
    b->transform()->SetParent(parent->transform(), false);
    Object::Destroy(a);
    // The child is still listed after Destroy and leaves its parent when the frame ends.
    EXPECT_EQ(parent->transform()->childCount(), 2);
    Frames(1);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), b);
}

TEST_F(CoreDestroy, DestroyImmediateTakesEffectAtOnce) {
    GameObject* parent = GameObject::Create("Parent");
    auto* p = Spawn<Probe>("Gone");
    p->transform()->SetParent(parent->transform(), false);
    Ref<Probe> handle = p;
    Frames(1);
    Journal().clear();

    // No frame runs after this call, so the callbacks, the null handle and the removal from the
    // parent must all have happened by the time it returns.
    Object::DestroyImmediate(p->gameObject());
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(Journal(), (Strings{"Gone.OnDisable", "Gone.OnDestroy"}));
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
}

TEST_F(CoreDestroy, DestroyingOneComponentLeavesTheOthersRunning) {
    GameObject* go = GameObject::Create("Tank");
    auto* hull = go->AddComponent<Probe>();
    hull->label = "hull";
    auto* turret = go->AddComponent<Probe>();
    turret->label = "turret";
    Frames(1);
    Object::Destroy(turret);
    Frames(2);
    EXPECT_EQ(go->GetComponents<Probe>(), (std::vector<Probe*>{hull}));
    // One update before the Destroy and two after it: removing a neighbour costs the hull no
    // frame.
    EXPECT_EQ(hull->updates, 3);
}

// The second and third requests reach a victim already waiting to be destroyed, the last one
// through its component. A second frame gives a leftover request the chance to show as another
// OnDestroy.
TEST_F(CoreDestroy, DestroyAskedTwiceDestroysOnce) {
    auto* p = Spawn<Probe>("Twice");
    Object::Destroy(p->gameObject());
    Object::Destroy(p->gameObject());
    Object::Destroy(p);
    Frames(2);
    EXPECT_EQ(JournalCount("Twice.OnDestroy"), 1);
}

TEST_F(CoreDestroy, DestroyedObjectIsNoLongerUpdatedOrFound) {
    auto* p = Spawn<Probe>("Ghost");
    Ref<Probe> handle = p;
    Frames(1);
    Object::Destroy(p->gameObject());
    Frames(1);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(GameObject::Find("Ghost"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

// A new object may take the slot the old one left, and the old handle must not start to point at
// it. WasAssigned stays true, which tells a handle whose object died from one that was never set.
TEST_F(CoreDestroy, HandlesToNewObjectsInAReusedSlotStillReadNull) {
    Ref<GameObject> old = GameObject::Create("Old");
    Object::DestroyImmediate(old.get());
    GameObject* fresh = GameObject::Create("Fresh");
    EXPECT_TRUE(old.IsNull());
    EXPECT_TRUE(old.WasAssigned());
    EXPECT_FALSE(old == fresh);
}

} // namespace
