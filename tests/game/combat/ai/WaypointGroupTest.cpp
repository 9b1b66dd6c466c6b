// A route is the route object's direct children, in child order.
#include "../../../engine/CoreTestSupport.h"

#include "game/combat/ai/WaypointGroup.h"

namespace {

// Builds a small hierarchy, steps one frame so that the group's start-up runs, and compares the
// resulting list with the parent's direct children, pointer by pointer.
class WaypointGroupTest : public coretest::CoreTest {};

TEST_F(WaypointGroupTest, StartListsTheDirectChildrenInOrderAndDropsWhatWasListed) {
    GameObject* route = GameObject::Create("Route");
    WaypointGroup* group = route->AddComponent<WaypointGroup>();
    GameObject* stray = GameObject::Create("Stray");
    group->wayPoints.push_back(stray->transform()); // set in the scene: replaced at start
    std::vector<Transform*> children;
    // The names are not in alphabetical order, so a list sorted by name would fail.
    for (const char* name : {"C", "A", "B"}) {
        GameObject* wp = GameObject::Create(name);
        wp->transform()->SetParent(route->transform(), false);
        children.push_back(wp->transform());
    }
    // This object sits two levels below the route; a search through all descendants would list
    // four entries instead of three.
    GameObject* grandchild = GameObject::Create("Below");
    grandchild->transform()->SetParent(children[0], false);

    Frames(1);
    ASSERT_EQ(group->wayPoints.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(group->wayPoints[i].get(), children[i]) << i;
    EXPECT_EQ(group->myTransform.get(), route->transform());
}

TEST_F(WaypointGroupTest, RouteWithoutChildrenIsEmpty) {
    WaypointGroup* group = GameObject::Create("Route")->AddComponent<WaypointGroup>();
    Frames(1);
    EXPECT_TRUE(group->wayPoints.empty());
}

} // namespace
