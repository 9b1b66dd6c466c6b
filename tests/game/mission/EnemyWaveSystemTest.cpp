// The mission director: the record of a level, the module chain with its real-time hand-over,
// the spawning rules and the attack control, on small scenes built here.
#include "CoreTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/qm_Turret.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using coretest::CoreTest;

namespace {

// Counts its enablings: each one is a shake.
class CountingShake : public Kesh_CameraShake {
    HARROW_CLASS(CountingShake, Kesh_CameraShake)
public:
    int shakes = 0;
    // Replaces the base's own OnEnable and doesn't call it, so enabling counts and does nothing
    // else.
    void OnEnable() override { ++shakes; }
    static void Reflect(ClassBuilder<CountingShake>&) {}
};

// Takes the chances in the order assault, sniper, machine gun, and leaves the unit counts to
// WithCounts().
CombinedGamePlayLevels Record(float A, float S, float G, const std::string& name = "record") {
    CombinedGamePlayLevels r;
    r.Name = name;
    r.AssaultModuleChance = A;
    r.SniperModuleChance = S;
    r.MachineGunModuleChance = G;
    return r;
}

// 441 samples at 44100 a second, a hundredth of a second: the tests ask whether a clip was played,
// not how long it lasts.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(441, 0.1f), 1, 44100);
}

Ref<GameObject> Point(const std::string& name, Vector3 at) {
    GameObject* p = GameObject::Create(name);
    p->transform()->SetPosition(at);
    return p;
}

// `count` points 10 apart along x from `origin`.
std::vector<Ref<GameObject>> Points(const std::string& prefix, int count, Vector3 origin = {}) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Point(prefix + std::to_string(i), origin + Vector3(float(i) * 10, 0, 0)));
    return out;
}

// Builds the director with its level start, match state and HUD, then calls it as the game would:
// a Spawn...() call opens a module, and EnemyDiedNew() or a vehicle's Killed() call reports a
// loss. Results are read from its counters, the scene and the log, where wins and player moves
// appear as lines. Reported soldiers are not removed, so Soldiers() counts all that were spawned.
class EnemyWaveSystemTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A fixed seed makes the random picks repeat from run to run; tests about the picks
        // themselves set their own seeds.
        Random::InitState(1234);
        GameManager::level_no = 1;
        GameManager::soldier_killed = 0;
        GameManager::ModeNum = 0;
        AudioTestProbe::Start();
    }
    void TearDown() override {
        GameManager::level_no = 1;
        GameManager::soldier_killed = 0;
        CoreTest::TearDown();
    }

    // A soldier template: asleep in the template scene, copied by the director.
    static GameObject* SoldierTemplate(const std::string& name) {
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        GameObject* t = GameObject::Create(name);
        t->AddComponent<AI>();
        t->AddComponent<NPCAttack>();
        return t;
    }
    // A vehicle template with its driver and, for the humvee, a roof gun on a child.
    static GameObject* VehicleTemplate(const std::string& name, bool withTurret) {
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        GameObject* t = GameObject::Create(name);
        t->AddComponent<HeliController>();
        if (withTurret) {
            GameObject* gun = GameObject::Create("Gun");
            // The gun hangs below the vehicle, so it has to be searched for among the children
            // when it is given its target.
            gun->transform()->SetParent(t->transform(), false);
            gun->AddComponent<qm_Turret>();
        }
        return t;
    }
    // The director with its scene: the level start and the match state stay asleep, so that only
    // the director acts; it is enabled and started as the gameplay scene would do.
    EnemyWaveSystem* MakeDirector(std::vector<CombinedGamePlayLevels> table, bool start = true) {
        player = GameObject::Create("Player");
        switcher = GameObject::Create("SwitcherPanel");
        switcher->SetActive(false);

        GameObject* starterObject = GameObject::Create("Starter");
        starterObject->SetActive(false);
        starter = starterObject->AddComponent<game_starter>();

        GameObject* hud = GameObject::Create("HUD");
        hud->tag = "ingamegui";
        hud->SetActive(false);
        gameManager = hud->AddComponent<GameManager>();
        gui = hud->AddComponent<InGameGUI>();

        GameObject* go = GameObject::Create("Director");
        go->tag = "wavesystem";
        // Kept asleep while the fields are filled, because enabling chooses the level record from
        // the table and needs the table to be there.
        go->SetActive(false);
        go->AddComponent<AudioSource>()->playOnAwake = false;
        director = go->AddComponent<EnemyWaveSystem>();
        director->IsCombinedGamePlay = true;
        // With level_no at 1 the record played is index 1, which is why most tests put a plain
        // record in front of the one they are about. A table with one record plays index 0.
        director->CombinedNewGamePlayLevels = std::move(table);
        director->EnemyToSpawn = {SoldierTemplate("Assaulter")};
        director->SniperEnemy = SoldierTemplate("Sniper");
        director->GunnerEnemy = {SoldierTemplate("Gunner")};
        director->Humvee = VehicleTemplate("Humvee", true);
        director->Heli = VehicleTemplate("Heli", false);
        director->Tank = VehicleTemplate("Tank", false);
        director->StarterScript = starter;
        director->GameManagerScript = gameManager;
        director->InGameGuiScript = gui;
        director->Player = player;
        director->SwitcherPanel = switcher;
        director->SoundsBeforeSwitchingToGunner = {Clip("before-gunner")};
        director->SoundsAfterSwitchingToGunner = {Clip("after-gunner")};
        director->SoundsBeforeSwitchingToSniper = {Clip("before-sniper")};
        director->SoundsAfterSwitchingToSniper = {Clip("after-sniper")};
        go->SetActive(true);
        // Without this frame the director is enabled but not started: the record is chosen, yet
        // its sniper chance is not zeroed and its units are not counted.
        if (start) Frames(1);
        return director;
    }

    // Soldiers of the scene made from the template of that name.
    static std::vector<GameObject*> Soldiers(const std::string& templateName) {
        // Matches the "(Clone)" name that copies get, so templates are left out. Sleeping copies
        // are counted too.
        std::vector<GameObject*> out;
        for (AI* ai : Object::FindObjectsOfType<AI>(true))
            if (ai->gameObject()->name == templateName + "(Clone)") out.push_back(ai->gameObject());
        return out;
    }
    static std::vector<HeliController*> Vehicles(const std::string& templateName) {
        std::vector<HeliController*> out;
        for (HeliController* h : Object::FindObjectsOfType<HeliController>(true))
            if (h->gameObject()->name == templateName + "(Clone)") out.push_back(h);
        return out;
    }

    int LogLines(const std::string& text) const {
        // Counts log entries that contain the text. An entry adds 1 however often the text occurs
        // in it.
        int n = 0;
        for (const LogEntry& e : log.entries()) n += e.message.find(text) != std::string::npos;
        return n;
    }
    int Wins() const { return LogLines("the level is won"); }
    int MovesTo(const std::string& post) const { return LogLines("moving the player to the " + post + " post"); }
    int Moves() const { return LogLines("moving the player to the "); }
    static int Plays(const std::string& clip) { return int(AudioTestProbe::PlaysOf(clip).size()); }

    // Real seconds stepped at a steady 60 frames a second, whatever the time scale.
    static void RealSeconds(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

    // Each pass is one report of a soldier who was not shot by a sniper. What it counts toward
    // depends on the module that is open at that moment.
    void KillAll(int times) {
        for (int i = 0; i < times; ++i) director->EnemyDiedNew(false);
    }

    GameObject* player = nullptr;
    GameObject* switcher = nullptr;
    game_starter* starter = nullptr;
    GameManager* gameManager = nullptr;
    InGameGUI* gui = nullptr;
    EnemyWaveSystem* director = nullptr;
};

// ---------------------------------------------------------------- the level record

