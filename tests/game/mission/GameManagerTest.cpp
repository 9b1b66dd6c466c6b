// The match state: counters of a new level, what a death of the player means in each mode, the
// death-replay flight, and the end calls that keep the first outcome.
#include "CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <cmath>
#include <functional>
#include <set>

using coretest::CoreTest;
using coretest::Near;

namespace {

// Stands in for the announcer voice: counts the lines it is asked to play.
class AnnouncerProbe : public Behaviour {
    HARROW_CLASS(AnnouncerProbe, Behaviour)
public:
    // Separate counts let a test tell which line was spoken as well as how often.
    int accomplished = 0, failed = 0;
    void play_mission_accomplished() { ++accomplished; }
    void play_generic_mission_fail() { ++failed; }
    // GameManager cannot know this test class, so it reaches the two methods through the names
    // registered here. Renaming one would leave its counter at 0.
    static void Reflect(ClassBuilder<AnnouncerProbe>& c) {
        c.Op("play_mission_accomplished", &AnnouncerProbe::play_mission_accomplished);
        c.Op("play_generic_mission_fail", &AnnouncerProbe::play_generic_mission_fail);
    }
};

// The two respawn points lie in opposite corners, so the rig's final position shows which mode's
// list was used. kUp2 serves twice: as the offset the camera looks at above an enemy, and as the
// flight's end above an enemy without a target point.
const Vector3 kDeathCamStart(0, 1.6f, 0);
const Vector3 kTdmRespawnPoint(30, 0, 30);
const Vector3 kMissionRespawnPoint(-30, 0, -30);
const Vector3 kUp2(0, 2, 0);

void ResetMatchStatics() { GameStatics::Reset(); }

// Where the camera should be at flight progress t.
Vector3 Along(const Vector3& from, const Vector3& to, float t) { return from + (to - from) * t; }

::testing::AssertionResult LooksToward(Transform* cam, const Vector3& point) {
    Vector3 want = (point - cam->position()).normalized();
    float dot = Vector3::Dot(cam->forward(), want);
    // A dot product of 0.9999 allows about 0.8 degrees of error, enough for float rounding but not
    // for looking at the wrong height.
    if (dot > 0.9999f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "camera looks off its target (dot " << dot << ")";
}

// Fixture that builds a small level by hand, with every link the match state needs, so a test can
// cut a single link or change one soldier and see the effect. Tests call BuildLevel first, add
// soldiers, then trigger a death or an end call.
class GameManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        ResetMatchStatics();
        // A fixed seed makes the choice of replay enemy repeat from run to run.
        Random::InitState(11);
    }
    void TearDown() override {
        ResetMatchStatics();
        // The time scale is global, and a test may finish with it at 0, which would stall the
        // timed steps of the next one.
        Time::setTimeScale(1.0f);
        CoreTest::TearDown();
    }
    // A fresh engine for the next case of a table.
    void Restart() {
        // The fixture's object pointers refer to the old engine after this, so BuildLevel has to
        // run again before they are used.
        TearDown();
        SetUp();
    }

