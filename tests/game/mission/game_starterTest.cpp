// The level start on a small gameplay scene built here: environment and bases, the placement at
// each module's post, the tap to start, the team-deathmatch respawn and companions, and the
// level-start interstitial.
#include "CoreTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ads/AdManager.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/read_date.h"
#include "game/combat/ai/AI.h"
#include "game/combat/camera/MovePlayerAndCamera.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <functional>
#include <set>

using coretest::CoreTest;
using coretest::Near;

namespace {

// Local position the tests expect for FpsPlayer after a placement or a respawn. Build leaves it at
// height 0.5 and the team respawn test lowers it to 0.2, so a match shows that the code under test
// wrote it.
const Vector3 kStanding(0, 1.355f, 0);

// Where the scene puts things: the assault base has points near the origin and two beside the
// sniper posts, so that a batch spawned around the sniper post can be told from one around the base.
const std::vector<Vector3> kAssaultPoints = {{0, 0, 5}, {0, 0, -5}, {5, 0, 0}, {100, 20, 15}, {100, 20, -15}};
// Build puts the sniper bases here in this order, so mover->SelectedSniper indexes this array as
// well as SpawningInfoSniper. Keep the two positions apart, or a wrong index could still pass.
const Vector3 kSniperPosts[2] = {{100, 20, 0}, {100, 20, 5}};
// Indexed by mover->SelectedGunner in the same way. The posts lie on the opposite side of the
// origin from the sniper posts, so a mix-up of the two roles shows in the position.
const Vector3 kGunnerPosts[2] = {{-100, 5, 0}, {-100, 5, 8}};
// Matches no post, respawn point or team point, so a player still found here has not been placed.
const Vector3 kPlayerStart(7, 0, 7);

// Makes 441 mono samples at 44100 Hz, which is 10 ms of sound. The name matters more than the
// content, because AudioTestProbe::PlaysOf looks plays up by it.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(441, 0.1f), 1, 44100);
}