struct RecordChoiceCase {
    int tableSize;
    int levelNo;
    int lowest, highest; // the records that may be chosen
};

class RecordChoice : public EnemyWaveSystemTest, public ::testing::WithParamInterface<RecordChoiceCase> {};

// Sixty seeds are drawn for each case. Every pick must lie within the bounds, and the set of picks
// must fill them, so a rule that is too narrow fails as well as one that is too wide.
TEST_P(RecordChoice, StaysInsideTheTable) {
    const RecordChoiceCase c = GetParam();
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        GameManager::level_no = c.levelNo;
        std::vector<CombinedGamePlayLevels> table;
        for (int i = 0; i < c.tableSize; ++i) table.push_back(Record(1, 0, 0, "level " + std::to_string(i)));
        EnemyWaveSystem* d = MakeDirector(table, false);
        ASSERT_GE(d->CurrentLevelSelected, c.lowest) << "seed " << seed;
        ASSERT_LE(d->CurrentLevelSelected, c.highest) << "seed " << seed;
        ASSERT_EQ(d->CurrentRecord(), &d->CombinedNewGamePlayLevels[d->CurrentLevelSelected]);
        seen.insert(d->CurrentLevelSelected);
        // Destroyed at once, so the next seed's director doesn't find this one in the scene.
        Object::DestroyImmediate(d->gameObject());
    }
    EXPECT_EQ(int(seen.size()), c.highest - c.lowest + 1) << "every allowed record comes up";
}

// A level number inside the table takes its own record: level 9 of 10 gives index 9. Beyond it the
// pick is random and leaves out the last record: ten records give 5 to 8, five give 0 to 3, four
// give 1 or 2. Three or two records leave just index 1, and a single record is used for any level.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystem, RecordChoice,
                         ::testing::Values(RecordChoiceCase{10, 1, 1, 1}, RecordChoiceCase{10, 9, 9, 9},
                                           RecordChoiceCase{10, 10, 5, 8}, RecordChoiceCase{10, 25, 5, 8},
                                           RecordChoiceCase{5, 5, 0, 3}, RecordChoiceCase{5, 7, 0, 3},
                                           RecordChoiceCase{4, 4, 1, 2}, RecordChoiceCase{3, 3, 1, 1},
                                           RecordChoiceCase{2, 6, 1, 1}, RecordChoiceCase{1, 1, 0, 0},
                                           RecordChoiceCase{1, 3, 0, 0}));

// Each entry point is called once with points available, so it is the absent record that stops it.
// Three seconds are longer than the hand-over's delay, so a win set off by mistake would show.
TEST_F(EnemyWaveSystemTest, AnEmptyTableHasNoRecordAndSpawnsNothing) {
    MakeDirector({});
    EXPECT_EQ(director->CurrentRecord(), nullptr);
    EXPECT_EQ(director->FirstModuleOfCurrentRecord(), FirstModule::None);
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    starter->SelectedSniperSpawningInfo.EnemiesSpawningPoints = Points("S", 3);
    starter->SelectedGunnerSpawningInfo.EnemiesSpawningPoints = Points("G", 3);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    director->SpawnSniperEnemies_CombinedGamePlay();
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    director->EnemyDiedNew(false);
    director->HumveeKilled(0);
    RealSeconds(3);
    EXPECT_TRUE(director->EnemySpawned.empty());
    EXPECT_TRUE(Object::FindObjectsOfType<AI>(true).empty());
    EXPECT_EQ(Wins(), 0);
}

// Each total is the first batch plus its replacements. The eight machine-gun counts are not in the
// same order in both halves: replacements go soldiers, humvees, tanks, helicopters, but the first
// batch goes soldiers, humvees, helicopters, tanks. Tanks are therefore 1 + 8 and helicopters 4 +
// 7.
TEST_F(EnemyWaveSystemTest, StartZeroesTheSniperChanceAndCountsEveryUnitOfTheRecord) {
    CombinedGamePlayLevels r = Record(0.5f, 0.9f, 0.3f);
    r.Assaulters = {4, 2};
    r.MachineGunners = {3, 2, 1, 4, 5, 6, 7, 8};
    MakeDirector({Record(1, 0, 0), r});
    EXPECT_EQ(director->CurrentRecord()->SniperModuleChance, 0);
    EXPECT_EQ(director->TotalAssaulterEnemiesInThisLevel, 6);
    EXPECT_EQ(director->TotalGunnerEnemiesInThisLevel, 3 + 5);
    EXPECT_EQ(director->TotalGunnerHumveeInThisLevel, 2 + 6);
    EXPECT_EQ(director->TotalGunnerTanksInThisLevel, 1 + 8);
    EXPECT_EQ(director->TotalGunnerHelisInThisLevel, 4 + 7);
}

// ---------------------------------------------------------------- the first module

struct FirstModuleCase {
    float A, S, G;
    FirstModule rule;     // the strict rule
    FirstModule fallback; // what the director starts with
};

// Needs no scene: the strict rule is a plain function of three numbers.
class FirstModuleRule : public ::testing::TestWithParam<FirstModuleCase> {};

TEST_P(FirstModuleRule, OnlyAStrictlyHighestChanceStartsAModule) {
    const FirstModuleCase c = GetParam();
    EXPECT_EQ(ChooseFirstModule(c.A, c.S, c.G), c.rule);
}

// What counts is the order of the chances, not their sign: with -1, 0 and -2 the sniper's 0 is the
// highest and starts. A shared highest value gives None. This suite leaves the fallback column
// unread.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystem, FirstModuleRule,
                         ::testing::Values(FirstModuleCase{2, 1, 1, FirstModule::Assault, FirstModule::Assault},
                                           FirstModuleCase{1, 2, 1, FirstModule::Sniper, FirstModule::Sniper},
                                           FirstModuleCase{1, 1, 2, FirstModule::Gunner, FirstModule::Gunner},
                                           FirstModuleCase{0.5f, 0, 0.3f, FirstModule::Assault, FirstModule::Assault},
                                           FirstModuleCase{-1, 0, -2, FirstModule::Sniper, FirstModule::Sniper},
                                           FirstModuleCase{1, 1, 0, FirstModule::None, FirstModule::Assault},
                                           FirstModuleCase{1, 0, 1, FirstModule::None, FirstModule::Assault},
                                           FirstModuleCase{0, 1, 1, FirstModule::None, FirstModule::Gunner},
                                           FirstModuleCase{1, 1, 1, FirstModule::None, FirstModule::Assault},
                                           FirstModuleCase{0, 0, 0, FirstModule::None, FirstModule::Assault},
                                           FirstModuleCase{-1, 0, 0, FirstModule::None, FirstModule::Gunner}));

class FirstModuleOfRecord : public EnemyWaveSystemTest, public ::testing::WithParamInterface<FirstModuleCase> {};

// When the highest chance is shared, assault is preferred to the machine gun, and the machine gun
// to the sniper: 1, 0, 1 gives assault, 0, 1, 1 gives the gunner, and so does -1, 0, 0.
TEST_P(FirstModuleOfRecord, FallsBackToTheHighestChanceOnATie) {
    const FirstModuleCase c = GetParam();
    MakeDirector({Record(1, 0, 0), Record(c.A, c.S, c.G)}, false); // enabled, not started: S as in the scene
    EXPECT_EQ(director->FirstModuleOfCurrentRecord(), c.fallback);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyWaveSystem, FirstModuleOfRecord,
    ::testing::ValuesIn(std::vector<FirstModuleCase>{{2, 1, 1, FirstModule::Assault, FirstModule::Assault},
                                                     {1, 2, 1, FirstModule::Sniper, FirstModule::Sniper},
                                                     {1, 0, 1, FirstModule::None, FirstModule::Assault},
                                                     {0, 1, 1, FirstModule::None, FirstModule::Gunner},
                                                     {0, 0, 0, FirstModule::None, FirstModule::Assault},
                                                     {-1, 0, 0, FirstModule::None, FirstModule::Gunner}}));

