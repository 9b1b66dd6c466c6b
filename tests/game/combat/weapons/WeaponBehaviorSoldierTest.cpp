// The whole path of a rifle shot: the player's assault rifle against a soldier made from the
// game's own template, 20 units away, through the hit zone to the ragdoll death and the report.
#include "WeaponTestRig.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

using coretest::CoreTest;
using namespace weapontest;

namespace {

class WeaponBehaviorSoldier : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        previous_ = SceneFiles::AssetDir();
        SceneFiles::Install(HARROW_ASSET_DIR);
        PlayerPrefs::DeleteAll();
        Random::InitState(17);
        GameManager::soldier_killed = 0;
        GameManager::head_shot_count = 0;
        game_starter::IsSniperOn = false;
    }
    void TearDown() override {
        GameManager::soldier_killed = 0;
        GameManager::head_shot_count = 0;
        PlayerPrefs::DeleteAll();
        Templates::Clear();
        SceneFiles::Install(previous_);
        CoreTest::TearDown();
    }

    // The director as far as reports go: asleep, so it neither spawns nor picks a level.
    static EnemyWaveSystem* Director() {
        GameObject* go = GameObject::Create("WaveSystem");
        go->tag = "wavesystem";
        go->SetActive(false);
        auto* waves = go->AddComponent<EnemyWaveSystem>();
        waves->IsCombinedGamePlay = true;
        GameObject* st = GameObject::Create("LevelStarter");
        st->SetActive(false);
        waves->StarterScript = st->AddComponent<game_starter>();
        return waves;
    }

    std::string previous_;
};

TEST_F(WeaponBehaviorSoldier, AssaultRifleKillsASoldierAtTwentyUnitsAsARagdollAndTheDirectorCountsIt) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = Vector3(80, 1, 80);
    EnemyWaveSystem* director = Director();
    Rig rig = BuildRig();
    WeaponBehavior* rifle = rig.weapon;
    rifle->damage = 25;
    rifle->fireRate = 0.1f;
    rifle->bulletsPerClip = rifle->bulletsToReload = rifle->bulletsLeft = 30;
    rifle->ammo = 90;

    GameObject* soldierTemplate = Templates::Get("EnemySoldier");
    ASSERT_TRUE(soldierTemplate);
    GameObject* soldier = Object::Instantiate(soldierTemplate, Vector3(0, 0, 20), Quaternion::Euler(0, 180, 0));
    ASSERT_TRUE(soldier);
    auto* body = soldier->GetComponent<CharacterDamage>();
    auto* ai = soldier->GetComponent<AI>();
    ASSERT_TRUE(body);
    ASSERT_TRUE(ai);
    body->WaveSystemScript = director; // the director sleeps, so the soldier's own look-up misses it
    Frames(30);
    rifle->InitializeWeapon();
    ASSERT_TRUE(ai->enabled);
    const float fullHealth = body->hitPoints;

    // Aim at the chest as it stands now.
    Transform* chest = soldier->transform()->Find("Hips/Spine/Chest");
    ASSERT_TRUE(chest);
    rig.camRig->transform()->LookAt(chest->position());
    Frames(1);
    RaycastHit aim;
    ASSERT_TRUE(Physics::Raycast(rig.cam->transform()->position(), rig.cam->transform()->forward(), aim, 100,
                                 rifle->bulletMask));
    auto* part = aim.collider->gameObject()->GetComponent<LocationDamage>();
    ASSERT_TRUE(part) << "the sight rests on " << aim.collider->gameObject()->name;
    EXPECT_NEAR(aim.distance, 20, 1.0f);

    rifle->Fire();
    // The soldier's own rule counts the player's hits double, after the hit zone's factor.
    EXPECT_NEAR(body->hitPoints, fullHealth - 2 * 25 * part->damageMultiplier, 1e-3f) << "the damage of the part hit";

    // Hold fire on him until he goes down.
    rig.input->fireHold = true;
    for (int i = 0; i < 180 && !body->ragdollActive; ++i) {
        rig.camRig->transform()->LookAt(chest->position());
        Frames(1);
    }
    rig.input->fireHold = false;
    EXPECT_TRUE(body->ragdollActive);
    EXPECT_LE(body->hitPoints, 0);
    EXPECT_FALSE(ai->enabled) << "a dead soldier is no longer alive to the game";
    EXPECT_EQ(GameManager::soldier_killed, 1);

    // Shots into the corpse count no second death.
    rig.input->fireHold = true;
    Frames(30);
    EXPECT_EQ(GameManager::soldier_killed, 1);
}

} // namespace
