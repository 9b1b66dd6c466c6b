// Contact and trigger callbacks: who receives them, when (enter, stay, exit by step), with what
// points and normals, the layer matrix and ignored pairs, and colliders that go away mid-contact.
#include "PhysicsTestSupport.h"

using namespace phystest;

namespace {

class PhysicsContact : public PhysicsTest {};

// A kinematic probe moved by hand, one step at a time.
struct Probe {
    GameObject* go;
    Rigidbody* body;
};

// Kinematic, so gravity and contacts leave the ball where the test puts it. The object is returned
// for moving it, the body for comparing it with what a collider is attached to.
Probe KinematicBall(const std::string& name, const Vector3& at, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    return {go, rb};
}

// The ball's underside starts 0.5 above the floor and lands after about 0.32 s, or 16 steps, at
// 3.1 m/s. That leaves some 44 of the 60 steps for Stay, hence the bound of 30.
TEST_F(PhysicsContact, ABallLandingEntersOnceStaysWhileRestingAndBothSidesHear) {
    GameObject* floor = Floor();
    auto* floorRec = floor->AddComponent<PhysicsTestRecorder>();
    GameObject* ball = Ball("Ball", Vector3(0, 1.0f, 0));
    Body(ball);
    auto* ballRec = ball->AddComponent<PhysicsTestRecorder>();

    Steps(60);
    EXPECT_EQ(ballRec->Count("CollisionEnter"), 1);
    EXPECT_EQ(floorRec->Count("CollisionEnter"), 1);
    EXPECT_EQ(ballRec->Count("CollisionExit"), 0);
    EXPECT_GT(ballRec->Count("CollisionStay"), 30);
    ASSERT_FALSE(ballRec->collisions.empty());
    // The first record belongs to the Enter. A collision describes the other side, so it names the
    // floor, and its rigidbody is null because the floor has none; thisCollider in a contact is
    // the listener's own.
    const Collision& hit = ballRec->collisions.front();
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, floor->transform());
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_TRUE(Near(hit.GetContact(0).normal, Vector3::up(), 0.05f)) << "out of the floor, towards the ball";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.GetContact(0).otherCollider, floor->GetComponent<BoxCollider>());
    EXPECT_LT(hit.relativeVelocity.y, -1.0f) << "the ball came down at about 3 m/s";
    EXPECT_GT(hit.impulse.y, 0.0f);
    // The floor hears of the same contact mirrored: the ball is the other side and the normal
    // points down.
    const Collision& seen = floorRec->collisions.front();
    EXPECT_EQ(seen.gameObject, ball);
    EXPECT_EQ(seen.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_TRUE(Near(seen.GetContact(0).normal, Vector3::down(), 0.05f));
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f) << "it rests on the floor";
}

TEST_F(PhysicsContact, LiftingTheBallEndsTheContactAtTheNextStep) {
    Floor();
    GameObject* ball = Ball("Ball", Vector3(0, 0.5f, 0));
    Body(ball);
    auto* rec = ball->AddComponent<PhysicsTestRecorder>();
    Steps(5);
    ASSERT_EQ(rec->Count("CollisionEnter"), 1);
    ball->transform()->SetPosition(Vector3(0, 5, 0));
    // Counted before the steps run, so the exit must fall on the first step after the lift; the
    // whole list is compared, so it must also come just once.
    int lifted = PhysicsTestRecorder::StepCount();
    Steps(2);
    ASSERT_EQ(rec->Steps("CollisionExit"), std::vector<int>{lifted + 1});
}