// The answer changes when the director starts. Before that 0.9 is the highest and names the
// sniper; afterwards the sniper chance is 0, and assault wins with 0.5 against 0.3. Callers must
// know on which side of the start they ask.
TEST_F(EnemyWaveSystemTest, TheSniperPostPlacementSeesTheSceneChanceAndTheTapTheZeroedOne) {
    MakeDirector({Record(1, 0, 0), Record(0.5f, 0.9f, 0.3f)}, false);
    EXPECT_EQ(director->FirstModuleOfCurrentRecord(), FirstModule::Sniper);
    Frames(1);
    EXPECT_EQ(director->FirstModuleOfCurrentRecord(), FirstModule::Assault);
}

// ---------------------------------------------------------------- records that could never end

struct FaultyRecordCase {
    const char* label;
    CombinedGamePlayLevels record;
    const char* complaint;
};

// Works on its own copy of the record, so one base record can serve several cases.
CombinedGamePlayLevels WithCounts(CombinedGamePlayLevels r, AssaultWaveInfo a, MachineGunWaveInfo g,
                                  std::vector<SniperWaveInfo> snipers = {}) {
    r.Assaulters = a;
    r.MachineGunners = g;
    r.Snipers = std::move(snipers);
    return r;
}

class FaultyRecord : public EnemyWaveSystemTest, public ::testing::WithParamInterface<FaultyRecordCase> {};

// The bad record is index 2 while level 1 plays index 1, so the check must cover the whole table
// and not just the record in use. The two good records must add no error of their own.
TEST_P(FaultyRecord, IsReportedWithItsIndexAndNameWhenTheSceneLoads) {
    const FaultyRecordCase& c = GetParam();
    CombinedGamePlayLevels good = WithCounts(Record(1, 0, 0.5f, "good"), {1, 1}, {0, 0, 0, 0, 1, 1, 0, 0});
    MakeDirector({good, good, c.record});
    int errors = 0;
    for (const LogEntry& e : log.entries()) {
        if (e.level != LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(e.message.find("level record 2 'bad'"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(c.complaint), std::string::npos) << e.message;
    }
    EXPECT_EQ(errors, 1);
}

// The tie case has a sniper chance of 0.9, the highest as written, but that chance is zeroed at
// the start, so the two values of 0.5 are left sharing first place. In the last case the third
// count asks for 2 replacement tanks. A replacement comes when a vehicle of its kind is destroyed,
// and with no tank in the first batch none would ever follow.
INSTANTIATE_TEST_SUITE_P(
    EnemyWaveSystem, FaultyRecord,
    ::testing::Values(
        FaultyRecordCase{"TieForTheHighest",
                         WithCounts(Record(0.5f, 0.9f, 0.5f, "bad"), {1, 1}, {0, 0, 0, 0, 1, 0, 0, 0}),
                         "no module has the strictly highest chance"},
        FaultyRecordCase{"GunnerWithoutSoldiers",
                         WithCounts(Record(1, 0, 0.5f, "bad"), {1, 1}, {0, 0, 0, 0, 0, 1, 0, 0}),
                         "gunner module has no soldier"},
        FaultyRecordCase{"GunnerFirstWithoutSoldiers",
                         WithCounts(Record(0, 0, 1, "bad"), {1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}),
                         "gunner module has no soldier"},
        FaultyRecordCase{"SniperWithoutWaves", WithCounts(Record(-1, 0, -1, "bad"), {1, 1}, {0, 0, 0, 0, 1, 0, 0, 0}),
                         "sniper module has no wave"},
        FaultyRecordCase{"AssaultWithoutSoldiers", WithCounts(Record(1, 0, 0, "bad"), {0, 0}, {0, 0, 0, 0, 1, 0, 0, 0}),
                         "assault module has no soldier"},
        FaultyRecordCase{"TanksThatNeverCome", WithCounts(Record(0, 0, 1, "bad"), {1, 1}, {1, 0, 2, 0, 1, 0, 0, 0}),
                         "2 tanks but none comes in the first batch"}),
    [](const ::testing::TestParamInfo<FaultyRecordCase>& info) { return std::string(info.param.label); });

// A level that would wait forever for a death that can't come is not started: the game goes back to
// the menu and says why, and no soldier is spawned.
struct UnendingLevelCase {
    const char* label;
    CombinedGamePlayLevels record;
    float soldierHitPoints;
    const char* complaint;
};

class UnendingLevel : public EnemyWaveSystemTest, public ::testing::WithParamInterface<UnendingLevelCase> {};

TEST_P(UnendingLevel, IsNotStartedAndTheMenuComesBack) {
    const UnendingLevelCase& c = GetParam();
    std::vector<std::string> loaded;
    // Stands in for the scene files: it notes each scene asked for and reports it as found, so the
    // return to the menu can be checked without loading anything.
    SceneManager::SetSceneSource([&](const std::string& name, std::string&) {
        loaded.push_back(name);
        return true;
    });
    GameObject* soldier = SoldierTemplate("Assaulter");
    soldier->AddComponent<CharacterDamage>()->hitPoints = c.soldierHitPoints;
    MakeDirector({Record(1, 0, 0), c.record}, false);
    // Swapped in before the first frame, because the director looks at the soldier's hit points
    // when it starts.
    director->EnemyToSpawn = {soldier};
    Frames(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"main_menu"}));
    bool said = false;
    for (const LogEntry& e : log.entries())
        said = said ||
               (e.level == LogLevel::Error && e.message.find("level record 1 'bad' can't end") != std::string::npos &&
                e.message.find(c.complaint) != std::string::npos);
    EXPECT_TRUE(said) << c.complaint;
    EXPECT_TRUE(Soldiers("Assaulter").empty());
}

// Three ways to wait for a death that can't happen: three replacements with nobody in the first
// batch whose death would call them, a soldier with no hit points to lose, and a sniper wave of no
// soldiers. The first count of an assault record is the replacements, the second the first batch.
INSTANTIATE_TEST_SUITE_P(
    EnemyWaveSystem, UnendingLevel,
    ::testing::Values(UnendingLevelCase{"ReplacementsWithoutAFirstBatch",
                                        WithCounts(Record(1, 0, 0, "bad"), {3, 0}, {}), 100,
                                        "3 replacements but no first batch"},
                      UnendingLevelCase{"ASoldierThatCantDie", WithCounts(Record(1, 0, 0, "bad"), {1, 2}, {}), 0,
                                        "soldier template 'Assaulter' has hitPoints 0"},
                      UnendingLevelCase{"AnEmptySniperWave",
                                        WithCounts(Record(-1, 0, -1, "bad"), {0, 0}, {}, {SniperWaveInfo{"w", 0}}), 100,
                                        "sniper wave 0 has 0 soldiers"}),
    [](const ::testing::TestParamInfo<UnendingLevelCase>& info) { return std::string(info.param.label); });