// Builds a fresh gameplay scene on each Load and keeps pointers to its objects for the tests. A
// test first sets the scene settings, PlayerPrefs and statics, then calls Load or LoadAndStart,
// then drives the starter and reads the results off the pointers. Many tests load several times in
// a loop; a Load writes the scene pointers anew, while stored keys and statics carry over unless
// the test clears them.
class GameStarterTest : public CoreTest {
protected:
    // Stored keys and class statics live longer than the fixture object, so both are cleared
    // before a scene exists. The fixed seed makes the random picks repeatable for tests that set
    // no seed of their own.
    void SetUp() override {
        CoreTest::SetUp();
        AudioTestProbe::Start();
        PlayerPrefs::DeleteAll();
        ResetStatics();
        Random::InitState(11);
        {
            // The templates are made once per test and serve all its loads, so they go into the
            // template scene and not into the scene that Build fills.
            SceneBuildScope scope(SceneManager::GetTemplateScene());
            soldierTemplate = GameObject::Create("Soldier");
            soldierTemplate->AddComponent<AI>();
            companionTemplate = GameObject::Create("Companion");
            // Companions() counts by this tag. Tests assert a count of 0 before the first spawn,
            // so the template itself must stay out of that search.
            companionTemplate->tag = "companion";
        }
    }
    // Clears the same state as SetUp, so that keys and statics written by a test do not reach
    // tests outside this fixture.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        ResetStatics();
        CoreTest::TearDown();
    }
    // Tests write statics such as GameManager::level_no, GameManager::ModeNum and
    // game_starter::IsSniperOn directly, which is why the reset runs on both sides of a test.
    static void ResetStatics() { GameStatics::Reset(); }

    // Builds the gameplay scene and enables it (created and enabled; started one frame later).
    void Load() {
        // The lambda captures the fixture, so Build sees chances, withAds and the other settings
        // as they stand when it runs. A setting changed after Load has no effect until the next
        // one.
        Scenes({{"1", [this] { Build(); }}});
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    }
    // The extra frame lets the Start step run. Tests that check what creation alone does call Load
    // instead. The tests count 60 frames to the second, so Frames(12) is 0.2 s.
    void LoadAndStart() {
        Load();
        Frames(1);
    }

    static GameObject* Obj(const std::string& name, bool active = true) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    // The position is a world position and holds because the object has no parent here. It also
    // makes the Player root, whose children are attached later.
    static GameObject* Point(const std::string& name, const Vector3& at,
                             const Quaternion& facing = Quaternion::identity()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(at, facing);
        return go;
    }
    // Keeps the order of the positions, so index i in the result is index i in the input. The
    // respawn tests rely on that when they compare PlayerSpawnedPoint with the index found by
    // AtOneOf.
    static std::vector<Ref<GameObject>> Points(const std::string& name, const std::vector<Vector3>& at) {
        std::vector<Ref<GameObject>> out;
        for (size_t i = 0; i < at.size(); ++i) out.emplace_back(Point(name + std::to_string(i), at[i]));
        return out;
    }

    // Creates the objects first and wires them afterwards, since the director, HUD, player and
    // starter refer to one another. Objects a test expects to be switched on start inactive and
    // those it expects to be hidden start active, so code that does nothing fails the check.
    void Build() {
        // Nothing here hands this object to the starter. The tests expect it in starter->ads_obj
        // after the load, so the tag has to stay as it is.
        if (withAds) {
            adsObject = Obj("Ads");
            adsObject->tag = "ads_obj";
            adsObject->AddComponent<AdManager>();
        }
        // The camera is not assigned to the starter either; the tests expect the starter to have
        // taken it by the time one frame has run.
        if (withCamera) {
            GameObject* camGo = Obj("Main Camera");
            camGo->tag = "MainCamera";
            camera = camGo->AddComponent<Camera>();
        }

        // The director comes before the level start, as in the gameplay scene.
        GameObject* directorGo = Obj("Director");
        directorGo->tag = "wavesystem";
        director = directorGo->AddComponent<EnemyWaveSystem>();
        // Six records with the same contents, all led by assault with a chance of 1. Record 1 is
        // then changed below.
        director->IsCombinedGamePlay = true;
        for (int i = 0; i < 6; ++i) {
            CombinedGamePlayLevels record;
            record.Name = "Level " + std::to_string(i);
            record.AssaultModuleChance = 1;
            record.Assaulters.NumOfPreSpawnEnemies = 2;
            record.Assaulters.NumOfEnemies = 2;
            record.Snipers = {SniperWaveInfo{"Wave", 2}};
            record.MachineGunners.NumOfPreSpawnEnemies = 1;
            director->CombinedNewGamePlayLevels.push_back(record);
        }
        // Only this record follows the test's chances. With the default {1, 0, 0} it is led by
        // assault like the others; a test that wants another first module sets chances before
        // Load.
        CombinedGamePlayLevels& first = director->CombinedNewGamePlayLevels[1];
        first.AssaultModuleChance = chances[0];
        first.SniperModuleChance = chances[1];
        first.MachineGunModuleChance = chances[2];
        director->EnemyToSpawn = {soldierTemplate};
        director->SniperEnemy = soldierTemplate;
        director->GunnerEnemy = {soldierTemplate};
        // One entry per record, giving a band of 0 to 30 around the player. The 30 is the distance
        // the sniper-led test checks its enemies against, so change the two together.
        director->MinDistEnemiesFromPlayer = std::vector<float>(6, 0.0f);
        director->MaxDistEnemiesFromPlayer = std::vector<float>(6, 30.0f);
        director->VocalAudio = directorGo->AddComponent<AudioSource>();
        director->DeadSound = Clip("dead");

        // The GUI and the match manager share one object. Respawn coroutines are mostly started on
        // match, so this object has to stay active while a test waits for them.
        GameObject* hud = Obj("HUD");
        hud->tag = "ingamegui";
        gui = hud->AddComponent<InGameGUI>();
        match = hud->AddComponent<GameManager>();
        gamePlayCanvas = Obj("GamePlayCanvas");
        gui->GamePlayCanvas = gamePlayCanvas;
        playerCanvas = Obj("PlayerCanvas");
        match->PlayerCanvas = playerCanvas;
        autoShoot = Obj("AutoShoot")->AddComponent<Image>();
        gui->AutoShootImage = autoShoot;
        // The image is given no sprite here, so finding this one on it after a sniper placement
        // shows that the placement set it.
        offSprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect(0, 0, 4, 4));
        gui->OffAutoShootSprite = offSprite;

        // Two levels matter here: the Player root is what gets moved to posts and respawn points,
        // while its child FpsPlayer is what is hidden until the tap. A test can therefore find
        // player active and fpsObject inactive at the same time.
        player = Point("Player", kPlayerStart);
        player->tag = "Player";
        fpsObject = Obj("FpsPlayer");
        fpsObject->transform()->SetParent(player->transform(), false);
        fpsObject->transform()->SetLocalPosition({0, 0.5f, 0});
        fps = fpsObject->AddComponent<FPSPlayer>();
        GameObject* rig = Obj("CameraRig");
        rig->transform()->SetParent(fpsObject->transform(), false);
        look = rig->AddComponent<SmoothMouseLook>();
        fps->MouseLookComponent = look;
        crosshairUi = Obj("CrosshairUi");
        fps->crosshairUiObj = crosshairUi;
        // Starts off; the respawn tests switch it on by hand and expect the restart to switch it
        // off.
        replayCam = Obj("ReplayCam", false);
        fps->MyDeathReplyCam = replayCam;
        GameObject* weaponsGo = Obj("Weapons");
        weaponsGo->transform()->SetParent(fpsObject->transform(), false);
        weapons = weaponsGo->AddComponent<PlayerWeapons>();
        mover = Obj("CameraMover")->AddComponent<MovePlayerAndCamera>();

        // The director was created first, before these objects existed, so its references are
        // filled in only now.
        director->Player = player;
        director->GameManagerScript = match;
        director->InGameGuiScript = gui;

        GameObject* starterGo = Obj("Starter");
        starter = starterGo->AddComponent<game_starter>();
        starterGo->AddComponent<AudioSource>();
        director->StarterScript = starter;
        gui->StarterScript = starter;

        // Without this reference the load finds no first module and leaves the player alone, which
        // lets a test call one SpawnPlayerFor... method and see its effect by itself. The director
        // object is still in the scene.
        if (withDirectorRef) starter->WaveSystem = director;
        starter->ingameguiScript = gui;
        starter->Player = player;
        starter->FpsPlayer = fpsObject;
        starter->PLayerWeaponScript = weapons;
        starter->MouseLookScript = look;
        starter->MovePLayerAndCameraScript = mover;
        starter->PlayersTdm = companionTemplate;
        // Two clips, of which one is to be played at the tap. StartingSoundsPlayed adds the plays
        // of both, so the expected 1 holds whichever is picked.
        starter->StartingSounds = {Clip("go1"), Clip("go2")};
        // The index is part of the stored key: weapon 2 is marked as owned by "2weapon".
        for (int i = 0; i < 4; ++i) {
            GameObject* w = Obj("Weapon" + std::to_string(i));
            w->transform()->SetParent(weaponsGo->transform(), false);
            starter->WeaponsAvailable.emplace_back(w->AddComponent<WeaponBehavior>());
        }

        assaultCross = Obj("AssaultCrossHair");
        sniperCross = Obj("SniperCrossHair");
        gunnerCross = Obj("GunnerCrossHair");
        // The null entry is deliberate test data: switching the crosshairs off has to step over it
        // and still reach the two after it.
        starter->AllCrossHairs = {assaultCross, nullptr, sniperCross, gunnerCross};
        starter->AssaultCrossHair = assaultCross;
        starter->SniperCrossHair = sniperCross;
        starter->GunnerCrossHair = gunnerCross;
        starter->GunnerLookTrackPad = trackPad = Obj("LookPad");
        starter->ZoomButton = zoomButton = Obj("ZoomButton");
        starter->Trees = trees = Obj("Trees");
        onFoot = Obj("OnFootControls");
        starter->ThingsToOffOnSniperAndGunner = {onFoot};
        starter->LoadOutPanel = loadOut = Obj("LoadOut", false);
        starter->HudNavigationCanvas = hudNav = Obj("Radar");
        onTdm = Obj("TeamScore");
        offTdm = Obj("MissionInfo");
        starter->OnTdmMode = {onTdm};
        starter->OffOnTdmMode = {offTdm};
        cutScene = Obj("CutSceneThing", false);
        starter->ThingsToOffOnCutScene = {cutScene};
        // Each tutorial has one object to hide, which starts on, and one to show, which starts
        // off. On a later play both must be found in just this state.
        tutOff = Obj("TutHides");
        tutOn = Obj("TutShows", false);
        starter->ThingsToOffOnAssaultTutorial = {tutOff};
        starter->ThingsToOnAssaultTutorial = {tutOn};
        sniperTutOff = Obj("SniperTutHides");
        sniperTutOn = Obj("SniperTutShows", false);
        starter->ThingsToOffOnStartOfSniperTut = {sniperTutOff};
        starter->ThingsToOnOnStartOfSniperTut = {sniperTutOn};
        gunnerTutOff = Obj("GunnerTutHides");
        gunnerTutOn = Obj("GunnerTutShows", false);
        starter->ThingsToOffOnStartOfGunnerTut = {gunnerTutOff};
        starter->ThingsToOnOnStartOfGunnerTut = {gunnerTutOn};
        // Starts hidden because creating the starter is expected to show it. The banner script
        // sits on the panel itself.
        startPanel = Obj("StartPanel", false);
        banner = startPanel->AddComponent<BannerHandlerScript>();
        starter->start_panel = startPanel;

        // Two environments: the scene leaves one on and one off.
        envs[0] = Obj("Desert", false);
        // Environment 0 starts off and 1 on, so a pick of 0 has to change both objects, and a pick
        // of 1 has to leave both as they are.
        envs[1] = Obj("Forest", true);
        for (int e = 0; e < 2; ++e) {
            starter->Environments.emplace_back(envs[e]);
            // Mirrors the points of the two environments: the first respawn point is (10, 0, 10)
            // in environment 0 and (-10, 0, 10) in environment 1. Points taken from the wrong
            // environment can then be told apart by position.
            float side = e == 0 ? 1.0f : -1.0f;
            Env env;
            env.SpawiningPoints = Points("Respawn", {{10 * side, 0, 10}, {12 * side, 0, 10}});
            env.SpawiningPointsPlayerTdm = Points("Team", {{20 * side, 0, 0}, {22 * side, 0, 0}, {24 * side, 0, 0}});
            env.SpawningPointsEnemyTdm = Points("EnemyTeam", {{0, 0, 40 * side}});
            // True for environment 1 alone, so SnipersAllowed has to follow the pick and cannot
            // pass as a constant.
            env.ifScniperAllowed = e == 1;
            starter->EnvironmentsSPawningpoints.push_back(env);
        }

        AssaultSpawningInfo assault;
        assault.Name = "Village";
        assault.EnemiesSpawningPoints = Points("Assault", kAssaultPoints);
        // A single assault base, so the tests can compare the selected points with
        // SpawningInfoAssault[0] without asking which base was picked.
        starter->SpawningInfoAssault = {assault};
        // Two bases per role, each facing its own way: the sniper posts are turned to 45 and 55
        // degrees, the gunner posts to -90 and -80. Checking the rotation thus also checks that
        // the right base was used.
        for (int b = 0; b < 2; ++b) {
            SniperSpawningInfo sniper;
            sniper.Name = "Ridge" + std::to_string(b);
            sniper.PlayerSpawningPoint = Point("SniperPost" + std::to_string(b), kSniperPosts[b],
                                               Quaternion::Euler(0, 45.0f + 10 * b, 0));
            sniper.EnemiesSpawningPoints = Points("SniperTarget", {{140, 0, 0}, {150, 0, 10}, {160, 0, -10}});
            starter->SpawningInfoSniper.push_back(sniper);
            GunnerSpawningInfo gunner;
            gunner.Name = "Nest" + std::to_string(b);
            gunner.PlayerSpawningPoint = Point("GunnerPost" + std::to_string(b), kGunnerPosts[b],
                                               Quaternion::Euler(0, -90.0f + 10 * b, 0));
            gunner.EnemiesSpawningPoints = Points("GunnerTarget", {{-140, 0, 0}, {-150, 0, 10}});
            starter->SpawningInfoGunner.push_back(gunner);
        }

        // Runs last, so a test can empty or replace lists that Build has just filled, and still
        // before the frame in which the components start.
        if (configure) configure();
    }

    // Compares each crosshair's state with whether it is the wanted one, so it fails both when the
    // wanted one is off and when another is on. Passing nullptr asks for all three to be off.
    bool OnlyCrossHair(GameObject* shown) const {
        for (GameObject* c : {assaultCross, sniperCross, gunnerCross})
            if (c->activeSelf() != (c == shown)) return false;
        return true;
    }
    // Returns the first point within 0.001 of the position and skips null references. The index is
    // written only on a match, so callers start it at -1 to tell a miss from point 0.
    static bool AtOneOf(const Vector3& at, const std::vector<Ref<GameObject>>& points, int* index = nullptr) {
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i] && Vector3::Distance(points[i]->transform()->position(), at) < 1e-3f) {
                if (index) *index = static_cast<int>(i);
                return true;
            }
        return false;
    }
    int Companions() const { return static_cast<int>(GameObject::FindGameObjectsWithTag("companion").size()); }
    int StartingSoundsPlayed() const {
        return static_cast<int>(AudioTestProbe::PlaysOf("go1").size() + AudioTestProbe::PlaysOf("go2").size());
    }
    // Soldiers standing in for the director's latest batch.
    std::vector<GameObject*> HandSpawnedEnemies(int count) {
        // Appends to the director's list without clearing it. Tests that want a batch of just
        // these soldiers clear EnemySpawned first. They stand at z 50, 51, 52 and so on, and carry
        // an AI component because the template does.
        std::vector<GameObject*> out;
        for (int i = 0; i < count; ++i) {
            GameObject* e = Object::Instantiate(soldierTemplate, {0, 0, 50.0f + i}, Quaternion::identity());
            director->EnemySpawned.emplace_back(e);
            out.push_back(e);
        }
        return out;
    }

    // Scene settings, read by Build.
    float chances[3] = {1, 0, 0}; // assault, sniper, gunner of the record the level picks
    // Read by Build on each load, so these flags must be set before Load or LoadAndStart.
    bool withAds = false;
    bool withCamera = false;
    bool withDirectorRef = true;
    // Called at the end of Build on every load while it is set. A lambda that captures test locals
    // by reference stays valid because the loads happen inside that same test.
    std::function<void()> configure;

    // The two templates are made in SetUp and last for the whole test. The object pointers below
    // them are filled by Build, so a copy taken before a Load must not be used after it.
    GameObject* soldierTemplate = nullptr;
    GameObject* companionTemplate = nullptr;
    GameObject* adsObject = nullptr;
    Camera* camera = nullptr;
    EnemyWaveSystem* director = nullptr;
    InGameGUI* gui = nullptr;
    GameManager* match = nullptr;
    GameObject *gamePlayCanvas = nullptr, *playerCanvas = nullptr;
    Image* autoShoot = nullptr;
    std::shared_ptr<Sprite> offSprite;
    GameObject *player = nullptr, *fpsObject = nullptr, *crosshairUi = nullptr, *replayCam = nullptr;
    FPSPlayer* fps = nullptr;
    SmoothMouseLook* look = nullptr;
    PlayerWeapons* weapons = nullptr;
    MovePlayerAndCamera* mover = nullptr;
    game_starter* starter = nullptr;
    GameObject *assaultCross = nullptr, *sniperCross = nullptr, *gunnerCross = nullptr;
    GameObject *trackPad = nullptr, *zoomButton = nullptr, *trees = nullptr, *onFoot = nullptr;
    GameObject *loadOut = nullptr, *hudNav = nullptr, *onTdm = nullptr, *offTdm = nullptr, *cutScene = nullptr;
    GameObject *tutOff = nullptr, *tutOn = nullptr, *sniperTutOff = nullptr, *sniperTutOn = nullptr;
    GameObject *gunnerTutOff = nullptr, *gunnerTutOn = nullptr;
    GameObject* startPanel = nullptr;
    BannerHandlerScript* banner = nullptr;
    GameObject* envs[2] = {nullptr, nullptr};
};

} // namespace

