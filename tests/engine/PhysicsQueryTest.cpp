// Physics queries: ray, line, sphere and capsule casts and overlaps; sorting, triggers, start-inside,
// layer masks, and a world that follows moved, switched-off and destroyed colliders.
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <memory>

using namespace phystest;

namespace {

// Adds nothing to PhysicsTest; it gives the plain tests below and the two parameterised suites one
// common fixture.
class PhysicsQuery : public PhysicsTest {};

TEST_F(PhysicsQuery, RaycastAllListsEveryHitNearestFirst) {
    // Made out of order, so creation order can't pass for sorting.
    Box("Middle", Vector3(0, 0, 10));
    // The boxes are made in the order 10, 15, 5. Aside starts at x = 3.5, so a ray along x = 0
    // passes it; its front is nearer than Middle's, so a wrong hit on it would turn up in second
    // place.
    Box("Far", Vector3(0, 0, 15));
    Box("Near", Vector3(0, 0, 5));
    Box("Aside", Vector3(4, 0, 8));

    std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "Near");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "Middle");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "Far");
    // A default Box is one unit wide, so each face lies half a unit in front of its centre: 5 -
    // 0.5 = 4.5, and likewise 9.5 and 14.5.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);
}

TEST_F(PhysicsQuery, RaycastReportsTheNearestHitWithPointNormalAndTransform) {
    Box("Far", Vector3(0, 0, 15));
    GameObject* near = Box("Near", Vector3(0, 0, 5));

    RaycastHit hit;
    // The direction has length 2 on purpose. Distance has to come back in world units, 4.5, and
    // not as a multiple of the direction, which would be 2.25. The start at y = 0.2 shows that the
    // hit point keeps the ray's own height.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.2f, 0), Vector3(0, 0, 2), hit));
    EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, near->transform());
    // No Rigidbody sits on the box, so the hit carries a null body; callers have to test it before
    // use.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Near(hit.point, Vector3(0, 0.2f, 4.5f), 1e-3f));
    EXPECT_TRUE(Near(hit.normal, Vector3(0, 0, -1), 1e-3f));
}

TEST_F(PhysicsQuery, RaycastStopsAtMaxDistance) {
    Box("Wall", Vector3(0, 0, 5));
    // The wall's front face is at z = 4.5, so a reach of 4.4 ends just short of it and 4.6 gets
    // there.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 4.4f));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 4.6f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::back()));
    // A zero direction can't be normalised; the query answers false.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::zero()));
}

// One row of the trigger test: the global setting, what the single query asks for, and whether the
// trigger box should then be reported.
struct TriggerCase {
    const char* name;
    bool global;
    QueryTriggerInteraction asked;
    bool hitsTrigger;
};

class PhysicsQueryTriggers : public PhysicsQuery, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(PhysicsQueryTriggers, TriggersAreHitUnlessExcluded) {
    // The trigger stands in front of a solid wall, so the raycast hits something in every row and
    // the name of the nearest hit tells whether the trigger counted.
    GameObject* zone = Box("Zone", Vector3(0, 0, 5));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    Box("Wall", Vector3(0, 0, 10));
    // The setting is global and read at query time, so it is set before the first cast.
    Physics::setQueriesHitTriggers(GetParam().global);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100, Physics::DefaultRaycastLayers,
                                 GetParam().asked));
    EXPECT_EQ(hit.collider->gameObject()->name, GetParam().hitsTrigger ? "Zone" : "Wall");
    auto all = Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100, Physics::DefaultRaycastLayers,
                                   GetParam().asked);
    // The wall is in the list either way; the trigger makes the difference between one hit and
    // two.
    EXPECT_EQ(all.size(), GetParam().hitsTrigger ? 2u : 1u);
    // A sphere of radius 0.2 at the zone's centre is nowhere near the wall, whose face is at z =
    // 9.5, so the count depends on the trigger alone. The starting point inside the box is no
    // obstacle, as overlaps, unlike casts, report what surrounds them.
    auto around = Physics::OverlapSphere(Vector3(0, 0, 5), 0.2f, Physics::AllLayers, GetParam().asked);
    EXPECT_EQ(around.size(), GetParam().hitsTrigger ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsQueryTriggers,
                         ::testing::Values(TriggerCase{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, true},
                                           TriggerCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, false},
                                           TriggerCase{"Ignore", true, QueryTriggerInteraction::Ignore, false},
                                           TriggerCase{"CollideDespiteGlobalOff", false,
                                                       QueryTriggerInteraction::Collide, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The switch belongs to Physics and not to a scene object, so without a reset a changed value
// would carry over into whatever runs next. On is the default.
TEST_F(PhysicsQuery, TriggerSettingIsResetWithTheEngine) {
    Physics::setQueriesHitTriggers(false);
    Engine::Reset();
    EXPECT_TRUE(Physics::queriesHitTriggers());
}

// A convex collider of each kind around the origin; the ray starts inside it.
struct InsideCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*make)(GameObject*);
};

