// Tests of routines: starting, each kind of wait, nesting, stopping, and who a routine belongs to.
#include "CoreTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

// Where in the frame the clock is, kept by a tracker that runs last in each callback phase and by hooks.
std::string& Where() {
    // One string shared by the tracker, the hooks and Stamp(). It lives for the whole program, so
    // the fixture has to set it again for each test.
    static std::string where;
    return where;
}
// Gives "<frame>:<phase>", such as "2:update", the form used in the tables below.
std::string Stamp() { return std::to_string(Time::frameCount()) + ":" + Where(); }

class PhaseTracker : public Behaviour {
    HARROW_CLASS(PhaseTracker, Behaviour)
public:
    void FixedUpdate() override { Where() = "fixed"; }
    void Update() override { Where() = "update"; }
    void LateUpdate() override { Where() = "late"; }
    void OnGUI() override { Where() = "gui"; }
    // The high order puts this behind the other behaviours, so "update" means that their Update
    // calls are over. Code inside another behaviour's Update still reads the phase before.
    static void Reflect(ClassBuilder<PhaseTracker>& c) { c.ExecutionOrder(1000); }
};

// Hosts routines; its operations are what StartCoroutine("Name") reaches.
class Runner : public Behaviour {
    HARROW_CLASS(Runner, Behaviour)
public:
    // Notes "<tag> <frame>:<phase>" every frame until stopped.
    Routine Tick(std::string tag) {
        // Never ends by itself. The first note comes at once when the routine is started, then one
        // in each frame, so counting notes shows how many frames it lived.
        for (;;) {
            Note(tag + " " + Stamp());
            co_await nullptr;
        }
    }
    // Has no parameter, so it can be started by name alone. It hands on the routine made by Tick
    // and adds nothing of its own.
    Routine Beat() { return Tick("beat"); }
    // Waits after each note, also the last one, so Counted(2) ends in the second frame after its
    // start. Counted(0) never waits at all.
    Routine Counted(int times) {
        for (int i = 0; i < times; ++i) {
            Note("counted " + std::to_string(i));
            co_await nullptr;
        }
    }
    // Registered like the others but returns nothing to run, so a start by this name has to be
    // refused.
    void NotARoutine() {}

    static void Reflect(ClassBuilder<Runner>& c) {
        c.Op("Beat", &Runner::Beat);
        c.Op("Counted", &Runner::Counted);
        c.Op("NotARoutine", &Runner::NotARoutine);
    }
};

Routine WaitFrames(int n) { co_await WaitForFrames(n); }

// The tag is taken by value because the routine goes on after the caller's expression has ended; a
// reference to a temporary string would dangle after the first wait.
Routine Child(std::string tag) {
    Note(tag + " child begin " + Stamp());
    co_await WaitForFrames(2);
    Note(tag + " child end " + Stamp());
}

Routine Parent(std::string tag) {
    Note(tag + " parent begin " + Stamp());
    // Awaiting a routine directly runs it as part of this one, with no handle of its own.
    co_await Child(tag);
    Note(tag + " parent end " + Stamp());
}

// The kinds of wait that Waiting() can perform, one per row in the table of CoreRoutineWait.
enum class Wait {
    Null,
    NextFrame,
    ThreeFrames,
    ZeroSeconds,
    Seconds,
    ZeroRealSeconds,
    RealSeconds,
    FixedStep,
    EndOfFrame,
    Until,
    While,
    OtherRoutine,
    NestedRoutine
};

// Notes "<tag> begin <frame>" and, after one wait of the given kind, "<tag> end <frame>:<phase>".
Routine Waiting(Behaviour* host, std::string tag, Wait kind) {
    Note(tag + " begin " + std::to_string(Time::frameCount()));
    switch (kind) {
    case Wait::Null:
        co_await nullptr;
        break;
    case Wait::NextFrame:
        co_await WaitForNextFrame{};
        break;
    case Wait::ThreeFrames:
        co_await WaitForFrames(3);
        break;
    case Wait::ZeroSeconds:
        // Even a wait of zero gives up the current frame, as the table below expects.
        co_await WaitForSeconds(0);
        break;
    case Wait::Seconds:
        // 0.09 s lies between 5 frames (0.083 s) and 6 frames (0.1 s) of 1/60 s, away from both,
        // so rounding cannot move the result to another frame.
        co_await WaitForSeconds(0.09f);
        break;
    case Wait::ZeroRealSeconds:
        co_await WaitForSecondsRealtime(0);
        break;
    case Wait::RealSeconds:
        co_await WaitForSecondsRealtime(0.09f);
        break;
    case Wait::FixedStep:
        co_await WaitForFixedUpdate{};
        break;
    case Wait::EndOfFrame:
        co_await WaitForEndOfFrame{};
        break;
    case Wait::Until:
        // This condition and the next are opposites, so both waits must end in frame 3.
        co_await WaitUntil([] { return Time::frameCount() >= 3; });
        break;
    case Wait::While:
        co_await WaitWhile([] { return Time::frameCount() < 3; });
        break;
    case Wait::OtherRoutine: {
        // The other routine is started on the host by itself and awaited through its handle, while
        // the last case awaits a routine directly.
        Coroutine other = host->StartCoroutine(WaitFrames(2));
        co_await other;
        break;
    }
    case Wait::NestedRoutine:
        co_await WaitFrames(2);
        break;
    }
    Note(tag + " end " + Stamp());
}