TEST_F(PhysicsContact, TriggerEnterStayAndExitComeOnTheStepsOfTheTrueOverlap) {
    GameObject* zone = Ball("Zone", Vector3(0, 0, 0), 1.0f);
    zone->GetComponent<SphereCollider>()->setIsTrigger(true);
    auto* zoneRec = zone->AddComponent<PhysicsTestRecorder>();
    // A small box beside the sphere's corner: the boxes around both overlap, the shapes don't.
    GameObject* crate = Box("Crate", Vector3(0.95f, 0.95f, 0), Vector3(0.2f, 0.2f, 0.2f));
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* crateRec = crate->AddComponent<PhysicsTestRecorder>();

    // The crate's nearest corner is at (0.85, 0.85), 1.2 from the centre of a sphere of radius 1,
    // while the bounding boxes overlap between 0.85 and 1. The overlap must be decided by the
    // shapes themselves.
    Steps(3);
    EXPECT_TRUE(zoneRec->got.empty()) << "bounding boxes touch, the sphere does not";
    crate->transform()->SetPosition(Vector3(0.5f, 0, 0));
    // The next step is the first to see the new position. Of the three steps that follow, the
    // first brings Enter and the other two Stay; the step that brings Exit has no Stay either.
    int in = PhysicsTestRecorder::StepCount() + 1;
    Steps(3);
    crate->transform()->SetPosition(Vector3(1.3f, 0, 0));
    int out = PhysicsTestRecorder::StepCount() + 1;
    Steps(3);

    EXPECT_EQ(zoneRec->Steps("TriggerEnter"), std::vector<int>{in});
    EXPECT_EQ(zoneRec->Steps("TriggerStay"), (std::vector<int>{in + 1, in + 2}));
    EXPECT_EQ(zoneRec->Steps("TriggerExit"), std::vector<int>{out});
    EXPECT_EQ(crateRec->Steps("TriggerEnter"), std::vector<int>{in});
    EXPECT_EQ(crateRec->Steps("TriggerExit"), std::vector<int>{out});
    EXPECT_EQ(crateRec->got.front().other, "Zone");
    EXPECT_EQ(zoneRec->got.front().other, "Crate");
    for (const Received& r : zoneRec->got) EXPECT_TRUE(r.inFixedStep) << "callbacks run inside the fixed step";
}

TEST_F(PhysicsContact, AFallingBodyPassesThroughATrigger) {
    GameObject* zone = Box("Zone", Vector3(0, 5, 0), Vector3(4, 1, 4));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = zone->AddComponent<PhysicsTestRecorder>();
    GameObject* ball = Ball("Ball", Vector3(0, 8, 0), 0.25f);
    Body(ball);
    // 1.6 s of free fall is over 12 m, so from 8 the ball goes right through the zone, which spans
    // 4.5 to 5.5.
    Steps(80);
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
    EXPECT_EQ(rec->Count("TriggerExit"), 1);
    EXPECT_LT(ball->transform()->position().y, 4.0f) << "triggers don't hold bodies up";
}

TEST_F(PhysicsContact, TriggersNeedABodyOnOneSide) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = zone->AddComponent<PhysicsTestRecorder>();
    // Two overlapping colliders without a body make no callbacks; a kinematic body on one side is
    // enough to start them.
    Box("StaticInside", Vector3(0, 0, 0));
    Steps(3);
    EXPECT_TRUE(rec->got.empty());
    KinematicBall("Moving", Vector3(1, 0, 0));
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
}

TEST_F(PhysicsContact, KinematicBodiesMeetingStaticOnesMakeNoCollisionCallbacks) {
    auto* rec = Box("Wall", Vector3(0, 0, 0))->AddComponent<PhysicsTestRecorder>();
    // The ball reaches to x = 0.3, inside the wall, but a kinematic body against a static collider
    // counts as no collision. A trigger would hear of the same meeting.
    KinematicBall("Pusher", Vector3(0.8f, 0, 0));
    Steps(3);
    EXPECT_TRUE(rec->got.empty());
}

TEST_F(PhysicsContact, ABodysObjectHearsForItsChildColliders) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2, 2, 2));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    Probe car = KinematicBall("Car", Vector3(10, 0, 0), 0.1f);
    auto* carRec = car.go->AddComponent<PhysicsTestRecorder>();
    GameObject* bumper = Box("Bumper", Vector3(10, 0, 1));
    bumper->transform()->SetParent(car.go->transform());
    auto* bumperRec = bumper->AddComponent<PhysicsTestRecorder>();
    Steps(1);
    // The car's own ball ends at z = -1.9, short of the zone's face at -1, while the bumper, 1
    // ahead of it, is centred on that face. The callback goes to the object with the body and to
    // the one with the collider, once each.
    car.go->transform()->SetPosition(Vector3(0, 0, -2)); // only the bumper reaches the zone
    Steps(1);
    EXPECT_EQ(carRec->Count("TriggerEnter"), 1);
    EXPECT_EQ(bumperRec->Count("TriggerEnter"), 1);
}

TEST_F(PhysicsContact, TriggerCollidersOnABodyMoveWithIt) {
    Probe car = KinematicBall("Car", Vector3(10, 0, 0), 0.1f);
    GameObject* sensor = Box("Sensor", Vector3(10, 0, 0));
    sensor->GetComponent<BoxCollider>()->setIsTrigger(true);
    sensor->transform()->SetParent(car.go->transform());
    auto* rec = sensor->AddComponent<PhysicsTestRecorder>();
    Box("Post", Vector3(0, 0, 0));
    Steps(1);
    EXPECT_TRUE(rec->got.empty());
    // The sensor has no body of its own and the post is static, so the overlap is reported only
    // because the sensor belongs to the car's body and is carried along by it.
    car.go->transform()->SetPosition(Vector3(0.5f, 0, 0));
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
    EXPECT_EQ(sensor->GetComponent<BoxCollider>()->attachedRigidbody(), car.body);
}