// Empty counts are fine where the module can't be entered: record "g" has no assault soldiers but
// an assault chance of 0. In record "a" the sniper's 0.9 needs no waves either, since it is zeroed
// at the start.
TEST_F(EnemyWaveSystemTest, ASoundTableReportsNothing) {
    MakeDirector({WithCounts(Record(1, 0.9f, 0.5f, "a"), {1, 1}, {0, 0, 0, 0, 1, 0, 0, 0}),
                  WithCounts(Record(0, 0, 1, "g"), {0, 0}, {1, 1, 0, 0, 1, 1, 0, 0}),
                  WithCounts(Record(-1, 0, -1, "s"), {0, 0}, {}, {{"w", 2}})});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Humvees alone don't keep the module open: with no soldier to fight it closes on entry, and
// because the record gives assault no chance, the next step is the win.
TEST_F(EnemyWaveSystemTest, AGunnerModuleWithoutSoldiersEndsAsSoonAsItIsEntered) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(0, 0, 1, "bad"), {0, 0}, {0, 0, 0, 0, 0, 2, 0, 0})});
    starter->SelectedGunnerSpawningInfo.HumveeSpawningPoints = Points("H", 2);
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    EXPECT_TRUE(director->IsMachineGunModuleDone);
    EXPECT_FALSE(director->InGunnerModule);
    RealSeconds(2.9);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(EnemyWaveSystemTest, ASniperModuleWithoutWavesHandsOverToTheNextModule) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(-1, 0, -0.5f, "bad"), {2, 1}, {})});
    // Raised after the start, when the sniper has already been accepted as the first module.
    // Earlier it would have made assault the highest.
    director->CurrentRecord()->AssaultModuleChance = 1; // as if the chain may still go to assault
    director->SpawnSniperEnemies_CombinedGamePlay();
    EXPECT_TRUE(director->IsSniperModuleDone);
    EXPECT_FALSE(director->InSniperModule);
    RealSeconds(2.9);
    EXPECT_EQ(MovesTo("assault"), 1);
    EXPECT_EQ(Wins(), 0);
}

// ---------------------------------------------------------------- distance band and distinct pick

struct BandCase {
    // A max of 0 means that there is no upper limit.
    float min, max;
    std::vector<int> passing; // distances of the points that pass
};

class DistanceBand : public EnemyWaveSystemTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(DistanceBand, FiltersTheAssaultPointsAroundTheReference) {
    const BandCase c = GetParam();
    CombinedGamePlayLevels r = WithCounts(Record(1, 0, 0), {0, 50}, {});
    MakeDirector({r, r});
    // The limits are looked up by level. The 99 at index 0 would shut out all the points if the
    // wrong entry were read.
    director->MinDistEnemiesFromPlayer = {99, c.min};
    director->MaxDistEnemiesFromPlayer = {99, c.max};
    // Stands at x = 100, while the player is at the origin. Measured from the player, each point
    // would be at least 100 away, so the case with 3 to 8 would pass none.
    GameObject* reference = Point("Placed", Vector3(100, 0, 0));
    const std::vector<int> distances = {1, 3, 5, 8, 12, 30};
    for (int d : distances)
        starter->SelectedAssaultersSpawningPoints.push_back(Point("P" + std::to_string(d), Vector3(100, 0, float(d))));
    director->SpawnAssaulterEnemies_CombinedGamePlay(reference, true);
    std::vector<std::string> names;
    for (const Ref<GameObject>& p : director->SlectedPoints) names.push_back(p->name);
    std::vector<std::string> expected;
    for (int d : c.passing) expected.push_back("P" + std::to_string(d));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(int(Soldiers("Assaulter").size()), int(c.passing.size())) << "fewer than wanted: every one is used";
}

// Both ends belong to the band: 3 to 8 keeps the points at 3 and at 8. With 4 and 0 everything
// from 5 up passes, and 13 to 20 falls into the gap between 12 and 30, so nobody is spawned.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystem, DistanceBand,
                         ::testing::Values(BandCase{3, 8, {3, 5, 8}}, BandCase{0, 5, {1, 3, 5}},
                                           BandCase{4, 0, {5, 8, 12, 30}}, BandCase{0, 0, {1, 3, 5, 8, 12, 30}},
                                           BandCase{13, 20, {}}));

// With no reference the distance is taken from the player at z = 50. "Near" is 5 away and inside
// the limit of 6; "Far" is 50 away and drops out, although nine soldiers are wanted.
TEST_F(EnemyWaveSystemTest, WithoutAPlacementPointTheFirstAssaultBatchComesAroundThePlayer) {
    MakeDirector({WithCounts(Record(1, 0, 0), {0, 9}, {}), WithCounts(Record(1, 0, 0), {0, 9}, {})});
    director->MinDistEnemiesFromPlayer = {0, 0};
    director->MaxDistEnemiesFromPlayer = {0, 6};
    player->transform()->SetPosition(Vector3(0, 0, 50));
    starter->SelectedAssaultersSpawningPoints = {Point("Near", Vector3(0, 0, 45)), Point("Far", Vector3(0, 0, 0))};
    director->SpawnAssaulterEnemies_CombinedGamePlay(nullptr, true);
    ASSERT_EQ(director->EnemySpawned.size(), 1u);
    EXPECT_TRUE(coretest::Near(director->EnemySpawned[0]->transform()->position(), Vector3(0, 0, 45)));
}

struct PickCase {
    // How many soldiers the wave asks for, how many points the base has, and how many must come.
    int wanted, points, spawned;
};

class DistinctPick : public EnemyWaveSystemTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DistinctPick, TakesDifferentPointsAtLeastOneAndNeverMoreThanThereAre) {
    const PickCase c = GetParam();
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Random::InitState(seed);
        MakeDirector({Record(1, 0, 0), WithCounts(Record(-1, 0, -1), {}, {}, {{"w", c.wanted}})});
        starter->SelectedSniperSpawningInfo.EnemiesSpawningPoints = Points("S", c.points);
        director->SpawnSniperEnemies_CombinedGamePlay();
        ASSERT_EQ(int(director->EnemySpawned.size()), c.spawned);
        std::set<GameObject*> distinct(director->FilteredPoints.begin(), director->FilteredPoints.end());
        EXPECT_EQ(int(distinct.size()), c.spawned);
        // The wave ends when this count runs out, so it has to hold the number that came and not
        // the number asked for. Otherwise the module would wait for soldiers who don't exist.
        EXPECT_EQ(director->TotalSniperEnemiesInThisWave, c.spawned) << "the wave counts what it spawned";
        EXPECT_EQ(director->TotalEnemiesSpawned, c.spawned);
        Engine::Reset();
        AudioTestProbe::Start();
    }
}

// A wish of 0 or -2 is raised to 1, and 7 is cut to the 4 points there are. With no points at all
// even the minimum of 1 can't be met, and nobody comes.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystem, DistinctPick,
                         ::testing::Values(PickCase{0, 4, 1}, PickCase{-2, 4, 1}, PickCase{1, 4, 1}, PickCase{3, 4, 3},
                                           PickCase{4, 4, 4}, PickCase{7, 4, 4}, PickCase{3, 1, 1}, PickCase{3, 0, 0}));

// Four entries name two points. Asking for 3 must give 2, or two soldiers would stand on the same
// spot.
TEST_F(EnemyWaveSystemTest, APointListedTwiceIsPickedOnce) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(-1, 0, -1), {}, {}, {{"w", 3}})});
    Ref<GameObject> a = Point("A", {}), b = Point("B", Vector3(5, 0, 0));
    starter->SelectedSniperSpawningInfo.EnemiesSpawningPoints = {a, a, b, a};
    director->SpawnSniperEnemies_CombinedGamePlay();
    EXPECT_EQ(director->EnemySpawned.size(), 2u);
}

// ---------------------------------------------------------------- assault module