// Builds a cube with sides of 2 * half around the origin, from 8 shared corners and 12 triangles.
// The bits of i pick the signs: i = 5 is binary 101, which gives (+half, -half, +half).
std::shared_ptr<Mesh> CubeMesh(float half) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(Vector3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face winds out.
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Splits each four-cornered face along its first diagonal, so {1, 3, 7, 5} becomes 1, 3, 7 and
    // 1, 7, 5. Both keep the order of the face and so its outward winding; one-sided triangle
    // meshes depend on that.
    for (const auto& f : faces) mesh->triangles.insert(mesh->triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    // Called once both arrays are complete, since they were filled directly.
    mesh->MarkChanged();
    return mesh;
}

class PhysicsQueryInside : public PhysicsQuery, public ::testing::WithParamInterface<InsideCase> {};

// Each shape surrounds the origin, the start of the first three casts. They must pass out through
// its far side unreported and find the box behind it; the later casts show that the shape itself
// can be hit.
TEST_P(PhysicsQueryInside, CastsDoNotReportTheColliderTheyStartIn) {
    GameObject* around = GameObject::Create("Around");
    GetParam().make(around);
    // Its face is at z = 5.5, clear of the longest shape, the capsule, which ends at z = 1.5.
    Box("Beyond", Vector3(0, 0, 6));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject()->name, "Beyond");
    auto all = Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100);
    // RaycastAll has to drop the surrounding collider as well, not merely sort it behind the
    // other.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "Beyond");
    // With radius 0.2 the sphere starts wholly inside even the smallest of the shapes, which reach
    // at least 1 from the origin.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 0), 0.2f, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject()->name, "Beyond");

    // From outside the same collider is hit, end on and from the side.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject()->name, "Around");
    // Comes from below, off the centre at x = 0.3 and z = 0.2, so it also meets the long side of
    // the capsule.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.3f, -5, 0.2f), Vector3::up(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject()->name, "Around");
    // The tolerance is wide because of the round shapes. The box and the cubes are met at exactly
    // y = -1, but at this offset the sphere's surface is at -sqrt(1 - 0.09 - 0.04), about -0.93,
    // and the capsule's at about -0.95.
    EXPECT_NEAR(hit.point.y, -1.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsQueryInside,
    ::testing::Values(InsideCase{"Box", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2); }},
                      InsideCase{"Sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 1; }},
                      InsideCase{"Capsule",
                                 [](GameObject* g) {
                                     // Direction 2 lays the capsule along z, the way the casts
                                     // travel. Height counts the round ends, so 3 means from z =
                                     // -1.5 to 1.5.
                                     auto* c = g->AddComponent<CapsuleCollider>();
                                     c->radius = 1;
                                     c->height = 3;
                                     c->direction = 2;
                                 }},
                      InsideCase{"ConvexMesh",
                                 [](GameObject* g) {
                                     auto* m = g->AddComponent<MeshCollider>();
                                     m->sharedMesh = CubeMesh(1);
                                     // Makes the cube one solid. The next case uses the same mesh
                                     // without this flag, where the ray leaves through the back of
                                     // a triangle, and backs are not hit.
                                     m->convex = true;
                                 }},
                      InsideCase{"TriangleMesh",
                                 [](GameObject* g) { g->AddComponent<MeshCollider>()->sharedMesh = CubeMesh(1); }},
                      InsideCase{"BodyChild",
                                 [](GameObject* g) {
                                     // Body and box sit on the same object here, so the case
                                     // checks that a collider with a rigidbody is skipped from
                                     // inside just like one without.
                                     g->AddComponent<Rigidbody>()->isKinematic = true;
                                     g->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The three boxes stand in one line at z = 3, 5 and 10, each on its own layer, so the nearest hit
// shows which bits of the mask were honoured.
TEST_F(PhysicsQuery, LayerMasksSelectWhatIsHit) {
    Box("OnEight", Vector3(0, 0, 5), Vector3(1, 1, 1), 8);
    Box("IgnoreRaycast", Vector3(0, 0, 3), Vector3(1, 1, 1), Physics::kIgnoreRaycastLayer);
    Box("OnZero", Vector3(0, 0, 10));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "OnEight") << "the default mask leaves out layer 2";
    // Every bit but 8 is set, which brings in layer 2 that the default mask leaves out; the box at
    // z = 3 is then the nearest.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100, ~(1 << 8)));
    EXPECT_EQ(hit.collider->gameObject()->name, "IgnoreRaycast");
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject()->name, "OnZero");
    // None of the boxes is on layer 5, so a mask with that bit alone finds nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 100, 1 << 5));
    // AllLayers, unlike the default mask, includes layer 2, hence all three.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100, Physics::AllLayers).size(), 3u);
}

TEST_F(PhysicsQuery, LayerChangedAtRunTimeApplies) {
    GameObject* box = Box("Box", Vector3(0, 0, 5));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 100, 1 << 0));
    // A bare field assignment with no step or sync after it; the next query must already filter by
    // the new layer.
    box->layer = 13;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 100, 1 << 0));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 100, 1 << 13));
}

