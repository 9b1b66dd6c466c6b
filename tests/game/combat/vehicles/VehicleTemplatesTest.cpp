// The vehicle templates of the gameplay scene as the director spawns them: hit on their root where
// their health is, by the player's shots and the crosshair; the helicopter's rotors, smoke, gun and
// falling wreck; the wrecks and explosions of the humvee and the tank.
#include "../../mission/LevelSceneSupport.h"
#include "VehicleTestSupport.h"

#include "engine/audio/AudioTestProbe.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/PropellerRotate.h"
#include "game/combat/vehicles/PropellerRotateAlt.h"
#include "game/combat/vehicles/guns/hi_qm_Turret.h"
#include "game/combat/vehicles/heli_blast.h"
#include "game/combat/vehicles/heli_controller.h"
#include "game/mission/helpers/destroy_after.h"

#include <string>

using VehicleType = EnemyVehicleHealth::VehicleType;
using vehicletest::Copies;

namespace {

// The layers the player's shots never hit.
constexpr int kShotsIgnore = (1 << 2) | (1 << 8) | (1 << 11) | (1 << 12);

// Works on the templates as the level scene holds them: Spawn copies one into the running scene, a
// kill is dealt straight to its health component, and Copies finds the resulting wrecks and
// explosions by their "(Clone)" names. Ground is laid only where something has to land.
class VehicleTemplates : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        AudioTestProbe::Start();
        // A fixed seed makes each run draw the same random numbers.
        Random::InitState(3);
    }
    void TearDown() override {
        AudioTestProbe::Stop();
        LevelSceneFixture::TearDown();
    }
    static GameObject* Ground() {
        GameObject* g = GameObject::Create("Ground");
        // The slab is 1 thick and centred at -0.5, so its top lies at y = 0.
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
        // Hands the new slab's placement to the physics world at once, without waiting for the
        // next step.
        Physics::SyncTransforms();
        return g;
    }
    static GameObject* Spawn(const std::string& name, Vector3 at) {
        GameObject* t = Templates::Get(name);
        // An unknown name gives null, so a caller has to check the template or the copy first.
        return t ? Object::Instantiate(t, at, Quaternion::identity()) : nullptr;
    }
};

struct TemplateCase {
    const char* name;
    VehicleType type;
    const char* wreck;
};

class VehicleTemplate : public VehicleTemplates, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(VehicleTemplate, IsShotOnItsRootWhereItsHealthAndItsTargetMarkAre) {
    const TemplateCase& c = GetParam();
    GameObject* t = Templates::Get(c.name);
    ASSERT_TRUE(t) << c.name;
    auto* health = t->GetComponent<EnemyVehicleHealth>();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->Type, c.type);
    EXPECT_GT(health->hitPoints, 100);
    ASSERT_TRUE(health->destroyedObj);
    EXPECT_EQ(health->destroyedObj->name, c.wreck);
    EXPECT_TRUE(t->GetComponent<heli_controller>()) << "the crosshair's auto-fire aims at it";
    // A vehicle on layer 2, 8, 11 or 12 would let the player's shots pass through, so the one-bit
    // mask of its layer must share no bit with kShotsIgnore.
    EXPECT_EQ((1 << t->layer) & kShotsIgnore, 0);
    EXPECT_TRUE(t->GetComponent<Collider>());

    // A shot from 40 m off, from any side, stops on the root.
    GameObject* v = Spawn(c.name, {0, 0, 0});
    Physics::SyncTransforms();
    // Front, right side, back, and a slanting shot from above on the left, all aimed 1.2 above the
    // vehicle's origin.
    for (Vector3 from : {Vector3(0, 1.5f, 40), Vector3(40, 1.5f, 0), Vector3(0, 1.5f, -40), Vector3(-30, 25, 0)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, (Vector3(0, 1.2f, 0) - from).normalized(), hit, 100, ~kShotsIgnore))
            << c.name << " from " << from.x << "," << from.y << "," << from.z;
        // The first collider met must sit on the root itself: a child collider in front of it
        // would take the shot away from the object that carries EnemyVehicleHealth.
        EXPECT_TRUE(hit.collider->gameObject() == v) << hit.collider->gameObject()->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    VehicleTemplates, VehicleTemplate,
    ::testing::Values(TemplateCase{"EnemyHumvee", VehicleType::Humvee, "HumveeWreck"},
                      TemplateCase{"EnemyTank", VehicleType::EnemyCar, "TankWreck"},
                      TemplateCase{"EnemyHelicopter", VehicleType::Heli, "HelicopterFallingWreck"}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleTemplates, TheHumveeAndTheTankBlowUpWhereTheyStandAndTheirWrecksBurnOut) {
    for (const char* name : {"EnemyHumvee", "EnemyTank"}) {
        GameObject* v = Spawn(name, {20, 0, 30});
        ASSERT_TRUE(v) << name;
        auto* health = v->GetComponent<EnemyVehicleHealth>();
        Frames(1);
        EXPECT_FALSE(health->smoke_part) << name << " never smokes";
        const std::string wreckName = health->destroyedObj->name;
        // The probe keeps the plays of the whole test, so only those after this mark count;
        // otherwise the humvee's explosion would pass for the tank's.
        const size_t blastsBefore = AudioTestProbe::Plays().size();
        health->ApplyDamage(1000);
        // The wreck must appear inside ApplyDamage, before another frame runs.
        std::vector<GameObject*> wrecks = Copies(wreckName);
        ASSERT_EQ(wrecks.size(), 1u) << name;
        EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->position(), Vector3(20, 0, 30)));
        Frames(2);
        bool boom = false;
        for (size_t i = blastsBefore; i < AudioTestProbe::Plays().size(); ++i)
            boom |= AudioTestProbe::Plays()[i].clip.find("explosion") != std::string::npos;
        EXPECT_TRUE(boom) << name << " is heard blowing up";
        // A Ref turns false once its object is destroyed; the raw pointer could not tell that
        // after the 960 frames.
        Ref<GameObject> wreck = wrecks[0];
        Frames(16 * 60);
        EXPECT_FALSE(wreck) << name << "'s wreck clears the road";
    }
}