TEST_F(EnemyWaveSystemTest, ReinforcementsComeOnePerDeathUpToTheModulesTotal) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {3, 2}, {})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 4);
    director->SpawnAssaulterEnemies_CombinedGamePlay(starter->SelectedAssaultersSpawningPoints[0], true);
    // Despite its name this flag goes up when the module starts, so that it isn't chosen again.
    // Whether it is still running is told by InAssaulterModule.
    EXPECT_TRUE(director->IsAssaulterModuleDone);
    EXPECT_TRUE(director->InAssaulterModule);
    EXPECT_EQ(director->AssaultersEnemiesSpawned, 2);
    // Two soldiers come first and three may follow. Deaths one to three each bring a new one,
    // making 3, 4 and 5; deaths four and five bring none, and the fifth closes the module.
    const std::vector<int> spawnedAfterDeath = {3, 4, 5, 5, 5};
    for (size_t i = 0; i < spawnedAfterDeath.size(); ++i) {
        director->EnemyDiedNew(false);
        EXPECT_EQ(director->AssaultersEnemiesSpawned, spawnedAfterDeath[i]) << "death " << i + 1;
        EXPECT_EQ(int(Soldiers("Assaulter").size()), spawnedAfterDeath[i]);
    }
    EXPECT_EQ(director->TotalAssaulterEnemiesInThisLevel, 0);
    EXPECT_FALSE(director->InAssaulterModule);
    EXPECT_EQ(GameManager::soldier_killed, 5);
    // It still counts as a kill, but must not reopen the module or take its total below zero.
    director->EnemyDiedNew(false); // a straggler after the end
    EXPECT_EQ(GameManager::soldier_killed, 6);
    EXPECT_EQ(int(Soldiers("Assaulter").size()), 5);
}

// The director's orders go to its latest batch, and a single reinforcement counts as a batch: it
// replaces the three soldiers of the first one in EnemySpawned. Those three keep the orders they
// had.
TEST_F(EnemyWaveSystemTest, StopAllEnemiesAfterAReinforcementStopsOnlyThatReinforcement) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {2, 3}, {})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 5);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    director->MakeEneiesAllowAttack();
    std::vector<GameObject*> firstBatch = Soldiers("Assaulter");
    ASSERT_EQ(firstBatch.size(), 3u);
    director->EnemyDiedNew(false);
    ASSERT_EQ(director->EnemySpawned.size(), 1u);
    GameObject* reinforcement = director->EnemySpawned[0];
    // Repeated for the newcomer, who would otherwise not have been allowed to attack, and the stop
    // below would prove nothing.
    director->MakeEneiesAllowAttack();
    director->StopAllEnemies();
    EXPECT_FALSE(reinforcement->GetComponent<AI>()->IsAllowToAttack);
    EXPECT_FALSE(reinforcement->GetComponent<AI>()->huntPlayer);
    for (GameObject* s : firstBatch) {
        EXPECT_TRUE(s->GetComponent<AI>()->IsAllowToAttack);
        EXPECT_TRUE(s->GetComponent<AI>()->huntPlayer);
    }
}

// ---------------------------------------------------------------- the hand-over

TEST_F(EnemyWaveSystemTest, TheLevelIsWonTwoPointEightRealSecondsAfterTheLastDeathEvenWhilePaused) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {0, 2}, {})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    KillAll(2);
    Time::setTimeScale(0);
    // Taken right after the deaths on the real clock, since game time stands still during the
    // pause.
    const float died = Time::realtimeSinceStartup();
    float wonAt = -1;
    // Stops after 400 frames, more than six seconds, so a win that doesn't come fails the test and
    // doesn't hang it.
    for (int frame = 0; frame < 400 && wonAt < 0; ++frame) {
        Frames(1);
        if (Wins() > 0) wonAt = Time::realtimeSinceStartup();
    }
    Time::setTimeScale(1);
    ASSERT_GE(wonAt, 0) << "never won";
    EXPECT_GE(wonAt - died, 2.8f - 1e-3f);
    // The wait is checked once a frame, so the win may come up to two frames late but not early.
    EXPECT_LE(wonAt - died, 2.8f + 2 * float(coretest::kFrame));
    EXPECT_FALSE(switcher->activeSelf()) << "no panel for a win";
    EXPECT_EQ(Moves(), 0);
}

// The voice comes with the last death, while the panel and the move wait. Nothing may have
// happened after 2.7 seconds; by 2.9 both must be there. The game is paused throughout, so the
// wait has to run in real time.
TEST_F(EnemyWaveSystemTest, ThePlayerMovesToTheGunnerPostAfterTheDelayWithThePanelShown) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0.5f), {0, 1}, {0, 0, 0, 0, 1, 0, 0, 0})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    Time::setTimeScale(0);
    director->EnemyDiedNew(false);
    EXPECT_EQ(Plays("before-gunner"), 1) << "the voice comes at once";
    RealSeconds(2.7);
    EXPECT_FALSE(switcher->activeSelf());
    EXPECT_EQ(Moves(), 0);
    RealSeconds(0.2);
    Time::setTimeScale(1);
    EXPECT_TRUE(switcher->activeSelf());
    EXPECT_EQ(MovesTo("gunner"), 1);
    EXPECT_EQ(Wins(), 0);
}

// The hand-over has already begun when the level is lost, so it must look at the end flag again
// after its wait and not just before it.
TEST_F(EnemyWaveSystemTest, ALevelLostDuringTheHandOverMovesNobodyAndSpawnsNothing) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0.5f), {0, 1}, {0, 0, 0, 0, 1, 0, 0, 0})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    director->EnemyDiedNew(false);
    RealSeconds(1.0);
    gui->is_game_ended = true; // the player died inside the hand-over's wait
    RealSeconds(3.0);
    EXPECT_FALSE(switcher->activeSelf());
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(Wins(), 0);
    EXPECT_FALSE(director->IsMachineGunModuleDone) << "no gunner batch over the fail panel";
}

// Here the level is lost before the last death, so the hand-over must stop at its first step: even
// the voice, which comes without delay, stays silent.
TEST_F(EnemyWaveSystemTest, AModuleThatEndsAfterTheLevelWasLostStartsNoHandOver) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0.5f), {0, 1}, {0, 0, 0, 0, 1, 0, 0, 0})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    gui->is_game_ended = true;
    director->EnemyDiedNew(false);
    EXPECT_EQ(Plays("before-gunner"), 0) << "no switch voice over the fail panel";
    RealSeconds(3.0);
    EXPECT_EQ(Moves(), 0);
    EXPECT_FALSE(director->IsMachineGunModuleDone);
}

// Each death goes straight to the HUD text with no frame run in between. The object that carries
// the HUD script is asleep, so its own updates can't be what refreshes it.
TEST_F(EnemyWaveSystemTest, EverySoldierDeathRefreshesTheLiveKillCounter) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {3, 1}, {})});
    gui->PlayerDeathsCount = GameObject::Create("Kills")->AddComponent<Text>();
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    director->EnemyDiedNew(false);
    EXPECT_EQ(gui->PlayerDeathsCount->text, "1");
    director->EnemyDiedNew(false);
    EXPECT_EQ(gui->PlayerDeathsCount->text, "2");
}

// ---------------------------------------------------------------- the module-end tables

enum class Voice { None, BeforeGunner, BeforeSniper };
enum class Next { Won, Assault, Sniper, Gunner };

// The module that just ended, which modules have been started so far, the three chances, and the
// voice and step that must follow.
struct EndCase {
    FirstModule ended;
    bool assaultStarted, sniperStarted, gunnerStarted;
    float A, S, G;
    Voice voice;
    Next next;
};