struct Separation {
    const char* name;
    // Makes the pair ignore each other. It is a plain function pointer, so the lambdas given for
    // it can't capture; they work from the two colliders or from fixed layers.
    void (*apart)(Collider* ball, Collider* floor);
};

class PhysicsContactIgnore : public PhysicsContact, public ::testing::WithParamInterface<Separation> {};

TEST_P(PhysicsContactIgnore, IgnoredPairsFallThroughWithoutCallbacks) {
    GameObject* floor = Floor("Floor", 9);
    GameObject* ball = Ball("Ball", Vector3(0, 1, 0), 0.5f, 8);
    Body(ball);
    auto* rec = ball->AddComponent<PhysicsTestRecorder>();
    GetParam().apart(ball->GetComponent<Collider>(), floor->GetComponent<Collider>());
    Steps(50);
    EXPECT_TRUE(rec->got.empty());
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

// Both cases name the floor's side first, the reverse of the order in which the test passes the
// colliders: the order must not matter.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContactIgnore,
    ::testing::Values(Separation{"LayerMatrix", [](Collider*, Collider*) { Physics::IgnoreLayerCollision(9, 8); }},
                      Separation{"Pair", [](Collider* a, Collider* b) { Physics::IgnoreCollision(b, a); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each rule is set, read back with the sides swapped and taken off again. If either stayed in
// force, the ball would fall through instead of resting at 0.5.
TEST_F(PhysicsContact, IgnoringCanBeUndone) {
    GameObject* floor = Floor("Floor", 9);
    GameObject* ball = Ball("Ball", Vector3(0, 1, 0), 0.5f, 8);
    Body(ball);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Physics::IgnoreLayerCollision(8, 9, false);
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), floor->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor->GetComponent<Collider>(), ball->GetComponent<Collider>()));
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), floor->GetComponent<Collider>(), false);
    Steps(50);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsContact, TheLayerMatrixActsOnABodysChildCollidersOneByOne) {
    Floor("Floor", 9);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 2, 0));
    Body(crate);
    GameObject* low = Box("Low", Vector3(0, 1, 0), Vector3(1, 1, 1), 8); // reaches the floor first
    low->transform()->SetParent(crate->transform());
    GameObject* high = Box("High", Vector3(0, 2.5f, 0), Vector3(3, 1, 3), 10);
    high->transform()->SetParent(crate->transform());
    // Layer 8 is the low box's alone, so one body has a collider that ignores the floor and
    // another that is held by it. The crate drops 2 m until the wide box's underside, which starts
    // at 2, lands.
    Physics::IgnoreLayerCollision(8, 9);
    auto* rec = crate->AddComponent<PhysicsTestRecorder>();
    Steps(80);
    // The low box passes through; the wide one on layer 10 lands.
    EXPECT_NEAR(high->transform()->position().y, 0.5f, 0.05f);
    ASSERT_FALSE(rec->collisions.empty());
    EXPECT_EQ(rec->collisions.front().GetContact(0).thisCollider, high->GetComponent<BoxCollider>());
}

TEST_F(PhysicsContact, DisabledAndDeactivatedCollidersLeaveWithAnExit) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = zone->AddComponent<PhysicsTestRecorder>();
    Probe a = KinematicBall("A", Vector3(1, 0, 0));
    Probe b = KinematicBall("B", Vector3(-1, 0, 0));
    Steps(2);
    ASSERT_EQ(rec->Count("TriggerEnter"), 2);
    // A disabled collider and a deactivated object must both end their overlap with an Exit at the
    // next step. Enabling the collider again starts a new overlap, which takes the enters from 2
    // to 3.
    a.go->GetComponent<SphereCollider>()->setEnabled(false);
    b.go->SetActive(false);
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerExit"), 2);
    a.go->GetComponent<SphereCollider>()->setEnabled(true);
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerEnter"), 3);
}

