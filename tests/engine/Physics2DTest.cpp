// 2D colliders on markers: distances apart and overlapping, point tests, bodies that fall and are removed.
#include "engine/physics2d/Physics2D.h"
#include "engine/core/Core.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Seconds handed to each Engine::Step, so loop counts below read as time: 60 steps are one second,
// 180 are three.
constexpr double kFrame = 1.0 / 60.0;

// Engine state is global, so it is reset on both sides of each test. The exact collider and body
// counts asserted below depend on starting from an empty world.
class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Size and offset are written after AddComponent, so the collider has to pick up field changes
    // made once it exists. The GameObject holds the component; tests use the returned pointer but
    // do not delete it.
    BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size, Vector2 offset = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(at.x, at.y, 0));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->offset = offset;
        return box;
    }
};

// The tolerance applies to x and y separately, not to the length of the difference.
void ExpectNear(const Vector2& a, const Vector2& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(Physics2DTest, BoxesApartReportTheGapBetweenTheirFaces) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {5, 0}, {2, 2});
    // A ends at x = 1 and B starts at 5 - 1 = 4, which gives the gap of 3. The normal points from
    // the first argument towards the second, so swapping the arguments flips it while the distance
    // stays the same.
    ColliderDistance2D d = Physics2D::Distance(a, b);
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.distance, 3.0f, 1e-4f);
    ExpectNear(d.normal, Vector2(1, 0));
    EXPECT_NEAR(d.pointA.x, 1.0f, 1e-4f);
    EXPECT_NEAR(d.pointB.x, 4.0f, 1e-4f);
    // The same from the other side.
    ColliderDistance2D back = b->Distance(a);
    EXPECT_NEAR(back.distance, 3.0f, 1e-4f);
    ExpectNear(back.normal, Vector2(-1, 0));
}

TEST_F(Physics2DTest, BoxesApartDiagonallyMeasureCornerToCorner) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {5, 6}, {2, 2});
    ColliderDistance2D d = a->Distance(b);
    // The corners differ by (3, 4), so the length is exactly 5. A per-axis gap would give 3 or 4
    // instead.
    EXPECT_NEAR(d.distance, 5.0f, 1e-4f); // (1,1) to (4,5)
    ExpectNear(d.pointA, Vector2(1, 1));
    ExpectNear(d.pointB, Vector2(4, 5));
}

TEST_F(Physics2DTest, OverlappingBoxesReportTheNegativePenetration) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    // On x, A ends at 1 and B starts at 0.5, an overlap of 0.5. On y, B spans -0.8 to 1.2 against
    // A's -1 to 1, an overlap of 1.8. The smaller one decides, so the normal lies along x and
    // ignores the 0.2 shift.
    BoxCollider2D* b = Box("B", {1.5f, 0.2f}, {2, 2});
    ColliderDistance2D d = Physics2D::Distance(a, b);
    ASSERT_TRUE(d.isValid);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -0.5f, 1e-4f);
    ExpectNear(d.normal, Vector2(1, 0));
    // pointB = pointA + normal * distance, each on its own outline.
    ExpectNear(d.pointB, d.pointA + d.normal * d.distance);
    // Only x is checked, as points at different heights along the overlapping faces satisfy the
    // same distance.
    EXPECT_NEAR(d.pointA.x, 1.0f, 1e-4f);
    EXPECT_NEAR(d.pointB.x, 0.5f, 1e-4f);
}

TEST_F(Physics2DTest, BoxInsideAnotherNeedsTheShortestWayOut) {
    BoxCollider2D* a = Box("A", {0, 0}, {10, 10});
    // B spans 2.5 to 4.5 on y, entirely within A's -5 to 5. The shared interval is only 2 long,
    // yet separating the boxes takes 2.5 upwards, 6 sideways or 9.5 downwards. Penetration is
    // therefore the distance needed to get out, not the length of the intersection.
    BoxCollider2D* b = Box("B", {0, 3.5f}, {2, 2});
    ColliderDistance2D d = a->Distance(b);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -2.5f, 1e-4f); // B's bottom at 2.5 must rise past A's top at 5
    ExpectNear(d.normal, Vector2(0, 1));
}

