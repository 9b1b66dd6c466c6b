// Tests of one frame: the order of its phases and the per-class execution order of the per-frame callbacks.
#include "CoreTestSupport.h"

#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

// Reports "<Callback> <Class>:<object>" from each per-frame callback; its subclasses only pick an order.
class Ordered : public Behaviour {
    HARROW_CLASS(Ordered, Behaviour)
public:
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }

private:
    // GetClass gives the class of the actual object, so a subclass reports its own name through
    // these inherited callbacks, as in "Update EarlyOrdered:e1".
    void Record(const char* what) { Note(std::string(what) + " " + GetClass().name + ":" + gameObject()->name); }
};

class EarlyOrdered : public Ordered {
    HARROW_CLASS(EarlyOrdered, Ordered)
public:
    // A lower number runs earlier, so -5 comes before the classes left at the default order.
    static void Reflect(ClassBuilder<EarlyOrdered>& c) { c.ExecutionOrder(-5); }
};

class LateOrdered : public Ordered {
    HARROW_CLASS(LateOrdered, Ordered)
public:
    // ExecutionOrderSetAtRunTimeTakesEffectNextFrame puts this 10 back by hand when it ends;
    // change both together.
    static void Reflect(ClassBuilder<LateOrdered>& c) { c.ExecutionOrder(10); }
};

// Both at the default order: they go by class name.
class OrderedA : public Ordered {
    HARROW_CLASS(OrderedA, Ordered)
};
class OrderedB : public Ordered {
    HARROW_CLASS(OrderedB, Ordered)
};

// Notes the frame it starts in, which shows when an object made in the middle of a frame gets its
// Start. It overrides no per-frame callback.
class StartOnly : public Behaviour {
    HARROW_CLASS(StartOnly, Behaviour)
public:
    void Start() override { Note(gameObject()->name + ".Start@" + std::to_string(Time::frameCount())); }
};

class LateOnly : public Behaviour {
    HARROW_CLASS(LateOnly, Behaviour)
public:
    // The body can stay empty, because overriding the callback is what puts the class on the
    // LateUpdate list.
    void LateUpdate() override {}
};

class CoreFrame : public CoreTest {
protected:
    // The entries of one callback, e.g. Phase("Update") -> {"EarlyOrdered:e1", ...}.
    static Strings Phase(const std::string& what) {
        Strings out;
        for (const std::string& e : Journal())
            if (e.rfind(what + " ", 0) == 0) out.push_back(e.substr(what.size() + 1));
        return out;
    }
};

template <typename T> T* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<T>(); }

// The objects are made in mixed order so that creation order alone can't give the expected list.
// Order -5 comes first, then the two default classes by name, then 10; within a class, e1 comes
// before e2 because it was made first.
TEST_F(CoreFrame, PerFrameCallbacksRunClassByClassInExecutionOrderThenInCreationOrder) {
    Make<LateOrdered>("l1");
    Make<OrderedB>("b1");
    Make<EarlyOrdered>("e1");
    Make<OrderedA>("a1");
    Make<EarlyOrdered>("e2");
    Make<OrderedB>("b2");
    Frames(1, 0.025); // one fixed step

    const Strings expected{"EarlyOrdered:e1", "EarlyOrdered:e2", "OrderedA:a1",
                           "OrderedB:b1",     "OrderedB:b2",     "LateOrdered:l1"};
    EXPECT_EQ(Phase("FixedUpdate"), expected);
    EXPECT_EQ(Phase("Update"), expected);
    EXPECT_EQ(Phase("LateUpdate"), expected);
}

// The first object is made inactive and joins a frame later than the second. It must still be
// updated ahead of it, so a list that just appends what becomes active would fail here.
TEST_F(CoreFrame, CreationOrderCountsNotActivationOrder) {
    GameObject* first = GameObject::Create("first");
    first->SetActive(false);
    first->AddComponent<OrderedA>();
    Make<OrderedA>("second");
    Frames(1);
    first->SetActive(true);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Phase("Update"), (Strings{"OrderedA:first", "OrderedA:second"}));
}

TEST_F(CoreFrame, ExecutionOrderSetAtRunTimeTakesEffectNextFrame) {
    // The order belongs to the class and not to an object of this test, so the destructor restores
    // it for the tests that follow, even when a check fails.
    struct Restore {
        ~Restore() { ClassRegistry::SetExecutionOrder("LateOrdered", 10); }
    } restore;
    Make<EarlyOrdered>("e");
    Make<LateOrdered>("l");
    Frames(1);
    // -10 is below the -5 of EarlyOrdered, so the two classes swap places.
    ClassRegistry::SetExecutionOrder("LateOrdered", -10);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Phase("Update"), (Strings{"LateOrdered:l", "EarlyOrdered:e"}));
}