TEST_F(PhysicsContact, CollidersDestroyedInACallbackAreSafe) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = zone->AddComponent<PhysicsTestRecorder>();
    Probe a = KinematicBall("A", Vector3(1, 0, 0));
    Probe b = KinematicBall("B", Vector3(-1, 0, 0));
    auto* aRec = a.go->AddComponent<PhysicsTestRecorder>();
    // A Ref reads as null once its object is destroyed, so the test can ask about objects whose
    // raw pointers in the probes are no longer valid.
    Ref<GameObject> aRef = a.go, bRef = b.go, zoneRef = zone;
    // The zone wipes out whatever enters; A's own callback then never sees a dangling zone.
    rec->onTriggerEnter = [&](Collider* other) {
        if (other->gameObject() == bRef.get()) Object::Destroy(other->gameObject());
        // The immediate destroy comes last because other must not be read after it. B's Destroy
        // above is the deferred kind, so both ways are tried.
        if (other->gameObject() == aRef.get()) Object::DestroyImmediate(other->gameObject());
    };
    Steps(3);
    EXPECT_TRUE(aRef.IsNull());
    EXPECT_TRUE(bRef.IsNull());
    EXPECT_FALSE(zoneRef.IsNull());
    (void)aRec;
    Probe c = KinematicBall("C", Vector3(0, 1, 0));
    auto* cRec = c.go->AddComponent<PhysicsTestRecorder>();
    // Now the newcomer destroys the zone it has entered, and the zone's recorder with it. With A
    // and B gone too, the overlap query at the end finds C alone.
    cRec->onTriggerEnter = [&](Collider* other) { Object::DestroyImmediate(other->gameObject()); };
    Steps(2);
    EXPECT_TRUE(zoneRef.IsNull()) << "the zone itself can go in the middle of a callback";
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 0), 3).size() == 1);
}

TEST_F(PhysicsContact, DisabledBehavioursStillHearContacts) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = zone->AddComponent<PhysicsTestRecorder>();
    // Disabling the recorder does not silence it; deactivating its object does, even for the exit
    // that the deactivation causes.
    rec->enabled = false;
    KinematicBall("A", Vector3(1, 0, 0));
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
    zone->SetActive(false);
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerExit"), 0) << "an inactive object hears nothing";
}

TEST_F(PhysicsContact, ABodyThatSleepsOnTheFloorStaysInContact) {
    Floor();
    GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Rigidbody* rb = Body(crate);
    auto* rec = crate->AddComponent<PhysicsTestRecorder>();
    // Four seconds are enough for the crate to fall asleep. That must not count as leaving: no
    // Exit, no second Enter, and a Stay as the last thing heard.
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rec->Count("CollisionEnter"), 1);
    EXPECT_EQ(rec->Count("CollisionExit"), 0);
    EXPECT_EQ(rec->got.back().what, "CollisionStay");
}

TEST_F(PhysicsContact, MovingATriggerAwayFromASleepingBodyEndsTheOverlap) {
    Floor();
    GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Rigidbody* rb = Body(crate);
    // The zone spans y from -0.5 to 2.5 and so overlaps the floor too, but neither has a body,
    // which leaves the crate's as the single enter.
    GameObject* zone = Box("Zone", Vector3(0, 1, 0), Vector3(3, 3, 3));
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = zone->AddComponent<PhysicsTestRecorder>();
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
    // Lifted clear by a hair: the bounding boxes still touch, the shapes don't.
    zone->transform()->SetPosition(Vector3(0, 2.54f, 0));
    // The zone's underside is now at 2.54 - 1.5 = 1.04 and the crate's top at 1. The crate was
    // asleep and has not moved, so the end of the overlap must be noticed from the zone's move.
    Steps(2);
    EXPECT_EQ(rec->Count("TriggerExit"), 1);
}