// ---- Level set-up -------------------------------------------------------------------------------

TEST_F(GameStarterTest, LevelStartWritesTheOlderTutorialKeysWhateverWasStored) {
    // Covers both starting states, a key stored as 0 and a key that is missing. The default of -1
    // in the checks separates "not written" from a stored 0.
    PlayerPrefs::SetInt("TutFirstLevel", 0);
    PlayerPrefs::DeleteKey("TutSecondLevel");
    Load();
    EXPECT_EQ(PlayerPrefs::GetInt("TutFirstLevel", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutSecondLevel", -1), 1);
}

// Uses fixed seeds 1 to 16, so the picks are the same in each run while still reaching both
// environments.
TEST_F(GameStarterTest, OnlyThePickedEnvironmentIsOnAndItsPointsAreCopied) {
    std::set<int> picked;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        Random::InitState(seed);
        Load();
        // Two bools that differ mean exactly one environment is on; both on or both off stops the
        // test before e is worked out.
        ASSERT_NE(envs[0]->activeSelf(), envs[1]->activeSelf()) << "seed " << seed;
        int e = envs[0]->activeSelf() ? 0 : 1;
        picked.insert(e);
        const Env& env = starter->EnvironmentsSPawningpoints[static_cast<size_t>(e)];
        // These compare lists of object references, so the starter must hold the very points of
        // the picked environment and not others at equal positions.
        EXPECT_EQ(starter->SpawningPoints, env.SpawiningPoints);
        EXPECT_EQ(starter->SpawningPointsPlayersTdm, env.SpawiningPointsPlayerTdm);
        EXPECT_EQ(starter->SpawningPointsEnemyTdm, env.SpawningPointsEnemyTdm);
        EXPECT_EQ(starter->SnipersAllowed, env.ifScniperAllowed);
    }
    EXPECT_EQ(picked.size(), 2u) << "both environments come up over sixteen level starts";
}

// The chosen base is kept in two places: its index in the camera mover and a copy of its data in
// the starter. The test checks that both speak of the same base.
TEST_F(GameStarterTest, BasesArePickedAndThePostsIndicesGoToTheCameraPlacement) {
    std::set<int> snipers, gunners;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        Random::InitState(seed);
        Load();
        // The range checks are fatal because the index is used on SpawningInfoSniper and
        // SpawningInfoGunner a few lines below.
        ASSERT_GE(mover->SelectedSniper, 0);
        ASSERT_LT(mover->SelectedSniper, 2);
        ASSERT_GE(mover->SelectedGunner, 0);
        ASSERT_LT(mover->SelectedGunner, 2);
        EXPECT_EQ(starter->SelectedSniperSpawningInfo.PlayerSpawningPoint,
                  starter->SpawningInfoSniper[static_cast<size_t>(mover->SelectedSniper)].PlayerSpawningPoint);
        EXPECT_EQ(starter->SelectedGunnerSpawningInfo.PlayerSpawningPoint,
                  starter->SpawningInfoGunner[static_cast<size_t>(mover->SelectedGunner)].PlayerSpawningPoint);
        EXPECT_EQ(starter->SelectedAssaultersSpawningPoints, starter->SpawningInfoAssault[0].EnemiesSpawningPoints);
        snipers.insert(mover->SelectedSniper);
        gunners.insert(mover->SelectedGunner);
    }
    EXPECT_EQ(snipers.size(), 2u);
    EXPECT_EQ(gunners.size(), 2u);
}

// "0weapon" is stored as 1 and weapon 0 must still come out as not owned, while "2weapon" does
// count. Weapons 1 and 3 have no key and stay unowned.
TEST_F(GameStarterTest, OwnedWeaponKeysMarkTheWeaponsFromIndexOne) {
    PlayerPrefs::SetInt("0weapon", 1);
    PlayerPrefs::SetInt("2weapon", 1);
    Load();
    EXPECT_FALSE(starter->WeaponsAvailable[0]->haveWeapon);
    EXPECT_FALSE(starter->WeaponsAvailable[1]->haveWeapon);
    EXPECT_TRUE(starter->WeaponsAvailable[2]->haveWeapon);
    EXPECT_FALSE(starter->WeaponsAvailable[3]->haveWeapon);
}