TEST_F(Physics2DTest, TouchingBoxesAreNeitherApartNorOverlapped) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    // Both faces lie at x = 1. Zero distance is still a valid result, and isOverlapped has to stay
    // false for it.
    BoxCollider2D* b = Box("B", {2, 0}, {2, 2});
    ColliderDistance2D d = a->Distance(b);
    ASSERT_TRUE(d.isValid);
    EXPECT_NEAR(d.distance, 0.0f, 1e-4f);
    EXPECT_FALSE(d.isOverlapped);
}

TEST_F(Physics2DTest, ShapeFollowsOffsetScaleRotationAndParent) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {10, 0}, {1, 1}, {-2, 0});
    // Scale applies to the offset as well as the size: -2 becomes -4. B then spans 5 to 7, leaving
    // 4 to A's face at 1. No Engine::Step runs in this test, so Distance must see transform and
    // field edits straight away.
    b->transform()->SetLocalScale(Vector3(2, 2, 1)); // 2x2, centred at 10 - 4 = 6
    EXPECT_NEAR(a->Distance(b).distance, 4.0f, 1e-4f);

    b->transform()->SetLocalScale(Vector3(1, 1, 1));
    b->offset = Vector2();
    b->size = Vector2(4, 0.5f);
    b->transform()->SetPosition(Vector3(4, 0, 0));
    // The quarter turn swaps the extents, so the left face is at 4 - 0.25 = 3.75 and the gap is
    // 2.75.
    b->transform()->SetRotation(Quaternion::Euler(0, 0, 90)); // now 0.5 wide, 4 tall
    EXPECT_NEAR(a->Distance(b).distance, 2.75f, 1e-4f);

    GameObject* strip = GameObject::Create("Strip");
    // Parented while the strip is still at its starting position; the move that follows then
    // shifts B from x = 4 to 3 and shortens the gap by exactly 1.
    b->transform()->SetParent(strip->transform());
    strip->transform()->SetPosition(Vector3(-1, 0, 0)); // the marker moves with its strip
    EXPECT_NEAR(a->Distance(b).distance, 1.75f, 1e-4f);
}

TEST_F(Physics2DTest, DistanceIsInvalidForMissingDisabledOrInactiveColliders) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {5, 0}, {2, 2});
    EXPECT_FALSE(Physics2D::Distance(a, nullptr).isValid);
    EXPECT_FALSE(Physics2D::Distance(nullptr, b).isValid);
    // An invalid result carries an infinite distance, so a plain "closer than" comparison does not
    // mistake a missing collider for a near one.
    EXPECT_TRUE(std::isinf(Physics2D::Distance(a, nullptr).distance));
    b->setEnabled(false);
    EXPECT_FALSE(a->Distance(b).isValid);
    // Each state is restored before the next is tried, so that a single cause explains each
    // invalid result. The last one is a box with zero width.
    b->setEnabled(true);
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(a->Distance(b).isValid);
    b->gameObject()->SetActive(true);
    b->size = Vector2(0, 2);
    EXPECT_FALSE(a->Distance(b).isValid);
}

TEST_F(Physics2DTest, RemovedColliderLeavesNoDanglingState) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {1, 0}, {2, 2});
    auto* body = b->gameObject()->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    Engine::Step(kFrame);
    Engine::Step(kFrame);
    // The Ref is taken while B is alive and tests false once the object is destroyed. The raw
    // pointer b gets no such update and must not be used after the removal.
    Ref<BoxCollider2D> gone = b;
    // Here the collider is destroyed ahead of its body;
    // BodyRemovedBeforeItsColliderKeepsTheColliderWorking covers a body that goes while its
    // collider stays. The results are checked only after a further Step.
    Object::Destroy(b);
    Object::Destroy(body);
    Engine::Step(kFrame);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Physics2D::colliderCount(), 1);
    EXPECT_EQ(Physics2D::bodyCount(), 0);
    EXPECT_FALSE(Physics2D::Distance(a, gone).isValid);
    // Extra steps run the simulation after the removal, where a leftover reference to the collider
    // or body would be touched.
    for (int i = 0; i < 5; ++i) Engine::Step(kFrame);
    // Put back, as the level strip does when it closes.
    auto* again = GameObject::Create("B2")->AddComponent<BoxCollider2D>();
    // Position and size are left at their defaults, and the overlap expected below relies on those
    // placing the box over A at the origin.
    again->gameObject()->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    Engine::Step(kFrame);
    EXPECT_TRUE(a->Distance(again).isOverlapped);
}