// A trigger sphere on a kinematic body (a land mine's) against every kind of collider: one that
// reaches a hair into the sphere is entered and then stays, one a hair short is never heard,
// however the other is shaped (the sphere's centre may even sit inside it).
TEST_F(PhysicsContact, ATriggerHearsEveryShapeThatReachesIntoItAndNoneThatFallsShort) {
    struct Case {
        const char* name;
        // Builds the other collider with its surface nearest the sphere's centre at (0, -depth, 0)...
        GameObject* (*make)(float top);
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {Vector3(-3, 0, -3), Vector3(3, 0, -3), Vector3(3, 0, 3), Vector3(-3, 0, 3)};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->MarkChanged();
    static std::shared_ptr<Mesh> plate;
    plate = mesh;
    const Case cases[] = {
        {"StaticBox", [](float top) { return Box("Other", Vector3(0, top - 0.5f, 0)); }},
        {"StaticBall", [](float top) { return Ball("Other", Vector3(0, top - 0.5f, 0)); }},
        {"StaticCapsule",
         [](float top) {
             GameObject* go = GameObject::Create("Other");
             go->transform()->SetPosition(Vector3(0, top - 0.3f, 0));
             auto* c = go->AddComponent<CapsuleCollider>();
             c->radius = 0.3f;
             c->height = 3;
             c->direction = 0;
             return go;
         }},
        {"StaticMesh",
         [](float top) {
             GameObject* go = GameObject::Create("Other");
             go->transform()->SetPosition(Vector3(0.4f, top, 0.2f));
             go->AddComponent<MeshCollider>()->sharedMesh = plate;
             return go;
         }},
        {"Terrain",
         [](float top) {
             auto data = std::make_shared<TerrainData>();
             data->size = Vector3(8, 1, 8);
             data->SetHeightmapResolution(9);
             data->MarkChanged();
             GameObject* go = GameObject::Create("Other");
             go->transform()->SetPosition(Vector3(-4, top, -4));
             go->AddComponent<TerrainCollider>()->terrainData = data;
             return go;
         }},
        {"ChildOfABody",
         [](float top) {
             GameObject* body = GameObject::Create("Body");
             body->transform()->SetPosition(Vector3(5, top - 0.5f, 0));
             auto* rb = body->AddComponent<Rigidbody>();
             rb->useGravity = false;
             body->AddComponent<BoxCollider>();
             GameObject* near = Box("Other", Vector3(0, top - 0.5f, 0));
             near->transform()->SetParent(body->transform());
             return near;
         }},
    };
    const float radius = 1.2f;
    for (const Case& c : cases) {
        for (float gap : {-0.02f, 0.02f}) {
            SCOPED_TRACE(std::string(c.name) + (gap < 0 ? " reaching in" : " falling short"));
            Engine::Reset();
            PhysicsTestRecorder::StepCount() = 0;
            Probe mine = KinematicBall("Mine", Vector3(0, 0, 0), radius);
            mine.go->GetComponent<SphereCollider>()->setIsTrigger(true);
            auto* rec = mine.go->AddComponent<PhysicsTestRecorder>();
            c.make(-radius - gap);
            Steps(3);
            if (gap < 0) {
                EXPECT_EQ(rec->Steps("TriggerEnter"), std::vector<int>{1});
                EXPECT_EQ(rec->Steps("TriggerStay"), (std::vector<int>{2, 3}));
                EXPECT_EQ(rec->got.front().other, "Other");
            } else {
                EXPECT_TRUE(rec->got.empty());
            }
        }
    }
    // The sphere's centre inside a small box, as a mine's sits inside its casing.
    Engine::Reset();
    PhysicsTestRecorder::StepCount() = 0;
    Probe mine = KinematicBall("Mine", Vector3(0, 0, 0), radius);
    mine.go->GetComponent<SphereCollider>()->setIsTrigger(true);
    auto* rec = mine.go->AddComponent<PhysicsTestRecorder>();
    Box("Casing", Vector3(0, 0, 0), Vector3(0.3f, 0.1f, 0.3f));
    Steps(3);
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
    EXPECT_EQ(rec->Count("TriggerStay"), 2);
    mine.go->transform()->SetPosition(Vector3(0, 1.45f, 0)); // clear of the casing's top at 0.05
    Steps(1);
    EXPECT_EQ(rec->Count("TriggerExit"), 1);
}

// Boxes meet square-cornered: a turned crate's corner a centimetre into a box trigger's face is
// inside it, a centimetre short is not.
TEST_F(PhysicsContact, ATurnedBoxsCornerEntersABoxTriggerAtTheFaceItself) {
    const float corner = 0.5f * std::sqrt(2.0f); // centre to corner of a unit box turned 45 degrees
    for (float gap : {-0.01f, 0.01f}) {
        SCOPED_TRACE(gap < 0 ? "reaching in" : "falling short");
        Engine::Reset();
        GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2, 2, 2));
        zone->GetComponent<BoxCollider>()->setIsTrigger(true);
        auto* rec = zone->AddComponent<PhysicsTestRecorder>();
        GameObject* crate = Box("Crate", Vector3(1 + corner + gap, 0, 0));
        crate->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
        crate->AddComponent<Rigidbody>()->isKinematic = true;
        Steps(2);
        EXPECT_EQ(rec->Count("TriggerEnter"), gap < 0 ? 1 : 0);
    }
}

} // namespace
