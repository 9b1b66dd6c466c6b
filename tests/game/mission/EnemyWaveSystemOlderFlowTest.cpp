// The director's older wave flow on a small scene: mission waves around the player and then a
// machine-gun post, the post's machine-gun waves up to the win, and team-deathmatch replacements.
#include "../../engine/CoreTestSupport.h"

#include "engine/physics/Colliders.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/director/GunnerHandler.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <string>

using coretest::CoreTest;

namespace {

// Plays the director without real fights: the tests report deaths through EnemyDiedNew and then
// look at wave counters, the latest wave's list and the log. The scene has a player, a sleeping
// soldier template, six spawn points and one machine-gun post.
class OlderFlowTest : public CoreTest {
protected:
    EnemyWaveSystem* director = nullptr;
    game_starter* starter = nullptr;
    GameObject* player = nullptr;
    GameObject* post = nullptr;
    GameObject* soldier = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        // These statics outlive the scene. They are kept in the order in which TearDown puts them
        // back: mode, level, kills.
        saved_ = {GameManager::ModeNum, GameManager::level_no, GameManager::soldier_killed};
        GameManager::ModeNum = 0;
        GameManager::level_no = 1;
        GameManager::soldier_killed = 0;

        player = GameObject::Create("Player");
        player->tag = "Player";
        player->AddComponent<BoxCollider>();
        soldier = GameObject::Create("Soldier");
        soldier->SetActive(false);
        post = GameObject::Create("GunnerPost");
        post->SetActive(false);

        // The level start only carries the environment's points here: it never wakes.
        GameObject* s = GameObject::Create("LevelStarter");
        s->SetActive(false);
        starter = s->AddComponent<game_starter>();
        // Each set of points has its own stretch of x, 10 to 15 for the mission and -20 to -22 for
        // the team match, so a soldier's position tells which set it came from.
        for (int i = 0; i < 6; ++i) starter->SpawningPoints.push_back(Point("Spawn", 10.0f + i));
        starter->Gunners = {post};
        for (int i = 0; i < 3; ++i) starter->SpawningPointsEnemyTdm.push_back(Point("TeamSpawn", -20.0f - i));

        GameObject* d = GameObject::Create("WaveSystem");
        d->SetActive(false);
        director = d->AddComponent<EnemyWaveSystem>();
        director->IsCombinedGamePlay = false;
        director->StarterScript = starter;
        director->Player = player;
        director->EnemyToSpawn = {soldier};
        director->GunnerEnemy = {soldier};
        director->EnemyToSpawnTdm = soldier;
        LEVELS level;
        level.NumOfWaves = {Waves{3, 0}, Waves{2, 0}};
        level.MachinGunWaves = {Waves{2, 0}, Waves{1, 0}};
        // The level number is the index, so level 1 needs an empty record in front of it.
        director->MyLevels = {LEVELS{}, level};
        // Woken last, when its references and level table are in place.
        d->SetActive(true);
    }
    void TearDown() override {
        GameManager::ModeNum = saved_[0];
        GameManager::level_no = saved_[1];
        GameManager::soldier_killed = saved_[2];
        CoreTest::TearDown();
    }

    static GameObject* Point(const std::string& name, float x) {
        GameObject* p = GameObject::Create(name);
        p->transform()->SetPosition(Vector3(x, 0, 0));
        return p;
    }
    // Reports deaths without removing any soldier, so the copies stay in the scene.
    void Deaths(int n, bool sniper = false) {
        for (int i = 0; i < n; ++i) director->EnemyDiedNew(sniper);
    }
    // The list holds the latest wave, not the whole level: it reads 2, not 5, after the second
    // wave.
    int Spawned() const { return static_cast<int>(director->EnemySpawned.size()); }
    bool Won() const { return log.Contains("the level is won"); }

private:
    std::vector<int> saved_;
};