// A body on a parent owns the colliders of its children. The hit names the child as collider and
// transform, and the parent's body as rigidbody.
TEST_F(PhysicsQuery, HitsOnABodysChildColliderCarryTheBody) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(0, 0, 5));
    Rigidbody* rb = Body(car);
    rb->isKinematic = true;
    GameObject* door = Box("Door", Vector3(0, 0, 5));
    door->transform()->SetParent(car->transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, door->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, rb);
    // The transform is that of the collider which was hit, not of the body; go through
    // hit.rigidbody to reach the car.
    EXPECT_EQ(hit.transform, door->transform());
    EXPECT_EQ(door->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

// Which body a collider belongs to follows the hierarchy and is worked out anew between queries,
// with no step: none at first, the truck's once parented, none again when taken out.
TEST_F(PhysicsQuery, AColliderMovedUnderABodyBetweenQueriesJoinsIt) {
    GameObject* truck = GameObject::Create("Truck");
    Rigidbody* rb = Body(truck);
    rb->isKinematic = true;
    GameObject* crate = Box("Crate", Vector3(0, 0, 5));
    RaycastHit hit;
    // This first query matters: it makes the crate known to the world as a collider without a
    // body, so the later ones have to change an existing entry.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    crate->transform()->SetParent(truck->transform());
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody, rb);
    // Moving the truck up by 3 takes the crate from (0, 0, 5) to (0, 3, 5), so the old ray misses
    // and one at y = 3 hits.
    truck->transform()->SetPosition(Vector3(0, 3, 0));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 3, 0), Vector3::forward(), 10));
    crate->transform()->SetParent(nullptr);
    crate->transform()->SetPosition(Vector3(0, 0, 5));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsQuery, SphereCastReportsTravelContactPointAndNormal) {
    Box("Wall", Vector3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3::forward(), hit, 20));
    // Distance is how far the sphere's centre travels, not how far away the wall is: the face at
    // 4.5 less the radius 0.5 gives 4.0. The contact point still lies on the face, at z = 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    EXPECT_TRUE(Near(hit.normal, Vector3(0, 0, -1), 0.02f));
    // A sphere passes where a ray would hit the edge: offset by more than its radius it misses.
    EXPECT_FALSE(Physics::SphereCast(Vector3(1.1f, 0, 0), 0.5f, Vector3::forward(), hit, 20));
    // The wall's edge is at x = 0.5. From x = 0.9 the gap is 0.4, less than the radius, so the
    // sphere clips it; from 1.1 the gap is 0.6 and it goes by.
    EXPECT_TRUE(Physics::SphereCast(Vector3(0.9f, 0, 0), 0.5f, Vector3::forward(), hit, 20));
    // Max distance limits the travel as well, so 3.9 stops the sphere just before contact at 4.0.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3::forward(), hit, 3.9f));
}