TEST_F(Physics2DTest, BodyRemovedBeforeItsColliderKeepsTheColliderWorking) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    auto* body = a->gameObject()->AddComponent<Rigidbody2D>();
    // Without gravity A stays at the origin while the body exists, so the final gap is simply B's
    // left face at 2 minus A's right face at 1.
    body->gravityScale = 0;
    Engine::Step(kFrame);
    Object::Destroy(body);
    Engine::Step(kFrame);
    Engine::Step(kFrame);
    BoxCollider2D* b = Box("B", {3, 0}, {2, 2});
    EXPECT_NEAR(a->Distance(b).distance, 1.0f, 1e-4f);
}

TEST_F(Physics2DTest, DynamicBodyFallsAndLandsOnAStaticCollider) {
    // The floor has no Rigidbody2D: a collider alone must act as immovable ground.
    Box("Floor", {0, -1}, {20, 2});
    BoxCollider2D* crate = Box("Crate", {0, 3}, {1, 1});
    crate->gameObject()->AddComponent<Rigidbody2D>();
    // The crate's bottom starts at 2.5 and at 9.81 gravity takes about 0.7 seconds to reach the
    // floor. Three seconds leave time for it to settle with its centre half a unit above the top.
    for (int i = 0; i < 180; ++i) Engine::Step(kFrame);
    Vector3 p = crate->transform()->position();
    EXPECT_NEAR(p.y, 0.5f, 0.05f); // resting on the floor's top at 0
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
}

// Three separate ways to stay put, with the boxes spaced so that they do not touch. A freely
// falling body would drop nearly 5 units in this second, so the heights are compared almost
// exactly.
TEST_F(Physics2DTest, KinematicAndZeroGravityBodiesDoNotFall) {
    BoxCollider2D* k = Box("Kinematic", {0, 3}, {1, 1});
    k->gameObject()->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    BoxCollider2D* f = Box("Floating", {5, 3}, {1, 1});
    f->gameObject()->AddComponent<Rigidbody2D>()->gravityScale = 0;
    BoxCollider2D* off = Box("Unsimulated", {9, 3}, {1, 1});
    off->gameObject()->AddComponent<Rigidbody2D>()->simulated = false;
    for (int i = 0; i < 60; ++i) Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(k->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(f->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(off->transform()->position().y, 3.0f);
}

TEST_F(Physics2DTest, KinematicBodyMovesByItsVelocity) {
    BoxCollider2D* k = Box("Kinematic", {0, 0}, {1, 1});
    auto* body = k->gameObject()->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    body->setVelocity(Vector2(2, 0));
    for (int i = 0; i < 60; ++i) Engine::Step(kFrame); // one second of fixed steps
    // The tolerance is wider than one frame's travel, 2 / 60 or about 0.033, because fixed steps
    // need not line up with frames.
    EXPECT_NEAR(k->transform()->position().x, 2.0f, 0.05f);
    ExpectNear(body->velocity(), Vector2(2, 0));
}

TEST_F(Physics2DTest, MovedTransformCarriesItsBody) {
    Box("Floor", {0, -1}, {20, 2});
    BoxCollider2D* crate = Box("Crate", {0, 0.5f}, {1, 1});
    crate->gameObject()->AddComponent<Rigidbody2D>();
    for (int i = 0; i < 30; ++i) Engine::Step(kFrame);
    // The floor spans x from -10 to 10, so nothing supports the crate at 50. The simulation has to
    // adopt the new position rather than write its old one back, and a crate that was resting has
    // to start falling again.
    crate->transform()->SetPosition(Vector3(50, 10, 0)); // off the floor
    for (int i = 0; i < 10; ++i) Engine::Step(kFrame);
    EXPECT_NEAR(crate->transform()->position().x, 50.0f, 1e-3f);
    EXPECT_LT(crate->transform()->position().y, 10.0f);
}

TEST_F(Physics2DTest, CopiedMarkerBringsItsColliderAlong) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {0, 0}, {3, 1}, {0.5f, 0});
    GameObject* copy = Object::Instantiate(b->gameObject(), Vector3(10, 0, 0), Quaternion::identity());
    auto* c = copy->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size, Vector2(3, 1));
    // The copy counts at once, before any Step, alongside A and B.
    EXPECT_EQ(Physics2D::colliderCount(), 3);
    // The copy's centre is 10 + 0.5, its half width 1.5 and A's half width 1, so the gap is 8. The
    // position passed to Instantiate replaces B's, while the offset is still added on top.
    EXPECT_NEAR(a->Distance(c).distance, 10 + 0.5f - 1.5f - 1.0f, 1e-4f);
}