class CoreRoutine : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A start from the test body is in no phase at all, and notes made there read "outside".
        Where() = "outside";
        GameObject::Create("Tracker")->AddComponent<PhaseTracker>();
        // The hooks cover the phases in which the tracker has no callback. Without them the name
        // of the last callback would stay in place, and a routine resumed in the wrong phase could
        // go unnoticed.
        Hook(EnginePhase::Input, [] { Where() = "input"; });
        Hook(EnginePhase::FixedStep, [] { Where() = "physics"; });
        Hook(EnginePhase::Animation, [] { Where() = "animation"; });
        Hook(EnginePhase::Render, [] { Where() = "render"; });
        Hook(EnginePhase::FrameEnd, [] { Where() = "frame end"; });
        runner = Spawn<Runner>("Runner");
    }

    // The tags that noted something, e.g. {"beat", "pulse1"}.
    static std::set<std::string> Tags() {
        std::set<std::string> tags;
        // The tag ends at the first space: "pulse1 3:update" gives "pulse1".
        for (const std::string& e : Journal()) tags.insert(e.substr(0, e.find(' ')));
        return tags;
    }

    Runner* runner = nullptr;
};

TEST_F(CoreRoutine, StartingRunsAtOnceUpToTheFirstWait) {
    // Started before any frame has run, hence frame 0; the wait then ends in frame 1.
    Coroutine c = runner->StartCoroutine(Waiting(runner, "r", Wait::Null));
    EXPECT_EQ(Journal(), (Strings{"r begin 0"}));
    EXPECT_TRUE(c.isRunning());
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"r begin 0", "r end 1:update"}));
    EXPECT_FALSE(c.isRunning());
}

TEST_F(CoreRoutine, RoutineWithoutAWaitIsOverWhenStartCoroutineReturns) {
    Coroutine c = runner->StartCoroutine(runner->Counted(0));
    // The handle tells two things apart: it is valid because the start was accepted, yet the
    // routine is no longer running.
    EXPECT_TRUE(static_cast<bool>(c));
    EXPECT_FALSE(c.isRunning());
}

struct WaitCase {
    const char* name;
    Wait kind;
    const char* resumes; // "<frame>:<phase>" for a routine started in the Update of frame 1
};

class CoreRoutineWait : public CoreRoutine, public ::testing::WithParamInterface<WaitCase> {};

// Frames of 1/60 s: the first fixed step (0.02 s) comes in frame 2; 0.09 s after frame 1's 0.0167 s is
// 0.107 s, reached in frame 7 (0.117 s).
TEST_P(CoreRoutineWait, ResumesInTheRightFrameAndPhase) {
    auto* d = runner->gameObject()->AddComponent<Driver>();
    // The callback comes every frame, so the check for frame 1 keeps it to a single start.
    // Starting inside Update matters: the frames in the table count from there.
    d->onUpdate = [this, d] {
        if (Time::frameCount() == 1) d->StartCoroutine(Waiting(d, "w", GetParam().kind));
    };
    // One frame more than the latest row needs, which is frame 7.
    Frames(8);
    EXPECT_EQ(JournalWith("w end"), (Strings{std::string("w end ") + GetParam().resumes}));
}