// A ground probe cast from inside the caster's own body, whose layer the mask leaves out, finds
// just what it finds with no body there: on a floor, a slope, a ledge's edge, a stair and a gap.
TEST_F(PhysicsQuery, ASphereCastFromInsideAMaskedBodyFindsWhatItFindsWithoutIt) {
    struct Ground {
        const char* name;
        void (*make)();
    };
    const Ground grounds[] = {
        {"Floor", [] { Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10)); }},
        {"Slope",
         [] {
             GameObject* g = Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
             g->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
         }},
        {"Edge", [] { Box("Ground", Vector3(-5.25f, -0.5f, 0), Vector3(10, 1, 10)); }},
        {"Stair",
         [] {
             Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
             Box("Step", Vector3(0.45f, 0.1f, 0), Vector3(0.4f, 0.2f, 2));
         }},
        {"Gap",
         [] {
             Box("Ground", Vector3(-5.2f, -0.5f, 0), Vector3(10, 1, 10));
             Box("Far", Vector3(5.2f, -0.5f, 0), Vector3(10, 1, 10));
         }},
    };
    constexpr int kRig = 11;
    const int mask = ~(1 << kRig);
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.name);
        Engine::Reset();
        g.make();
        const Vector3 from(0, 0.6f, 0);
        RaycastHit bare;
        const bool bareHit = Physics::SphereCast(from, 0.3f, Vector3::down(), bare, 0.5f, mask);

        GameObject* self = GameObject::Create("Self");
        self->layer = kRig;
        self->transform()->SetPosition(Vector3(0, 1, 0));
        auto* capsule = self->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2;
        self->AddComponent<Rigidbody>()->isKinematic = true;
        RaycastHit inside;
        const bool insideHit = Physics::SphereCast(from, 0.3f, Vector3::down(), inside, 0.5f, mask);

        ASSERT_EQ(insideHit, bareHit);
        if (!bareHit) continue;
        EXPECT_EQ(inside.collider, bare.collider);
        EXPECT_FLOAT_EQ(inside.distance, bare.distance);
        EXPECT_TRUE(Near(inside.point, bare.point, 1e-5f));
        EXPECT_TRUE(Near(inside.normal, bare.normal, 1e-5f));
    }
}

TEST_F(PhysicsQuery, CapsuleCastDownFindsTheGround) {
    Floor();
    RaycastHit hit;
    // A standing capsule whose end spheres sit at y = 1.5 and 2.5 (radius 0.4): its bottom is at 1.1.
    ASSERT_TRUE(Physics::CapsuleCast(Vector3(0, 1.5f, 0), Vector3(0, 2.5f, 0), 0.4f, Vector3::down(), hit, 5));
    // The floor's top is at y = 0, so the capsule falls by the height of its lowest point, 1.5 -
    // 0.4 = 1.1. A limit of 1.0, below, ends the cast too early.
    EXPECT_NEAR(hit.distance, 1.1f, 0.02f);
    EXPECT_TRUE(Near(hit.normal, Vector3::up(), 0.02f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
    EXPECT_FALSE(Physics::CapsuleCast(Vector3(0, 1.5f, 0), Vector3(0, 2.5f, 0), 0.4f, Vector3::down(), hit, 1.0f));
}

TEST_F(PhysicsQuery, LinecastIsBlockedOnlyBetweenItsEnds) {
    Box("Wall", Vector3(0, 0, 5));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 10), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 4)));
    // Seen from the other side the wall begins at z = 5.5, and this line ends at 6.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 10), Vector3(0, 0, 6)));
}

TEST_F(PhysicsQuery, OverlapSphereFindsTouchingAndContainedColliders) {
    Box("Touching", Vector3(2, 0, 0));                 // its face at x = 1.5
    Ball("Inside", Vector3(0, 0, 0), 0.2f);            // wholly inside the query
    Box("Big", Vector3(0, 0, 0), Vector3(10, 10, 10)); // the query is inside it
    Box("Far", Vector3(5, 5, 5));
    Box("OtherLayer", Vector3(-1.5f, 0, 0), Vector3(1, 1, 1), 9);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1.6f)),
              (std::vector<std::string>{"Big", "Inside", "OtherLayer", "Touching"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1.6f, ~(1 << 9))),
              (std::vector<std::string>{"Big", "Inside", "Touching"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1.4f, ~(1 << 9))),
              (std::vector<std::string>{"Big", "Inside"}));
}