TEST_F(GameStarterTest, CreatedControllerTakesTheAdsObjectHidesTheHudAndShowsTheStartPanel) {
    withAds = true;
    // A value left over from an earlier level. Creation has to clear it, and the tap later sets it
    // again. There is no Frames call in this test, so all it checks must happen before the first
    // frame.
    game_starter::_heli_work_started = true;
    Load();
    EXPECT_EQ(starter->ads_obj, adsObject);
    EXPECT_FALSE(gamePlayCanvas->activeSelf());
    EXPECT_TRUE(startPanel->activeSelf());
    EXPECT_FALSE(game_starter::_heli_work_started);
}

TEST_F(GameStarterTest, StartTakesTheCameraAndItsViewPlanesAndHidesThePlayer) {
    // Build makes no camera by default, so this has to be set before the load for there to be
    // planes at all.
    withCamera = true;
    LoadAndStart();
    EXPECT_EQ(starter->cam, camera);
    ASSERT_EQ(starter->planes.size(), 6u);
    // The camera sits at the origin looking along +z: a point ahead is inside every plane, one
    // behind it is outside some.
    auto inside = [&](const Vector3& p) {
        // A plane is stored as a normal in x, y, z and an offset in w. The sum is the signed
        // distance, scaled by the normal's length, and a negative value puts the point outside.
        for (const Vector4& plane : starter->planes)
            if (plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w < 0) return false;
        return true;
    };
    EXPECT_TRUE(inside({0, 0, 10}));
    EXPECT_FALSE(inside({0, 0, -10}));
    // Lies in the same direction as the accepted point at 10, so only its distance can exclude it:
    // this is the check on the far plane.
    EXPECT_FALSE(inside({0, 0, 5000}));
    EXPECT_FALSE(fpsObject->activeSelf());
    EXPECT_TRUE(player->activeSelf());
}

// The counterpart of the test above: without a camera the starter must leave the plane list empty
// and still get through its start.
TEST_F(GameStarterTest, NoMainCameraLeavesNoPlanes) {
    LoadAndStart();
    EXPECT_EQ(starter->cam, nullptr);
    EXPECT_TRUE(starter->planes.empty());
}

// The rows sit on both sides of each limit. With setting 0, level 3 does not ask and level 4 does.
// At level 2, setting 2 does not ask and setting 3 does. Level 1 does not ask even with setting 3.
TEST_F(GameStarterTest, LevelStartInterstitialFromLevelFourOrFromLevelTwoWithAHighRemoteSetting) {
    struct Case {
        int level, setting;
        bool asked;
    };
    const Case cases[] = {{1, 0, false}, {3, 0, false}, {4, 0, true}, {9, 0, true},
                          {1, 3, false}, {2, 2, false}, {2, 3, true}, {3, 5, true}};
    withAds = true;
    for (const Case& c : cases) {
        // Both statics must be set before the load, since the request is made while the level
        // starts. The log is cleared per row so that a request from an earlier row is not counted.
        GameManager::level_no = c.level;
        read_date::MyAdSettingValue = c.setting;
        log.Clear();
        LoadAndStart();
        EXPECT_EQ(log.Contains("ads: interstitial 2 asked for"), c.asked)
            << "level " << c.level << ", remote setting " << c.setting;
        // The level-start request is the plain kind; this fails if it goes through the date check
        // instead.
        EXPECT_FALSE(log.Contains("release-date check")) << "level " << c.level;
    }
}

TEST_F(GameStarterTest, NoAdsObjectNoInterstitial) {
    // Level 7 would ask for an interstitial under the level rule, so the missing ads object is the
    // one thing that stops it here.
    GameManager::level_no = 7;
    LoadAndStart();
    EXPECT_EQ(starter->ads_obj, nullptr);
    EXPECT_FALSE(log.Contains("ads: interstitial"));
}

TEST_F(GameStarterTest, AdOperationsAskTheAdsObjectWithOrWithoutTheDateCheck) {
    withAds = true;
    LoadAndStart();
    // Drops whatever the level start logged, so the lines checked below come from the two direct
    // calls.
    log.Clear();
    starter->show_ad_with_date_checker(INTERSTITIALTYPE::PauseInterstitial);
    EXPECT_TRUE(log.Contains("ads: interstitial 3 asked for (release-date check)"));
    starter->show_ad_without_date_checker(INTERSTITIALTYPE::SimpleInterstitial);
    EXPECT_TRUE(log.Contains("ads: interstitial 5 asked for"));
    // The line above would also match a message that goes on with the suffix, so this check is
    // what proves the date check was left out.
    EXPECT_FALSE(log.Contains("ads: interstitial 5 asked for (release-date check)"));
}

// ---- Placement at the posts ---------------------------------------------------------------------

TEST_F(GameStarterTest, EachPostPlacesThePlayerWithItsRoleControlsAndWeapon) {
    enum class Role { Assault, Sniper, Gunner };
    struct Case {
        const char* name;
        Role role;
        bool assault, gunner, sniperOn;
        bool trackPad, zoom, trees, onFoot;
        const char* weaponKey;
        int weapon;       // equipped, and written when the key was missing (0: not written)
        const char* look; // the camera placement's table
    };
    // Each row gives the full state expected after one placement. The sniper row, for instance,
    // starts with no stored weapon, so 4 is equipped and written to "Second_MyWeapon". The assault
    // row equips 0 and writes nothing. The assault and gunner rows share the same look string.
    const Case cases[] = {
        {"assault", Role::Assault, true, false, false, false, true, true, true, "MyWeapon", 0, "Gunner"},
        {"sniper", Role::Sniper, false, false, true, true, true, false, false, "Second_MyWeapon", 4, "Sniper"},
        {"gunner", Role::Gunner, false, true, false, true, false, false, false, "Gunner_MyWeapon", 7, "Gunner"},
    };
    // With the director connected, the load would already place the player and store a weapon key,
    // and the direct calls below would no longer start from a clean state.
    withDirectorRef = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected weapons are the defaults for a missing key, so keys written by the previous
        // row must go.
        PlayerPrefs::DeleteAll();
        Load();
        // Everything the placement sets starts out the other way.
        game_starter::IsSniperOn = !c.sniperOn;
        starter->IsAssault = !c.assault;
        starter->IsGunner = !c.gunner;
        trackPad->SetActive(!c.trackPad);
        zoomButton->SetActive(!c.zoom);
        trees->SetActive(!c.trees);
        onFoot->SetActive(!c.onFoot);
        for (GameObject* x : {assaultCross, sniperCross, gunnerCross}) x->SetActive(true);
        player->SetActive(false);
        // -1 matches no row, so even the assault row, which expects 0, proves that a weapon was
        // equipped.
        weapons->currentWeaponEquiped = -1;

        GameObject* expectedCross = nullptr;
        Vector3 expectedAt;
        switch (c.role) {
        case Role::Assault:
            starter->SpawnPlayerForAssault(true);
            expectedCross = assaultCross;
            // Fatal because the next line reads the point's transform.
            ASSERT_NE(starter->AssaulterPlayerSpawnedPoint, nullptr);
            expectedAt = starter->AssaulterPlayerSpawnedPoint->transform()->position();
            EXPECT_TRUE(AtOneOf(expectedAt, starter->SelectedAssaultersSpawningPoints));
            EXPECT_TRUE(
                Near(player->transform()->rotation(), starter->AssaulterPlayerSpawnedPoint->transform()->rotation()));
            break;
        case Role::Sniper:
            starter->SpawnPlayerForSniper(true);
            expectedCross = sniperCross;
            // The base was picked during the load, so the expected position comes from the index
            // the mover holds and not from a fixed post.
            expectedAt = kSniperPosts[mover->SelectedSniper];
            EXPECT_TRUE(Near(player->transform()->rotation(),
                             starter->SelectedSniperSpawningInfo.PlayerSpawningPoint->transform()->rotation()));
            EXPECT_EQ(autoShoot->sprite, offSprite);
            break;
        case Role::Gunner:
            starter->SpawnPlayerForGunner(true);
            expectedCross = gunnerCross;
            expectedAt = kGunnerPosts[mover->SelectedGunner];
            EXPECT_TRUE(Near(player->transform()->rotation(),
                             starter->SelectedGunnerSpawningInfo.PlayerSpawningPoint->transform()->rotation()));
            break;
        }
        EXPECT_TRUE(Near(player->transform()->position(), expectedAt));
        EXPECT_TRUE(player->activeSelf());
        EXPECT_TRUE(Near(fpsObject->transform()->localPosition(), kStanding));
        EXPECT_EQ(starter->IsAssault, c.assault);
        EXPECT_EQ(starter->IsGunner, c.gunner);
        EXPECT_EQ(game_starter::IsSniperOn, c.sniperOn);
        EXPECT_TRUE(OnlyCrossHair(expectedCross));
        EXPECT_EQ(trackPad->activeSelf(), c.trackPad);
        EXPECT_EQ(zoomButton->activeSelf(), c.zoom);
        EXPECT_EQ(trees->activeSelf(), c.trees);
        EXPECT_EQ(onFoot->activeSelf(), c.onFoot);
        // A weapon of 0 in the row means "equipped but not stored". For assault the key must be
        // absent and GetInt must give back its default of -1; for gunner the key must exist and
        // hold 7.
        EXPECT_EQ(PlayerPrefs::HasKey(c.weaponKey), c.weapon != 0);
        EXPECT_EQ(PlayerPrefs::GetInt(c.weaponKey, -1), c.weapon != 0 ? c.weapon : -1);
        EXPECT_EQ(weapons->currentWeaponEquiped, c.weapon);
        EXPECT_EQ(mover->SeelctedString, c.look);
    }
}