    // A level as the gameplay scene lays it out: the director before the level start, the HUD
    // object carrying the match state, the player rig and its replay camera.
    void BuildLevel(int mode) {
        // The mode is set before any component exists, so startup code already sees it. Mode 0 is
        // a mission and 1 is team deathmatch.
        GameManager::ModeNum = mode;
        director = Spawn<EnemyWaveSystem>("WaveSystem");
        director->gameObject()->tag = "wavesystem";

        rig = GameObject::Create("Player");
        rig->tag = "Player";
        body = GameObject::Create("FPS Player");
        body->transform()->SetParent(rig->transform(), false);
        body->transform()->SetLocalPosition(Vector3(0, 1.355f, 0));
        GameObject* camStart = GameObject::Create("DeathCamStart");
        camStart->transform()->SetParent(body->transform(), false);
        // This sets the world position, unlike the local one given to the body. With the body at
        // height 1.355 the start point ends up 0.245 above it, at exactly 1.6, which the flight
        // tests use as their origin.
        camStart->transform()->SetPosition(kDeathCamStart);
        GameObject* mainCam = GameObject::Create("Main Camera");
        mainCam->transform()->SetParent(body->transform(), false);
        cameraControl = mainCam->AddComponent<CameraControl>();
        // The replay camera waits switched off on the rig until a death.
        replayCam = GameObject::Create("DeathReplayCam");
        replayCam->transform()->SetParent(rig->transform(), false);
        replayCam->transform()->SetLocalPosition(Vector3(0, 3, -4));
        replayCam->SetActive(false);
        player = body->AddComponent<FPSPlayer>();
        player->StartingPointforDeathCam = camStart;
        player->MyDeathReplyCam = replayCam;
        player->CameraControlComponent = cameraControl;

        GameObject* tdmPoint = GameObject::Create("TdmPoint");
        tdmPoint->transform()->SetPosition(kTdmRespawnPoint);
        GameObject* missionPoint = GameObject::Create("MissionPoint");
        missionPoint->transform()->SetPosition(kMissionRespawnPoint);

        starter = Spawn<game_starter>("Starter");
        starter->Player = rig;
        starter->FpsPlayer = body;
        starter->WaveSystem = director;
        // One point in each list leaves the respawn routine no choice, so the tests can name the
        // exact position they expect.
        starter->SpawningPointsPlayersTdm = {tdmPoint};
        starter->SpawningPoints = {missionPoint};

        playerCanvas = GameObject::Create("PlayerCanvas");
        pausePanel = GameObject::Create("PausePanel");
        pausePanel->SetActive(false);

        hud = GameObject::Create("InGameGUI");
        hud->tag = "ingamegui";
        gui = hud->AddComponent<InGameGUI>();
        gm = hud->AddComponent<GameManager>();
        // The links a scene file would hold are made by hand here, all before the first frame, so
        // that the Start methods find them in place.
        gui->StarterScript = starter;
        gui->pause_panel = pausePanel;
        starter->ingameguiScript = gui;
        director->StarterScript = starter;
        director->GameManagerScript = gm;
        director->InGameGuiScript = gui;
        director->Player = rig;
        gm->WaveSystem = director;
        gm->PlayerCanvas = playerCanvas;
        gm->MyPlayer = player;

        Frames(1);
        // The tap to start shows the player again.
        body->SetActive(true);
        Frames(1);
    }

    // A soldier; with a target point 1.5 above its head unless told otherwise.
    AI* Soldier(const std::string& name, const Vector3& pos, bool attacking = true, int faction = 2,
                bool withTarget = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<NPCAttack>();
        AI* ai = go->AddComponent<AI>();
        // These two values decide whether the replay may pick the soldier: it must be attacking,
        // and factions 2 and 3 count as enemies while 1 is a companion.
        ai->AmAttacking = attacking;
        ai->factionNum = faction;
        // Both flags begin as true so that a test can see them being cleared when the player dies.
        ai->IsAllowToAttack = true;
        ai->huntPlayer = true;
        if (withTarget) {
            GameObject* point = GameObject::Create(name + "CamTarget");
            point->transform()->SetParent(go->transform(), false);
            // The height of 1.5 differs from the fallback of 2 above the enemy, so the flight's
            // end shows which of the two was used.
            point->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
            ai->PlayerDeathCamTargetPoint = point;
        }
        return ai;
    }

    // Steps n frames, noting where the replay camera stood after each frame's updates.
    std::vector<Vector3> FlyFrames(int n) {
        std::vector<Vector3> at;
        // A Ref turns empty when its object is destroyed, so the hook skips a lost camera instead
        // of reading through a stale pointer.
        Ref<GameObject> cam = replayCam;
        EngineHooks::Id id = Hook(EnginePhase::Animation, [&] {
            if (cam) at.push_back(cam->transform()->position());
        });
        Frames(n);
        // The hook captures the local vector by reference and must go before the method returns.
        // It also keeps a second call from recording through two hooks.
        EngineHooks::Remove(id);
        return at;
    }

    // BuildLevel fills these; they are null before it runs, and the engine, not the fixture, owns
    // the objects.
    EnemyWaveSystem* director = nullptr;
    game_starter* starter = nullptr;
    InGameGUI* gui = nullptr;
    GameManager* gm = nullptr;
    FPSPlayer* player = nullptr;
    CameraControl* cameraControl = nullptr;
    GameObject *rig = nullptr, *body = nullptr, *replayCam = nullptr, *hud = nullptr, *playerCanvas = nullptr,
               *pausePanel = nullptr;
};

} // namespace