// Most waits end after the Updates of a later frame. EndOfFrame is the one that ends in the frame
// it began, after OnGUI and before the frame end hook. FixedStep resumes after the FixedUpdate
// calls and before the physics hook. The last two rows wait two frames from frame 1 and end in
// frame 3.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineWait,
    ::testing::Values(
        WaitCase{"Null", Wait::Null, "2:update"}, WaitCase{"NextFrame", Wait::NextFrame, "2:update"},
        WaitCase{"ThreeFrames", Wait::ThreeFrames, "4:update"}, WaitCase{"ZeroSeconds", Wait::ZeroSeconds, "2:update"},
        WaitCase{"Seconds", Wait::Seconds, "7:update"}, WaitCase{"ZeroRealSeconds", Wait::ZeroRealSeconds, "2:update"},
        WaitCase{"RealSeconds", Wait::RealSeconds, "7:update"}, WaitCase{"FixedStep", Wait::FixedStep, "2:fixed"},
        WaitCase{"EndOfFrame", Wait::EndOfFrame, "1:gui"}, WaitCase{"Until", Wait::Until, "3:update"},
        WaitCase{"While", Wait::While, "3:update"}, WaitCase{"OtherRoutine", Wait::OtherRoutine, "3:update"},
        WaitCase{"NestedRoutine", Wait::NestedRoutine, "3:update"}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST_F(CoreRoutine, GameSecondsPauseWithTheGameAndRealSecondsDoNot) {
    // With a scale of 0 no game time passes, so in the first ten frames only the real wait can
    // end. The game wait is kept, not dropped, and needs six frames once the scale is 1 again.
    Time::setTimeScale(0);
    runner->StartCoroutine(Waiting(runner, "game", Wait::Seconds));
    runner->StartCoroutine(Waiting(runner, "real", Wait::RealSeconds));
    Frames(10);
    EXPECT_EQ(JournalWith(" end "), (Strings{"real end 6:update"})); // 0.09 real seconds from 0
    Time::setTimeScale(1);
    Frames(10);
    EXPECT_EQ(JournalWith("game end"), (Strings{"game end 16:update"})); // 0.09 game seconds from frame 10
}

TEST_F(CoreRoutine, GameSecondsStretchWithTheTimeScale) {
    Time::setTimeScale(0.5f);
    runner->StartCoroutine(Waiting(runner, "game", Wait::Seconds));
    Frames(20);
    // Each frame adds only 1/120 s of game time. After 10 frames that is 0.083 s, still too short.
    EXPECT_EQ(JournalWith("game end"), (Strings{"game end 11:update"})); // 11/120 s >= 0.09
}

TEST_F(CoreRoutine, NestedRoutineRunsAtOnceAndItsParentGoesOnWhenItEnds) {
    runner->StartCoroutine(Parent("n"));
    EXPECT_EQ(Journal(), (Strings{"n parent begin 0:outside", "n child begin 0:outside"}));
    Frames(2);
    // The parent goes on in the same frame and phase in which the child ends; no extra frame lies
    // between them.
    EXPECT_EQ(Journal(), (Strings{"n parent begin 0:outside", "n child begin 0:outside", "n child end 2:update",
                                  "n parent end 2:update"}));
}

TEST_F(CoreRoutine, StoppingAParentStopsTheRoutineItWaitsIn) {
    Coroutine c = runner->StartCoroutine(Parent("n"), "Parent");
    // One frame in, the child is halfway through its wait of two. The three frames after the stop
    // go past the point where both would have noted their end.
    Frames(1);
    runner->StopCoroutine(c);
    Frames(3);
    EXPECT_TRUE(JournalWith("end").empty());
    EXPECT_FALSE(c.isRunning());
}

// One way to stop routines, and the tags that should still tick afterwards.
struct StopCase {
    const char* name;
    std::function<void(Runner*, const Coroutine& pulse1)> stop;
    std::set<std::string> stillRunning;
};

class CoreRoutineStop : public CoreRoutine, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CoreRoutineStop, StopsExactlyTheRoutinesItNames) {
    // Two routines share the name "Pulse" and a third is started by its operation name. That way a
    // stop by name, which takes both pulses, can be told from a stop by handle, which takes one.
    Coroutine pulse1 = runner->StartCoroutine(runner->Tick("pulse1"), "Pulse");
    runner->StartCoroutine(runner->Tick("pulse2"), "Pulse");
    ASSERT_TRUE(static_cast<bool>(runner->StartCoroutine("Beat")));
    Frames(1);
    GetParam().stop(runner, pulse1);
    // Notes from before the stop would count as signs of life, so only those of the next two
    // frames are kept.
    Journal().clear();
    Frames(2);
    EXPECT_EQ(Tags(), GetParam().stillRunning);
}