// The stored values 2, 5 and 9 differ from the defaults 0, 4 and 7, so a placement that ignored
// its key would be caught. All three placements run in one scene, which also shows that each role
// reads its own key.
TEST_F(GameStarterTest, StoredModuleWeaponIsEquippedAndKept) {
    withDirectorRef = false;
    PlayerPrefs::SetInt("MyWeapon", 2);
    PlayerPrefs::SetInt("Second_MyWeapon", 5);
    PlayerPrefs::SetInt("Gunner_MyWeapon", 9);
    Load();
    starter->SpawnPlayerForAssault(true);
    EXPECT_EQ(weapons->currentWeaponEquiped, 2);
    starter->SpawnPlayerForSniper(true);
    EXPECT_EQ(weapons->currentWeaponEquiped, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Second_MyWeapon"), 5);
    starter->SpawnPlayerForGunner(true);
    EXPECT_EQ(weapons->currentWeaponEquiped, 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Gunner_MyWeapon"), 9);
}

// IsSniperOn is set before the load, so it also shows that the load does not reset the static when
// there is no module to start with.
TEST_F(GameStarterTest, NoFirstModuleLeavesThePlayerAndHisRoleAsTheyWere) {
    withDirectorRef = false;
    game_starter::IsSniperOn = true;
    Load();
    EXPECT_TRUE(game_starter::IsSniperOn);
    EXPECT_FALSE(starter->IsAssault);
    EXPECT_FALSE(starter->IsGunner);
    EXPECT_TRUE(Near(player->transform()->position(), kPlayerStart));
    EXPECT_FALSE(PlayerPrefs::HasKey("Second_MyWeapon"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gunner_MyWeapon"));
}

// Goes the whole way from the record's chances through the director to the placement, with no
// direct call to a SpawnPlayerFor... method. The checks come before the first frame, so the
// placement must happen during the load.
TEST_F(GameStarterTest, LevelStartPlacesThePlayerAtTheFirstModulesPost) {
    struct Case {
        float a, s, g;
        FirstModule expected;
    };
    // The largest chance names the first module: 0.6 gives assault, and 0.7 gives sniper or gunner
    // depending on its place in the row.
    const Case cases[] = {{0.6f, 0.3f, 0.1f, FirstModule::Assault},
                          {0.2f, 0.7f, 0.1f, FirstModule::Sniper},
                          {0.2f, 0.1f, 0.7f, FirstModule::Gunner}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.s << " " << c.g);
        PlayerPrefs::DeleteAll();
        chances[0] = c.a;
        chances[1] = c.s;
        chances[2] = c.g;
        Load();
        EXPECT_EQ(starter->IsAssault, c.expected == FirstModule::Assault);
        EXPECT_EQ(game_starter::IsSniperOn, c.expected == FirstModule::Sniper);
        EXPECT_EQ(starter->IsGunner, c.expected == FirstModule::Gunner);
        // The look pad belongs to the sniper and gunner posts, the zoom button to assault and
        // sniper, and the trees to assault alone, so the three lines together tell the roles
        // apart.
        EXPECT_EQ(trackPad->activeSelf(), c.expected != FirstModule::Assault);
        EXPECT_EQ(zoomButton->activeSelf(), c.expected != FirstModule::Gunner);
        EXPECT_EQ(trees->activeSelf(), c.expected == FirstModule::Assault);
        EXPECT_TRUE(Near(fpsObject->transform()->localPosition(), kStanding));
        const Vector3 at = player->transform()->position();
        switch (c.expected) {
        case FirstModule::Assault:
            EXPECT_TRUE(AtOneOf(at, starter->SelectedAssaultersSpawningPoints));
            EXPECT_TRUE(OnlyCrossHair(assaultCross));
            break;
        case FirstModule::Sniper:
            EXPECT_TRUE(Near(at, kSniperPosts[mover->SelectedSniper]));
            EXPECT_TRUE(OnlyCrossHair(sniperCross));
            EXPECT_EQ(PlayerPrefs::GetInt("Second_MyWeapon"), 4);
            EXPECT_EQ(weapons->currentWeaponEquiped, 4);
            break;
        case FirstModule::Gunner:
            EXPECT_TRUE(Near(at, kGunnerPosts[mover->SelectedGunner]));
            EXPECT_TRUE(OnlyCrossHair(gunnerCross));
            EXPECT_EQ(PlayerPrefs::GetInt("Gunner_MyWeapon"), 7);
            EXPECT_EQ(weapons->currentWeaponEquiped, 7);
            break;
        case FirstModule::None:
            break;
        }
        // Placed, but hidden until the tap.
        Frames(1);
        EXPECT_FALSE(fpsObject->activeSelf());
    }
}

// Checks the order of two delayed calls. After 12 frames the hold on the enemies has fired while
// the look is still locked; after 27 frames in all, Go has cleared CanCalledOnce.
TEST_F(GameStarterTest, SniperPostOnFirstPlayShowsItsTutorialAndHoldsFireThenFreesTheLook) {
    withDirectorRef = false;
    LoadAndStart();
    starter->SpawnPlayerForSniper(true);
    EXPECT_FALSE(sniperTutOff->activeSelf());
    EXPECT_TRUE(sniperTutOn->activeSelf());
    EXPECT_TRUE(starter->IsInvoking("StopAllowAtckAllEnemies1"));
    EXPECT_TRUE(starter->IsInvoking("Go"));
    EXPECT_TRUE(look->CanCalledOnce);
    Frames(12); // 0.2 s
    EXPECT_FALSE(starter->IsInvoking("StopAllowAtckAllEnemies1"));
    EXPECT_TRUE(look->CanCalledOnce);
    Frames(15); // 0.45 s
    EXPECT_FALSE(look->CanCalledOnce);
}

// "CombinedGameplayTut" stored as 1 means the tutorial has been played. The tutorial objects and
// the hold on the enemies then drop out, but Go is still scheduled, since the look has to be freed
// either way.
TEST_F(GameStarterTest, SniperPostAfterTheFirstPlayShowsNoTutorial) {
    withDirectorRef = false;
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    LoadAndStart();
    starter->SpawnPlayerForSniper(true);
    EXPECT_TRUE(sniperTutOff->activeSelf());
    EXPECT_FALSE(sniperTutOn->activeSelf());
    EXPECT_FALSE(starter->IsInvoking("StopAllowAtckAllEnemies1"));
    EXPECT_TRUE(starter->IsInvoking("Go"));
}

TEST_F(GameStarterTest, GunnerPostOnFirstPlayShowsItsTutorialAndHoldsALaterBatch) {
    withDirectorRef = false;
    LoadAndStart();
    // Set to true so that the reset to false by a first-play placement can be seen.
    look->IsDoneForGunner = true;
    starter->SpawnPlayerForGunner(true);
    EXPECT_FALSE(gunnerTutOff->activeSelf());
    EXPECT_TRUE(gunnerTutOn->activeSelf());
    EXPECT_FALSE(look->IsDoneForGunner);
    EXPECT_FALSE(starter->IsInvoking("StopAllEnemies")) << "no enemies come with the level's first post";

    // The argument false stands for a post reached later in the level, when there is a batch of
    // enemies to hold.
    starter->SpawnPlayerForGunner(false);
    EXPECT_TRUE(starter->IsInvoking("StopAllEnemies"));

    // Now the same call for a later play. The pending StopAllEnemies from the call above has to be
    // cancelled first, or the last check would still find it. The hidden object and the flag are
    // put back so that it shows if the placement touches them.
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    starter->CancelInvoke();
    gunnerTutOff->SetActive(true);
    look->IsDoneForGunner = true;
    starter->SpawnPlayerForGunner(false);
    EXPECT_TRUE(gunnerTutOff->activeSelf());
    EXPECT_TRUE(look->IsDoneForGunner);
    EXPECT_FALSE(starter->IsInvoking("StopAllEnemies"));
}

// ---- The tap to start ---------------------------------------------------------------------------

TEST_F(GameStarterTest, TapStartsTheLevel) {
    LoadAndStart();
    // Starts from a stopped clock, so the tap itself must bring the time scale back to 1.
    Time::setTimeScale(0);
    starter->start_the_game();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(gamePlayCanvas->activeSelf());
    EXPECT_TRUE(fpsObject->activeSelf());
    EXPECT_TRUE(cutScene->activeSelf());
    EXPECT_FALSE(startPanel->activeSelf());
    EXPECT_FALSE(banner->CanDoCHeck);
    EXPECT_TRUE(starter->once_called);
    // Creation cleared this static, so true here can come only from the tap.
    EXPECT_TRUE(game_starter::_heli_work_started);
    Frames(2);
    EXPECT_EQ(StartingSoundsPlayed(), 1);
    // Looks at every recorded play and picks out the two starting clips, so a copy played from
    // another object would fail.
    for (const AudioPlayRecord& r : AudioTestProbe::Plays())
        if (r.clip == "go1" || r.clip == "go2") {
            EXPECT_EQ(r.object, "Starter");
        }
}

TEST_F(GameStarterTest, SecondTapDoesNothing) {
    LoadAndStart();
    starter->start_the_game();
    Frames(2);
    // Undoes by hand what the first tap did. If the second tap ran any of its steps again, one of
    // these values would flip back or the sound count would reach 2.
    Time::setTimeScale(0);
    startPanel->SetActive(true);
    fpsObject->SetActive(false);
    cutScene->SetActive(false);
    starter->start_the_game();
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(startPanel->activeSelf());
    EXPECT_FALSE(fpsObject->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_EQ(StartingSoundsPlayed(), 1);
}

TEST_F(GameStarterTest, FirstPlayTapShowsTheTutorialAndAllowsTheEnemiesEightSecondsLater) {
    struct Case {
        bool firstPlay;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.firstPlay ? "first play" : "later play");
        PlayerPrefs::DeleteAll();
        if (!c.firstPlay) PlayerPrefs::SetInt("CombinedGameplayTut", 1);
        LoadAndStart();
        starter->start_the_game();
        EXPECT_EQ(tutOff->activeSelf(), !c.firstPlay);
        EXPECT_EQ(tutOn->activeSelf(), c.firstPlay);
        EXPECT_EQ(starter->IsInvoking("AllowEnemies"), c.firstPlay);
        // 470 frames are 7.83 s, just short of the delay. The 20 frames after that bring the total
        // to 490, or 8.17 s, so the call has to fire between the two checks.
        Frames(7 * 60 + 50);
        EXPECT_EQ(starter->IsInvoking("AllowEnemies"), c.firstPlay) << "still waiting at 7.8 s";
        Frames(20);
        EXPECT_FALSE(starter->IsInvoking("AllowEnemies"));
    }
}

TEST_F(GameStarterTest, FirstPlayTapHoldsTheSpawnedEnemiesForEightSeconds) {
    for (bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay ? "first play" : "later play");
        PlayerPrefs::DeleteAll();
        if (!firstPlay) PlayerPrefs::SetInt("CombinedGameplayTut", 1);
        LoadAndStart();
        starter->start_the_game();
        // An empty batch would let the loop below pass without checking a single enemy.
        ASSERT_FALSE(director->EnemySpawned.empty());
        for (const Ref<GameObject>& e : director->EnemySpawned) {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->GetComponent<AI>()->IsAllowToAttack, !firstPlay);
            EXPECT_EQ(e->GetComponent<AI>()->huntPlayer, !firstPlay);
        }
        // 485 frames are 8.08 s, just past the delay. Enemies may be gone by then, so the loop
        // below skips null references.
        Frames(8 * 60 + 5);
        for (const Ref<GameObject>& e : director->EnemySpawned)
            if (e) {
                EXPECT_TRUE(e->GetComponent<AI>()->IsAllowToAttack);
            }
    }
}

// Mode 1 is team deathmatch and mode 0 a mission. After the start, each of the four objects is put
// in the state opposite to the expected one, so the tap has to switch all of them in both modes.
TEST_F(GameStarterTest, TeamDeathmatchLayoutAtTheTap) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "team deathmatch" : "mission");
        GameManager::ModeNum = mode;
        LoadAndStart();
        loadOut->SetActive(mode == 0);
        hudNav->SetActive(mode == 1);
        onTdm->SetActive(mode == 0);
        offTdm->SetActive(mode == 1);
        starter->start_the_game();
        EXPECT_EQ(loadOut->activeSelf(), mode == 1);
        EXPECT_EQ(hudNav->activeSelf(), mode == 0);
        EXPECT_EQ(onTdm->activeSelf(), mode == 1);
        EXPECT_EQ(offTdm->activeSelf(), mode == 0);
    }
}

