// Tests of the behaviour lifecycle: Awake, OnEnable, Start, OnDisable and OnDestroy on scene loads,
// activation, enabling and Instantiate.
#include "CoreTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

class CoreLifecycle : public CoreTest {};

// ---------------------------------------------------------------- scene load

TEST_F(CoreLifecycle, SceneLoadAwakensThenEnablesEachActiveObjectInSceneOrderBeforeAnyStart) {
    Scenes({{"Level", [] {
                 GameObject* first = GameObject::Create("First");
                 // The label is set after AddComponent returns, yet the journal shows
                 // "First.a.Awake". During a scene load Awake is held back until the builder has
                 // finished; a Probe without a label reports its object's name instead.
                 first->AddComponent<Probe>()->label = "First.a";
                 first->AddComponent<Probe>()->label = "First.b";
                 GameObject* inner = GameObject::Create("Inner");
                 inner->AddComponent<Probe>();
                 inner->transform()->SetParent(first->transform(), false);
                 GameObject::Create("Second")->AddComponent<Probe>();
             }}});

    // LoadSceneNow has run every Awake and OnEnable by the time it returns. Start is left to the
    // next frame, so the journal can be checked here without stepping.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    EXPECT_EQ(Journal(), (Strings{"First.a.Awake", "First.a.OnEnable", "First.b.Awake", "First.b.OnEnable",
                                  "Inner.Awake", "Inner.OnEnable", "Second.Awake", "Second.OnEnable"}));

    Journal().clear();
    Frames(1);
    // The same frame also writes other entries, such as FirstUpdate, so only the Start entries are
    // compared.
    EXPECT_EQ(JournalWith(".Start"), (Strings{"First.a.Start", "First.b.Start", "Inner.Start", "Second.Start"}));
}

TEST_F(CoreLifecycle, SceneLoadedAtTheEndOfAFrameRunsEveryAwakeBeforeAnyStart) {
    Scenes({{"Level", [] {
                 GameObject::Create("A")->AddComponent<Probe>();
                 GameObject::Create("B")->AddComponent<Probe>();
             }}});
    // Unlike LoadSceneNow, this only asks for the load. The scene arrives at the end of frame 1,
    // too late for that frame's Starts, which therefore come in frame 2.
    SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Frames(1);
    EXPECT_EQ(JournalWith(".Start"), (Strings{"A.Start", "B.Start"}));
}

// Destroys the first Probe on its own object as soon as it wakes.
class Wrecker : public Behaviour {
    HARROW_CLASS(Wrecker, Behaviour)
public:
    // DestroyImmediate removes the component inside this call, so the object's component list
    // changes while the load is still waking its members.
    void Awake() override { Object::DestroyImmediate(GetComponent<Probe>()); }
};