// A routine started by operation name is stopped by that same name. An unknown name stops nothing.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineStop,
    ::testing::Values(
        StopCase{"ByName", [](Runner* r, const Coroutine&) { r->StopCoroutine("Pulse"); }, {"beat"}},
        StopCase{"ByOperationName",
                 [](Runner* r, const Coroutine&) { r->StopCoroutine("Beat"); },
                 {"pulse1", "pulse2"}},
        StopCase{"ByHandle", [](Runner* r, const Coroutine& c) { r->StopCoroutine(c); }, {"pulse2", "beat"}},
        StopCase{"All", [](Runner* r, const Coroutine&) { r->StopAllCoroutines(); }, {}},
        StopCase{"UnknownName",
                 [](Runner* r, const Coroutine&) { r->StopCoroutine("Nope"); },
                 {"pulse1", "pulse2", "beat"}}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Asks for its own stop while it is running. The body carries on up to the wait and must not be
// resumed after it.
Routine StopsItself(Runner* host, bool all) {
    Note("self before");
    if (all)
        host->StopAllCoroutines();
    else
        host->StopCoroutine("Self");
    co_await nullptr;
    Note("self never");
}

TEST_F(CoreRoutine, RoutineCanStopItselfByNameOrWithAllTheOthers) {
    for (bool all : {false, true}) {
        Journal().clear();
        // The name has to match the one StopsItself uses. The stop happens inside this call,
        // before the handle has been returned.
        Coroutine c = runner->StartCoroutine(StopsItself(runner, all), "Self");
        Frames(2);
        EXPECT_EQ(Journal(), (Strings{"self before"})) << (all ? "all" : "by name");
        EXPECT_FALSE(c.isRunning());
    }
}

Routine NoteAndEnd(std::string what) {
    Note(what);
    co_return;
}

// Like StopsItself, but what follows the stop is a nested routine. It must not even begin,
// although it would note its text at once.
Routine StopsItselfThenNests(Runner* host) {
    host->StopCoroutine("Self");
    co_await NoteAndEnd("child ran");
    Note("after the child");
}

TEST_F(CoreRoutine, StoppedRoutineStartsNoNestedRoutineAndEndsAtItsAwait) {
    Coroutine c = runner->StartCoroutine(StopsItselfThenNests(runner), "Self");
    Frames(2);
    // The message is evaluated only when the check fails, and then the journal has a first entry;
    // on an empty one front() would be invalid.
    EXPECT_TRUE(Journal().empty()) << Journal().front();
    EXPECT_FALSE(c.isRunning());
}

// Something done to the routine's host, with its undo where there is one.
struct HostChange {
    const char* name;
    std::function<void(Runner*)> change;
    std::function<void(Runner*)> undo; // may be empty
    int ticksAfter;                    // in the three frames after the change
};

class CoreRoutineHostChange : public CoreRoutine, public ::testing::WithParamInterface<HostChange> {};

TEST_P(CoreRoutineHostChange, RoutineFollowsItsHostsObjectNotItsEnabledFlag) {
    // Gives the runner a parent, which the rows that deactivate or destroy the parent need.
    GameObject* base = GameObject::Create("Base");
    runner->transform()->SetParent(base->transform(), false);
    runner->StartCoroutine(runner->Tick("t"));
    Frames(1);
    Journal().clear();

    GetParam().change(runner);
    Frames(3);
    EXPECT_EQ(static_cast<int>(Journal().size()), GetParam().ticksAfter);
    // The rows that destroy something have no undo, and for them the runner must not be touched
    // any more.
    if (GetParam().undo) {
        GetParam().undo(runner);
        Frames(2);
        // Only a routine that ticked through all three frames goes on, to 3 + 2 = 5. One that was
        // stopped must stay at 0 after the object is active again.
        EXPECT_EQ(static_cast<int>(Journal().size()), GetParam().ticksAfter == 3 ? 5 : GetParam().ticksAfter)
            << "a stopped routine stays stopped when its object comes back";
    }
}

// Disabling the component changes nothing for its routine, while deactivating the object or its
// parent ends it at once.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineHostChange,
    ::testing::Values(
        HostChange{"DisableComponent", [](Runner* r) { r->enabled = false; }, [](Runner* r) { r->enabled = true; }, 3},
        HostChange{"DeactivateObject", [](Runner* r) { r->gameObject()->SetActive(false); },
                   [](Runner* r) { r->gameObject()->SetActive(true); }, 0},
        HostChange{"DeactivateParent", [](Runner* r) { r->transform()->parent()->gameObject()->SetActive(false); },
                   [](Runner* r) { r->transform()->parent()->gameObject()->SetActive(true); }, 0},
        // Destroy takes effect at the end of the next frame, which still has its tick.
        HostChange{"DestroyObject", [](Runner* r) { Object::Destroy(r->gameObject()); }, nullptr, 1},
        HostChange{"DestroyParent", [](Runner* r) { Object::Destroy(r->transform()->parent()->gameObject()); }, nullptr,
                   1},
        HostChange{"DestroyComponent", [](Runner* r) { Object::Destroy(r); }, nullptr, 1}),
    [](const ::testing::TestParamInfo<HostChange>& info) { return info.param.name; });

