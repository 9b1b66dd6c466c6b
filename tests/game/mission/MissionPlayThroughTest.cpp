// Levels of the gameplay scene "1" played from the tap to the win, headless on a fixed clock:
// soldiers and vehicles fall on command (the test removes each one and reports it as its death
// handling would), the director moves the player from post to post and the match is won.
#include "LevelSceneSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/qm_Turret.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"


namespace {

constexpr int kSwitchFrames = static_cast<int>(2.8 * 60) + 6; // the director's 2.8 real seconds, and a little

struct Run {
    int level;
    unsigned seed;
};

class MissionPlayThroughTest : public LevelSceneFixture, public ::testing::WithParamInterface<Run> {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CombinedGameplayTut", 1); // not the first play: no tutorial holds
        savedLevel = GameManager::level_no;
        savedMode = GameManager::ModeNum;
        GameManager::level_no = GetParam().level;
        GameManager::ModeNum = 0;
        Random::InitState(static_cast<int>(GetParam().seed));
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        Frames(2);
        director = Object::FindObjectOfType<EnemyWaveSystem>();
        starter = Object::FindObjectOfType<game_starter>();
        hud = Object::FindObjectOfType<InGameGUI>();
        player = GameObject::Find("Player"); // the rig's root, which the level start moves
        ASSERT_TRUE(director && starter && hud && player);
        record = director->CombinedNewGamePlayLevels[static_cast<size_t>(director->CurrentLevelSelected)];
    }
    void TearDown() override {
        GameManager::level_no = savedLevel;
        GameManager::ModeNum = savedMode;
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }

    // The tap on the start panel, through its button's binding.
    void Tap() {
        ASSERT_TRUE(starter->start_panel);
        Button* button = starter->start_panel->GetComponent<Button>();
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        Frames(1);
    }

    // The enemy soldiers: roots tagged "Flesh" (as their body parts are) that carry an enemy's damage.
    static std::vector<GameObject*> Soldiers() {
        std::vector<GameObject*> out;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Flesh"))
            if (auto* hp = go->GetComponent<CharacterDamage>(); hp && !hp->IsCompanion) out.push_back(go);
        return out;
    }

    static std::vector<GameObject*> Vehicles(bool humvees) {
        std::vector<GameObject*> out;
        for (HeliController* h : Object::FindObjectsOfType<HeliController>())
            if ((h->GetComponentInChildren<qm_Turret>() != nullptr) == humvees) out.push_back(h->gameObject());
        return out;
    }

    // Soldiers die one a frame, as the ragdoll death reports them, until `most` have died or none
    // is left; the reinforcements they bring die too. Returns how many fell.
    int KillEverySoldier(int most = 200) {
        int killed = 0;
        for (int guard = 0; guard < 200 && killed < most; ++guard) {
            std::vector<GameObject*> alive = Soldiers();
            if (alive.empty()) break;
            Object::Destroy(alive.front());
            director->EnemyDiedNew(false);
            ++killed;
            Frames(1);
        }
        return killed;
    }

    // Humvees and helicopters are destroyed and reported with spawn point 0, as their health does.
    int KillEveryVehicle() {
        int killed = 0;
        for (int guard = 0; guard < 100; ++guard) {
            std::vector<GameObject*> humvees = Vehicles(true), helis = Vehicles(false);
            if (humvees.empty() && helis.empty()) break;
            if (!humvees.empty()) {
                Object::Destroy(humvees.front());
                director->HumveeKilled(0);
            } else {
                Object::Destroy(helis.front());
                director->HeliKilled(0);
            }
            ++killed;
            Frames(1);
        }
        return killed;
    }