TEST_F(CoreLifecycle, ComponentDestroyedByANeighboursAwakeSkipsNoOtherComponent) {
    Scenes({{"Level", [] {
                 GameObject* go = GameObject::Create("Go");
                 go->AddComponent<Probe>()->label = "first";
                 go->AddComponent<Wrecker>();
                 // Counting these three, "third" sits in slot 2 behind the Wrecker in slot 1. Once
                 // "first" is removed it moves down to slot 1, so a plain index walk going on to
                 // slot 2 would miss it.
                 go->AddComponent<Probe>()->label = "third";
             }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    // "first" was already enabled when it was destroyed, so it gets OnDisable before OnDestroy.
    // The Wrecker writes nothing to the journal.
    EXPECT_EQ(Journal(), (Strings{"first.Awake", "first.OnEnable", "first.OnDisable", "first.OnDestroy", "third.Awake",
                                  "third.OnEnable"}));
}

TEST_F(CoreLifecycle, InactiveObjectGetsNoAwakeUntilActivated) {
    Scenes({{"Level", [] {
                 GameObject* sleeper = GameObject::Create("Sleeper");
                 sleeper->AddComponent<Probe>();
                 GameObject* kid = GameObject::Create("Kid");
                 kid->AddComponent<Probe>();
                 kid->transform()->SetParent(sleeper->transform(), false);
                 // The object is switched off after its components were added, and that is still
                 // early enough: waking starts only when the builder is done.
                 sleeper->SetActive(false);
             }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    Frames(3);
    EXPECT_TRUE(Journal().empty());

    // Inactive roots are still listed by the scene. Kid is parented to Sleeper and so is no root,
    // which leaves Sleeper at index 0.
    GameObject* sleeper = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    // Kid's own flag was left on; it is inactive only through its parent.
    EXPECT_FALSE(sleeper->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    // SetActive wakes the whole subtree before it returns, parent before child, so the journal is
    // complete without a frame.
    sleeper->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"Sleeper.Awake", "Sleeper.OnEnable", "Kid.Awake", "Kid.OnEnable"}));

    Journal().clear();
    Frames(1);
    EXPECT_EQ(JournalWith(".Start"), (Strings{"Sleeper.Start", "Kid.Start"}));
}

TEST_F(CoreLifecycle, DisabledComponentIsAwokenButNotEnabledOrStartedUntilEnabled) {
    // The flag is cleared inside the builder, before anything wakes, so OnEnable is skipped from
    // the start rather than followed by an OnDisable.
    Scenes({{"Level", [] { GameObject::Create("Turret")->AddComponent<Probe>()->enabled = false; }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    EXPECT_EQ(Journal(), (Strings{"Turret.Awake"}));

    Frames(3);
    auto* turret = Object::FindObjectOfType<Probe>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(Journal(), (Strings{"Turret.Awake"}));
    EXPECT_EQ(turret->updates, 0);
    EXPECT_FALSE(turret->isActiveAndEnabled());

    // Assigning to enabled acts at once: OnEnable is in the journal on the next line, before any
    // frame has run.
    turret->enabled = true;
    EXPECT_EQ(Journal(), (Strings{"Turret.Awake", "Turret.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"Turret.Awake", "Turret.OnEnable", "Turret.Start", "Turret.FirstUpdate"}));
}

// Looks around in Awake and OnEnable, the way game code fetches its references there.
class Seeker : public Behaviour {
    HARROW_CLASS(Seeker, Behaviour)
public:
    std::string wanted; // an object Awake should find by name
    bool childFoundInAwake = false, wantedFoundInAwake = false, childActiveInOnEnable = false;
    // Stays -1 if Awake did not run, which keeps that case apart from a search that found no
    // Probe.
    int probesInAwake = -1;

    void Awake() override {
        childFoundInAwake = GetComponentInChildren<Probe>() != nullptr;
        // An empty name skips the search and counts as not found.
        wantedFoundInAwake = !wanted.empty() && GameObject::Find(wanted) != nullptr;
        probesInAwake = static_cast<int>(Object::FindObjectsOfType<Probe>().size());
    }
    void OnEnable() override {
        // The child count is tested first because a Seeker woken straight from AddComponent may
        // have no child 0 yet.
        childActiveInOnEnable = transform()->childCount() > 0 &&
                                transform()->GetChild(0)->gameObject()->activeInHierarchy();
    }
    static void Reflect(ClassBuilder<Seeker>& c) { c.Field("wanted", &Seeker::wanted); }
};

// When this runs inside a scene builder, Awake waits and sees both the wanted name and the Gun.
// Outside one, AddComponent wakes the Seeker at once, before either is set up, so its flags stay
// false. Tests that build the rig directly must therefore look at a copy or at a second
// activation.
GameObject* MakeRigWithSeeker(const std::string& name) {
    GameObject* rig = GameObject::Create(name);
    auto* seeker = rig->AddComponent<Seeker>();
    seeker->wanted = "Player";
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetParent(rig->transform(), false);
    gun->AddComponent<Probe>();
    return rig;
}

TEST_F(CoreLifecycle, AwakeOnSceneLoadSeesTheWholeSceneActive) {
    Scenes({{"Level", [] {
                 MakeRigWithSeeker("Rig");
                 GameObject::Create("Player")->AddComponent<Probe>(); // after the rig in scene order
             }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    auto* seeker = Object::FindObjectOfType<Seeker>();
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->childFoundInAwake) << "GetComponentInChildren in Awake finds the active child";
    EXPECT_TRUE(seeker->wantedFoundInAwake) << "GameObject::Find in Awake finds a later object of the scene";
    // The two are the Gun's Probe and the Player's, which is built after the rig.
    EXPECT_EQ(seeker->probesInAwake, 2);
    EXPECT_TRUE(seeker->childActiveInOnEnable);
}

TEST_F(CoreLifecycle, AwakeOfACopySeesTheCopysChildrenActive) {
    GameObject::Create("Player");
    GameObject* original = MakeRigWithSeeker("Rig");
    // A copy of an inactive original is inactive too, so this Seeker wakes in the SetActive call
    // below. The second half of the test covers the other path, where the copy of an active rig
    // wakes inside Instantiate.
    original->SetActive(false);
    auto* copy = Object::Instantiate(original)->GetComponent<Seeker>();
    copy->gameObject()->SetActive(true);
    EXPECT_TRUE(copy->childFoundInAwake);
    EXPECT_TRUE(copy->childActiveInOnEnable);

    auto* direct = Object::Instantiate(MakeRigWithSeeker("Rig2"))->GetComponent<Seeker>();
    EXPECT_TRUE(direct->childFoundInAwake) << "Instantiate of an active object";
    EXPECT_TRUE(direct->childActiveInOnEnable);
}

TEST_F(CoreLifecycle, ActivatingAParentShowsItsChildrenActiveToItsOnEnable) {
    GameObject* rig = MakeRigWithSeeker("Rig");
    auto* seeker = rig->GetComponent<Seeker>();
    Frames(1);
    rig->SetActive(false);
    // Cleared so that a true value can only come from the OnEnable of the next activation. Awake
    // does not run a second time and plays no part here.
    seeker->childActiveInOnEnable = false;
    rig->SetActive(true);
    EXPECT_TRUE(seeker->childActiveInOnEnable);
}

// ---------------------------------------------------------------- enabling and activation

struct Toggle {
    const char* name;
    // Takes the Probe rather than its object, since each way reaches a different flag from it: the
    // component's own, its object's or the parent's.
    std::function<void(Probe*, bool on)> set;
};

// Every way of switching a behaviour off and on again: each gives one OnDisable, one OnEnable, no
// second Start, and no updates while off.
class CoreLifecycleToggle : public CoreLifecycle, public ::testing::WithParamInterface<Toggle> {};

TEST_P(CoreLifecycleToggle, OffAndOnGivesOneDisableOneEnableAndNoSecondStart) {
    GameObject* parent = GameObject::Create("Parent");
    auto* p = Spawn<Probe>("P");
    // Only the ParentFlag case needs the parent, but every case uses the same hierarchy, so the
    // expected counts are the same for all three.
    p->transform()->SetParent(parent->transform(), false);
    Frames(2);
    ASSERT_EQ(p->starts, 1);
    // Two frames give two updates because Start and the first Update share frame 1.
    ASSERT_EQ(p->updates, 2);
    // Taken as snapshots because the number of fixed steps in a frame depends on the frame's
    // length, not on the number of frames.
    const int fixedBefore = p->fixedUpdates, lateBefore = p->lateUpdates;
    Journal().clear();

    GetParam().set(p, false);
    // No frame runs between the switch and this check, so OnDisable has to come from the switch
    // itself.
    EXPECT_EQ(Journal(), (Strings{"P.OnDisable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    Frames(3);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(p->fixedUpdates, fixedBefore);
    EXPECT_EQ(p->lateUpdates, lateBefore);

    GetParam().set(p, true);
    EXPECT_EQ(Journal(), (Strings{"P.OnDisable", "P.OnEnable"}));
    Frames(1);
    EXPECT_EQ(p->starts, 1);
    // The 2 updates from before the switch plus the one frame after it; the three frames spent off
    // add nothing.
    EXPECT_EQ(p->updates, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreLifecycleToggle,
    ::testing::Values(Toggle{"ComponentFlag", [](Probe* p, bool on) { p->enabled = on; }},
                      Toggle{"ObjectFlag", [](Probe* p, bool on) { p->gameObject()->SetActive(on); }},
                      Toggle{"ParentFlag",
                             [](Probe* p, bool on) { p->transform()->parent()->gameObject()->SetActive(on); }}),
    [](const ::testing::TestParamInfo<Toggle>& info) { return info.param.name; });

TEST_F(CoreLifecycle, OnEnableAndOnDisableFollowActiveAndEnabledNotEachFlag) {
    auto* p = Spawn<Probe>("P");
    Frames(1);
    Journal().clear();

    p->gameObject()->SetActive(false); // OnDisable
    p->enabled = false;                // already off: nothing
    p->enabled = true;                 // the object is still inactive: nothing
    // Turned off again while the object is inactive, so that the activation on the next line meets
    // a disabled component.
    p->enabled = false;
    p->gameObject()->SetActive(true); // the component is off: nothing
    EXPECT_EQ(Journal(), (Strings{"P.OnDisable"}));
    // Only now are both the object and the component on, and the one OnEnable comes with this
    // change.
    p->enabled = true;
    EXPECT_EQ(Journal(), (Strings{"P.OnDisable", "P.OnEnable"}));
}

TEST_F(CoreLifecycle, StartWaitsUntilTheComponentIsEnabled) {
    auto* p = Spawn<Probe>("P");
    p->enabled = false; // before its first frame
    Frames(3);
    EXPECT_EQ(p->starts, 0);

    p->enabled = true;
    EXPECT_EQ(p->starts, 0) << "Start comes with the next frame, not with the enable";
    Frames(1);
    EXPECT_EQ(p->starts, 1);
    // Frames are counted from 1. The three frames spent disabled are 1 to 3, so both Start and the
    // first Update fall in frame 4.
    EXPECT_EQ(p->startFrame, 4);
    EXPECT_EQ(p->firstUpdateFrame, 4);
}

TEST_F(CoreLifecycle, DisabledAndReenabledBeforeItsFirstFrameStartsOnce) {
    auto* p = Spawn<Probe>("P");
    p->enabled = false;
    p->enabled = true;
    Frames(2);
    EXPECT_EQ(p->starts, 1);
    // One OnEnable comes from the spawn and one from switching back on. The Start that was already
    // waiting must not be queued a second time by the second enable.
    EXPECT_EQ(JournalCount("P.OnEnable"), 2);
}

TEST_F(CoreLifecycle, ComponentAddedToAnActiveObjectIsAwokenAndEnabledAtOnce) {
    GameObject* go = GameObject::Create("Late");
    Frames(1);
    auto* p = go->AddComponent<Probe>();
    // This is the opposite of a scene load: with no builder running, Awake and OnEnable happen
    // inside AddComponent. Fields set on the returned pointer come too late for them, but in time
    // for Start.
    EXPECT_EQ(Journal(), (Strings{"Late.Awake", "Late.OnEnable"}));
    EXPECT_EQ(p->starts, 0);
    Frames(1);
    EXPECT_EQ(p->starts, 1);
}

TEST_F(CoreLifecycle, ComponentAddedToAnInactiveObjectWaitsForActivation) {
    GameObject* go = GameObject::Create("Dormant");
    // Has to come before AddComponent, which would otherwise wake the Probe on the spot.
    go->SetActive(false);
    go->AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(Journal().empty());
    go->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"Dormant.Awake", "Dormant.OnEnable"}));
}

TEST_F(CoreLifecycle, OnDestroyRunsOnlyForAwokenComponents) {
    auto* awake = Spawn<Probe>("Awoken");
    GameObject* dormant = GameObject::Create("Dormant");
    dormant->SetActive(false);
    dormant->AddComponent<Probe>();
    Frames(1);
    Journal().clear();

    Object::Destroy(awake->gameObject());
    Object::Destroy(dormant);
    Frames(1);
    // The dormant object is destroyed as well, but its Probe had no Awake and so leaves no entry,
    // not even OnDestroy.
    EXPECT_EQ(Journal(), (Strings{"Awoken.OnDisable", "Awoken.OnDestroy"}));
}

TEST_F(CoreLifecycle, DisabledComponentGetsOnDestroyWithoutOnDisable) {
    auto* p = Spawn<Probe>("Off");
    p->enabled = false;
    Frames(1);
    // Spawn made the Probe active first, so the journal already holds an OnDisable from the switch
    // above. Clearing it shows that destruction adds no second one.
    Journal().clear();
    Object::Destroy(p->gameObject());
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"Off.OnDestroy"}));
}

// ---------------------------------------------------------------- Instantiate

TEST_F(CoreLifecycle, InstantiateAwakensAndEnablesAtOnceAndStartSeesFieldsTheCreatorSet) {
    auto* gun = Spawn<Probe>("Gun");
    gun->n = 1;
    auto* spawner = Spawn<Driver>("Spawner");
    Probe* copy = nullptr;
    spawner->onUpdate = [&] {
        // Limits the spawn to one copy, in frame 2. Frame 1 is used up beforehand so that the
        // start-up entries of the gun can be cleared from the journal.
        if (Time::frameCount() != 2) return;
        copy = Object::Instantiate(gun);
        // Marks the moment Instantiate returned. Entries before "spawned" were written inside the
        // call, those after it came later.
        Note("spawned");
        copy->n = 42;
    };
    Frames(1);
    Journal().clear();

    Frames(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Journal(), (Strings{"Gun(Clone).Awake", "Gun(Clone).OnEnable", "spawned"}));
    EXPECT_EQ(copy->starts, 0);
    EXPECT_EQ(copy->updates, 0) << "a copy made in Update has its first Update next frame";

    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"Gun(Clone).Awake", "Gun(Clone).OnEnable", "spawned", "Gun(Clone).Start",
                                  "Gun(Clone).FirstUpdate"}));
    // The gun's own n is 1, so 42 proves that Start ran after the spawner's assignment and not
    // within Instantiate.
    EXPECT_EQ(copy->nAtStart, 42);
}

struct SpawnPoint {
    // Also the phase to spawn in: it is compared with the string each driver callback passes to
    // spawn, so the two spellings must match.
    const char* name;
    int startFrame; // the copy's Start and first Update both come in this frame
};

// Where the copy is made decides the frame of its Start, which always comes just before its first Update.
class CoreLifecycleSpawnPoint : public CoreLifecycle, public ::testing::WithParamInterface<SpawnPoint> {};

TEST_P(CoreLifecycleSpawnPoint, CopyStartsJustBeforeItsFirstUpdate) {
    const std::string where = GetParam().name;
    GameObject* original = GameObject::Create("Crate");
    original->AddComponent<Probe>();
    // The original woke in AddComponent and wrote entries of its own under "Crate.". Switching it
    // off keeps it from starting, and the journal filter below matches only "Crate(Clone).".
    original->SetActive(false);
    Probe* copy = nullptr;
    auto spawn = [&](const char* phase) {
        // A phase can come round again in later frames; the null check makes sure that only one
        // copy is made.
        if (where == phase && !copy) {
            copy = Object::Instantiate(original)->GetComponent<Probe>();
            copy->gameObject()->SetActive(true);
        }
    };
    // Frame 1 (a 0.025 s frame) has one fixed step; so has frame 2.
    auto* driver = Spawn<Driver>("Driver");
    driver->onStart = [&] { spawn("InAnotherStart"); };
    driver->onFixedUpdate = [&] {
        if (Time::frameCount() == 1) spawn("InFixedUpdate");
    };
    driver->onUpdate = [&] {
        if (Time::frameCount() == 1) spawn("InUpdate");
    };
    driver->onLateUpdate = [&] {
        if (Time::frameCount() == 1) spawn("InLateUpdate");
    };
    // The longer frame guarantees a fixed step in frame 1, which the InFixedUpdate case needs to
    // spawn at all.
    Frames(1, 0.025);
    spawn("BetweenFrames");
    // Frame 2 is where the late copies start. Frame 3 is there to show that nothing starts twice.
    Frames(2, 0.025);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->starts, 1);
    EXPECT_EQ(copy->startFrame, GetParam().startFrame);
    EXPECT_EQ(copy->firstUpdateFrame, GetParam().startFrame);
    EXPECT_EQ(JournalWith("Crate(Clone)."), (Strings{"Crate(Clone).Awake", "Crate(Clone).OnEnable",
                                                     "Crate(Clone).Start", "Crate(Clone).FirstUpdate"}));
}

// Start and FixedUpdate run ahead of Update, so a copy made there in frame 1 still joins that
// frame's updates. One made in Update or LateUpdate has missed them and waits for frame 2, like
// one made between frames.
INSTANTIATE_TEST_SUITE_P(Core, CoreLifecycleSpawnPoint,
                         ::testing::Values(SpawnPoint{"InAnotherStart", 1}, SpawnPoint{"InFixedUpdate", 1},
                                           SpawnPoint{"InUpdate", 2}, SpawnPoint{"InLateUpdate", 2},
                                           SpawnPoint{"BetweenFrames", 2}),
                         [](const ::testing::TestParamInfo<SpawnPoint>& info) { return info.param.name; });

TEST_F(CoreLifecycle, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* squad = GameObject::Create("Squad");
    squad->tag = "Enemy";
    squad->layer = 9;
    auto* chief = squad->AddComponent<Probe>();
    GameObject* leaderGo = GameObject::Create("Leader");
    leaderGo->transform()->SetParent(squad->transform(), false);
    leaderGo->transform()->SetLocalPosition(Vector3(0, 0, 2));
    auto* leader = leaderGo->AddComponent<Probe>();
    chief->n = 7;
    chief->label = "chief";
    chief->target = leaderGo;
    chief->buddy = leader;
    // One entry of each kind: an object within the copied hierarchy, one outside it, and the
    // copied root itself.
    chief->squad = {leaderGo, outside, squad};
    leader->target = outside;
    // Chief and leader point at each other, so neither reference can be redirected until both
    // copies exist.
    leader->buddy = chief;

    GameObject* copy = Object::Instantiate(squad);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Squad(Clone)");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 9);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copyLeaderGo = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copyLeaderGo->name, "Leader") << "only the copied root is renamed";
    EXPECT_TRUE(Near(copyLeaderGo->transform()->localPosition(), Vector3(0, 0, 2)));

    auto* copyChief = copy->GetComponent<Probe>();
    auto* copyLeader = copyLeaderGo->GetComponent<Probe>();
    ASSERT_NE(copyChief, nullptr);
    ASSERT_NE(copyLeader, nullptr);
    EXPECT_EQ(copyChief->n, 7);
    EXPECT_EQ(copyChief->label, "chief");
    EXPECT_EQ(copyChief->target.get(), copyLeaderGo) << "a reference inside the copy points into the copy";
    EXPECT_EQ(copyChief->buddy.get(), copyLeader);
    ASSERT_EQ(copyChief->squad.size(), 3u);
    EXPECT_EQ(copyChief->squad[0].get(), copyLeaderGo);
    EXPECT_EQ(copyChief->squad[1].get(), outside) << "a reference outside the copy is kept";
    EXPECT_EQ(copyChief->squad[2].get(), copy);
    EXPECT_EQ(copyLeader->target.get(), outside);
    EXPECT_EQ(copyLeader->buddy.get(), copyChief);

    // The original is untouched.
    EXPECT_EQ(chief->target.get(), leaderGo);
    EXPECT_EQ(leader->buddy.get(), chief);
}

TEST_F(CoreLifecycle, InstantiateKeepsInactiveChildrenAsleepAndDisabledComponentsOff) {
    GameObject* squad = GameObject::Create("Squad");
    squad->AddComponent<Probe>();
    auto* off = squad->AddComponent<Probe>();
    off->label = "off";
    off->enabled = false;
    GameObject* reserve = GameObject::Create("Reserve");
    reserve->AddComponent<Probe>();
    reserve->transform()->SetParent(squad->transform(), false);
    reserve->SetActive(false);
    Frames(1);
    Journal().clear();

    GameObject* copy = Object::Instantiate(squad);
    // The label is a copied field, so the disabled Probe reports as "off" while its unlabelled
    // neighbour takes the clone's name. It gets Awake without OnEnable, and the copy of Reserve
    // leaves no entry at all.
    EXPECT_EQ(Journal(), (Strings{"Squad(Clone).Awake", "Squad(Clone).OnEnable", "off.Awake"}));
    // Index 1 relies on the copy keeping its components in the original's order.
    EXPECT_FALSE(copy->GetComponents<Probe>().at(1)->enabled);
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(CoreLifecycle, TemplatesStayAsleepAndTheirCopiesWakeUp) {
    GameObject* rocket = nullptr;
    {
        // While this scope lives, new objects go into the template scene, where AddComponent does
        // not wake them. The braces end it before frames run and copies are made.
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        rocket = GameObject::Create("Rocket");
        rocket->AddComponent<Probe>();
    }
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Object::FindObjectOfType<Probe>(true), nullptr) << "templates are not in the running scenes";

    GameObject* copy = Object::Instantiate(rocket, Vector3(1, 2, 3), Quaternion::identity());
    // The copy lands in the active scene and not in that of its original, which is why it wakes
    // while the template stays asleep.
    EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());
    EXPECT_TRUE(Near(copy->transform()->position(), Vector3(1, 2, 3)));
    EXPECT_EQ(Journal(), (Strings{"Rocket(Clone).Awake", "Rocket(Clone).OnEnable"}));
    Frames(1);
    EXPECT_EQ(rocket->GetComponent<Probe>()->starts, 0);
    EXPECT_EQ(copy->GetComponent<Probe>()->starts, 1);
}

TEST_F(CoreLifecycle, InstantiateUnderAParentPlacesTheCopyThere) {
    GameObject* rack = GameObject::Create("Rack");
    // The rack stands away from the origin so that world and local placement give different
    // results.
    rack->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetPosition(Vector3(0, 1, 0));

    // True keeps the world position: the copy stays at (0, 1, 0), which is (-10, 1, 0) relative to
    // the rack.
    GameObject* kept = Object::Instantiate(shell, rack->transform(), true);
    // False keeps the local position (0, 1, 0) instead, so the rack's offset is added and the copy
    // ends up at (10, 1, 0).
    GameObject* local = Object::Instantiate(shell, rack->transform(), false);
    // An explicit position is in world space even when a parent is given, so the rack's offset is
    // not added to it.
    GameObject* placed = Object::Instantiate(shell, Vector3(0, 0, 5), Quaternion::identity(), rack->transform());
    for (GameObject* c : {kept, local, placed}) EXPECT_EQ(c->transform()->parent(), rack->transform());
    EXPECT_TRUE(Near(kept->transform()->position(), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(local->transform()->position(), Vector3(10, 1, 0)));
    EXPECT_TRUE(Near(placed->transform()->position(), Vector3(0, 0, 5)));
}

} // namespace
