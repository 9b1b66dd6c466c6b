// Vehicle health: hits from any weapon, the helicopter's smoke, the wreck, the riding soldiers
// and the one kill report by kind that the director counts.
#include "VehicleTestSupport.h"
#include "../weapons/WeaponTestRig.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"

#include <string>

using coretest::CoreTest;
using VehicleType = EnemyVehicleHealth::VehicleType;
using namespace vehicletest;

namespace {

// Builds small scenes around one vehicle, damages it and checks what its destruction leaves
// behind: the wreck, the director's remaining counts, the soldier registry and the smoke object.
// The fixture keeps the global level number and kill count from leaking between tests and supplies
// a vehicle ready to be hit; the parameterised suites derive from it and run one body over a table
// of cases. Tests run a frame after setup so the vehicle can find its director and riders before
// the first hit. Damage acts at once, but the destroyed object lives until the next frame is run,
// so wrecks and counts are checked right after a hit and removal only after another Frames(1).
class EnemyVehicleHealthTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The level number and kill count are static and outlive a test, so the level is saved
        // here and put back in TearDown.
        savedLevel = GameManager::level_no;
        GameManager::soldier_killed = 0;
        // A fixed seed makes random rolls, such as the damage of a weapon hit, repeat from run to
        // run.
        Random::InitState(5);
    }
    void TearDown() override {
        GameManager::level_no = savedLevel;
        GameManager::soldier_killed = 0;
        CoreTest::TearDown();
    }

    // A vehicle standing at `at`, turned a quarter round, with a hidden smoke object and a wreck.
    EnemyVehicleHealth* Vehicle(VehicleType type, float hitPoints, Vector3 at = {5, 0, 7}) {
        GameObject* v = GameObject::Create("Vehicle");
        v->transform()->SetPosition(at);
        // The turn differs from the identity rotation, so a wreck that ignored the vehicle's
        // rotation would fail the kill test.
        v->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        GameObject* smoke = GameObject::Create("Smoke");
        smoke->transform()->SetParent(v->transform(), false);
        // Smoke starts hidden, so finding it active later means that a hit switched it on.
        smoke->SetActive(false);
        auto* health = v->AddComponent<EnemyVehicleHealth>();
        health->Type = type;
        health->hitPoints = hitPoints;
        health->smoke_part = smoke;
        // The template is made on the first call and kept, so several vehicles in one test share a
        // single "Wreck" template.
        health->destroyedObj = wreck ? wreck : (wreck = Template("Wreck"));
        return health;
    }

    int savedLevel = 1;
    GameObject* wreck = nullptr;
};

// ---------------------------------------------------------------- the kill report

struct KillCase {
    const char* label;
    VehicleType type;
    int humvees, helis, tanks; // left to come after the kill (two of each before)
    const char* replacement;   // the director's template that comes back at spawn point 0
};

class VehicleKill : public EnemyVehicleHealthTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(VehicleKill, IsReportedOnceByKindAndItsReplacementComesFromTheFirstSpawnPoint) {
    const KillCase& c = GetParam();
    VehicleShakeCounter* shake = MainCamera();
    Director d = MakeDirector();
    EnemyVehicleHealth* v = Vehicle(c.type, 120);
    Frames(1);
    // Confirms the link to the director first; without it the counts below would stay at two for a
    // reason unrelated to the kill.
    ASSERT_TRUE(v->WaveSystem.get() == d.system);

    // The first hit takes 120 hit points far below zero. The object still exists for the rest of
    // the frame, so the next two hits reach a vehicle already destroyed and must add no second
    // wreck, report, replacement or camera shake.
    v->ApplyDamage(1000); // an air-strike missile
    v->ApplyDamage(13);   // and a bullet in the same frame, before the vehicle is gone
    v->ApplyDamage(1000);
    EXPECT_EQ(d.humveesLeft(), c.humvees);
    EXPECT_EQ(d.helisLeft(), c.helis);
    EXPECT_EQ(d.tanksLeft(), c.tanks);
    std::vector<GameObject*> wrecks = Copies("Wreck");
    ASSERT_EQ(wrecks.size(), 1u) << "one wreck";
    EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->position(), Vector3(5, 0, 7)));
    EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->rotation(), Quaternion::Euler(0, 90, 0)));
    std::vector<GameObject*> back = Copies(c.replacement);
    ASSERT_EQ(back.size(), 1u);
    const Vector3 expected = std::string(c.replacement) == "Humvee" ? d.humveePoint0
                             : std::string(c.replacement) == "Heli" ? d.heliPoint0
                                                                    : d.tankPoint0;
    EXPECT_TRUE(coretest::Near(back[0]->transform()->position(), expected));
    // Summed over the three kinds, this also rules out a replacement of the wrong kind beside the
    // right one.
    EXPECT_EQ(Copies("Humvee").size() + Copies("Heli").size() + Copies("Tank").size(), 1u);
    EXPECT_EQ(shake->shakes, 1);

    // The Ref turns false once its object is destroyed, so it can be tested after the frame where
    // a plain pointer would dangle.
    Ref<GameObject> vehicle = v->gameObject();
    Frames(1);
    EXPECT_FALSE(vehicle) << "the vehicle is gone at the end of the frame";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A kill lowers only its own kind's count from two to one; EnemyCar is the type counted as a tank.