// The first wave has 3 soldiers and the second 2. Two deaths change nothing, the third brings the
// second wave, and the fifth opens the post. The level is not won yet, because the machine-gun
// waves are still to come.
TEST_F(OlderFlowTest, MissionWavesComeWhenEverySoldierIsDownThenAMachineGunPostOpens) {
    director->CheckDistanceAndSpawnEnemyNew();
    EXPECT_EQ(Spawned(), 3);
    Deaths(2);
    EXPECT_EQ(director->WaveSpawned, 1) << "a soldier of the first wave still stands";
    Deaths(1);
    EXPECT_EQ(director->WaveSpawned, 2);
    EXPECT_EQ(Spawned(), 2);
    EXPECT_FALSE(post->activeSelf());
    Deaths(2);
    EXPECT_TRUE(post->activeSelf()) << "after the last wave the fight moves to the machine gun";
    EXPECT_EQ(GameManager::soldier_killed, 5);
    EXPECT_FALSE(Won());
}

// Enabling the post shows its hint, and the player's entry hides hint and marker and starts the
// waves of 2 and then 1. The last of those three deaths wins.
TEST_F(OlderFlowTest, TakingThePostRunsItsMachineGunWavesAndTheLastOneWinsTheLevel) {
    GameObject* hint = GameObject::Create("GunnerHint");
    GameObject* marker = GameObject::Create("PostMarker");
    GameObject* h = GameObject::Create("Post");
    h->SetActive(false);
    auto* handler = h->AddComponent<GunnerHandler>();
    handler->ObjsToOnOnGunner = {hint};
    handler->ThisGunnerObj = marker;
    handler->WaveSystem = director;
    handler->MyEnemiesSpawningPoints = {Point("PostSpawn", 50), Point("PostSpawn", 52), Point("PostSpawn", 54)};
    hint->SetActive(false);
    h->SetActive(true);
    EXPECT_TRUE(hint->activeSelf());

    GameObject* stranger = GameObject::Create("Stranger");
    handler->OnTriggerEnter(stranger->AddComponent<BoxCollider>());
    EXPECT_FALSE(handler->Called) << "only the player takes the post";
    handler->OnTriggerEnter(player->GetComponent<BoxCollider>());
    EXPECT_TRUE(handler->Called);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(director->MachineGunInstantiated);
    EXPECT_EQ(Spawned(), 2);
    // The post's own points start at x = 50, well away from the mission points, so this shows
    // which set was used.
    for (const Ref<GameObject>& e : director->EnemySpawned) EXPECT_GE(e->transform()->position().x, 50);
    handler->OnTriggerEnter(player->GetComponent<BoxCollider>());
    EXPECT_EQ(director->MachineGunWavesSpawned, 1) << "a second entry starts nothing";

    Deaths(2);
    EXPECT_EQ(director->MachineGunWavesSpawned, 2);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_FALSE(Won());
    Deaths(1);
    EXPECT_TRUE(Won());
}

// Each death brings one new soldier, who can't be hurt while he blinks, until the score is
// reached. The deaths add up as 1, then 38, then the last one, 40 in all.
TEST_F(OlderFlowTest, TeamMatchReplacesEachFallenSoldierBlinkingAndImmuneForAMoment) {
    GameManager::ModeNum = 1;
    soldier->SetActive(true); // copies of an active template wake
    soldier->AddComponent<CharacterDamage>();
    // The template is active here and counts as one of them, so the checks compare with this
    // number and not with zero.
    const int before = static_cast<int>(Object::FindObjectsOfType<CharacterDamage>(false).size());
    Deaths(1);
    std::vector<CharacterDamage*> all = Object::FindObjectsOfType<CharacterDamage>(false);
    ASSERT_EQ(static_cast<int>(all.size()), before + 1);
    CharacterDamage* fresh = all.back();
    EXPECT_LE(fresh->transform()->position().x, -20) << "at a team enemy point";
    EXPECT_FALSE(fresh->CanGetDamage);
    EXPECT_TRUE(fresh->CanBlink);
    // A little over five seconds, by which time the immunity has to be over.
    Frames(310);
    EXPECT_TRUE(fresh->CanGetDamage) << "immune only while it blinks";

    Deaths(GameManager::EnemiesTdm - 2);
    EXPECT_FALSE(Won());
    const size_t standing = Object::FindObjectsOfType<CharacterDamage>(false).size();
    Deaths(1);
    EXPECT_TRUE(Won()) << "the 40th kill wins the match";
    EXPECT_EQ(Object::FindObjectsOfType<CharacterDamage>(false).size(), standing) << "and replaces nobody";
}

} // namespace