// ---------------------------------------------------------------- a new level

TEST_F(GameManagerTest, EveryNewLevelStartsWithSensitivityTwoAndClearedCounters) {
    // Scene "1" is replaced by a builder with just the HUD and the match state, so the resets
    // checked below come from these two components.
    Scenes({{"1", [] {
                 GameObject* hud = GameObject::Create("InGameGUI");
                 hud->tag = "ingamegui";
                 hud->AddComponent<InGameGUI>();
                 hud->AddComponent<GameManager>();
             }}});
    GameManager::level_no = 3;
    GameManager::ModeNum = 1;
    GameManager::ChapterNum = 2;
    GameManager::MapSelected = 4;
    // What the previous level (or the settings screen) may leave behind.
    for (float left : {0.5f, 1.5f, 7.0f}) {
        // None of the leftovers is 2, so finding 2 after the load proves that it was written and
        // not merely kept.
        GameManager::SensitivityNew = left;
        GameManager::SoldiersKilledByPlayerTDM = 9;
        GameManager::humvee_destroyed = 2;
        GameManager::heli_destroyed = 3;
        GameManager::soldier_killed = 12;
        GameManager::player_killed = 39;
        GameManager::waves_completed = true;
        GameManager::head_shot_count = 5;
        GameManager::game_end_bool = true;
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        Frames(1);
        SCOPED_TRACE(left);
        EXPECT_EQ(GameManager::SensitivityNew, 2.0f);
        EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
        EXPECT_EQ(GameManager::humvee_destroyed, 0);
        EXPECT_EQ(GameManager::heli_destroyed, 0);
        EXPECT_EQ(GameManager::soldier_killed, 0);
        EXPECT_EQ(GameManager::player_killed, 0);
        EXPECT_FALSE(GameManager::waves_completed);
        EXPECT_EQ(GameManager::head_shot_count, 0);
        EXPECT_FALSE(GameManager::game_end_bool);
        // The menu's choices travel on.
        EXPECT_EQ(GameManager::level_no, 3);
        EXPECT_EQ(GameManager::ModeNum, 1);
        EXPECT_EQ(GameManager::ChapterNum, 2);
        EXPECT_EQ(GameManager::MapSelected, 4);
        EXPECT_EQ(GameManager::EnemiesTdm, 40);
    }
}

TEST_F(GameManagerTest, StartClearsTheInstanceFlagsAndEnableClearsStopShooting) {
    GameObject* hud = GameObject::Create("InGameGUI");
    // Switching the object off before adding the components postpones their enabling until the
    // flags have been set to true.
    hud->SetActive(false);
    hud->AddComponent<InGameGUI>();
    auto* gm = hud->AddComponent<GameManager>();
    gm->is_game_end = gm->once = gm->is_game_ended_or_not = gm->GameEndedStopShooting = true;
    hud->SetActive(true);
    // Checked before any frame runs, because SetActive triggers the enable step at once. The other
    // three flags are cleared in Start, which needs the frame that follows.
    EXPECT_FALSE(gm->GameEndedStopShooting);
    Frames(1);
    EXPECT_FALSE(gm->is_game_end);
    EXPECT_FALSE(gm->once);
    EXPECT_FALSE(gm->is_game_ended_or_not);
}

// ---------------------------------------------------------------- missions

TEST_F(GameManagerTest, FirstDeathInMissionLosesLevel) {
    BuildLevel(0);
    // The soldier is a valid replay target, so the missing flight below is due to the lost level
    // and not to a lack of enemies.
    Soldier("Enemy", Vector3(10, 0, 10));
    ASSERT_EQ(player->MyLifes, 1);
    const Vector3 camAt = replayCam->transform()->position();

    gm->CallGameFail();

    EXPECT_EQ(player->MyLifes, 0);
    EXPECT_TRUE(gui->is_game_ended);
    EXPECT_FALSE(gui->game_status);
    EXPECT_TRUE(GameManager::game_end_bool); // the turrets stop firing
    EXPECT_FALSE(gm->AllowMoveDeathCam);
    // A full replay would take 20 frames and the respawn 120 more, so 200 frames would reveal
    // either of them starting by mistake.
    Frames(200); // past any flight and respawn delay
    EXPECT_FALSE(replayCam->activeSelf());
    EXPECT_TRUE(Near(replayCam->transform()->position(), camAt));
    EXPECT_FALSE(cameraControl->thirdPersonActive);
    EXPECT_TRUE(playerCanvas->activeSelf());
    EXPECT_EQ(GameManager::player_killed, 0); // no respawn
}

