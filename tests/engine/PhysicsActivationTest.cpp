// Tests that colliders follow their objects being switched on and off, however many switch at once
// and in whatever mix, with nothing else about the scene changing between the queries.
#include "PhysicsTestSupport.h"

using namespace phystest;

namespace {

class PhysicsActivation : public PhysicsTest {
protected:
    // A ray down the z axis at height `y`.
    static bool HitAt(float y, RaycastHit* hit = nullptr) {
        RaycastHit h;
        const bool got = Physics::Raycast(Vector3(0, y, -1), Vector3::forward(), h, 20);
        if (hit) *hit = h;
        return got;
    }
};

TEST_F(PhysicsActivation, ASwitchedOnSubtreeBringsEveryColliderUnderItIn) {
    // A switched-off area (the other environment) holding a wall in a child of a child.
    GameObject* area = GameObject::Create("Area");
    GameObject* group = GameObject::Create("Group");
    group->transform()->SetParent(area->transform(), false);
    GameObject* wall = Box("Wall", Vector3(0, 0, 5));
    wall->transform()->SetParent(group->transform(), true);
    GameObject* near = Box("Near", Vector3(0, 2, 3));
    Steps(1);
    area->SetActive(false);
    EXPECT_FALSE(HitAt(0));
    EXPECT_TRUE(HitAt(2));

    area->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(HitAt(0, &hit));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    group->SetActive(false);
    EXPECT_FALSE(HitAt(0));
    // On and off again before anything looks: off.
    group->SetActive(true);
    group->SetActive(false);
    EXPECT_FALSE(HitAt(0));
    Steps(2);
    EXPECT_FALSE(HitAt(0));
    // Off and on again: on, and one that stayed on all along is still there.
    near->SetActive(false);
    near->SetActive(true);
    group->SetActive(true);
    EXPECT_TRUE(HitAt(0));
    EXPECT_TRUE(HitAt(2));
}

TEST_F(PhysicsActivation, MoreObjectsSwitchedAtOnceThanAreNotedStillAllCount) {
    // Far more than the switches noted between two looks: every one of them is still seen.
    GameObject* rows = GameObject::Create("Rows");
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 1500; ++i) {
        GameObject* b = Box("B" + std::to_string(i), Vector3(0, float(i) * 2, 5));
        b->transform()->SetParent(rows->transform(), true);
        boxes.push_back(b);
    }
    Steps(1);
    for (GameObject* b : boxes) b->SetActive(false);
    EXPECT_FALSE(HitAt(0));
    EXPECT_FALSE(HitAt(2998));
    for (GameObject* b : boxes) b->SetActive(true);
    EXPECT_TRUE(HitAt(0));
    EXPECT_TRUE(HitAt(2998));
    // Then a few again, within what is noted.
    boxes[3]->SetActive(false);
    EXPECT_FALSE(HitAt(6));
    EXPECT_TRUE(HitAt(8));
}

TEST_F(PhysicsActivation, AnObjectSwitchedOnThenDestroyedBeforeTheNextLookIsLeftOut) {
    GameObject* wall = Box("Wall", Vector3(0, 0, 5));
    GameObject* other = Box("Other", Vector3(0, 2, 5));
    Steps(1);
    wall->SetActive(false);
    other->SetActive(false);
    EXPECT_FALSE(HitAt(0));
    wall->SetActive(true);
    other->SetActive(true);
    Object::DestroyImmediate(wall);
    EXPECT_FALSE(HitAt(0));
    EXPECT_TRUE(HitAt(2));
}

TEST_F(PhysicsActivation, ABodySwitchedBackOnFallsAndLandsAgain) {
    Floor();
    Rigidbody* rb = Body(Box("Crate", Vector3(0, 3, 0)));
    Steps(60);
    const float rest = rb->transform()->position().y;
    EXPECT_NEAR(rest, 0.5f, 0.05f);
    rb->gameObject()->SetActive(false);
    Steps(5);
    rb->transform()->SetPosition(Vector3(0, 3, 0));
    rb->gameObject()->SetActive(true);
    Steps(60);
    EXPECT_NEAR(rb->transform()->position().y, rest, 0.05f);
}

} // namespace