class ModuleEnd : public EnemyWaveSystemTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ModuleEnd, DecidesTheNextStepAndItsVoice) {
    const EndCase c = GetParam();
    MakeDirector({Record(1, 0, 0), Record(0, 0, 0)});
    CombinedGamePlayLevels* r = director->CurrentRecord();
    // Written after the start, which would have zeroed the sniper chance. This lets the tables
    // cover rows in which the sniper can still be chosen.
    r->AssaultModuleChance = c.A;
    r->SniperModuleChance = c.S;
    r->MachineGunModuleChance = c.G;
    // A module that ended must have been started, whatever the row says.
    director->IsAssaulterModuleDone = c.assaultStarted || c.ended == FirstModule::Assault;
    director->IsSniperModuleDone = c.sniperStarted || c.ended == FirstModule::Sniper;
    director->IsMachineGunModuleDone = c.gunnerStarted || c.ended == FirstModule::Gunner;
    switch (c.ended) {
    case FirstModule::Assault:
        director->StartCoroutine(director->AssaulterModuleEnded());
        break;
    case FirstModule::Gunner:
        director->StartCoroutine(director->GunnerModuleEnded());
        break;
    default:
        director->StartCoroutine(director->SniperModuleEnded());
        break;
    }
    // Read before any frame has run, so the voice must come in the coroutine's first stretch,
    // ahead of its wait.
    EXPECT_EQ(Plays("before-gunner"), c.voice == Voice::BeforeGunner ? 1 : 0);
    EXPECT_EQ(Plays("before-sniper"), c.voice == Voice::BeforeSniper ? 1 : 0);
    EXPECT_EQ(Wins() + Moves(), 0) << "nothing before the delay";
    RealSeconds(2.9);
    EXPECT_EQ(Wins(), c.next == Next::Won ? 1 : 0);
    EXPECT_EQ(MovesTo("assault"), c.next == Next::Assault ? 1 : 0);
    EXPECT_EQ(MovesTo("sniper"), c.next == Next::Sniper ? 1 : 0);
    EXPECT_EQ(MovesTo("gunner"), c.next == Next::Gunner ? 1 : 0);
    // The panel goes with a move of the player; a win leaves it hidden.
    EXPECT_EQ(switcher->activeSelf(), c.next != Next::Won);
}

// Short names keep each row of the tables below on one line.
constexpr FirstModule kA = FirstModule::Assault, kS = FirstModule::Sniper, kG = FirstModule::Gunner;
constexpr bool y = true, n = false;
constexpr Voice vN = Voice::None, vG = Voice::BeforeGunner, vS = Voice::BeforeSniper;

// With one module left, its chance must be above 0: a gunner at -1 means a win. With two left, the
// higher chance decides and must merely differ from 0, so -1 against -2 still sends the player to
// the sniper post, while 0 against -2 wins the level.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystemAfterAssault, ModuleEnd,
                         ::testing::ValuesIn(std::vector<EndCase>{
                             // started: assault, sniper, gunner; chances A, S, G
                             {kA, y, y, y, 1, 1, 1, vN, Next::Won},
                             {kA, y, y, n, 1, 0, 0.5f, vG, Next::Gunner},
                             {kA, y, y, n, 1, 0, 0, vN, Next::Won},
                             {kA, y, y, n, 1, 0, -1, vN, Next::Won},
                             {kA, y, n, y, 1, 0.5f, 1, vS, Next::Sniper},
                             {kA, y, n, y, 1, 0, 1, vN, Next::Won},
                             {kA, y, n, n, 1, 0.5f, 0.2f, vS, Next::Sniper},
                             {kA, y, n, n, 1, 0, -1, vN, Next::Won},
                             {kA, y, n, n, 1, 0, 0.5f, vG, Next::Gunner},
                             {kA, y, n, n, 1, 0, 0, vN, Next::Won},
                             {kA, y, n, n, 1, -1, -2, vS, Next::Sniper}, // G < S, S not 0
                             {kA, y, n, n, 1, -2, 0, vN, Next::Won},     // G > S, G = 0
                         }));

// The same pattern with sniper and assault left. A sniper at -0.5 as the last module is not
// entered. With both left, 0.2 against 0.5 picks the sniper, while a highest value of 0 wins the
// level. A move to assault has no voice of its own.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystemAfterGunner, ModuleEnd,
                         ::testing::ValuesIn(std::vector<EndCase>{
                             {kG, y, y, y, 1, 1, 1, vN, Next::Won},
                             {kG, n, y, y, 0.5f, 0, 1, vN, Next::Assault},
                             {kG, n, y, y, 0, 0, 1, vN, Next::Won},
                             {kG, y, n, y, 1, 0.5f, 1, vS, Next::Sniper},
                             {kG, y, n, y, 1, -0.5f, 1, vN, Next::Won},
                             {kG, n, n, y, 0.2f, 0.5f, 1, vS, Next::Sniper},
                             {kG, n, n, y, -1, 0, 1, vN, Next::Won},
                             {kG, n, n, y, 0.5f, 0, 1, vN, Next::Assault},
                             {kG, n, n, y, 0, -1, 1, vN, Next::Won},
                             {kG, n, n, y, 0, 0, 1, vN, Next::Won},
                         }));

// Assault and gunner are left here. An equal pair such as -1 and -1 has no higher chance and ends
// in a win, while -1 against -2 goes to assault.
INSTANTIATE_TEST_SUITE_P(EnemyWaveSystemAfterSniper, ModuleEnd,
                         ::testing::ValuesIn(std::vector<EndCase>{
                             {kS, y, y, y, 1, 1, 1, vN, Next::Won},
                             {kS, n, y, y, 0.5f, 1, 1, vN, Next::Assault},
                             {kS, n, y, y, -0.5f, 1, 1, vN, Next::Won},
                             {kS, y, y, n, 1, 1, 0.5f, vG, Next::Gunner},
                             {kS, y, y, n, 1, 1, 0, vN, Next::Won},
                             {kS, n, y, n, 0.2f, 1, 0.5f, vG, Next::Gunner},
                             {kS, n, y, n, -1, 1, 0, vN, Next::Won},
                             {kS, n, y, n, 0.5f, 1, 0.2f, vN, Next::Assault},
                             {kS, n, y, n, 0, 1, -1, vN, Next::Won},
                             {kS, n, y, n, -1, 1, -1, vN, Next::Won},
                             {kS, n, y, n, -1, 1, -2, vN, Next::Assault}, // A > G, A not 0
                         }));

// ---------------------------------------------------------------- the gunner module

CombinedGamePlayLevels GunnerRecord(float A = 0) {
    // Two soldiers and one of each vehicle, nothing to replace them.
    return WithCounts(Record(A, 0, 1), {1, 1}, {0, 0, 0, 0, 2, 1, 1, 1});
}

// Each kind of point has its own z or height, so a vehicle's position shows which list it came
// from. Spawn and attack points of the same index belong together; tanks get no attack points
// here.
void GunnerBase(game_starter* starter) {
    GunnerSpawningInfo& base = starter->SelectedGunnerSpawningInfo;
    base.EnemiesSpawningPoints = Points("G", 3);
    base.HumveeSpawningPoints = Points("HS", 3, Vector3(0, 0, 100));
    base.HumveeAttackingPoints = Points("HA", 3, Vector3(0, 0, 200));
    base.HeliSpawningPoints = Points("CS", 2, Vector3(0, 50, 100));
    base.HeliAttackingPoints = Points("CA", 2, Vector3(0, 50, 200));
    base.TankSpawningPoints = Points("TS", 2, Vector3(0, 0, 300));
}

struct GunnerOrderCase {
    const char* label;
    std::vector<char> order; // 's' soldier, 'h' humvee, 'c' helicopter, 't' tank
};

class GunnerEnd : public EnemyWaveSystemTest, public ::testing::WithParamInterface<GunnerOrderCase> {};

// Soldiers, humvees, helicopters and tanks are counted apart, and the module ends when all four
// reach zero, whichever is last. The three seconds after each report outlast the hand-over's
// delay, so a win that came too early would be seen at that report.
TEST_P(GunnerEnd, EndsOnTheLastOfItsFourCounts) {
    MakeDirector({Record(1, 0, 0), GunnerRecord()});
    GunnerBase(starter);
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    ASSERT_TRUE(director->InGunnerModule);
    EXPECT_EQ(Soldiers("Gunner").size(), 2u);
    EXPECT_EQ(Vehicles("Humvee").size() + Vehicles("Heli").size() + Vehicles("Tank").size(), 3u);
    const std::vector<char>& order = GetParam().order;
    for (size_t i = 0; i < order.size(); ++i) {
        switch (order[i]) {
        case 's':
            director->EnemyDiedNew(false);
            break;
        case 'h':
            director->HumveeKilled(0);
            break;
        case 'c':
            director->HeliKilled(0);
            break;
        default:
            director->TankKilled(0);
            break;
        }
        RealSeconds(3);
        EXPECT_EQ(Wins(), i + 1 == order.size() ? 1 : 0) << "after report " << i + 1;
    }
    EXPECT_FALSE(director->InGunnerModule);
}

