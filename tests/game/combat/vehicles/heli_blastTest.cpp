// A destroyed helicopter's falling wreck: it drops, and where it first touches anything the final
// wreck and the explosion appear and the falling one goes.
#include "VehicleTestSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/heli_blast.h"
#include "game/mission/helpers/destroy_after.h"

using coretest::CoreTest;
using namespace vehicletest;

namespace {

// Checks the wreck both by calling destory() directly and through the whole chain:
// EnemyVehicleHealth runs out of health, puts the falling wreck in the helicopter's place, and the
// wreck's contact with the ground produces the final wreck and the explosion. SetUp() prepares all
// three as templates, and the tests count and locate their copies by name through Copies(). The
// chain needs the ground in place before the helicopter is shot.
class heli_blastTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        finalWreck = Template("FinalWreck");
        explosion = Template("Explosion");
        // While this scope lives, new objects go into the template scene, so the falling wreck
        // built below is a source for copies and not a wreck that drops by itself.
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        falling = GameObject::Create("FallingWreck");
        falling->AddComponent<BoxCollider>()->size = Vector3(2, 1, 4);
        falling->AddComponent<Rigidbody>();
        auto* blast = falling->AddComponent<heli_blast>();
        blast->destroyedObj = finalWreck;
        blast->Exp = explosion;
        falling->AddComponent<destroy_after>();
    }
    static void Ground() {
        GameObject* g = GameObject::Create("Ground");
        // The box is 1 high, so its centre at -0.5 puts the top face at height 0.
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size = Vector3(200, 1, 200);
        // Hands the new position to the physics world at once instead of waiting for its next
        // step.
        Physics::SyncTransforms();
    }
    GameObject* finalWreck = nullptr;
    GameObject* explosion = nullptr;
    GameObject* falling = nullptr;
};

TEST_F(heli_blastTest, DestoryLeavesTheFinalWreckAndTheExplosionWhereItStands) {
    GameObject* w = Object::Instantiate(falling, Vector3(4, 7, 1), Quaternion::Euler(0, 120, 0));
    // Kinematic, so the wreck cannot fall away from the pose that the copies are compared with.
    w->GetComponent<Rigidbody>()->isKinematic = true;
    w->GetComponent<heli_blast>()->destory();
    for (const char* name : {"FinalWreck", "Explosion"}) {
        std::vector<GameObject*> made = Copies(name);
        ASSERT_EQ(made.size(), 1u) << name;
        EXPECT_TRUE(coretest::Near(made[0]->transform()->position(), Vector3(4, 7, 1))) << name;
        EXPECT_TRUE(coretest::Near(made[0]->transform()->rotation(), Quaternion::Euler(0, 120, 0))) << name;
    }
}

TEST_F(heli_blastTest, WithoutTemplatesDestoryMakesNothing) {
    auto* blast = GameObject::Create("Wreck")->AddComponent<heli_blast>();
    blast->destory();
    EXPECT_TRUE(Copies("FinalWreck").empty());
    EXPECT_TRUE(Copies("Explosion").empty());
}

TEST_F(heli_blastTest, AShotDownHelicopterFallsAndBlowsUpOnceWhereItLands) {
    Ground();
    GameObject* heli = GameObject::Create("Heli");
    heli->transform()->SetPosition({10, 30, -5});
    // Solid until it is hit for the last time: the falling wreck must not land on it.
    heli->AddComponent<BoxCollider>()->size = Vector3(3, 3, 10);
    auto* health = heli->AddComponent<EnemyVehicleHealth>();
    health->Type = EnemyVehicleHealth::VehicleType::Heli;
    health->hitPoints = 50;
    health->destroyedObj = falling;
    Frames(1);
    health->ApplyDamage(60);
    std::vector<GameObject*> wrecks = Copies("FallingWreck");
    ASSERT_EQ(wrecks.size(), 1u);
    // A Ref turns false once its object is destroyed; the loop relies on that, since a raw pointer
    // would dangle.
    Ref<GameObject> wreck = wrecks[0];

    float lastHeight = 30;
    int frames = 0;
    // The limit of 600 frames, about 10 s, makes a wreck that never lands fail at the assertion
    // below instead of looping forever.
    while (wreck && frames < 600) {
        Frames(1);
        ++frames;
        // The landing may have happened inside the frame just run, and then there is no transform
        // left to read.
        if (!wreck) break;
        const float y = wreck->transform()->position().y;
        EXPECT_LE(y, lastHeight + 1e-4f) << "it only falls";
        lastHeight = y;
        EXPECT_TRUE(Copies("FinalWreck").empty()) << "nothing before it lands";
    }
    ASSERT_FALSE(wreck) << "the falling wreck is gone once it lands";
    EXPECT_GT(frames, 60) << "a fall from 30 m takes more than a second";
    std::vector<GameObject*> finals = Copies("FinalWreck"), blasts = Copies("Explosion");
    ASSERT_EQ(finals.size(), 1u);
    ASSERT_EQ(blasts.size(), 1u);
    const Vector3 at = finals[0]->transform()->position();
    EXPECT_NEAR(at.x, 10, 0.05f);
    EXPECT_NEAR(at.z, -5, 0.05f);
    // A wreck 1 high lying flat on the ground has its centre near 0.5; the bound leaves room for a
    // tilt or a contact slightly above rest.
    EXPECT_LT(at.y, 1.0f) << "on the ground";
    // One more second, in which a repeated contact would show up as a second copy.
    Frames(60);
    EXPECT_EQ(Copies("FinalWreck").size(), 1u);
    EXPECT_EQ(Copies("Explosion").size(), 1u);
}

} // namespace