TEST_F(GameStarterTest, SniperLedRecordStartsAtTheSniperPostAndTheTapSpawnsAroundThePlayer) {
    // The sniper chance leads in the scene data; once the director has zeroed it, assault leads.
    chances[0] = 0.3f;
    chances[1] = 0.9f;
    chances[2] = 0.1f;
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    LoadAndStart();
    ASSERT_TRUE(game_starter::IsSniperOn);
    const Vector3 post = kSniperPosts[mover->SelectedSniper];
    ASSERT_TRUE(Near(player->transform()->position(), post));
    EXPECT_EQ(director->FirstModuleOfCurrentRecord(), FirstModule::Assault);

    starter->start_the_game();
    EXPECT_TRUE(director->InAssaulterModule);
    ASSERT_FALSE(director->EnemySpawned.empty());
    for (const Ref<GameObject>& e : director->EnemySpawned) {
        ASSERT_NE(e, nullptr);
        // The two assault points near the posts are 15 away from post 0, and 10 and 20 away from
        // post 1. The nearest of the other village points is about 97 away, so a limit of 30
        // separates the groups cleanly.
        EXPECT_LE(Vector3::Distance(e->transform()->position(), post), 30.0f)
            << "spawned by the assault points near the player, not the village's";
    }
}

// ---- Respawn and companions ---------------------------------------------------------------------

TEST_F(GameStarterTest, TeamRespawnTwoSecondsLaterAtATeamPointWithTheLoadOutOpen) {
    GameManager::ModeNum = 1;
    LoadAndStart();
    starter->start_the_game();
    // From here to the fall, everything the respawn should restore is set the wrong way round. The
    // position (33, 0, 33) is no respawn point, so staying there and being moved are easy to tell
    // apart.
    loadOut->SetActive(false);
    crosshairUi->SetActive(true);
    playerCanvas->SetActive(false);
    replayCam->SetActive(true);
    look->enabled = false;
    fpsObject->transform()->SetLocalPosition({0, 0.2f, 0});
    const Vector3 fellAt(33, 0, 33);
    player->transform()->SetPosition(fellAt);

    // The death is counted as soon as the coroutine is started, before any frame runs; the move
    // waits for the delay of 2 s.
    match->StartCoroutine(starter->RespawPlayer());
    EXPECT_EQ(GameManager::player_killed, 1);
    Frames(2);
    EXPECT_EQ(AudioTestProbe::PlaysOf("dead").size(), 1u);

    Frames(110); // 1.87 s
    EXPECT_TRUE(Near(player->transform()->position(), fellAt));
    EXPECT_FALSE(loadOut->activeSelf());

    Frames(10); // past 2 s
    int index = -1;
    EXPECT_TRUE(AtOneOf(player->transform()->position(), starter->SpawningPointsPlayersTdm, &index));
    EXPECT_EQ(starter->PlayerSpawnedPoint, index);
    EXPECT_TRUE(Near(fpsObject->transform()->localPosition(), kStanding));
    EXPECT_TRUE(loadOut->activeSelf());
    EXPECT_FALSE(crosshairUi->activeSelf());
    EXPECT_FALSE(replayCam->activeSelf());
    EXPECT_TRUE(look->enabled);

    // 292 frames have run since the death, about 4.87 s. Crosshair and canvas must still be off
    // here and on 15 frames later, at about 5.12 s, which puts their return some 3 s after the
    // respawn.
    Frames(170); // 2.83 s after the respawn
    EXPECT_FALSE(crosshairUi->activeSelf());
    EXPECT_FALSE(playerCanvas->activeSelf());
    Frames(15);
    EXPECT_TRUE(crosshairUi->activeSelf());
    EXPECT_TRUE(playerCanvas->activeSelf());
    EXPECT_FALSE(gui->is_game_ended);
}