TEST_F(CoreFrame, UnknownClassForExecutionOrderIsAnError) {
    ClassRegistry::SetExecutionOrder("NoSuchClass", 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchClass"));
}

// A class joins a per-frame list only for the callbacks it (or a base of it) overrides.
TEST_F(CoreFrame, OnlyOverriddenCallbacksJoinThePerFrameLists) {
    // Masks off the bits of other callbacks such as Start, which have no say in the per-frame
    // lists.
    const uint32_t lists = kHasFixedUpdate | kHasUpdate | kHasLateUpdate;
    EXPECT_EQ(ClassRegistry::Get<StartOnly>().callbacks & lists, 0u);
    EXPECT_EQ(ClassRegistry::Get<LateOnly>().callbacks & lists, uint32_t{kHasLateUpdate});
    EXPECT_EQ(ClassRegistry::Get<OrderedA>().callbacks & lists, lists) << "inherited callbacks count";
}

// Sees every phase of a frame from the inside: callbacks, routines, a delayed call and what it spawns.
class PhaseProbe : public Behaviour {
    HARROW_CLASS(PhaseProbe, Behaviour)
public:
    // Each routine waits before it notes anything, so an entry marks the point of the frame where
    // that kind of wait resumes.
    void Start() override {
        StartCoroutine(EveryFixedStep());
        StartCoroutine(EveryFrame());
        StartCoroutine(EveryEndOfFrame());
    }
    void FixedUpdate() override {
        Note("FixedUpdate");
        // Made during frame 2's fixed step, this object must get its Start before the same frame's
        // Update.
        if (Time::frameCount() == 2) Make<StartOnly>("FixedBorn");
    }
    void Update() override {
        Note("Update");
        // Asked for at game time 0.025, so it falls due at 0.03 and runs in frame 2, which reaches
        // 0.05.
        if (Time::frameCount() == 1) Invoke("Tick", 0.005f);
        // Both requests wait for the end of the frame. The journal then shows which is served
        // first: the victim is destroyed before the new scene's object awakes.
        if (Time::frameCount() == 2) {
            Object::Destroy(victim.get());
            SceneManager::LoadScene("Next");
        }
    }
    void LateUpdate() override {
        Note("LateUpdate");
        // Made too late to start in frame 1, so its Start opens frame 2, ahead of the fixed step.
        if (Time::frameCount() == 1) Make<StartOnly>("LateBorn");
    }
    void OnGUI() override { Note("OnGUI"); }
    void Tick() { Note("invoke"); }

    Routine EveryFixedStep() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            Note("fixed-step routine");
        }
    }
    Routine EveryFrame() {
        for (;;) {
            // Waiting on nullptr resumes the routine in the next frame, after the Update
            // callbacks.
            co_await nullptr;
            Note("routine");
        }
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            Note("end-of-frame routine");
        }
    }

    // Set by the test before the first frame, since Update reads it in frame 2.
    Ref<GameObject> victim;

    // Invoke finds the method by this name, so the string has to match the one used in Update.
    static void Reflect(ClassBuilder<PhaseProbe>& c) { c.Op("Tick", &PhaseProbe::Tick); }
};

// Frame 1 sets the scene: it starts the routines, schedules the delayed call and makes LateBorn.
// The journal is then cleared, and frame 2 is compared entry by entry, so an extra, missing or
// moved callback fails the test.
TEST_F(CoreFrame, PhasesOfAFrameComeInOrder) {
    Scenes({{"Next", [] { GameObject::Create("Arrival")->AddComponent<Probe>(); }}});
    auto* probe = Make<PhaseProbe>("Phases");
    auto* victim = Make<Probe>("Victim");
    probe->victim = victim->gameObject();
    // Both outlive the load, so the load can't be what destroys the victim.
    Object::DontDestroyOnLoad(probe);
    Object::DontDestroyOnLoad(victim);
    for (auto phase : {EnginePhase::FixedStep, EnginePhase::AfterFixedStep, EnginePhase::Animation, EnginePhase::Render,
                       EnginePhase::FrameEnd}) {
        // Indexed by the value of the phase, so the names must stay in the order of EnginePhase.
        // Input is listed to keep the positions right, though its hook is added separately below.
        static const char* names[] = {"Input", "FixedStep", "AfterFixedStep", "Animation", "Render", "FrameEnd"};
        Hook(phase, [phase] { Note(std::string("hook ") + names[static_cast<int>(phase)]); });
    }
    // Reads 1 in the second frame, because Input runs before the frame count goes up.
    Hook(EnginePhase::Input, [] { Note("hook Input@" + std::to_string(Time::frameCount())); });

    Frames(1, 0.025);
    Journal().clear();
    Frames(1, 0.025); // game time 0.05: one fixed step, at 0.04

    EXPECT_EQ(Journal(), (Strings{"hook Input@1",
                                  "LateBorn.Start@2",
                                  "FixedUpdate",
                                  "fixed-step routine",
                                  "hook FixedStep",
                                  "hook AfterFixedStep",
                                  "FixedBorn.Start@2",
                                  "Update",
                                  "routine",
                                  "invoke",
                                  "hook Animation",
                                  "LateUpdate",
                                  "hook Render",
                                  "OnGUI",
                                  "end-of-frame routine",
                                  "Victim.OnDisable",
                                  "Victim.OnDestroy",
                                  "Arrival.Awake",
                                  "Arrival.OnEnable",
                                  "hook FrameEnd"}));
}