// True means blocked: CheckCapsule reports an overlap, so a stance fits when it returns false.
TEST_F(PhysicsQuery, CheckCapsuleTellsWhetherAStanceFits) {
    Floor();
    Box("Ceiling", Vector3(0, 1.8f, 0), Vector3(4, 0.2f, 4)); // underside at 1.7
    // Crouched headroom, just above the feet, radius 0.4: the top sphere reaches 1.6 + 0.4.
    EXPECT_TRUE(Physics::CheckCapsule(Vector3(0, 0.5f, 0), Vector3(0, 1.6f, 0), 0.4f));
    // The top now reaches 1.2 + 0.4 = 1.6, under the ceiling at 1.7, and the bottom is at 0.1,
    // just above the floor. Lowering the feet any further would touch it and turn the answer
    // around.
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(0, 0.5f, 0), Vector3(0, 1.2f, 0), 0.4f));
    // Same tall capsule as in the first check, but the ceiling is on layer 0 and the mask leaves
    // that layer out.
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(0, 0.5f, 0), Vector3(0, 1.6f, 0), 0.4f, ~(1 << 0)));
}

TEST_F(PhysicsQuery, MovedTransformsAreSeenWithoutAStep) {
    GameObject* box = Box("Box", Vector3(0, 0, 5));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    // There is no step or SyncTransforms between this move and the casts; queries have to pick up
    // changed transforms themselves.
    box->transform()->SetPosition(Vector3(3, 0, 5));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3::forward(), 10));

    // A parent carries its child's collider along.
    GameObject* rig = GameObject::Create("Rig");
    box->transform()->SetParent(rig->transform());
    // Only the parent moves. The box was at (3, 0, 5) and ends up at (3, 10, 5).
    rig->transform()->SetPosition(Vector3(0, 10, 0));
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 10, 0), Vector3::forward(), 10));
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 0, 0), Vector3::forward(), 10));
}

TEST_F(PhysicsQuery, SwitchedOffAndDestroyedCollidersAreNotHit) {
    GameObject* box = Box("Box", Vector3(0, 0, 5));
    auto* col = box->GetComponent<BoxCollider>();
    // Three ways out of the world are tried in turn: switching off the component, deactivating its
    // object, and destroying the collider. The first two have to be reversible.
    col->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    // While switched off, a collider has empty bounds, so check that it is enabled before trusting
    // them.
    EXPECT_EQ(col->bounds().size(), Vector3::zero());
    col->setEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    // Takes effect at once, so the very next query misses although the object itself is still
    // there.
    Object::DestroyImmediate(col);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    Box("Again", Vector3(0, 0, 5));
    // The old object goes during the step, while a new box stands in the same place. Clearing up
    // the first must not take the second along.
    Object::Destroy(box);
    Steps(1);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
}

// Shape fields are plain members, so writing one tells nobody. The tests rely on a step or an
// explicit sync before the new shape counts.
TEST_F(PhysicsQuery, ShapeFieldsChangedByHandApplyAtTheNextStep) {
    GameObject* box = Box("Box", Vector3(0, 0, 5));
    box->GetComponent<BoxCollider>()->size = Vector3(1, 1, 4); // front face now at z = 3
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // The size stays 4 deep, so shifting the centre by -1 moves the front face from z = 3 to 2.
    box->GetComponent<BoxCollider>()->center = Vector3(0, 0, -1);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << "a sync picks it up too";
}