INSTANTIATE_TEST_SUITE_P(EnemyWaveSystem, GunnerEnd,
                         ::testing::Values(GunnerOrderCase{"SoldiersFirst", {'s', 's', 'h', 'c', 't'}},
                                           GunnerOrderCase{"VehiclesFirst", {'t', 'h', 'c', 's', 's'}},
                                           GunnerOrderCase{"Mixed", {'s', 'h', 's', 't', 'c'}}),
                         [](const ::testing::TestParamInfo<GunnerOrderCase>& info) {
                             return std::string(info.param.label);
                         });

// The repeated humvee comes just after the module's end, the tank during the wait and the
// helicopter after the move. None may start a second hand-over or take a count below zero, so
// there is exactly one move to assault.
TEST_F(EnemyWaveSystemTest, AVehicleKillReportedTwiceOrLateEndsTheModuleOnce) {
    MakeDirector({Record(1, 0, 0), GunnerRecord(0.5f)});
    GunnerBase(starter);
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    KillAll(2);
    director->HeliKilled(0);
    director->TankKilled(0);
    director->HumveeKilled(0);
    director->HumveeKilled(0); // the same humvee again
    RealSeconds(1);
    director->TankKilled(0); // after the end
    RealSeconds(3);
    director->HeliKilled(0);
    RealSeconds(3);
    EXPECT_EQ(MovesTo("assault"), 1);
    EXPECT_EQ(Wins(), 0);
}

// A death is booked on the module that is open, not on the kind of soldier. Both assaulters have
// already been reported, so a further report lowers the gunner total from 2 to 1 and leaves the
// assault total at 0.
TEST_F(EnemyWaveSystemTest, ADeathDuringTheGunnerModuleCountsTowardItWhoeverTheSoldierCameFor) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0.5f), {0, 2}, {0, 0, 0, 0, 2, 0, 0, 0})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 3);
    GunnerBase(starter);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    std::vector<GameObject*> assaulters = Soldiers("Assaulter");
    ASSERT_EQ(assaulters.size(), 2u);
    KillAll(2); // both reported, as an air strike might before their bodies fall
    RealSeconds(2.9);
    EXPECT_EQ(MovesTo("gunner"), 1);
    director->SpawnGunnerEnemies_CombinedGamePlay(false); // what the gunner placement does
    ASSERT_TRUE(director->InGunnerModule);
    const int before = director->TotalGunnerEnemiesInThisLevel;
    director->EnemyDiedNew(false); // one of the assault soldiers
    EXPECT_EQ(director->TotalGunnerEnemiesInThisLevel, before - 1);
    EXPECT_EQ(director->TotalAssaulterEnemiesInThisLevel, 0);
}

// One soldier comes first and two may follow. The first two deaths bring the total to 3, the third
// closes the module. Unlike assault reinforcements, these newcomers don't replace the batch in
// EnemySpawned.
TEST_F(EnemyWaveSystemTest, GunnerReplacementsComeUpToTheTotalAndStayOutOfTheLatestBatch) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(0, 0, 1), {}, {2, 0, 0, 0, 1, 0, 0, 0})});
    GunnerBase(starter);
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    ASSERT_EQ(director->EnemySpawned.size(), 1u);
    KillAll(2);
    EXPECT_EQ(director->GunnerEnemiesSpawned, 3);
    EXPECT_EQ(Soldiers("Gunner").size(), 3u);
    EXPECT_EQ(director->EnemySpawned.size(), 1u);
    KillAll(1);
    EXPECT_EQ(Soldiers("Gunner").size(), 3u);
    RealSeconds(2.9);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(EnemyWaveSystemTest, AVehicleKillSendsAReplacementFromItsPointToItsAttackPoint) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(0, 0, 1), {}, {0, 1, 0, 1, 1, 1, 1, 0})});
    GunnerBase(starter);
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    ASSERT_EQ(Vehicles("Humvee").size(), 1u);
    // The argument is the index of the point the vehicle came from; its replacement starts from
    // the same point and heads for the attack point of that index.
    director->HumveeKilled(0);
    director->HeliKilled(0);
    std::vector<HeliController*> humvees = Vehicles("Humvee"), helis = Vehicles("Heli");
    ASSERT_EQ(humvees.size(), 2u);
    ASSERT_EQ(helis.size(), 2u);
    const GunnerSpawningInfo& base = starter->SelectedGunnerSpawningInfo;
    EXPECT_TRUE(
        coretest::Near(humvees[1]->transform()->position(), base.HumveeSpawningPoints[0]->transform()->position()));
    EXPECT_EQ(humvees[1]->EndPOs, base.HumveeAttackingPoints[0]);
    EXPECT_TRUE(humvees[1]->StartMove);
    EXPECT_EQ(helis[1]->EndPOs, base.HeliAttackingPoints[0]);
    // One replacement was allowed for each kind, so a second kill must bring no third vehicle.
    director->HumveeKilled(0);
    director->HeliKilled(0);
    EXPECT_EQ(Vehicles("Humvee").size(), 2u) << "no more than the record's humvees";
    EXPECT_EQ(director->HumveeesSpawned, 2);
}

// With three spawn points, the second and third humvee draw from the two that the first didn't
// use. They may draw the same one, which over 40 seeds has to happen at least once; that is what
// the set records.
TEST_F(EnemyWaveSystemTest, HumveesOfTheFirstBatchAvoidTheFirstOnesPointAndAimAtThePlayer) {
    std::set<std::string> shared;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        MakeDirector({Record(1, 0, 0), WithCounts(Record(0, 0, 1), {}, {0, 0, 0, 0, 1, 3, 0, 0})});
        GunnerBase(starter);
        director->SpawnGunnerEnemies_CombinedGamePlay(true);
        std::vector<HeliController*> humvees = Vehicles("Humvee");
        ASSERT_EQ(humvees.size(), 3u);
        const Vector3 first = humvees[0]->transform()->position();
        for (size_t i = 1; i < humvees.size(); ++i) {
            EXPECT_FALSE(coretest::Near(humvees[i]->transform()->position(), first)) << "seed " << seed;
            const auto& spawns = starter->SelectedGunnerSpawningInfo.HumveeSpawningPoints;
            const auto& attacks = starter->SelectedGunnerSpawningInfo.HumveeAttackingPoints;
            // Finds the point the humvee stands on, so that its target can be compared with the
            // attack point of the same index.
            for (size_t j = 0; j < spawns.size(); ++j)
                if (coretest::Near(humvees[i]->transform()->position(), spawns[j]->transform()->position())) {
                    EXPECT_EQ(humvees[i]->EndPOs, attacks[j]) << "each goes to its own point's attack point";
                }
        }
        if (coretest::Near(humvees[1]->transform()->position(), humvees[2]->transform()->position()))
            shared.insert("shared");
        for (HeliController* h : humvees) {
            EXPECT_TRUE(h->StartMove);
            EXPECT_EQ(h->gameObject()->GetComponentInChildren<qm_Turret>()->Target, player->transform());
        }
        Engine::Reset();
        AudioTestProbe::Start();
    }
    EXPECT_EQ(shared.size(), 1u) << "the later humvees may share a point";
}