// The mission path differs from the team path: it takes a point from SpawningPoints, plays no
// "dead" clip and has the player canvas back by 125 frames (2.08 s) instead of 3 s after the
// respawn. The death is counted all the same.
TEST_F(GameStarterTest, MissionRespawnAtARespawnPointShowsThePlayerCanvas) {
    LoadAndStart();
    starter->start_the_game();
    playerCanvas->SetActive(false);
    match->StartCoroutine(starter->RespawPlayer());
    Frames(125);
    int index = -1;
    EXPECT_TRUE(AtOneOf(player->transform()->position(), starter->SpawningPoints, &index));
    EXPECT_EQ(starter->PlayerSpawnedPoint, index);
    EXPECT_TRUE(playerCanvas->activeSelf());
    EXPECT_TRUE(AudioTestProbe::PlaysOf("dead").empty());
    EXPECT_EQ(GameManager::player_killed, 1);
}

TEST_F(GameStarterTest, NoRestartPointKeepsThePlayerWhereHeIsAndSaysSoOnce) {
    GameManager::ModeNum = 1;
    // Empties the lists of both environments, because the load picks one at random.
    configure = [this] {
        for (Env& env : starter->EnvironmentsSPawningpoints) {
            env.SpawiningPointsPlayerTdm.clear();
            env.SpawiningPoints.clear();
        }
    };
    LoadAndStart();
    starter->start_the_game();
    const Vector3 fellAt(33, 0, 33);
    // Two deaths in a row, so the error count below can show that the message is logged the first
    // time and not repeated.
    for (int death = 0; death < 2; ++death) {
        player->transform()->SetPosition(fellAt);
        replayCam->SetActive(true);
        match->StartCoroutine(starter->RespawPlayer());
        Frames(125);
        EXPECT_TRUE(Near(player->transform()->position(), fellAt));
        EXPECT_FALSE(replayCam->activeSelf()) << "he is restarted all the same";
        EXPECT_TRUE(loadOut->activeSelf());
    }
    int errors = 0;
    for (const LogEntry& e : log.entries())
        errors += e.level == LogLevel::Error && e.message.find("no restart point") != std::string::npos;
    EXPECT_EQ(errors, 1);

    // The mode is changed in the running scene to reach the mission path, whose list is empty as
    // well; the player must again stay where he is.
    GameManager::ModeNum = 0;
    match->StartCoroutine(starter->RespawPlayer());
    Frames(125);
    EXPECT_TRUE(Near(player->transform()->position(), fellAt));
}

// A player's death and a companion's death feed the same counter, so both ways of reaching 40 are
// run. The counter is set to 39 after the tap, and the next death ends the match as lost.
TEST_F(GameStarterTest, FortiethDeathOnThePlayersSideLosesTheMatch) {
    for (bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "a companion dies" : "the player dies");
        GameManager::ModeNum = 1;
        LoadAndStart();
        starter->start_the_game();
        GameManager::player_killed = 39;
        const Vector3 fellAt(33, 0, 33);
        player->transform()->SetPosition(fellAt);
        const int companions = Companions();
        if (companion)
            starter->CompanionDiedTdm();
        else
            match->StartCoroutine(starter->RespawPlayer());
        EXPECT_EQ(GameManager::player_killed, 40);
        EXPECT_TRUE(gui->is_game_ended);
        EXPECT_FALSE(gui->game_status);
        // 200 frames are 3.33 s, well past the 2 s respawn delay, so a respawn that was still
        // pending would have moved the player by now.
        Frames(200);
        EXPECT_EQ(Companions(), companions);
        EXPECT_TRUE(Near(player->transform()->position(), fellAt)) << "no respawn after the last death";
        EXPECT_EQ(AudioTestProbe::PlaysOf("dead").size(), 1u);
        // Starts the recording again for the second round, whose check also expects exactly one
        // "dead" play.
        AudioTestProbe::Start();
    }
}

TEST_F(GameStarterTest, FortiethPlayerDeathDeactivatesTheEnemiesButACompanionsDoesNot) {
    for (bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "a companion dies" : "the player dies");
        GameManager::ModeNum = 1;
        LoadAndStart();
        starter->start_the_game();
        // Drops the enemies spawned by the tap, so that the batch holds just the three made here.
        director->EnemySpawned.clear();
        std::vector<GameObject*> enemies = HandSpawnedEnemies(3);
        GameManager::player_killed = 39;
        if (companion)
            starter->CompanionDiedTdm();
        else
            match->StartCoroutine(starter->RespawPlayer());
        for (GameObject* e : enemies) {
            // In both rounds the enemies lose their permission to attack and hunt, but only the
            // player's own death also switches them off. All of this is checked without running a
            // frame.
            EXPECT_EQ(e->activeSelf(), companion);
            EXPECT_FALSE(e->GetComponent<AI>()->IsAllowToAttack);
            EXPECT_FALSE(e->GetComponent<AI>()->huntPlayer);
        }
    }
}

TEST_F(GameStarterTest, CompanionDeathBelowTheLimitBringsANewCompanionAtATeamPoint) {
    GameManager::ModeNum = 1;
    LoadAndStart();
    starter->start_the_game();
    GameManager::player_killed = 5;
    // Makes sure that the one companion found afterwards is the replacement. It has to exist as
    // soon as CompanionDiedTdm returns, since no frame runs in between.
    ASSERT_EQ(Companions(), 0);
    starter->CompanionDiedTdm();
    EXPECT_EQ(GameManager::player_killed, 6);
    EXPECT_FALSE(gui->is_game_ended);
    std::vector<GameObject*> made = GameObject::FindGameObjectsWithTag("companion");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(AtOneOf(made[0]->transform()->position(), starter->SpawningPointsPlayersTdm));
    Frames(2);
    EXPECT_EQ(AudioTestProbe::PlaysOf("dead").size(), 1u);
}

TEST_F(GameStarterTest, ATeamMatchStartsWithItsCompanionsOnDistinctTeamPoints) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "team deathmatch" : "mission");
        GameManager::ModeNum = mode;
        // Set through configure because Build creates a new starter on each load, and the number
        // has to be in place before the tap.
        configure = [this] { starter->CompanionsAtMatchStart = 2; };
        LoadAndStart();
        ASSERT_EQ(Companions(), 0) << "none before the tap";
        starter->start_the_game();
        std::vector<GameObject*> made = GameObject::FindGameObjectsWithTag("companion");
        ASSERT_EQ(made.size(), mode == 1 ? 2u : 0u);
        if (mode == 1) {
            EXPECT_TRUE(AtOneOf(made[0]->transform()->position(), starter->SpawningPointsPlayersTdm));
            EXPECT_TRUE(AtOneOf(made[1]->transform()->position(), starter->SpawningPointsPlayersTdm));
            // Neighbouring team points are 2 apart (20, 22, 24), so a distance above 0.5 means
            // that the two companions stand on different points.
            EXPECT_GT(Vector3::Distance(made[0]->transform()->position(), made[1]->transform()->position()), 0.5f);
        }
    }
}

TEST_F(GameStarterTest, MoreCompanionsThanTeamPointsFillEveryPointOnce) {
    GameManager::ModeNum = 1;
    // Each environment has three team points, so a request for 50 has to stop at 3 without using a
    // point twice.
    configure = [this] { starter->CompanionsAtMatchStart = 50; };
    LoadAndStart();
    starter->start_the_game();
    EXPECT_EQ(Companions(), static_cast<int>(starter->SpawningPointsPlayersTdm.size()));
}