INSTANTIATE_TEST_SUITE_P(EnemyVehicleHealth, VehicleKill,
                         ::testing::Values(KillCase{"Humvee", VehicleType::Humvee, 1, 2, 2, "Humvee"},
                                           KillCase{"Tank", VehicleType::EnemyCar, 2, 2, 1, "Tank"},
                                           KillCase{"Helicopter", VehicleType::Heli, 2, 1, 2, "Heli"}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.label); });

TEST_F(EnemyVehicleHealthTest, WithoutADirectorTheVehicleIsStillDestroyed) {
    EnemyVehicleHealth* v = Vehicle(VehicleType::Humvee, 20);
    Frames(1);
    EXPECT_FALSE(v->WaveSystem);
    Ref<GameObject> vehicle = v->gameObject();
    // Damage equal to the hit points leaves exactly zero, which already counts as destroyed.
    v->ApplyDamage(20);
    EXPECT_EQ(Copies("Wreck").size(), 1u);
    Frames(1);
    EXPECT_FALSE(vehicle);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EnemyVehicleHealthTest, AVehicleWithoutAWreckTemplateIsRemovedAllTheSame) {
    EnemyVehicleHealth* v = Vehicle(VehicleType::EnemyCar, 10);
    v->destroyedObj = nullptr;
    Frames(1);
    Ref<GameObject> vehicle = v->gameObject();
    v->ApplyDamage(12);
    Frames(1);
    EXPECT_FALSE(vehicle);
    EXPECT_TRUE(Copies("Wreck").empty());
}

// ---------------------------------------------------------------- smoke

struct SmokeCase {
    const char* label;
    VehicleType type;
    float hitPoints, damage;
    bool smoke;
};

class VehicleSmoke : public EnemyVehicleHealthTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(VehicleSmoke, ShowsOnHelicoptersBelowTwoHundredOnly) {
    const SmokeCase& c = GetParam();
    EnemyVehicleHealth* v = Vehicle(c.type, c.hitPoints);
    Frames(1);
    v->ApplyDamage(c.damage);
    EXPECT_EQ(v->smoke_part->activeSelf(), c.smoke);
}

// The limit is strict: 210 - 11 = 199 shows smoke, 210 - 10 = 200 does not. A helicopter starting
// at 150 is below it from the outset, yet its smoke is expected after a hit, here at 140. Humvees
// and tanks stay clear even at 50.
INSTANTIATE_TEST_SUITE_P(EnemyVehicleHealth, VehicleSmoke,
                         ::testing::Values(SmokeCase{"HelicopterAt199", VehicleType::Heli, 210, 11, true},
                                           SmokeCase{"HelicopterAt200", VehicleType::Heli, 210, 10, false},
                                           SmokeCase{"HelicopterStartingLowOnFirstHit", VehicleType::Heli, 150, 10,
                                                     true},
                                           SmokeCase{"HumveeAt199", VehicleType::Humvee, 210, 11, false},
                                           SmokeCase{"HumveeAt50", VehicleType::Humvee, 210, 160, false},
                                           SmokeCase{"TankAt50", VehicleType::EnemyCar, 210, 160, false}),
                         [](const ::testing::TestParamInfo<SmokeCase>& info) { return std::string(info.param.label); });

TEST_F(EnemyVehicleHealthTest, AHelicopterWithoutSmokeTakesItsHitsAndFalls) {
    EnemyVehicleHealth* v = Vehicle(VehicleType::Heli, 210);
    v->smoke_part = nullptr;
    Frames(1);
    // Leaves 110, under the smoke limit, so the hit arrives where smoke would be shown while there
    // is no object to show.
    v->ApplyDamage(100);
    EXPECT_EQ(v->hitPoints, 110);
    v->ApplyDamage(110);
    EXPECT_EQ(Copies("Wreck").size(), 1u);
}