// Keeping later vehicles off the first one's point would leave them nowhere to start, so a lone
// point is used for the whole batch.
TEST_F(EnemyWaveSystemTest, VehiclesOfAKindWithOneSpawnPointAllComeFromIt) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(0, 0, 1), {}, {0, 0, 0, 0, 1, 0, 3, 2})});
    GunnerBase(starter);
    starter->SelectedGunnerSpawningInfo.HeliSpawningPoints.resize(1);
    starter->SelectedGunnerSpawningInfo.TankSpawningPoints.resize(1);
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    EXPECT_EQ(Vehicles("Heli").size(), 3u);
    EXPECT_EQ(Vehicles("Tank").size(), 2u);
}

// The record asks for soldiers and vehicles but the base has no points, so the director must log
// an error and not reach into an empty list.
TEST_F(EnemyWaveSystemTest, AGunnerBaseWithoutPointsSpawnsNothingAndSaysSo) {
    MakeDirector({Record(1, 0, 0), GunnerRecord()});
    director->SpawnGunnerEnemies_CombinedGamePlay(true);
    EXPECT_TRUE(director->EnemySpawned.empty());
    EXPECT_TRUE(Vehicles("Humvee").empty());
    EXPECT_GT(log.Count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- the sniper module

TEST_F(EnemyWaveSystemTest, SniperWavesFollowEachOtherThenTheModuleEnds) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(-1, 0, -1), {}, {}, {{"one", 2}, {"two", 5}})});
    starter->SelectedSniperSpawningInfo.EnemiesSpawningPoints = Points("S", 3);
    director->SpawnSniperEnemies_CombinedGamePlay();
    EXPECT_EQ(director->WaveSpawned, 1);
    // The second death empties the first wave and calls the next at once, in the same report and
    // with no hand-over delay. The scene then holds 2 + 3 soldiers, as the reported ones stay in
    // it.
    KillAll(2);
    EXPECT_EQ(director->WaveSpawned, 2);
    EXPECT_EQ(director->TotalSniperEnemiesInThisWave, 3) << "a base of 3 points spawns 3 of the 5";
    EXPECT_EQ(Soldiers("Sniper").size(), 5u);
    KillAll(2);
    EXPECT_TRUE(director->InSniperModule);
    KillAll(1);
    EXPECT_FALSE(director->InSniperModule);
    RealSeconds(2.9);
    EXPECT_EQ(Wins(), 1);
}

// ---------------------------------------------------------------- attack control

class HuntSplit : public EnemyWaveSystemTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// An odd batch is rounded up: of five soldiers the first three hunt, and a lone soldier does too.
TEST_P(HuntSplit, TheFirstHalfOfTheLatestBatchHuntsThePlayer) {
    const auto [soldiers, hunters] = GetParam();
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {0, soldiers}, {})});
    starter->SelectedAssaultersSpawningPoints = Points("A", soldiers);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    ASSERT_EQ(int(director->EnemySpawned.size()), soldiers);
    director->StartAllEnemiesHuntPlayer();
    for (int i = 0; i < soldiers; ++i)
        EXPECT_EQ(director->EnemySpawned[i]->GetComponent<AI>()->huntPlayer, i < hunters) << "soldier " << i;
}

INSTANTIATE_TEST_SUITE_P(EnemyWaveSystem, HuntSplit,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 1}, std::pair{4, 2}, std::pair{5, 3},
                                           std::pair{6, 3}));

TEST_F(EnemyWaveSystemTest, AttackControlSkipsSoldiersThatAreGone) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {0, 4}, {})});
    starter->SelectedAssaultersSpawningPoints = Points("A", 4);
    director->SpawnAssaulterEnemies_CombinedGamePlay(player, true);
    Object::Destroy(director->EnemySpawned[0]);
    // Destroy() takes effect at the end of the frame. After it the entry reads as null, but the
    // list keeps its four places.
    Frames(1);
    director->StartAllEnemiesHuntPlayer(); // the gone one still counts: of four, only index 1 is left to hunt
    EXPECT_TRUE(director->EnemySpawned[1]->GetComponent<AI>()->huntPlayer);
    EXPECT_FALSE(director->EnemySpawned[2]->GetComponent<AI>()->huntPlayer);
    director->MakeEneiesAllowAttack();
    // Set on one soldier by hand, so the director's list of attackers must hold that one and
    // nobody else.
    director->EnemySpawned[2]->GetComponent<AI>()->AmAttacking = true;
    std::vector<Ref<GameObject>> attacking = director->GiveAttackingEnemies();
    ASSERT_EQ(attacking.size(), 1u);
    EXPECT_EQ(attacking[0], director->EnemySpawned[2]);
    EXPECT_EQ(director->GiveEnemy(), nullptr) << "the first of the list is gone";
    // A soldier stays in the scene after the fail, but both his scripts are switched off and he is
    // told that the player died.
    director->MakeEnemiesDisableAfterGameFail();
    for (size_t i = 1; i < 4; ++i) {
        GameObject* s = director->EnemySpawned[i];
        EXPECT_FALSE(s->GetComponent<AI>()->enabled);
        EXPECT_FALSE(s->GetComponent<NPCAttack>()->enabled);
        EXPECT_TRUE(s->GetComponent<AI>()->PlayerDied);
    }
    director->MakeAllEnemies(false);
    EXPECT_FALSE(director->EnemySpawned[3]->activeSelf());
}

// ---------------------------------------------------------------- air strike and zoom

TEST_F(EnemyWaveSystemTest, AnAirStrikeKillShakesTheCameraAgainAndFreesTheButtonAfterFourAndAHalfSeconds) {
    MakeDirector({Record(1, 0, 0)});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    auto* shake = cam->AddComponent<CountingShake>();
    // Adding the component to an active object already enabled it, so the count is taken from here
    // and not from zero.
    const int atStart = shake->shakes;
    GameObject* boom = GameObject::Create("Boom");
    director->ExploisionSource = boom->AddComponent<AudioSource>();
    director->ExploisionSound = Clip("explosion");
    gui->AirStrikePressed = true;

    director->ExplosionEffect(Vector3(1, 2, 3));
    EXPECT_EQ(shake->shakes, atStart + 1) << "already enabled: switched off and on again";
    EXPECT_TRUE(shake->enabled);
    EXPECT_EQ(Plays("explosion"), 1);
    // Four seconds in, the button is still held. Forty more frames make about 4.7 seconds, past
    // the four and a half after which it is released.
    Frames(4 * 60);
    EXPECT_TRUE(gui->AirStrikePressed);
    Frames(40);
    EXPECT_FALSE(gui->AirStrikePressed);

    // A shake that is off needs one enabling, so the count goes up by one here as well, just as it
    // did for a shake that was already on.
    shake->enabled = false;
    director->ExplosionEffect(Vector3());
    EXPECT_EQ(shake->shakes, atStart + 2);
}

TEST_F(EnemyWaveSystemTest, TheFirstZoomSwapsTheZoomHintForTheKnifeHint) {
    MakeDirector({Record(1, 0, 0)});
    starter->ZoomTut = GameObject::Create("ZoomTut");
    director->KillWithKnifeTut = GameObject::Create("KnifeTut");
    director->KillWithKnifeTut->SetActive(false);
    director->ScopePressed();
    EXPECT_FALSE(starter->ZoomTut->activeSelf());
    EXPECT_TRUE(director->KillWithKnifeTut->activeSelf());
}

TEST_F(EnemyWaveSystemTest, TheOlderWaveFlowLeavesTheModuleCountsAlone) {
    MakeDirector({Record(1, 0, 0), WithCounts(Record(1, 0, 0), {1, 1}, {})}, false);
    // Changed before the first frame, because the start counts the record's units only in the
    // combined mode. That is why the total stays 0 although the record holds two assaulters.
    director->IsCombinedGamePlay = false;
    Frames(1);
    director->EnemyDiedNew(false);
    EXPECT_EQ(GameManager::soldier_killed, 1) << "the older flow counts its own deaths";
    EXPECT_EQ(director->TotalAssaulterEnemiesInThisLevel, 0);
}

} // namespace