// Something done to the owner of the method or to the host that runs it, and whether the routine
// survives.
struct Borrowed {
    const char* name;
    std::function<void(Runner* owner, Runner* host)> change;
    bool keepsRunning;
};

class CoreRoutineBorrowed : public CoreRoutine, public ::testing::WithParamInterface<Borrowed> {};

// The host runs the owner's method as its own routine: the routine lives and dies with the host.
TEST_P(CoreRoutineBorrowed, RoutineBelongsToTheBehaviourThatStartedIt) {
    Runner* owner = runner;
    auto* host = Spawn<Runner>("Host");
    // Calling Tick on the owner only makes the routine; the behaviour whose StartCoroutine takes
    // it becomes its host.
    host->StartCoroutine(owner->Tick("borrowed"));
    Frames(1);
    Journal().clear();
    GetParam().change(owner, host);
    Frames(2);
    // A living routine notes once in each of the two frames.
    EXPECT_EQ(Journal().size(), GetParam().keepsRunning ? 2u : 0u);
}

// Nothing done to the owner matters. Of the changes to the host, disabling it leaves the routine
// running, while deactivating it or stopping all its routines ends it.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineBorrowed,
    ::testing::Values(Borrowed{"OwnerDeactivated", [](Runner* o, Runner*) { o->gameObject()->SetActive(false); }, true},
                      Borrowed{"OwnerStopsAll", [](Runner* o, Runner*) { o->StopAllCoroutines(); }, true},
                      Borrowed{"HostDisabled", [](Runner*, Runner* h) { h->enabled = false; }, true},
                      Borrowed{"HostDeactivated", [](Runner*, Runner* h) { h->gameObject()->SetActive(false); }, false},
                      Borrowed{"HostStopsAll", [](Runner*, Runner* h) { h->StopAllCoroutines(); }, false}),
    [](const ::testing::TestParamInfo<Borrowed>& info) { return info.param.name; });

// A start that must fail, with a piece of text the error has to contain.
struct Refusal {
    const char* name;
    std::function<Coroutine(Runner*)> start;
    bool deactivate; // the runner's object is inactive when it starts
    const char* error;
};

class CoreRoutineRefusal : public CoreRoutine, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CoreRoutineRefusal, RefusedStartLogsAnErrorAndRunsNothing) {
    if (GetParam().deactivate) runner->gameObject()->SetActive(false);
    Coroutine c = GetParam().start(runner);
    EXPECT_FALSE(static_cast<bool>(c));
    // An empty handle may still be asked and answers that nothing is running.
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << GetParam().error;
    // Activated again before the frames run, so a routine that had been kept for later despite the
    // error would show up in the journal.
    if (GetParam().deactivate) runner->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(Journal().empty());
}

// An inactive object refuses both ways of starting. By name, the operation must also exist, be a
// routine and get the argument it needs: "Counted" takes an int, so starting it without one fails.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineRefusal,
    ::testing::Values(
        Refusal{"InactiveObject", [](Runner* r) { return r->StartCoroutine(r->Counted(2)); }, true, "inactive"},
        Refusal{"InactiveObjectByName", [](Runner* r) { return r->StartCoroutine("Counted", Value(2)); }, true,
                "inactive"},
        Refusal{"UnknownOperation", [](Runner* r) { return r->StartCoroutine("Nope"); }, false, "Nope"},
        Refusal{"OperationThatIsNoRoutine", [](Runner* r) { return r->StartCoroutine("NotARoutine"); }, false,
                "NotARoutine"},
        Refusal{"MissingArgument", [](Runner* r) { return r->StartCoroutine("Counted"); }, false, "Counted"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(CoreRoutine, RoutineStartedByNameGetsItsArgument) {
    Coroutine c = runner->StartCoroutine("Counted", Value(2));
    // The first note comes at the start and the second in frame 1. The routine ends in frame 2, so
    // after three frames it is over.
    Frames(3);
    EXPECT_EQ(Journal(), (Strings{"counted 0", "counted 1"}));
    EXPECT_FALSE(c.isRunning());
}

} // namespace