// ---------------------------------------------------------------- the player's weapons

class VehicleUnderFire : public EnemyVehicleHealthTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EnemyVehicleHealthTest::SetUp();
        // Stored preferences are cleared before the rig is built, so that values saved by another
        // test can't affect it.
        PlayerPrefs::DeleteAll();
        rig = weapontest::BuildRig();
        Frames(30);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        EnemyVehicleHealthTest::TearDown();
    }
    weapontest::Rig rig;
};

TEST_P(VehicleUnderFire, EveryShotTakesTenToFourteenWhateverTheWeaponsDamage) {
    Director d = MakeDirector();
    GameObject* box = rig.Box("Humvee", 10, 0, "Metal");
    auto* v = box->AddComponent<EnemyVehicleHealth>();
    v->hitPoints = 100;
    v->destroyedObj = Template("Wreck");
    Frames(1);
    rig.weapon->damage = GetParam();
    Ref<GameObject> vehicle = box;
    int shots = 0;
    // The cap of 20 ends the loop if the vehicle never dies.
    while (vehicle && shots < 20) {
        const float before = v->hitPoints;
        rig.weapon->HitObject(rig.Ahead(), Vector3::forward(), false);
        ++shots;
        // The killing shot is left out of the range check. Hit points are read before the frame
        // runs, while the component still exists.
        if (v->hitPoints > 0) {
            EXPECT_GE(before - v->hitPoints, 10);
            EXPECT_LE(before - v->hitPoints, 14);
        }
        Frames(1);
    }
    EXPECT_FALSE(vehicle);
    // Seven shots of 14 take only 98, so an eighth is needed; ten shots of 10 take exactly 100.
    EXPECT_GE(shots, 8) << "100 hit points need 8 shots at the least";
    EXPECT_LE(shots, 10) << "and 10 at the most";
    EXPECT_EQ(d.humveesLeft(), 1);
    EXPECT_EQ(Copies("Wreck").size(), 1u);
}

// If the weapon's own damage counted, 500 would kill in one shot and 1 would not kill within the
// cap.
INSTANTIATE_TEST_SUITE_P(EnemyVehicleHealth, VehicleUnderFire, ::testing::Values(1, 20, 75, 500));

// ---------------------------------------------------------------- riding soldiers

TEST_F(EnemyVehicleHealthTest, RidingSoldiersLeaveTheRegistryWithTheirVehicleAndAreNotReported) {
    Director d = MakeDirector();
    GameObject* mgr = GameObject::Create("NPC Manager");
    auto* registry = mgr->AddComponent<NPCRegistry>();
    registry->enabled = false;
    EnemyVehicleHealth* v = Vehicle(VehicleType::Humvee, 30);
    // Set before the first frame, in which the vehicle gathers its riders into ChildAI.
    v->EnemyPlayer_NotTurret = true;
    std::vector<AI*> riders;
    for (int i = 0; i < 2; ++i) {
        GameObject* s = GameObject::Create("Rider" + std::to_string(i));
        s->transform()->SetParent(v->transform(), false);
        auto* ai = weapontest::Off<AI>(s);
        auto* body = weapontest::Off<CharacterDamage>(s);
        body->AIComponent = ai;
        riders.push_back(ai);
    }
    GameObject* walker = GameObject::Create("Walker");
    AI* bystander = weapontest::Off<AI>(walker);
    // The bystander stands between the riders, so both ends of the list must go while the middle
    // entry stays.
    registry->Npcs = {riders[0], bystander, riders[1]};
    Frames(1);
    ASSERT_EQ(v->ChildAI.size(), 2u);

    v->ApplyDamage(30);
    ASSERT_EQ(registry->Npcs.size(), 1u);
    EXPECT_TRUE(registry->Npcs[0].get() == bystander);
    // Riders lost with their vehicle don't add to the soldier kill count, while the humvee itself
    // is still reported.
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(d.humveesLeft(), 1);
}

// The rider is a child with CharacterDamage, but EnemyPlayer_NotTurret keeps its default here, so
// ChildAI must stay empty.
TEST_F(EnemyVehicleHealthTest, SoldiersAreCountedAsRidersOnlyWhenTheVehicleCarriesThem) {
    EnemyVehicleHealth* v = Vehicle(VehicleType::Humvee, 30);
    GameObject* s = GameObject::Create("Rider");
    s->transform()->SetParent(v->transform(), false);
    weapontest::Off<CharacterDamage>(s);
    Frames(1);
    EXPECT_TRUE(v->ChildAI.empty());
}

} // namespace