TEST_F(Physics2DTest, OverlapPointFindsTheColliderUnderThePoint) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {10, 0}, {2, 2});
    b->gameObject()->layer = 5;
    EXPECT_TRUE(a->OverlapPoint(Vector2(0.5f, -0.9f)));
    EXPECT_TRUE(a->OverlapPoint(Vector2(1, 1))); // the outline counts
    EXPECT_FALSE(a->OverlapPoint(Vector2(1.1f, 0)));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 0)), b);
    // The second argument is a bit mask of layers to include. Clearing bit 5 leaves out B, which
    // was put on layer 5 above.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 0), ~(1 << 5)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5, 0)), nullptr);
    BoxCollider2D* c = Box("C", {0, 0}, {4, 4});
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll(Vector2(0, 0));
    ASSERT_EQ(all.size(), 2u);
    // Where several colliders contain the point, they come back in the order they were created: A,
    // then the larger C.
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], c);
}

TEST_F(Physics2DTest, EngineResetEmptiesTheWorld) {
    Box("A", {0, 0}, {2, 2})->gameObject()->AddComponent<Rigidbody2D>();
    Engine::Step(kFrame);
    // A gravity that differs from the default shows whether Reset restores it. If it survived, the
    // new body below would rise instead of falling.
    Physics2D::setGravity(Vector2(0, 5));
    Engine::Reset();
    EXPECT_EQ(Physics2D::colliderCount(), 0);
    EXPECT_EQ(Physics2D::bodyCount(), 0);
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    Box("B", {0, 0}, {2, 2})->gameObject()->AddComponent<Rigidbody2D>();
    Engine::Step(kFrame);
    Engine::Step(kFrame); // a fresh world, past its first fixed step
    EXPECT_LT(GameObject::Find("B")->transform()->position().y, 0.0f);
}

TEST_F(Physics2DTest, ColliderClassesDeclareTheirSceneFields) {
    const ClassInfo* box = ClassRegistry::Find("BoxCollider2D");
    const ClassInfo* body = ClassRegistry::Find("Rigidbody2D");
    // Both pointers are dereferenced below, so the test stops here if either class is not
    // registered.
    ASSERT_TRUE(box && body);
    // Fields are looked up by their string names, so renaming one in the registry breaks these
    // checks even if the C++ member still compiles.
    EXPECT_TRUE(box->FindField("size"));
    EXPECT_TRUE(box->FindField("offset"));
    EXPECT_TRUE(box->FindField("isTrigger"));
    EXPECT_TRUE(body->FindField("bodyType"));
    EXPECT_TRUE(body->FindField("simulated"));
    EXPECT_TRUE(body->FindField("gravityScale"));
    EXPECT_TRUE(ClassRegistry::Find("Collider2D")->abstract);
}

} // namespace