// Needs the director's attack control.
TEST_F(GameManagerTest, MissionLossStopsAndDisablesTheSpawnedSoldiers) {
    BuildLevel(0);
    AI* a = Soldier("EnemyA", Vector3(10, 0, 10));
    // The second soldier is not attacking, which shows that the stop covers the whole spawned list
    // and not just the active fighters.
    AI* b = Soldier("EnemyB", Vector3(-10, 0, 10), false);
    director->EnemySpawned = {a->gameObject(), b->gameObject()};

    gm->CallGameFail();

    for (AI* ai : {a, b}) {
        SCOPED_TRACE(ai->gameObject()->name);
        EXPECT_FALSE(ai->IsAllowToAttack);
        EXPECT_FALSE(ai->huntPlayer);
        EXPECT_TRUE(ai->PlayerDied);
        EXPECT_FALSE(ai->enabled);
        EXPECT_FALSE(ai->GetComponent<NPCAttack>()->enabled);
    }
}

TEST_F(GameManagerTest, MissionDeathWithALifeLeftFliesTheReplay) {
    BuildLevel(0);
    // The death takes one life, so 2 leaves 1 and the level goes on. With the default of 1 it
    // would drop to 0 and end the level.
    player->MyLifes = 2;
    AI* enemy = Soldier("Enemy", Vector3(10, 0, 10));
    director->EnemySpawned = {enemy->gameObject()};

    gm->CallGameFail();

    EXPECT_EQ(player->MyLifes, 1);
    EXPECT_FALSE(gui->is_game_ended);
    EXPECT_FALSE(GameManager::game_end_bool);
    EXPECT_TRUE(gm->AllowMoveDeathCam);
    EXPECT_FALSE(playerCanvas->activeSelf());
    EXPECT_EQ(gm->SelectedEnemy.get(), enemy->gameObject());
}

// Needs the director's attack control and the respawn routine.
TEST_F(GameManagerTest, MissionDeathWithALifeLeftStopsTheSoldiersThenRespawns) {
    BuildLevel(0);
    player->MyLifes = 2;
    AI* enemy = Soldier("Enemy", Vector3(10, 0, 10));
    director->EnemySpawned = {enemy->gameObject()};

    gm->CallGameFail();
    // In a mission the soldiers hold fire until the respawn; in team deathmatch they keep fighting
    // through the replay.
    EXPECT_FALSE(enemy->IsAllowToAttack);
    EXPECT_FALSE(enemy->huntPlayer);

    // Twenty frames complete the flight, and its last step starts the respawn routine that counts
    // the death.
    Frames(20);
    EXPECT_EQ(GameManager::player_killed, 1);
    // The routine waits two seconds before it restarts the player; the two extra frames are a
    // margin.
    Frames(2 * 60 + 2);
    EXPECT_TRUE(Near(rig->transform()->position(), kMissionRespawnPoint));
    EXPECT_TRUE(enemy->IsAllowToAttack);
    EXPECT_TRUE(playerCanvas->activeSelf());
}

// ---------------------------------------------------------------- team deathmatch: the replay flight