    ::testing::AssertionResult StandsAt(GameObject* point) const {
        if (!point) return ::testing::AssertionFailure() << "no point";
        const Vector3 d = player->transform()->position() - point->transform()->position();
        if (Vector3(d.x, 0, d.z).magnitude() < 0.3f && std::fabs(d.y) < 1.0f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the player stands " << d.magnitude() << " m from " << point->name;
    }

    // Which map and bases the seed chose, for the failure messages.
    std::string Setting() const {
        std::string s = "seed " + std::to_string(GetParam().seed);
        for (const auto& e : starter->Environments)
            if (e && e->activeSelf()) s += ", " + e->name;
        return s + ", sniper base " + starter->SelectedSniperSpawningInfo.Name + ", gunner base " +
               starter->SelectedGunnerSpawningInfo.Name;
    }

    bool IsAssaultPoint(GameObject* p) const {
        for (const auto& q : starter->SelectedAssaultersSpawningPoints)
            if (q.get() == p) return true;
        return false;
    }

    int savedLevel = 1, savedMode = 0;
    EnemyWaveSystem* director = nullptr;
    game_starter* starter = nullptr;
    InGameGUI* hud = nullptr;
    GameObject* player = nullptr;
    CombinedGamePlayLevels record;
};

using AssaultThenGunner = MissionPlayThroughTest;
using SniperThenAssault = MissionPlayThroughTest;

TEST_P(AssaultThenGunner, LevelIsWonOnceTheAssaultAndThenTheBunkerAreCleared) {
    SCOPED_TRACE(Setting());
    ASSERT_GT(record.AssaultModuleChance, record.MachineGunModuleChance);
    ASSERT_GT(record.MachineGunModuleChance, 0);

    // Placed on foot at a point of the chosen assault base, hidden until the tap.
    EXPECT_TRUE(starter->IsAssault);
    ASSERT_TRUE(starter->AssaulterPlayerSpawnedPoint);
    EXPECT_TRUE(IsAssaultPoint(starter->AssaulterPlayerSpawnedPoint.get()));
    EXPECT_TRUE(StandsAt(starter->AssaulterPlayerSpawnedPoint.get()));
    EXPECT_FALSE(starter->FpsPlayer->activeSelf());
    EXPECT_TRUE(Soldiers().empty());

    Tap();
    EXPECT_TRUE(starter->FpsPlayer->activeSelf());
    EXPECT_FALSE(starter->start_panel->activeSelf());
    EXPECT_TRUE(director->InAssaulterModule);
    EXPECT_EQ(static_cast<int>(Soldiers().size()), record.Assaulters.NumOfPreSpawnEnemies);

    const int assault = record.Assaulters.NumOfPreSpawnEnemies + record.Assaulters.NumOfEnemies;
    EXPECT_EQ(KillEverySoldier(), assault);
    EXPECT_FALSE(director->InAssaulterModule);
    EXPECT_FALSE(hud->is_game_ended);

    // 2.8 s later the player is at the machine-gun post and its first batch is out.
    Frames(kSwitchFrames);
    EXPECT_TRUE(starter->IsGunner);
    EXPECT_TRUE(StandsAt(starter->SelectedGunnerSpawningInfo.PlayerSpawningPoint.get()));
    EXPECT_TRUE(director->SwitcherPanel->activeSelf());
    EXPECT_TRUE(director->InGunnerModule);
    EXPECT_EQ(static_cast<int>(Soldiers().size()), record.MachineGunners.NumOfPreSpawnEnemies);
    EXPECT_EQ(static_cast<int>(Vehicles(true).size()), record.MachineGunners.NumOfPreSpawnHumvees);

    const auto& g = record.MachineGunners;
    EXPECT_EQ(KillEveryVehicle(), g.NumOfPreSpawnHumvees + g.NumOfHumvees + g.NumOfPreSpawnHelies + g.NumOfHelis);
    EXPECT_FALSE(hud->is_game_ended);
    EXPECT_EQ(KillEverySoldier(), g.NumOfPreSpawnEnemies + g.NumOfEnemies);
    EXPECT_FALSE(director->InGunnerModule);
    EXPECT_FALSE(hud->is_game_ended) << "the win waits for the switch delay";

    Frames(kSwitchFrames);
    EXPECT_TRUE(hud->is_game_ended);
    EXPECT_TRUE(hud->game_status);
    EXPECT_EQ(GameManager::soldier_killed, assault + g.NumOfPreSpawnEnemies + g.NumOfEnemies);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].message);
}

// Level 4 opens on foot and ends at the bunker; three seeds for different maps and bases.
INSTANTIATE_TEST_SUITE_P(Level4, AssaultThenGunner, ::testing::Values(Run{4, 1}, Run{4, 2}, Run{4, 3}));

TEST_P(SniperThenAssault, TowerWavesComeOneAfterAnotherThenTheFightMovesOnFoot) {
    SCOPED_TRACE(Setting());
    ASSERT_GT(record.SniperModuleChance, record.AssaultModuleChance);
    ASSERT_GE(record.Snipers.size(), 2u);

    EXPECT_TRUE(game_starter::IsSniperOn);
    EXPECT_TRUE(StandsAt(starter->SelectedSniperSpawningInfo.PlayerSpawningPoint.get()));

    Tap();
    EXPECT_TRUE(director->InSniperModule);
    for (size_t w = 0; w < record.Snipers.size(); ++w) {
        SCOPED_TRACE("wave " + std::to_string(w + 1));
        EXPECT_EQ(static_cast<int>(Soldiers().size()), record.Snipers[w].NumOfEnemies);
        // Each wave stands at the enemy points of the chosen tower base.
        for (GameObject* s : Soldiers()) {
            bool atAPoint = false;
            for (const auto& p : starter->SelectedSniperSpawningInfo.EnemiesSpawningPoints) {
                const Vector3 d = s->transform()->position() - p->transform()->position();
                atAPoint = atAPoint || Vector3(d.x, 0, d.z).magnitude() < 0.6f;
            }
            EXPECT_TRUE(atAPoint) << s->name;
        }
        // The last death of a wave brings the next one at once.
        EXPECT_EQ(KillEverySoldier(record.Snipers[w].NumOfEnemies), record.Snipers[w].NumOfEnemies);
    }
    EXPECT_FALSE(director->InSniperModule);

    Frames(kSwitchFrames);
    EXPECT_TRUE(starter->IsAssault);
    EXPECT_FALSE(game_starter::IsSniperOn);
    ASSERT_TRUE(starter->AssaulterPlayerSpawnedPoint);
    EXPECT_TRUE(StandsAt(starter->AssaulterPlayerSpawnedPoint.get()));
    EXPECT_TRUE(director->InAssaulterModule);
    EXPECT_EQ(KillEverySoldier(), record.Assaulters.NumOfPreSpawnEnemies + record.Assaulters.NumOfEnemies);

    Frames(kSwitchFrames);
    EXPECT_TRUE(hud->is_game_ended);
    EXPECT_TRUE(hud->game_status);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].message);
}

INSTANTIATE_TEST_SUITE_P(Level5, SniperThenAssault, ::testing::Values(Run{5, 4}, Run{5, 5}));

} // namespace
