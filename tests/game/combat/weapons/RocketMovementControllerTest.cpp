// The rocket launcher's visible rocket: its flight to the hit point, the blast on bodies and
// ground, and its end after two seconds whatever it hit.
#include "CoreTestSupport.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/weapons/RocketMovementController.h"

using coretest::CoreTest;

namespace {

class RocketMovementControllerTest : public CoreTest {
protected:
    struct Rocket {
        GameObject* obj;
        RocketMovementController* flight;
        ExplosiveObject* explosive;
        MeshRenderer* mesh;
        GameObject* trail;
    };

    // Wires the rocket by hand; target and target_object are filled in after AddComponent but
    // before any frame runs, so the first update already sees them.
    static Rocket Launch(const Vector3& target, GameObject* struck) {
        Rocket r;
        r.obj = GameObject::Create("Rocket");
        r.mesh = r.obj->AddComponent<MeshRenderer>();
        r.explosive = r.obj->AddComponent<ExplosiveObject>();
        r.trail = GameObject::Create("Trail");
        r.trail->transform()->SetParent(r.obj->transform(), false);
        r.flight = r.obj->AddComponent<RocketMovementController>();
        r.flight->target = target;
        r.flight->target_object = struck;
        return r;
    }

    // The object stays at the origin wherever the rocket is sent: the flight goes by the target
    // point, and the object only supplies the tag and parentage that decide the blast.
    static GameObject* Target(const std::string& tag) {
        GameObject* t = GameObject::Create("Target");
        t->tag = tag;
        return t;
    }
};

TEST_F(RocketMovementControllerTest, FliesAtFiftyUnitsASecondFacingItsTarget) {
    Rocket r = Launch(Vector3(0, 0, 30), Target("Untagged"));
    Frames(1);
    EXPECT_TRUE(coretest::Near(r.obj->transform()->forward(), Vector3::forward()));
    // Thirty frames at 50/60 of a unit each make 25 units, so the rocket is still 5 short of its
    // target when its position is read.
    Frames(29);
    EXPECT_NEAR(r.obj->transform()->position().z, 30 * 50.0f / 60, 1e-3f);
}

struct BlastCase {
    const char* name;
    const char* tag;  // the struck object's
    bool soldierRoot; // the struck object hangs under a root tagged "enemy_soldier"
    bool blows;
};

class RocketBlast : public RocketMovementControllerTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(RocketBlast, BlowsUpOnArrivalOnlyAtBodiesAndGround) {
    const BlastCase& c = GetParam();
    GameObject* struck = Target(c.tag);
    // The struck object keeps its own tag, so in the Soldier case only the root's tag can bring
    // about the blast.
    if (c.soldierRoot) {
        GameObject* soldier = Target("enemy_soldier");
        struck->transform()->SetParent(soldier->transform(), false);
    }
    Rocket r = Launch(Vector3(0, 0, 10), struck);
    // The Ref reads as null once the object is destroyed, which a raw pointer would not show.
    Ref<GameObject> rocket = r.obj;
    // Ten units take 12 frames, so 20 leave room for the arrival.
    Frames(20);
    EXPECT_EQ(r.explosive->hitPoints < 0, c.blows);
    EXPECT_EQ(r.mesh->enabled, !c.blows);
    EXPECT_EQ(r.trail->activeSelf(), !c.blows);
    // This brings the count to 115 frames, about 1.92 s; the next ten make 125, about 2.08 s, so
    // the two checks straddle the two-second end.
    Frames(95);
    EXPECT_NE(rocket.get(), nullptr);
    Frames(10);
    EXPECT_EQ(rocket.get(), nullptr) << "two seconds after launch it is gone";
}

INSTANTIATE_TEST_SUITE_P(Targets, RocketBlast,
                         ::testing::Values(BlastCase{"Flesh", "Flesh", false, true},
                                           BlastCase{"Dirt", "Dirt", false, true},
                                           BlastCase{"Soldier", "Untagged", true, true},
                                           BlastCase{"Metal", "Metal", false, false},
                                           BlastCase{"Water", "Water", false, false}),
                         [](const ::testing::TestParamInfo<BlastCase>& i) { return std::string(i.param.name); });

TEST_F(RocketMovementControllerTest, TargetDestroyedBeforeArrivalMeansNoBlast) {
    GameObject* struck = Target("Flesh");
    Rocket r = Launch(Vector3(0, 0, 40), struck);
    // Five frames cover about 4 of the 40 units. Arrival would come near frame 48, and at frame 65
    // the rocket is still within its two seconds, so its components can be read.
    Frames(5);
    Object::Destroy(struck);
    Frames(60);
    EXPECT_EQ(r.explosive->hitPoints, 100);
    EXPECT_TRUE(r.mesh->enabled);
}

TEST_F(RocketMovementControllerTest, BlowsUpOnceThoughItStaysAtTheTarget) {
    Rocket r = Launch(Vector3(0, 0, 5), Target("Dirt"));
    Frames(30);
    // Arrival comes after 6 frames and leaves about 24 more at the target. One blast takes 100 to
    // -4900; a second would show as -9900.
    EXPECT_EQ(r.explosive->hitPoints, 100 - 5000);
}

TEST_F(RocketMovementControllerTest, RocketWithoutATargetIsGoneAtOnce) {
    Rocket r = Launch(Vector3::zero(), nullptr);
    Ref<GameObject> rocket = r.obj;
    Frames(2);
    EXPECT_EQ(rocket.get(), nullptr);
}

} // namespace