TEST_F(GameStarterTest, CompanionDeathWithoutTeamPointsBringsNoneAndSaysSoOnce) {
    GameManager::ModeNum = 1;
    // Only the team list is emptied; the ordinary respawn points stay and must not be used for
    // companions. Both deaths are still counted, though the error is logged once.
    configure = [this] {
        for (Env& env : starter->EnvironmentsSPawningpoints) env.SpawiningPointsPlayerTdm.clear();
    };
    LoadAndStart();
    starter->CompanionDiedTdm();
    starter->CompanionDiedTdm();
    EXPECT_EQ(Companions(), 0);
    EXPECT_EQ(GameManager::player_killed, 2);
    int errors = 0;
    for (const LogEntry& e : log.entries())
        errors += e.level == LogLevel::Error && e.message.find("companion") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

// ---- Crosshairs, tutorial steps and delayed calls -----------------------------------------------

TEST_F(GameStarterTest, CrosshairsFollowTheRole) {
    withDirectorRef = false;
    LoadAndStart();
    struct Case {
        bool assault, gunner, sniperOn;
        int shown; // 0 assault, 1 gunner, 2 sniper
    };
    const Case cases[] = {{true, false, false, 0}, {false, true, false, 1}, {false, false, true, 2}};
    // The order is that of shown (assault, gunner, sniper) and not the assault, sniper, gunner
    // order of the loops around it.
    GameObject* const byRole[] = {assaultCross, gunnerCross, sniperCross};
    for (const Case& c : cases) {
        for (GameObject* x : {assaultCross, sniperCross, gunnerCross}) x->SetActive(true);
        // All three are switched on just before, so the checks after this call prove that it
        // switched them off, including those behind the null entry in AllCrossHairs.
        starter->OffCrossHairs();
        for (GameObject* x : {assaultCross, sniperCross, gunnerCross}) EXPECT_FALSE(x->activeSelf());
        starter->IsAssault = c.assault;
        starter->IsGunner = c.gunner;
        game_starter::IsSniperOn = c.sniperOn;
        starter->OnCrossHairs();
        EXPECT_TRUE(OnlyCrossHair(byRole[c.shown]));
    }
}

TEST_F(GameStarterTest, SniperTutorialStepsOnScopeAndOnAnEnemyInTheSights) {
    GameObject* scopeOn = nullptr;
    GameObject* scopeOff = nullptr;
    GameObject* reachOn = nullptr;
    GameObject* reachOff = nullptr;
    // Some of the lists carry a null entry, which the tutorial steps have to pass over. The locals
    // are captured by reference because the objects do not exist until Build calls this.
    configure = [&] {
        scopeOn = Obj("ScopeShows", false);
        scopeOff = Obj("ScopeHides");
        reachOn = Obj("ReachShows", false);
        reachOff = Obj("ReachHides");
        starter->thingsToOnAfterSniperScopeTut = {scopeOn, nullptr};
        starter->thingsToOffAfterSniperScopeTut = {scopeOff};
        starter->ThingsToOnAfterReachingEnemySniperTut = {reachOn};
        starter->ThingsToOffAfterReachingEnemyInSniperTut = {reachOff, nullptr};
    };
    LoadAndStart();
    starter->OnSniperScopeThings();
    EXPECT_TRUE(starter->CanCheckEnemyReaching);
    EXPECT_TRUE(scopeOn->activeSelf());
    EXPECT_FALSE(scopeOff->activeSelf());

    // The later-play case goes first, because it must leave the objects untouched. Deleting the
    // key then brings back the first-play case on the same objects.
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    starter->OnSniperEnemyReachingThings();
    EXPECT_FALSE(reachOn->activeSelf()) << "only on first play";
    EXPECT_TRUE(reachOff->activeSelf());
    PlayerPrefs::DeleteKey("CombinedGameplayTut");
    starter->OnSniperEnemyReachingThings();
    EXPECT_TRUE(reachOn->activeSelf());
    EXPECT_FALSE(reachOff->activeSelf());
}

TEST_F(GameStarterTest, DelayedCallsReachTheirTargetsByName) {
    LoadAndStart();
    // Invoke finds its method by a string, so renaming a method without its registered name would
    // show up here. 10 frames are 0.17 s, past the 0.1 s delay.
    starter->Invoke("Go", 0.1f);
    crosshairUi->SetActive(false);
    playerCanvas->SetActive(false);
    starter->Invoke("OnCanvas", 0.1f);
    Frames(10);
    EXPECT_FALSE(look->CanCalledOnce);
    EXPECT_TRUE(crosshairUi->activeSelf());
    EXPECT_TRUE(playerCanvas->activeSelf());
    // The attack-control calls only pass on to the director; by name they must resolve.
    log.Clear();
    for (const char* op :
         {"AllowEnemies", "StopAllEnemies", "StopAllowAtckAllEnemies1", "MakeEnemiesTtackAfrrAssaultTut"})
        starter->Invoke(op, 0.05f);
    Frames(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The calls act on two flags. AllowEnemies sets both; StopAllowAtckAllEnemies1 clears
// IsAllowToAttack and leaves huntPlayer on; StopAllEnemies clears both.
TEST_F(GameStarterTest, DelayedAttackCallsDriveTheLatestBatch) {
    LoadAndStart();
    director->EnemySpawned.clear();
    std::vector<GameObject*> enemies = HandSpawnedEnemies(2);
    starter->AllowEnemies();
    for (GameObject* e : enemies) {
        EXPECT_TRUE(e->GetComponent<AI>()->IsAllowToAttack);
        EXPECT_TRUE(e->GetComponent<AI>()->huntPlayer);
    }
    starter->Invoke("StopAllowAtckAllEnemies1", 0.1f);
    Frames(10);
    for (GameObject* e : enemies) {
        EXPECT_FALSE(e->GetComponent<AI>()->IsAllowToAttack);
        EXPECT_TRUE(e->GetComponent<AI>()->huntPlayer);
    }
    // Lets the enemies loose again before StopAllEnemies, whose effect is then checked on both
    // flags.
    starter->MakeEnemiesTtackAfrrAssaultTut();
    starter->Invoke("StopAllEnemies", 0.1f);
    Frames(10);
    for (GameObject* e : enemies) {
        EXPECT_FALSE(e->GetComponent<AI>()->IsAllowToAttack);
        EXPECT_FALSE(e->GetComponent<AI>()->huntPlayer);
    }
}

// ---- Missing references -------------------------------------------------------------------------

TEST_F(GameStarterTest, ControllerWithNothingSetSurvivesEveryOperation) {
    // A level at which the start would ask for an interstitial, so that path too runs without an
    // ads object.
    GameManager::level_no = 9;
    Scenes({{"bare", [this] { starter = Obj("Starter")->AddComponent<game_starter>(); }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("bare"));
    Frames(1);
    starter->SpawnPlayerForAssault(false);
    starter->SpawnPlayerForSniper(false);
    starter->SpawnPlayerForGunner(false);
    starter->start_the_game();
    starter->OffCrossHairs();
    starter->OnCrossHairs();
    starter->OnSniperScopeThings();
    starter->OnSniperEnemyReachingThings();
    starter->AllowEnemies();
    starter->MakeEnemiesTtackAfrrAssaultTut();
    starter->StopAllEnemies();
    starter->StopAllowAtckAllEnemies1();
    starter->Go();
    starter->OnCanvas();
    starter->show_ad_with_date_checker(INTERSTITIALTYPE::PauseInterstitial);
    starter->Show_Banner(BANNERTYPE::InGameBanner);
    starter->Hide_Banner();
    for (int mode : {1, 0}) {
        GameManager::ModeNum = mode;
        starter->StartCoroutine(starter->RespawPlayer());
        // 130 frames are 2.17 s, enough for each respawn to get past its 2 s wait and reach the
        // code that looks for a restart point.
        Frames(130);
    }
    starter->CompanionDiedTdm();
    GameManager::player_killed = 39;
    starter->CompanionDiedTdm();
    GameManager::ModeNum = 1;
    starter->StartCoroutine(starter->RespawPlayer());
    Frames(10);
    // The count was set to 39, the companion's death makes it 40 and the player's death 41, so
    // deaths after the match is lost are still counted.
    EXPECT_EQ(GameManager::player_killed, 41);
    EXPECT_TRUE(starter->once_called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no restart point"));
}