TEST_F(GameManagerTest, TeamDeathmatchReplayPlacesTheCameraNineteenTimesOnAFixedLine) {
    BuildLevel(1);
    AI* enemy = Soldier("Enemy", Vector3(12, 0, 20));
    director->EnemySpawned = {enemy->gameObject()};
    // Read before the death because the enemy will move. For a soldier at (12, 0, 20) this is (12,
    // 1.5, 20).
    const Vector3 dest = enemy->PlayerDeathCamTargetPoint->transform()->position();

    gm->CallGameFail();

    EXPECT_FALSE(gui->is_game_ended); // lives don't end a team match
    EXPECT_TRUE(replayCam->activeSelf());
    EXPECT_TRUE(cameraControl->thirdPersonActive);
    EXPECT_FALSE(playerCanvas->activeSelf());
    // The camera leaves the rig for the flight, so moving or hiding the player does not drag it
    // along.
    EXPECT_EQ(replayCam->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(gm->InitalPos, kDeathCamStart));
    EXPECT_TRUE(Near(gm->DestPos, dest));
    EXPECT_FLOAT_EQ(gm->time_Fac, 0.05f);

    // The enemy walks on; the end point stays where it was when the flight began.
    Hook(EnginePhase::Input, [enemy] { enemy->transform()->Translate(Vector3(0.1f, 0, 0), Space::World); });
    std::vector<Vector3> at;
    Hook(EnginePhase::Animation, [&] {
        Transform* cam = replayCam->transform();
        at.push_back(cam->position());
        // Every replay step, the last one too, turns the camera to the enemy.
        if (at.size() <= 20) {
            EXPECT_TRUE(LooksToward(cam, enemy->transform()->position() + kUp2)) << "frame " << at.size();
        }
    });
    Frames(19);
    ASSERT_EQ(at.size(), 19u);
    // Placement k lies at k * 0.05 of the line: the first is (0.6, 1.595, 1) and the nineteenth,
    // at 0.95, is (11.4, 1.505, 19). The camera never reaches the end point itself.
    for (int k = 1; k <= 19; ++k)
        EXPECT_TRUE(Near(at[k - 1], Along(kDeathCamStart, dest, k * 0.05f))) << "placement " << k;
    EXPECT_TRUE(gm->AllowMoveDeathCam);
    EXPECT_TRUE(cameraControl->thirdPersonActive);
    EXPECT_EQ(replayCam->transform()->parent(), nullptr);
    // The enemies keep fighting through the replay.
    EXPECT_TRUE(enemy->IsAllowToAttack);
    EXPECT_TRUE(enemy->huntPlayer);

    // The twentieth step ends the flight where the nineteenth left the camera.
    Frames(1);
    ASSERT_EQ(at.size(), 20u);
    EXPECT_TRUE(Near(at[19], at[18]));
    EXPECT_FALSE(gm->AllowMoveDeathCam);
    EXPECT_FALSE(cameraControl->thirdPersonActive);
    EXPECT_EQ(replayCam->transform()->parent(), nullptr);
    Frames(5);
    EXPECT_EQ(at.size(), 25u);
    EXPECT_TRUE(Near(at[24], at[18])); // no further placement
}

TEST_F(GameManagerTest, FlightLengthFollowsFrames) {
    struct Case {
        float frames;
        int steps; // replay steps until the flight is over (the last places nothing)
    };
    // The counts fit a progress that grows by 1/frames and ends the flight once it passes 1. Four
    // quarters make exactly 1, so a fifth step is needed, while ten float steps of 0.1 add up to
    // slightly more than 1 and the tenth already ends it. Zero and negative lengths behave like a
    // length of 1.
    for (Case c : {Case{20, 20}, Case{10, 10}, Case{4, 5}, Case{1, 2}, Case{0, 2}, Case{-3, 2}}) {
        SCOPED_TRACE(c.frames);
        Restart();
        BuildLevel(1);
        Soldier("Enemy", Vector3(0, 0, 20));
        gm->frames = c.frames;
        gm->CallGameFail();
        int steps = 0;
        // The limit of 100 turns a flight that never ends into a failed count instead of a hang.
        while (gm->AllowMoveDeathCam && steps < 100) {
            Frames(1);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
    }
}

// Needs the respawn routine.
TEST_F(GameManagerTest, TeamDeathmatchRespawnStartsAtTheTwentiethStepAndRestartsTwoSecondsLater) {
    BuildLevel(1);
    AI* enemy = Soldier("Enemy", Vector3(12, 0, 20));
    director->EnemySpawned = {enemy->gameObject()};

    gm->CallGameFail();
    Frames(19);
    EXPECT_EQ(GameManager::player_killed, 0);
    Frames(1);
    EXPECT_EQ(GameManager::player_killed, 1); // the routine counts the death as it starts
    EXPECT_FALSE(gui->is_game_ended);

    // 117 frames fall just short of the two seconds, and the next 5 bring the total to 122, just
    // past them.
    Frames(2 * 60 - 3);
    EXPECT_TRUE(replayCam->activeSelf());
    Frames(5);
    EXPECT_FALSE(replayCam->activeSelf()); // the player's restart switches it off
    EXPECT_TRUE(Near(rig->transform()->position(), kTdmRespawnPoint));
}

TEST_F(GameManagerTest, ReplayPicksAmongEveryLiveAttackingEnemy) {
    // Seeds the pick over two attackers; the director's latest batch holds only a third, idle one.
    std::set<std::string> picked;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        Restart();
        BuildLevel(1);
        Soldier("EarlyA", Vector3(10, 0, 10));
        // Faction 3 checks that enemies are not recognised by faction 2 alone.
        Soldier("EarlyB", Vector3(-10, 0, 10), true, 3);
        AI* idle = Soldier("Latest", Vector3(0, 0, 15), false);
        // The two attackers are left out of the director's list on purpose: the replay has to find
        // them in the level itself.
        director->EnemySpawned = {idle->gameObject()};
        // Seeding comes after Restart, because SetUp sets the seed to 11 and every round would
        // otherwise make the same pick.
        Random::InitState(seed);
        gm->CallGameFail();
        ASSERT_TRUE(gm->SelectedEnemy) << "seed " << seed;
        picked.insert(gm->SelectedEnemy->name);
        EXPECT_EQ(gm->AttackingEnemies.size(), 2u);
        EXPECT_TRUE(gm->AllowMoveDeathCam);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"EarlyA", "EarlyB"}));
}

