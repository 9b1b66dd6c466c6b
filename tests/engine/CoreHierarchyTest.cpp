// Tests of the transform hierarchy: parenting with and without keeping placement, world placement
// through parents, activity through ancestors, sibling order and refused cycles.
#include "CoreTestSupport.h"

#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

class CoreHierarchy : public CoreTest {
protected:
    // A parent at (1, 2, 3), turned 90 degrees about y (forward becomes right), scaled by 2.
    void SetUp() override {
        // The base set-up has to come first, because the objects made below need the engine it
        // prepares.
        CoreTest::SetUp();
        parent = GameObject::Create("Parent")->transform();
        parent->SetPosition(Vector3(1, 2, 3));
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale(Vector3(2, 2, 2));
    }
    // Passing false keeps the local placement, so a new child sits exactly at its parent's
    // position until a test moves it.
    static Transform* Child(const std::string& name, Transform* under) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetParent(under, false);
        return t;
    }
    // Made again for each test by SetUp. It is the first root of the scene, which the tests of
    // root order count on.
    Transform* parent = nullptr;
};

// A local point is scaled, turned and then moved by the parent. The turn takes (x, y, z) to (z, y,
// -x), so local (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), and lands at (1, 2, 1). The two
// turns of 90 degrees add up to 180.
TEST_F(CoreHierarchy, WorldPlacementGoesThroughATurnedAndScaledParent) {
    Transform* child = Child("Child", parent);
    child->SetLocalPosition(Vector3(1, 0, 0));
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Local +x, doubled, turned 90 degrees about y, is world -z.
    EXPECT_TRUE(Near(child->position(), Vector3(1, 2, 1)));
    EXPECT_TRUE(Near(child->rotation(), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child->forward(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(child->lossyScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(child->TransformPoint(Vector3(0, 0, 1)), Vector3(1, 2, -1)));

    // Placed at the point just passed to TransformPoint, so a second level of parenting must give
    // the same world position.
    Transform* grandchild = Child("Grandchild", child);
    grandchild->SetLocalPosition(Vector3(0, 0, 1)); // along the child's forward, world -z, doubled
    EXPECT_TRUE(Near(grandchild->position(), Vector3(1, 2, -1)));
}

// World placement must follow each change of the parent, with nothing stale left from an earlier
// read. Local (0, 0, 1) is doubled and turned to (2, 0, 0): at first that gives (3, 2, 3), with
// the parent at the origin (2, 0, 0), and without the turn (0, 0, 2).
TEST_F(CoreHierarchy, MovingTheParentMovesItsChildren) {
    Transform* child = Child("Child", parent);
    child->SetLocalPosition(Vector3(0, 0, 1));
    EXPECT_TRUE(Near(child->position(), Vector3(3, 2, 3)));
    parent->SetPosition(Vector3(0, 0, 0));
    EXPECT_TRUE(Near(child->position(), Vector3(2, 0, 0)));
    parent->SetRotation(Quaternion::identity());
    EXPECT_TRUE(Near(child->position(), Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(child->rotation(), Quaternion::identity()));
}

// The same sums backwards: (1, 2, 1) less the parent's position is (0, 0, -2), undoing the turn
// gives (2, 0, 0) and halving it (1, 0, 0). The rotation left over is 180 - 90 = 90 degrees.
TEST_F(CoreHierarchy, SettingWorldPlacementUnderAParentFindsTheLocalPlacement) {
    Transform* child = Child("Child", parent);
    child->SetPosition(Vector3(1, 2, 1));
    child->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(Near(child->localPosition(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(child->localRotation(), Quaternion::Euler(0, 90, 0)));
}

// What to expect after one SetParent call, in world and in local terms, so that a case can't pass
// with just one of them right.
struct Reparent {
    const char* name;
    bool worldPositionStays;
    Vector3 position;    // world, after parenting
    Vector3 local;       // local, after parenting
    Quaternion rotation; // world, after parenting
    Vector3 lossyScale;
};

class CoreHierarchyReparent : public CoreHierarchy, public ::testing::WithParamInterface<Reparent> {};

// The crate is turned 90 degrees before it gets a parent turned just as far. Keeping the world
// placement leaves it at 90 with a world scale of 1; keeping the local one adds the parent's turn
// and scale, giving 180 degrees and 2.
TEST_P(CoreHierarchyReparent, SetParentKeepsWorldOrLocalPlacement) {
    Transform* t = GameObject::Create("Crate")->transform();
    t->SetPosition(Vector3(5, 0, 0));
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->SetParent(parent, GetParam().worldPositionStays);
    EXPECT_EQ(t->parent(), parent);
    EXPECT_TRUE(Near(t->position(), GetParam().position));
    EXPECT_TRUE(Near(t->localPosition(), GetParam().local));
    EXPECT_TRUE(Near(t->rotation(), GetParam().rotation));
    EXPECT_TRUE(Near(t->lossyScale(), GetParam().lossyScale));
}

INSTANTIATE_TEST_SUITE_P(Core, CoreHierarchyReparent,
                         ::testing::Values(
                             // (5,0,0) is (4,-2,-3) from the parent; undoing the turn gives (3,-2,4); undoing
                             // the scale (1.5,-1,2).
                             Reparent{"KeepingWorldPlacement", true, Vector3(5, 0, 0), Vector3(1.5f, -1, 2),
                                      Quaternion::Euler(0, 90, 0), Vector3(1, 1, 1)},
                             // Local (5,0,0), doubled and turned, is world (0,0,-10) from the parent.
                             Reparent{"KeepingLocalPlacement", false, Vector3(1, 2, -7), Vector3(5, 0, 0),
                                      Quaternion::Euler(0, 180, 0), Vector3(2, 2, 2)}),
                         [](const ::testing::TestParamInfo<Reparent>& info) { return info.param.name; });

// The child keeps the world position it had under the parent and joins the scene's roots at the
// end of the list.
TEST_F(CoreHierarchy, UnparentingKeepingWorldPlacementMakesItARoot) {
    Transform* child = Child("Child", parent);
    child->SetLocalPosition(Vector3(1, 0, 0));
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->root(), child);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_TRUE(Near(child->position(), Vector3(1, 2, 1)));
    const auto& roots = SceneManager::GetActiveScene().GetRootGameObjects();
    EXPECT_EQ(roots.back(), child->gameObject());
}

// The switch of each level. In the test the fixture's parent plays the grandparent, Mid the parent
// and Leaf the child.
struct Activity {
    bool grandparent, parent, child;
};

class CoreHierarchyActivity : public CoreHierarchy, public ::testing::WithParamInterface<Activity> {};

// An object's own switch is separate from its state in the hierarchy: activeSelf must report what
// was set on the leaf even while an ancestor keeps it inactive.
TEST_P(CoreHierarchyActivity, ActiveInHierarchyNeedsTheObjectAndEveryAncestorActive) {
    Transform* mid = Child("Mid", parent);
    Transform* leaf = Child("Leaf", mid);
    parent->gameObject()->SetActive(GetParam().grandparent);
    mid->gameObject()->SetActive(GetParam().parent);
    leaf->gameObject()->SetActive(GetParam().child);
    const bool all = GetParam().grandparent && GetParam().parent && GetParam().child;
    EXPECT_EQ(leaf->gameObject()->activeInHierarchy(), all);
    EXPECT_EQ(leaf->gameObject()->activeSelf(), GetParam().child);
    EXPECT_EQ(mid->gameObject()->activeInHierarchy(), GetParam().grandparent && GetParam().parent);

    // Switching everything back on, in any order, makes it active again.
    leaf->gameObject()->SetActive(true);
    // The leaf is switched on while its ancestors may still be off, so it must become active later
    // through them, without another call of its own.
    parent->gameObject()->SetActive(true);
    mid->gameObject()->SetActive(true);
    EXPECT_TRUE(leaf->gameObject()->activeInHierarchy());
}

// All eight combinations of the three switches. Without a name function gtest numbers the cases
// from 0.
INSTANTIATE_TEST_SUITE_P(Core, CoreHierarchyActivity,
                         ::testing::Values(Activity{true, true, true}, Activity{true, true, false},
                                           Activity{true, false, true}, Activity{true, false, false},
                                           Activity{false, true, true}, Activity{false, true, false},
                                           Activity{false, false, true}, Activity{false, false, false}));

// No frame runs between the two moves, so SetParent itself must send OnDisable and OnEnable, once
// each. The box's own switch stays on throughout; just its state in the hierarchy changes.
TEST_F(CoreHierarchy, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    auto* p = Spawn<Probe>("Box");
    Frames(1);
    Journal().clear();

    p->transform()->SetParent(shelf->transform());
    EXPECT_FALSE(p->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->gameObject()->activeSelf());
    p->transform()->SetParent(nullptr);
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    EXPECT_EQ(Journal(), (Strings{"Box.OnDisable", "Box.OnEnable"}));
}

TEST_F(CoreHierarchy, ChildrenKeepTheOrderTheyWereAddedInAndCanBeReordered) {
    Transform* a = Child("A", parent);
    Transform* b = Child("B", parent);
    Transform* c = Child("C", parent);
    // Reads the children afresh through GetChild at each call, so each check sees the current
    // order.
    auto names = [&] {
        Strings out;
        for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject()->name);
        return out;
    };
    EXPECT_EQ(names(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    c->SetAsFirstSibling();
    EXPECT_EQ(names(), (Strings{"C", "A", "B"}));
    a->SetAsLastSibling();
    EXPECT_EQ(names(), (Strings{"C", "B", "A"}));
    // Taking B out of C, B, A and putting it in at 0 gives B, C, A.
    b->SetSiblingIndex(0);
    EXPECT_EQ(names(), (Strings{"B", "C", "A"}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);

    c->SetParent(nullptr);
    EXPECT_EQ(names(), (Strings{"B", "A"}));
    // Coming back counts as being added anew: C goes to the end and not to its old place in the
    // middle.
    c->SetParent(parent);
    EXPECT_EQ(names(), (Strings{"B", "A", "C"}));
    // With three children the last valid index is 2; asking for 3 gives null and logs an error.
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of bounds"));
}

// Roots have no parent to hold their order, so the sibling calls work on the scene's own list
// here. The fixture's parent comes first because SetUp made it before X and Y.
TEST_F(CoreHierarchy, RootsKeepTheirSceneOrder) {
    GameObject* x = GameObject::Create("X");
    GameObject* y = GameObject::Create("Y");
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(),
              (std::vector<GameObject*>{parent->gameObject(), x, y}));
    y->transform()->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(),
              (std::vector<GameObject*>{y, parent->gameObject(), x}));
    EXPECT_EQ(GameObject::Find("X"), x);
}

// Roots leave the list in constant time; what stays keeps its order, its count and its index, through
// destroys, moves under a parent and back, and reordering.
TEST_F(CoreHierarchy, RootsThatLeaveKeepTheOthersInOrder) {
    Scene& scene = SceneManager::GetActiveScene();
    std::vector<GameObject*> made;
    for (const char* name : {"A", "B", "C", "D", "E"}) made.push_back(GameObject::Create(name));
    // The roots are the parent and A to E. With B destroyed and D moved under the parent, the
    // parent, A, C and E remain, so E moves up to index 3.
    Object::DestroyImmediate(made[1]);
    made[3]->transform()->SetParent(parent);
    EXPECT_EQ(scene.rootCount(), 4);
    EXPECT_EQ(made[4]->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(scene.GetRootGameObjects(), (std::vector<GameObject*>{parent->gameObject(), made[0], made[2], made[4]}));
    // D returns at the end: parent, A, C, E, D. Moving A to index 3 gives parent, C, E, A, D, and
    // destroying C leaves parent, E, A, D.
    made[3]->transform()->SetParent(nullptr);
    made[0]->transform()->SetSiblingIndex(3);
    Object::DestroyImmediate(made[2]);
    EXPECT_EQ(scene.rootCount(), 4);
    EXPECT_EQ(scene.GetRootGameObjects(), (std::vector<GameObject*>{parent->gameObject(), made[4], made[0], made[3]}));
    // Each root's own index must agree with its place in the list after all these moves.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scene.GetRootGameObjects()[static_cast<size_t>(i)]->transform()->GetSiblingIndex(), i);
    Object::DestroyImmediate(made[3]); // the last one
    EXPECT_EQ(scene.rootCount(), 3);
    EXPECT_EQ(GameObject::Find("D"), nullptr);
    EXPECT_EQ(GameObject::Find("A"), made[0]);
}

struct Cycle {
    const char* name;
    int depth; // 0: the object itself, 1: its child, 2: its grandchild
};

class CoreHierarchyCycle : public CoreHierarchy, public ::testing::WithParamInterface<Cycle> {};

// The request must change nothing at all: the parent stays the first root, the chain below it
// stays whole, and exactly one error is logged. The leaf has no local offset, so it still stands
// at the parent's (1, 2, 3).
TEST_P(CoreHierarchyCycle, ParentingUnderItselfIsRefusedWithAnError) {
    Transform* mid = Child("Mid", parent);
    Transform* leaf = Child("Leaf", mid);
    // Indexed by the case's depth, from the object itself down to its grandchild.
    Transform* under[] = {parent, mid, leaf};
    parent->SetParent(under[GetParam().depth]);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(mid->parent(), parent);
    EXPECT_EQ(leaf->parent(), mid);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(Near(leaf->position(), Vector3(1, 2, 3)));
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().front(), parent->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Core, CoreHierarchyCycle,
                         ::testing::Values(Cycle{"Itself", 0}, Cycle{"Child", 1}, Cycle{"Grandchild", 2}),
                         [](const ::testing::TestParamInfo<Cycle>& info) { return info.param.name; });

// IsChildOf looks up through more than one level, and in one direction: the leaf is under the
// parent but not the other way round. The path joins the names from the root down.
TEST_F(CoreHierarchy, RootAndIsChildOfFollowTheChain) {
    Transform* mid = Child("Mid", parent);
    Transform* leaf = Child("Leaf", mid);
    EXPECT_EQ(leaf->root(), parent);
    EXPECT_TRUE(leaf->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(leaf));
    EXPECT_EQ(leaf->gameObject()->path(), "Parent/Mid/Leaf");
}

} // namespace