TEST_F(PhysicsQuery, ScaledCollidersAreHitAtTheirScaledSurface) {
    GameObject* box = Box("Box", Vector3(0, 0, 10));
    box->transform()->SetLocalScale(Vector3(1, 1, 4)); // from z = 8 to 12
    GameObject* ball = Ball("Ball", Vector3(5, 0, 10), 0.5f);
    // Radius 0.5 doubled is 1, so the surface facing the ray is at z = 10 - 1 = 9.
    ball->transform()->SetLocalScale(Vector3(2, 2, 2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 2e-3f);
}

TEST_F(PhysicsQuery, TriangleMeshesAreHitFromTheFrontOnly) {
    GameObject* go = GameObject::Create("Mesh");
    go->transform()->SetPosition(Vector3(0, 0, 5));
    go->AddComponent<MeshCollider>()->sharedMesh = CubeMesh(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_TRUE(Near(hit.normal, Vector3(0, 0, -1), 1e-3f));
    // The far face at z = 6 winds towards +z, away from the ray, and is left out. The near face is
    // met on the diagonal its two triangles share, and still counts as one hit.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100).size(), 1u) << "not the far, back face";
}

TEST_F(PhysicsQuery, TerrainIsHitAtItsHeightAndNotFromBelow) {
    auto data = std::make_shared<TerrainData>();
    data->size = Vector3(10, 4, 10);
    // Set before the heights, because the loop writes points 0 to 10 on each side. With a size of
    // 10, neighbouring points are one unit apart.
    data->SetHeightmapResolution(11);
    // A ramp rising along x: height x / 10 of the size.
    for (int z = 0; z < 11; ++z)
        for (int x = 0; x < 11; ++x) data->SetHeight(x, z, float(x) / 10.0f);
    data->MarkChanged();
    GameObject* go = GameObject::Create("Terrain");
    // Puts the terrain's corner at (-5, 1, -5), so world x = 0, z = 0 is (5, 5) in its own
    // coordinates. The height there is 0.5 * 4 = 2, at world y = 3.
    go->transform()->SetPosition(Vector3(-5, 1, -5));
    go->AddComponent<TerrainCollider>()->terrainData = data;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1 + data->SampleHeight(5, 5), 1e-2f);
    EXPECT_EQ(hit.collider, go->GetComponent<TerrainCollider>());
    // The ramp climbs 4 over 10, so its normal is (-0.4, 1, 0) made unit length: about (-0.37,
    // 0.93, 0).
    EXPECT_GT(hit.normal.y, 0.9f);
    EXPECT_LT(hit.normal.x, -0.1f) << "the ramp rises towards +x";
    ASSERT_TRUE(Physics::Raycast(Vector3(2.5f, 20, -2), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1 + data->SampleHeight(7.5f, 3), 1e-2f);
    // The ray is long enough to cross the whole terrain; it misses because the surface is
    // one-sided.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, -5, 0), Vector3::up(), 50));
    EXPECT_EQ(go->GetComponent<TerrainCollider>()->terrainData->alphamapLayers(), 0) << "weights stay readable";
}

TEST_F(PhysicsQuery, ResetEmptiesTheWorld) {
    Box("Box", Vector3(0, 0, 5));
    // Changes three separate kinds of state, the colliders, the layer pairs and gravity, since a
    // reset has to restore each of them.
    Physics::IgnoreLayerCollision(3, 4);
    Physics::setGravity(Vector3(0, -1, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    Engine::Reset();
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(Near(Physics::gravity(), Vector3(0, -9.81f, 0)));
}

TEST_F(PhysicsQuery, BadInputsFailWithoutCrashing) {
    Box("Box", Vector3(0, 0, 5));
    RaycastHit hit;
    // Negative lengths and radii and a zero direction are answered with a miss or an empty list.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, -1));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3::zero(), hit));
    EXPECT_FALSE(Physics::CapsuleCast(Vector3(0, 0, 0), Vector3(0, 1, 0), -1, Vector3::forward(), hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 0), -1).empty());
    // Layers are bits of a 32-bit mask, so 40 has no place; the call is reported in the log.
    Physics::IgnoreLayerCollision(40, 2);
    EXPECT_TRUE(log.Contains("layers must be 0..31"));
    GameObject* lost = Box("Lost", Vector3(0, 0, 20));
    // Steps once with a valid position first, so the bad one reaches a collider the world already
    // holds.
    Steps(1);
    lost->transform()->SetPosition(Vector3(std::nanf(""), 0, 0));
    Steps(1);
    EXPECT_TRUE(log.Contains("can't take"));
    // The reach of 10 rules out Lost, even at its last good place at z = 20, so this hit can only
    // be the first box.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 10)) << "the rest of the world still answers";
}

} // namespace