TEST_F(GameManagerTest, ReplayWithNoAttackingEnemySkipsTheFlight) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Each entry breaks one condition of a valid target, apart from the empty level. The lambdas
    // run after BuildLevel, so their soldiers belong to the fresh engine.
    const std::vector<Case> cases = {
        {"nobody", [] {}},
        {"an enemy not attacking", [this] { Soldier("Idle", Vector3(5, 0, 5), false); }},
        {"a companion attacking", [this] { Soldier("Mate", Vector3(5, 0, 5), true, 1); }},
        {"a dead enemy (AI off)", [this] { Soldier("Dead", Vector3(5, 0, 5))->enabled = false; }},
        {"an enemy switched off", [this] { Soldier("Off", Vector3(5, 0, 5))->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        BuildLevel(1);
        c.make();
        const Vector3 camAt = replayCam->transform()->position();
        gm->CallGameFail();
        EXPECT_FALSE(gm->AllowMoveDeathCam);
        EXPECT_FALSE(cameraControl->thirdPersonActive);
        EXPECT_FALSE(replayCam->activeSelf());
        // Longer than a 20-step flight, so a replay that started late would still be noticed.
        Frames(25);
        EXPECT_FALSE(cameraControl->thirdPersonActive);
        EXPECT_TRUE(Near(replayCam->transform()->position(), camAt));
    }
}

// Needs the respawn routine.
TEST_F(GameManagerTest, ReplayWithNoAttackingEnemyRespawnsAtOnce) {
    BuildLevel(1);
    Soldier("Idle", Vector3(5, 0, 5), false);
    gm->CallGameFail();
    // No frame has passed yet: without a flight to wait for, the respawn routine starts inside the
    // call itself.
    EXPECT_EQ(GameManager::player_killed, 1);
    Frames(2 * 60 + 2);
    EXPECT_TRUE(Near(rig->transform()->position(), kTdmRespawnPoint));
}

TEST_F(GameManagerTest, EnemyDestroyedMidFlightLeavesTheCameraFlying) {
    BuildLevel(1);
    AI* enemy = Soldier("Enemy", Vector3(12, 0, 20));
    const Vector3 dest = enemy->PlayerDeathCamTargetPoint->transform()->position();
    // Position and target are saved now because the enemy will be gone when they are compared. It
    // stands still, so this is also the last place the camera saw it.
    const Vector3 lastSeen = enemy->transform()->position();
    Ref<GameObject> cam = replayCam;
    gm->CallGameFail();

    std::vector<Vector3> at = FlyFrames(5);
    Object::Destroy(enemy->gameObject());
    // The hook is set up anew, but the flight simply goes on: 5 + 15 frames cover all 20 steps.
    std::vector<Vector3> rest = FlyFrames(15);
    at.insert(at.end(), rest.begin(), rest.end());

    ASSERT_TRUE(cam) << "the camera went with the enemy";
    ASSERT_EQ(at.size(), 20u);
    EXPECT_FALSE(gm->SelectedEnemy);
    for (int k = 1; k <= 19; ++k)
        EXPECT_TRUE(Near(at[k - 1], Along(kDeathCamStart, dest, k * 0.05f))) << "placement " << k;
    // The camera keeps turning to the remembered position, 2 above the ground where the enemy
    // stood.
    EXPECT_TRUE(LooksToward(replayCam->transform(), lastSeen + kUp2));
    EXPECT_FALSE(gm->AllowMoveDeathCam);
    EXPECT_FALSE(cameraControl->thirdPersonActive);
}

TEST_F(GameManagerTest, EnemyWithoutTargetPointIsApproachedTwoAboveItself) {
    BuildLevel(1);
    const Vector3 enemyAt(8, 1, 16);
    Soldier("Enemy", enemyAt, true, 2, false);
    gm->CallGameFail();
    // With the enemy at (8, 1, 16) the flight ends at (8, 3, 16), and the nineteenth placement at
    // 0.95 is (7.6, 2.93, 15.2).
    EXPECT_TRUE(Near(gm->DestPos, enemyAt + kUp2));
    std::vector<Vector3> at = FlyFrames(19);
    EXPECT_TRUE(Near(at.back(), Along(kDeathCamStart, enemyAt + kUp2, 0.95f)));
}

// ---------------------------------------------------------------- missing links

TEST_F(GameManagerTest, DeathWithMissingLinksDoesNotCrash) {
    struct Case {
        const char* what;
        int mode;
        bool noPlayer, noDirector, noStarter;
        bool lost;   // the level ends lost
        bool flight; // the replay flies
    };
    // A mission is lost whichever link is missing, even when no player is there to count lives. In
    // a team match the flight needs the player, who holds the replay camera, but neither the
    // director nor the level start.
    const Case cases[] = {
        {"mission, no player", 0, true, false, false, true, false},
        {"mission, no director", 0, false, true, false, true, false},
        {"mission, no level start", 0, false, false, true, true, false},
        {"team, no player", 1, true, false, false, false, false},
        {"team, no director", 1, false, true, false, false, true},
        {"team, no level start", 1, false, false, true, false, true},
        {"team, nothing linked", 1, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        BuildLevel(c.mode);
        Soldier("Enemy", Vector3(10, 0, 10));
        // Links are cut after BuildLevel has run its frames, so the level itself starts complete
        // and the death alone meets the gap.
        if (c.noPlayer) gm->MyPlayer = nullptr;
        if (c.noDirector) gm->WaveSystem = nullptr;
        if (c.noStarter) gui->StarterScript = nullptr;
        gm->CallGameFail();
        EXPECT_EQ(gui->is_game_ended, c.lost);
        EXPECT_EQ(GameManager::game_end_bool, c.lost);
        EXPECT_EQ(gm->AllowMoveDeathCam, c.flight);
        // Long enough for the whole flight and for the respawn step behind it, which also has to
        // cope with the missing links.
        Frames(30);
        EXPECT_FALSE(gm->AllowMoveDeathCam);
        if (c.lost) {
            EXPECT_FALSE(gui->game_status);
        }
    }
}

TEST_F(GameManagerTest, MatchStateWithoutHudLogsInsteadOfCrashing) {
    // This object has no InGameGUI beside it, so there is nobody to receive the end of the level.
    // The static end flag must still be set, and the warning has to carry the object's name.
    auto* gm = Spawn<GameManager>("Lonely");
    Frames(1);
    gm->CallGameFail();
    gm->CallGameWon();
    Frames(5);
    EXPECT_TRUE(GameManager::game_end_bool);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Lonely"));
}

// ---------------------------------------------------------------- the end of a level

TEST_F(GameManagerTest, WinAfterLossKeepsTheLossAndLossAfterWinKeepsTheWin) {
    // The same pair of calls runs in both orders, so the result must follow from which came first
    // and not from a preference for winning or losing.
    for (bool winFirst : {true, false}) {
        SCOPED_TRACE(winFirst ? "won, then lost" : "lost, then won");
        Restart();
        BuildLevel(0);
        if (winFirst) {
            gm->CallGameWon();
            gm->CallGameFail();
        } else {
            gm->CallGameFail();
            gm->CallGameWon();
        }
        EXPECT_TRUE(gui->is_game_ended);
        EXPECT_EQ(gui->game_status, winFirst);
    }
}

TEST_F(GameManagerTest, AnnouncementAfterTheDirectCallKeepsTheFirstOutcome) {
    BuildLevel(0);
    gm->CallGameWon();
    gm->game_lost_called();
    // The delay of 0.4 s is 24 frames, so the late message has arrived by now and must not
    // overwrite the win.
    Frames(40); // past the 0.4 s delayed message
    EXPECT_TRUE(gui->is_game_ended);
    EXPECT_TRUE(gui->game_status);
    EXPECT_TRUE(GameManager::game_end_bool);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "game_is_ended"));
}