// With steps at 0.02 and 0.04, a frame of 0.045 s holds two. The object is made in the first, so
// it must start before the second, take part in that one and still get this frame's Update.
TEST_F(CoreFrame, ObjectMadeInAFixedStepStartsBeforeTheNextStep) {
    auto* maker = Make<Driver>("Maker");
    Probe* made = nullptr;
    maker->onFixedUpdate = [&] {
        if (!made) made = Make<Probe>("Made");
    };
    Frames(1, 0.045); // two fixed steps
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->starts, 1);
    EXPECT_EQ(made->fixedUpdates, 1) << "Start, then the second step's FixedUpdate";
    EXPECT_EQ(made->updates, 1);
}

// Removing objects while the Update lists are being walked must neither call the removed ones nor
// skip their neighbours: "after" stands right behind the victim in the same class and still gets
// its turn. LateUpdate must agree.
TEST_F(CoreFrame, BehaviourDestroyedImmediatelyDuringUpdateIsNotUpdatedAfterwards) {
    Make<EarlyOrdered>("first");
    auto* victim = Make<OrderedA>("victim");
    Make<OrderedA>("after");
    Make<OrderedB>("last");
    // Drivers run between EarlyOrdered and OrderedA: one removes the victim, one removes itself.
    auto* hitman = Make<Driver>("hitman");
    hitman->onUpdate = [victim] { Object::DestroyImmediate(victim->gameObject()); };
    auto* quitter = Make<Driver>("quitter");
    quitter->onUpdate = [quitter] { Object::DestroyImmediate(quitter->gameObject()); };
    Frames(1);
    EXPECT_EQ(Phase("Update"), (Strings{"EarlyOrdered:first", "OrderedA:after", "OrderedB:last"}));
    EXPECT_EQ(Phase("LateUpdate"), (Strings{"EarlyOrdered:first", "OrderedA:after", "OrderedB:last"}));
    EXPECT_EQ(GameObject::Find("quitter"), nullptr);
}

// A component added during Update has missed this frame's starts. It waits for frame 2, where
// Start comes first and the first Update follows in the same frame.
TEST_F(CoreFrame, BehaviourAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    auto* adder = Make<Driver>("Adder");
    Probe* added = nullptr;
    adder->onUpdate = [&] {
        if (!added) added = adder->gameObject()->AddComponent<Probe>();
    };
    Frames(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 0);
    EXPECT_EQ(added->lateUpdates, 0) << "not started yet, so not in this frame's LateUpdate either";
    Frames(1);
    EXPECT_EQ(added->startFrame, 2);
    EXPECT_EQ(added->firstUpdateFrame, 2);
}

TEST_F(CoreFrame, HooksOfAPhaseRunByOrderThenByRegistration) {
    std::vector<EngineHooks::Id> ids;
    // Added as b, a, c with orders 5, -1, 5: the lowest order puts a first, and b stays ahead of c
    // because it was registered earlier.
    ids.push_back(EngineHooks::Add(
        EnginePhase::Animation, [] { Note("b"); }, 5));
    ids.push_back(EngineHooks::Add(
        EnginePhase::Animation, [] { Note("a"); }, -1));
    ids.push_back(EngineHooks::Add(
        EnginePhase::Animation, [] { Note("c"); }, 5));
    Frames(1);
    // The second frame checks the removal: a hook that survived would add a fourth entry to the
    // journal.
    for (auto id : ids) EngineHooks::Remove(id);
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"a", "b", "c"}));
}

} // namespace