TEST_F(VehicleTemplates, TheHelicopterSpinsItsRotorsSmokesBelowTwoHundredAndFallsAsAWreck) {
    Ground();
    GameObject* heli = Spawn("EnemyHelicopter", {0, 25, 0});
    ASSERT_TRUE(heli);
    auto* health = heli->GetComponent<EnemyVehicleHealth>();
    auto* main = heli->GetComponentInChildren<PropellerRotate>();
    auto* tail = heli->GetComponentInChildren<PropellerRotateAlt>();
    ASSERT_TRUE(main && tail);
    const Quaternion mainBefore = main->transform()->rotation(), tailBefore = tail->transform()->rotation();
    // The tail rotor spins about the helicopter's side axis.
    EXPECT_TRUE(coretest::Near(tail->transform()->forward(), heli->transform()->right(), 1e-4f));
    Frames(3);
    EXPECT_FALSE(coretest::Near(main->transform()->rotation(), mainBefore));
    EXPECT_FALSE(coretest::Near(tail->transform()->rotation(), tailBefore));

    ASSERT_TRUE(health->smoke_part);
    EXPECT_FALSE(health->smoke_part->activeInHierarchy());
    // Leaves exactly 199, just under the limit of 200: with 1000 hit points the damage would be
    // 801. No frame runs before the check, so the smoke has to come on within the call.
    health->ApplyDamage(health->hitPoints - 199);
    EXPECT_TRUE(health->smoke_part->activeInHierarchy());

    Ref<GameObject> alive = heli;
    health->ApplyDamage(500);
    // Within the same frame the dead helicopter still exists and can be hit again; the second blow
    // must not leave a second wreck.
    health->ApplyDamage(500);
    std::vector<GameObject*> falling = Copies("HelicopterFallingWreck");
    ASSERT_EQ(falling.size(), 1u);
    Ref<GameObject> wreck = falling[0];
    EXPECT_TRUE(wreck->GetComponent<Rigidbody>() && wreck->GetComponent<heli_blast>() &&
                wreck->GetComponent<destroy_after>());
    Frames(1);
    EXPECT_FALSE(alive);
    int frames = 1;
    // Waits for the falling wreck to give way to the final one, with 900 frames as a limit, so a
    // wreck that does not land fails the test and does not hang it.
    while (wreck && frames < 900) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(wreck) << "it lands";
    EXPECT_GT(frames, 90) << "a fall from 25 m";
    // Copies compares whole names, so a HelicopterFallingWreck is not counted here.
    std::vector<GameObject*> finals = Copies("HelicopterWreck");
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_LT(finals[0]->transform()->position().y, 3.0f);
    EXPECT_EQ(Copies("VehicleExplosion").size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(VehicleTemplates, TheHelicopterFliesToItsPointThenAimsItsGunAtThePlayer) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({0, 2, 0});
    GameObject* point = GameObject::Create("HeliAttack");
    point->transform()->SetPosition({0, 20, 40});
    // About 80.6 units from the attack point, enough that the gun is expected to be off still
    // after the first 60 frames.
    GameObject* heli = Spawn("EnemyHelicopter", {0, 30, 120});
    ASSERT_TRUE(heli);
    auto* mover = heli->GetComponent<HeliController>();
    auto* behaviour = heli->GetComponent<heli_controller>();
    ASSERT_TRUE(mover && behaviour && behaviour->weapon);
    mover->EndPOs = point;
    mover->StartMove = true;
    hi_qm_Turret* gun = behaviour->weapon->GetComponent<hi_qm_Turret>();
    ASSERT_TRUE(gun);
    for (const Ref<GameObject>& effect : behaviour->MyParticals) ASSERT_TRUE(effect && !effect->activeSelf());
    Frames(60);
    EXPECT_FALSE(behaviour->weapon->activeSelf()) << "the gun waits for the arrival";
    EXPECT_FALSE(gun->Target);
    Frames(20 * 60);
    EXPECT_FALSE(mover->StartMove);
    EXPECT_LT(Vector3::Distance(heli->transform()->position(), point->transform()->position()), 2.0f);
    EXPECT_TRUE(behaviour->weapon->activeSelf());
    EXPECT_TRUE(gun->Target.get() == player->transform());
    for (const Ref<GameObject>& effect : behaviour->MyParticals) EXPECT_TRUE(effect->activeSelf());
    // A gunship: it holds the heading it came in on, its gun turns to the player and fires rockets.
    EXPECT_TRUE(coretest::Near(heli->transform()->forward(), Vector3(0, 0, 1), 1e-3f)) << "it holds its heading";
    ASSERT_TRUE(gun->Canom);
    EXPECT_TRUE(coretest::Near(gun->Canom->forward(),
                               (player->transform()->position() - gun->Canom->position()).normalized(), 0.06f))
        << "its gun aims at the player";
    EXPECT_TRUE(gun->rocket);
}

} // namespace