TEST_F(GameManagerTest, AnnouncementEndsTheLevelAfterADelayAndCallsTheVoiceOnce) {
    struct Case {
        const char* what;
        std::function<void(GameManager&)> op;
        bool status;
        bool endBool;
    };
    // A dead player ends the level as lost, with the failure line, but unlike the other two leaves
    // game_end_bool false.
    const Case cases[] = {
        {"won", [](GameManager& g) { g.game_won_called(); }, true, true},
        {"lost", [](GameManager& g) { g.game_lost_called(); }, false, true},
        {"player dead", [](GameManager& g) { g.player_dead(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        BuildLevel(0);
        GameObject* voiceObj = GameObject::Create("Announcer");
        // The voice is found by this tag, so the object needs no link from the match state.
        voiceObj->tag = "interactive_sound";
        auto* voice = voiceObj->AddComponent<AnnouncerProbe>();

        EXPECT_FALSE(gm->is_game_ended());
        c.op(*gm);
        EXPECT_TRUE(gm->is_game_ended());
        EXPECT_TRUE(gm->is_game_ended_or_not);
        EXPECT_EQ(gm->is_game_status, c.status);
        EXPECT_EQ(GameManager::game_end_bool, c.endBool);
        EXPECT_EQ(voice->accomplished, c.status ? 1 : 0);
        EXPECT_EQ(voice->failed, c.status ? 0 : 1);
        // The message is due after 24 frames: at 20 the HUD must not know of the end yet, and at
        // 30 it must.
        Frames(20); // 0.33 s
        EXPECT_FALSE(gui->is_game_ended);
        // A second announcement neither speaks nor sends again.
        gm->call_game_end();
        Frames(10); // 0.5 s
        EXPECT_TRUE(gui->is_game_ended);
        EXPECT_EQ(gui->game_status, c.status);
        EXPECT_EQ(voice->accomplished + voice->failed, 1);
    }
}

TEST_F(GameManagerTest, AnnouncementWithoutAVoiceObjectStillEndsTheLevel) {
    BuildLevel(0);
    gm->game_won_called();
    Frames(30);
    EXPECT_TRUE(gui->is_game_ended);
    EXPECT_TRUE(gui->game_status);
    // A missing announcer is an allowed setup, so it may not be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameManagerTest, WinWhilePausedRestoresNormalSpeed) {
    BuildLevel(0);
    pausePanel->SetActive(true);
    // A time scale of 0 is what a paused game looks like; the win has to lift it and close the
    // panel within the call, as no frame is stepped here.
    Time::setTimeScale(0.0f);

    gm->CallGameWon();

    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(gui->is_game_ended);
    EXPECT_TRUE(gui->game_status);
}

TEST_F(GameManagerTest, LateWinLeavesAnEndedLevelsTimeScaleAlone) {
    BuildLevel(0);
    // The loss comes first, so the win that follows must be ignored entirely, including its side
    // effects of closing the pause panel and restoring the speed.
    gm->CallGameFail();
    pausePanel->SetActive(true);
    Time::setTimeScale(0.0f);

    gm->CallGameWon();

    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(gui->game_status);
}
