// The gameplay scene "1" as data: it loads clean, its objects wake in the order the level flow
// needs and reach each other, the player rig is arranged as the combat code finds it, every base
// serves both environments, the level table keeps the rules the director relies on, and the
// templates it spawns load with their game components.
#include "LevelSceneSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/ui/UI.h"
#include "engine/audio/AudioListener.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/MovePlayerAndCamera.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/qm_Turret.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/frontend/widgets/MakeDisableAfterSomeTime.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>


namespace {

// The module rule and the module chain as the director plays them, to tell which modules a record
// can run. Chances are those after the sniper chance has been set to 0.
enum class Mod { None, Assault, Sniper, Gunner };

// All comparisons are strict, so a module is chosen only when its chance beats both others. 70, 0,
// 30 gives Assault; 50, 0, 50 gives None because the two highest are level. A tie between the two
// lower chances does no harm: 5, 0, 0 still gives Assault.
Mod FirstOf(float a, float s, float g) {
    if (a > s && a > g) return Mod::Assault;
    if (a < s && s > g) return Mod::Sniper;
    if (a < g && s < g) return Mod::Gunner;
    return Mod::None;
}

// Whatever is neither Assault nor Sniper gets the gunner's chance, None included. After passes
// only real modules, so that case does not come up.
float Chance(Mod m, float a, float s, float g) { return m == Mod::Assault ? a : m == Mod::Sniper ? s : g; }

// After `ended`, with the two other modules in the order the end routine's table names them.
Mod After(Mod ended, const std::set<Mod>& started, float a, float s, float g) {
    // p and q are the two modules that did not just end. The default branch serves the end of the
    // sniper module.
    Mod p, q;
    switch (ended) {
    case Mod::Assault:
        p = Mod::Sniper, q = Mod::Gunner;
        break;
    case Mod::Gunner:
        p = Mod::Sniper, q = Mod::Assault;
        break;
    default:
        p = Mod::Gunner, q = Mod::Assault;
        break;
    }
    // Modules that have already started are ruled out first, and only then do the chances decide.
    // With one candidate left, any chance above zero is enough; with both left, the higher one
    // wins, and two equal chances end the level.
    const bool ps = started.count(p) > 0, qs = started.count(q) > 0;
    const float pc = Chance(p, a, s, g), qc = Chance(q, a, s, g);
    if (ps && qs) return Mod::None;
    if (ps) return qc > 0 ? q : Mod::None;
    if (qs) return pc > 0 ? p : Mod::None;
    // The test against zero keeps a module with no chance from being picked merely because the
    // other one is lower still.
    if (qc < pc && pc != 0) return p;
    if (qc > pc && qc != 0) return q;
    return Mod::None;
}

// Every module the record runs, in order, from the tap to the win.
std::vector<Mod> Chain(const CombinedGamePlayLevels& r) {
    // The record's own sniper chance is not read here. For chances of 60 and 40 the chain starts
    // with Assault; then Sniper at 0 loses to Gunner at 40; after Gunner, Assault has already run
    // and Sniper has no chance, so the chain ends as Assault, Gunner.
    const float a = r.AssaultModuleChance, s = 0, g = r.MachineGunModuleChance;
    std::vector<Mod> chain;
    std::set<Mod> started;
    Mod m = FirstOf(a, s, g);
    // Three rounds are enough: After returns neither the module that just ended nor one that has
    // started, so no module can come twice.
    for (int i = 0; i < 3 && m != Mod::None; ++i) {
        chain.push_back(m);
        started.insert(m);
        m = After(m, started, a, s, g);
    }
    return chain;
}

// Weapon number n stands at index n - 1, so the order matters: number 7 is entry 6, the machine
// gun.
const char* const kWeapons[] = {"Pistol",      "Smg",        "AssaultRifle", "SniperRifle",   "MarksmanRifle",
                                "HeavySniper", "MachineGun", "Minigun",      "RocketLauncher"};

// Each test gets a freshly loaded scene, taken as it comes from the file. Unlike LoadLevel, this
// sets no level, mode, preference or random seed and does not tap the start panel, so a test that
// needs a later state must bring it about itself.
class LevelSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // The load has to follow the base SetUp, which installs the asset folder the scene is read
        // from and the cache for its meshes. A failed assertion here keeps the test body from
        // running, so the tests use director and starter without checking them again.
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        director = Root("WaveSystem")->GetComponent<EnemyWaveSystem>();
        starter = Root("LevelStarter")->GetComponent<game_starter>();
        ASSERT_TRUE(director);
        ASSERT_TRUE(starter);
    }

    // The first root with the name wins, so root names have to be unique in the scene for the
    // lookups here to be reliable. An unknown name gives nullptr.
    static GameObject* Root(const std::string& name) {
        for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects())
            if (g && g->name == name) return g;
        return nullptr;
    }
    // An object by its path from a root, active or not.
    static GameObject* At(const std::string& path) {
        // "Player/CameraRig/Main Camera" is split into the root "Player" and the rest, which is
        // looked up below it. A path without a slash names a root itself, and that root is
        // returned.
        const size_t slash = path.find('/');
        GameObject* root = Root(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // Gives the object's place among the scene roots, or -1 for an object that is not a root. A
    // caller comparing two places should know that both objects are roots, since -1 sorts before
    // every real place.
    static int RootIndexOf(const GameObject* g) {
        const auto& roots = SceneManager::GetActiveScene().GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == g) return static_cast<int>(i);
        return -1;
    }

    // Only environment i shown, as the level start leaves it; the assault scenery shown too, the
    // harder case for the ground points.
    void ShowEnvironment(size_t i) {
        // Empty slots are skipped, and every other environment is switched off, so a search or ray
        // cannot meet the scenery of two environments at the same spot.
        for (size_t k = 0; k < starter->Environments.size(); ++k)
            if (starter->Environments[k]) starter->Environments[k]->SetActive(k == i);
        if (starter->Trees) starter->Trees->SetActive(true);
        // A mesh built for the environment shown before would answer queries with the wrong
        // ground. Tests that ask for mesh points or paths therefore call NavMesh::Build after
        // this.
        NavMesh::Clear();
    }
    GameObject* Environment(size_t i) const { return starter->Environments[i].get(); }
    Terrain* TerrainOf(size_t i) const { return Environment(i)->GetComponentInChildren<Terrain>(); }

    // Read from the rig and not written as a number, so the sight tests follow the camera when the
    // rig is changed.
    float EyeHeight() const { return At("Player/CameraRig")->transform()->localPosition().y; }

    const std::vector<CombinedGamePlayLevels>& Table() const { return director->CombinedNewGamePlayLevels; }

    // The environment is shown before the callback runs, and its name is attached to every failure
    // inside. A failed ASSERT leaves only the callback, so the remaining environments are still
    // checked.
    template <typename F> void ForEachEnvironment(F f) {
        for (size_t i = 0; i < starter->Environments.size(); ++i) {
            ShowEnvironment(i);
            SCOPED_TRACE(Environment(i)->name);
            f(i);
        }
    }

    EnemyWaveSystem* director = nullptr;
    game_starter* starter = nullptr;
};

// Names the point for a failure message.
std::string Where(GameObject* p) {
    // A missing point gets a text of its own, so the function can be used in the very message that
    // reports the point as missing.
    if (!p) return "(missing point)";
    std::ostringstream s;
    const Vector3 v = p->transform()->position();
    std::string path = p->name;
    // Parents are put in front one by one up to the root, which tells apart points of the same
    // name in different environments.
    for (Transform* t = p->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    s << path << " (" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

// A ground point stands on the walkable mesh: its nearest mesh point lies right below or above it.
::testing::AssertionResult OnMesh(GameObject* p) {
    // The search reaches 1.5, wider than what is accepted, so that a near miss is reported with
    // the mesh point found. A point 0.4 to the side and 0.8 below passes; one 0.6 to the side is
    // found but fails.
    if (!p) return ::testing::AssertionFailure() << "missing point";
    const Vector3 v = p->transform()->position();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(v, hit, 1.5f)) return ::testing::AssertionFailure() << Where(p) << " is off the mesh";
    const Vector3 d = hit.position - v;
    if (std::hypot(d.x, d.z) > 0.5f || std::fabs(d.y) > 0.9f)
        return ::testing::AssertionFailure() << Where(p) << ": nearest mesh point (" << hit.position.x << ", "
                                             << hit.position.y << ", " << hit.position.z << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Walkable(GameObject* from, GameObject* to) {
    // A path that leads only part of the way is a failure, which is why the status is checked as
    // well as the result. Both objects have to exist.
    NavMeshPath path;
    if (NavMesh::CalculatePath(from->transform()->position(), to->transform()->position(), path) &&
        path.status == NavMeshPathStatus::PathComplete)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no walk from " << Where(from) << " to " << Where(to);
}

// Whether the segment, past `skipNear` from a and short of `skipFar` from b, passes through the box.
bool SegmentCrosses(const Vector3& a, const Vector3& b, const Bounds& box, float skipNear, float skipFar) {
    // The segment is cut by the box's three pairs of parallel planes in turn. t0 and t1 bound the
    // part still inside all pairs so far, as fractions of the length; the box is hit if something
    // remains after the third axis.
    const Vector3 d = b - a;
    const float length = d.magnitude();
    // Guards the divisions by the length below.
    if (length < 1e-4f) return false;
    // On a length of 10 with skips of 0.3 and 1, the part examined runs from 0.03 to 0.9. When the
    // skips together exceed the length, t0 starts beyond t1 and the result is false.
    float t0 = skipNear / length, t1 = 1 - skipFar / length;
    const Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 3; ++i) {
        const float o = a[i], v = d[i];
        // A segment parallel to this pair of planes never crosses them, and dividing by its
        // near-zero component would give useless bounds. It either lies between the planes, and
        // the axis changes nothing, or it misses the box.
        if (std::fabs(v) < 1e-7f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float u0 = (lo[i] - o) / v, u1 = (hi[i] - o) / v;
        // With a negative direction the upper plane is met first; the swap keeps u0 as the entry
        // and u1 as the exit.
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

// What stands between an eye and a target in the shown environment: a drawn thing (the mounted gun
// right in front of the gunner aside) or the terrain. Empty when the target is in sight.
std::string Obstruction(GameObject* env, Terrain* terrain, const Vector3& eye, const Vector3& target) {
    // The boxes are those of the renderers, so something drawn without a collider hides the target
    // too. A box encloses its object, which makes this stricter than the drawn shape. The name
    // returned is that of the first hit in child order, not of the nearest one.
    for (MeshRenderer* r : env->GetComponentsInChildren<MeshRenderer>()) {
        bool mountedGun = false;
        // The climb through the parents exempts all parts of the mounted gun, however deep, and
        // requires the bunker as parent so that another object called "Gun" still counts.
        for (Transform* t = r->transform(); t; t = t->parent())
            if (t->gameObject()->name == "Gun" && t->parent() && t->parent()->gameObject()->name == "GunnerBunker")
                mountedGun = true;
        // The skips leave out the first 0.3 at the eye and the last 1.0 at the target, so a thing
        // right beside the target does not count as hiding it.
        if (!mountedGun && SegmentCrosses(eye, target, r->bounds(), 0.3f, 1.0f)) return r->gameObject()->name;
    }
    // The line is sampled at most 2 apart: a distance of 30 gives 16 steps of 1.875 and 15
    // samples. The two ends are left out.
    const int steps = static_cast<int>((target - eye).magnitude() / 2) + 1;
    for (int i = 1; i < steps; ++i) {
        const Vector3 p = eye + (target - eye) * (static_cast<float>(i) / steps);
        // A line passing less than 0.15 above the terrain counts as blocked, a margin for ground
        // that rises between two samples.
        if (p.y < terrain->SampleHeight(p) + terrain->GetPosition().y + 0.15f) return "the terrain";
    }
    return {};
}

// The sampled height is relative to the terrain object, so the object's own height is added to get
// a world position.
float GroundAt(Terrain* terrain, const Vector3& p) { return terrain->SampleHeight(p) + terrain->GetPosition().y; }

// ---------------------------------------------------------------- the scene as a whole

TEST_F(LevelSceneTest, SceneFileLoadsWithoutAProblem) {
    LoadReport report;
    // The flag is static and would carry over into later tests. It is put back directly after the
    // build, before any check.
    SceneFiles::strict = true;
    GameObject::Create("(scratch)"); // a separate build into the running scene
    const bool built = SceneFiles::BuildScene(SceneFiles::ScenePath("1"), report);
    SceneFiles::strict = false;
    EXPECT_TRUE(built);
    // The message shows the first problem with its object path, or the refusal when the list of
    // problems is empty.
    EXPECT_TRUE(report.clean()) << (report.problems.empty()
                                        ? report.refusal
                                        : report.problems[0].objectPath + ": " + report.problems[0].what);
}

TEST_F(LevelSceneTest, LevelRunsItsFirstSecondsWithoutAnError) {
    // 120 frames are two seconds. The log is not cleared after SetUp, so an error written while
    // the scene loaded fails this test as well.
    Frames(120);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].message);
}

TEST_F(LevelSceneTest, DirectorWakesBeforeTheLevelStart) {
    EXPECT_EQ(director->gameObject()->tag, "wavesystem");
    EXPECT_TRUE(director->IsCombinedGamePlay);
    EXPECT_TRUE(director->gameObject()->GetComponent<AudioSource>());
    // The position among the scene's roots stands for the order of waking, so moving the level
    // start above the director in the scene file breaks this.
    EXPECT_LT(RootIndexOf(director->gameObject()), RootIndexOf(starter->gameObject()));
}

TEST_F(LevelSceneTest, HudObjectCarriesTheMatchStateAndTheHudController) {
    GameObject* gui = GameObject::FindWithTag("ingamegui");
    ASSERT_TRUE(gui);
    GameManager* match = gui->GetComponent<GameManager>();
    InGameGUI* hud = gui->GetComponent<InGameGUI>();
    ASSERT_TRUE(match);
    ASSERT_TRUE(hud);
    // Comparing the pointers, and not just testing them, catches a reference that is set but leads
    // to another object of the same type.
    EXPECT_EQ(match->WaveSystem.get(), director);
    EXPECT_TRUE(match->PlayerCanvas);
    EXPECT_EQ(match->MyPlayer.get(), At("Player/FpsPlayer")->GetComponent<FPSPlayer>());
    EXPECT_EQ(hud->StarterScript.get(), starter);
    EXPECT_EQ(hud->GamePlayCanvas.get(), Root("GamePlayCanvas"));
    EXPECT_TRUE(Root("NPC Manager"));
}

TEST_F(LevelSceneTest, DirectorAndLevelStartReachEachOtherAndThePlayer) {
    GameObject* gui = GameObject::FindWithTag("ingamegui");
    GameObject* player = Root("Player");
    // The links are checked from both sides, director to level start here and back again below,
    // because either can be lost in the scene file without the other.
    EXPECT_EQ(director->StarterScript.get(), starter);
    EXPECT_EQ(director->GameManagerScript.get(), gui->GetComponent<GameManager>());
    EXPECT_EQ(director->InGameGuiScript.get(), gui->GetComponent<InGameGUI>());
    EXPECT_EQ(director->Player.get(), player);
    EXPECT_EQ(director->SwitcherPanel.get(), At("GamePlayCanvas/SwitcherPanel"));
    EXPECT_TRUE(director->VocalAudio);
    EXPECT_TRUE(director->ExploisionSource);
    EXPECT_TRUE(director->WeaponEffectScript);
    EXPECT_EQ(starter->WaveSystem.get(), director);
    EXPECT_EQ(starter->ingameguiScript.get(), gui->GetComponent<InGameGUI>());
    EXPECT_EQ(starter->Player.get(), player);
    EXPECT_EQ(starter->FpsPlayer.get(), At("Player/FpsPlayer"));
    EXPECT_TRUE(starter->MovePLayerAndCameraScript);
    EXPECT_TRUE(starter->MouseLookScript);
    EXPECT_TRUE(starter->PLayerWeaponScript);
    EXPECT_TRUE(starter->PlayersTdm);
    EXPECT_TRUE(starter->start_panel);
    EXPECT_TRUE(starter->Trees);
}

TEST_F(LevelSceneTest, SwitchVoicesAreThereForEveryMove) {
    // A voice list fails when it is empty and also when one of its entries is, so a clip that did
    // not load is noticed even among good ones.
    for (const auto* clips : {&director->SoundsBeforeSwitchingToGunner, &director->SoundsAfterSwitchingToGunner,
                              &director->SoundsBeforeSwitchingToSniper, &director->SoundsAfterSwitchingToSniper,
                              &starter->StartingSounds}) {
        EXPECT_FALSE(clips->empty());
        for (const auto& c : *clips) EXPECT_TRUE(c);
    }
}

// ---------------------------------------------------------------- the player rig

TEST_F(LevelSceneTest, PlayerRigIsArrangedAsTheCombatCodeFindsIt) {
    ASSERT_TRUE(Root("Player"));
    // The player object is the physics body below the rig's root, which the level start moves.
    GameObject* fps = At("Player/FpsPlayer");
    ASSERT_TRUE(fps);
    EXPECT_EQ(fps->tag, "Player");
    EXPECT_EQ(fps->layer, 11);
    EXPECT_TRUE(fps->GetComponent<Rigidbody>());
    EXPECT_TRUE(fps->GetComponent<CapsuleCollider>());
    EXPECT_TRUE(coretest::Near(fps->transform()->localPosition(), Vector3(0, 1.355f, 0)));
    FPSPlayer* body = fps->GetComponent<FPSPlayer>();
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->StartingPointforDeathCam);
    // As a child of the body, the starting point of the death camera moves with the player
    // wherever he is placed.
    EXPECT_TRUE(body->StartingPointforDeathCam->transform()->IsChildOf(fps->transform()));
    ASSERT_TRUE(body->MyDeathReplyCam);
    // The death camera is a second camera in the rig and has to be off while the player lives
    // through the main one.
    EXPECT_FALSE(body->MyDeathReplyCam->activeSelf());
    EXPECT_TRUE(body->MyDeathReplyCam->GetComponent<Camera>());
    EXPECT_EQ(body->crosshairUiObj.get(), At("GamePlayCanvas/CrossHairs"));

    // The view rides on the body, so that placing the player at a post moves it there.
    GameObject* camera = At("Player/CameraRig/Main Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->tag, "MainCamera");
    EXPECT_TRUE(camera->GetComponent<Camera>());
    EXPECT_TRUE(camera->GetComponent<AudioListener>());
    ASSERT_TRUE(camera->GetComponent<CameraControl>());
    EXPECT_EQ(camera->GetComponent<CameraControl>()->playerObj.get(), fps);
    ASSERT_TRUE(camera->GetComponent<Kesh_CameraShake>());
    EXPECT_FALSE(camera->GetComponent<Kesh_CameraShake>()->enabled);
    EXPECT_EQ(body->CameraControlComponent.get(), camera->GetComponent<CameraControl>());
    EXPECT_EQ(body->MouseLookComponent.get(),
              camera->transform()->parent()->gameObject()->GetComponent<SmoothMouseLook>());
    // The band is that of a standing person's eyes. The sight tests add this height to the posts,
    // so a change of the rig also changes what they find visible.
    EXPECT_GT(EyeHeight(), 1.4f);
    EXPECT_LT(EyeHeight(), 1.8f);
}

TEST_F(LevelSceneTest, NineWeaponsAreAvailableByTheirNumbers) {
    // Ten slots for nine weapons: the index is the weapon's number, and the size is asserted first
    // because the loop below reads up to index 9.
    ASSERT_EQ(starter->WeaponsAvailable.size(), 10u);
    EXPECT_FALSE(starter->WeaponsAvailable[0]) << "number 0 is empty hands";
    for (int n = 1; n <= 9; ++n) {
        WeaponBehavior* w = starter->WeaponsAvailable[n].get();
        ASSERT_TRUE(w) << n;
        EXPECT_EQ(w->gameObject()->name, kWeapons[n - 1]) << n;
        EXPECT_TRUE(w->transform()->Find("Muzzle")) << n << ": a copy of the weapon model";
        EXPECT_TRUE(w->gameObject()->GetComponentInParent<PlayerWeapons>()) << n;
    }
    EXPECT_EQ(starter->PLayerWeaponScript.get(),
              At("Player/CameraRig/Main Camera/Weapons")->GetComponent<PlayerWeapons>());
}

// ---------------------------------------------------------------- environments and bases

TEST_F(LevelSceneTest, EachEnvironmentRecordPointsAtThatEnvironmentsOwnPoints) {
    ASSERT_GE(starter->Environments.size(), 2u);
    ASSERT_EQ(starter->EnvironmentsSPawningpoints.size(), starter->Environments.size());
    // Each pair ties a list in the record to the group of that name below the environment's
    // "Points", so one loop can check all seven. A new list in the record needs a line here to be
    // covered.
    const std::pair<const std::vector<Ref<GameObject>> Env::*, const char*> groups[] = {
        {&Env::Gunners, "Gunners"},
        {&Env::SpawiningPoints, "SpawningPoints"},
        {&Env::SniperSpawningPoints, "SniperSpawningPoints"},
        {&Env::SpawiningPointsPlayerTdm, "PlayerTdmPoints"},
        {&Env::SpawningPointsEnemyTdm, "EnemyTdmPoints"},
        {&Env::SpawningPointsSniperEnemyTdm, "SniperEnemyTdmPoints"},
        {&Env::ExploisionBarrelSpawningPoints, "ExplosionBarrelPoints"}};
    std::set<std::string> names;
    for (size_t i = 0; i < starter->Environments.size(); ++i) {
        GameObject* env = Environment(i);
        ASSERT_TRUE(env) << i;
        names.insert(env->name);
        const Env& rec = starter->EnvironmentsSPawningpoints[i];
        for (const auto& [field, group] : groups) {
            Transform* g = env->transform()->Find(std::string("Points/") + group);
            ASSERT_TRUE(g) << env->name << ": " << group;
            const auto& points = rec.*field;
            // The count catches points left out of the record, and the parent check below catches
            // points that belong to another group or environment.
            EXPECT_EQ(static_cast<int>(points.size()), g->childCount()) << env->name << ": " << group;
            for (const auto& p : points) {
                ASSERT_TRUE(p) << env->name << ": " << group;
                EXPECT_EQ(p->transform()->parent(), g) << env->name << ": " << Where(p.get());
            }
        }
    }
    EXPECT_TRUE(names.count("Env_Desert") && names.count("Env_Forest"));
}

TEST_F(LevelSceneTest, BasesOfEveryKindAreThere) {
    // Two assault bases are the least, while one sniper and one gunner base will do. The vehicle
    // minimum of two matches the two of a kind that a first batch may contain.
    EXPECT_GE(starter->SpawningInfoAssault.size(), 2u);
    EXPECT_GE(starter->SpawningInfoSniper.size(), 1u);
    EXPECT_GE(starter->SpawningInfoGunner.size(), 1u);
    for (const auto& b : starter->SpawningInfoAssault) {
        EXPECT_GE(b.EnemiesSpawningPoints.size(), 8u) << b.Name;
        for (const auto& p : b.EnemiesSpawningPoints) EXPECT_TRUE(p) << b.Name;
    }
    for (const auto& b : starter->SpawningInfoSniper) {
        EXPECT_TRUE(b.PlayerSpawningPoint) << b.Name;
        EXPECT_GE(b.EnemiesSpawningPoints.size(), 8u) << b.Name;
    }
    for (const auto& b : starter->SpawningInfoGunner) {
        EXPECT_TRUE(b.PlayerSpawningPoint) << b.Name;
        EXPECT_GE(b.EnemiesSpawningPoints.size(), 8u) << b.Name;
        EXPECT_GE(b.HumveeSpawningPoints.size(), 2u) << b.Name;
        EXPECT_GE(b.HeliSpawningPoints.size(), 2u) << b.Name;
        EXPECT_GE(b.TankSpawningPoints.size(), 2u) << b.Name;
        // Spawning point k and attacking point k form a pair, as the vehicle test below uses them,
        // so the lists have to be equally long.
        EXPECT_EQ(b.HumveeAttackingPoints.size(), b.HumveeSpawningPoints.size()) << b.Name;
        EXPECT_EQ(b.HeliAttackingPoints.size(), b.HeliSpawningPoints.size()) << b.Name;
        EXPECT_EQ(b.TankAttackingPoints.size(), b.TankSpawningPoints.size()) << b.Name;
    }
}

TEST_F(LevelSceneTest, PostsStandOnTheTowerDeckAndBehindTheBunkerGunInEveryEnvironment) {
    // The bases are shared while each environment has its own tower and bunker. These must
    // therefore stand at the same place in all of them, or a post would hang in the air in one.
    ForEachEnvironment([&](size_t i) {
        GameObject* env = Environment(i);
        Transform* deck = env->transform()->Find("Posts/SniperTower/SniperPost");
        Transform* gun = env->transform()->Find("Posts/GunnerBunker/Gun");
        Transform* gunnerPost = env->transform()->Find("Posts/GunnerBunker/GunnerPost");
        ASSERT_TRUE(deck && gun && gunnerPost);
        for (const auto& b : starter->SpawningInfoSniper) {
            const Vector3 p = b.PlayerSpawningPoint->transform()->position();
            EXPECT_NEAR(p.y, deck->position().y, 0.05f) << b.Name;
            const Vector3 d = p - deck->position();
            // The larger of the two offsets is tested because the deck is taken as a square: 1.4
            // along both axes passes, though that is about 2 from the middle.
            EXPECT_LT(std::max(std::fabs(d.x), std::fabs(d.z)), 1.45f) << b.Name << ": on the deck, inside its rails";
            // Boards under the feet, and a clear view out at eye height.
            RaycastHit hit;
            // The ray starts half a metre above the feet, so a floor slightly above the post is
            // found as well as one below it; the next line then narrows the gap to 0.05.
            ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 0.5f, 0), Vector3::down(), hit, 1.0f)) << b.Name;
            EXPECT_NEAR(hit.point.y, p.y, 0.05f) << b.Name;
        }
        for (const auto& b : starter->SpawningInfoGunner) {
            const Vector3 p = b.PlayerSpawningPoint->transform()->position();
            // The distance is taken in all three directions, so a post at the right spot but the
            // wrong height fails too.
            EXPECT_LT((p - gunnerPost->position()).magnitude(), 0.3f) << b.Name;
            // Behind the gun: the gun stands between the post and the slit, about a metre ahead.
            const Vector3 ahead = gun->position() - p;
            // The projection on the post's own forward direction also proves that the player faces
            // the gun: were he turned away, it would be negative.
            EXPECT_GT(Vector3::Dot(ahead, b.PlayerSpawningPoint->transform()->forward()), 0.6f) << b.Name;
            EXPECT_LT(Vector3(ahead.x, 0, ahead.z).magnitude(), 1.5f) << b.Name;
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 0.5f, 0), Vector3::down(), hit, 1.0f)) << b.Name;
            EXPECT_NEAR(hit.point.y, p.y, 0.05f) << b.Name;
        }
    });
}

TEST_F(LevelSceneTest, AssaultPointsStandOnTheWalkableGroundOfEveryEnvironment) {
    ForEachEnvironment([&](size_t) {
        // The mesh is built for each environment after it has been shown, because showing it
        // clears the previous one.
        ASSERT_TRUE(NavMesh::Build());
        for (const auto& b : starter->SpawningInfoAssault) {
            SCOPED_TRACE(b.Name);
            for (const auto& p : b.EnemiesSpawningPoints) {
                EXPECT_TRUE(OnMesh(p.get()));
                // Paths from the first point to each of the others are enough to show that the
                // base is not split into separate islands.
                EXPECT_TRUE(Walkable(b.EnemiesSpawningPoints[0].get(), p.get()));
            }
        }
    });
}

TEST_F(LevelSceneTest, PostEnemiesStandOnOpenGroundInSightOfTheirPost) {
    const float eye = EyeHeight(), chest = 1.3f;
    ForEachEnvironment([&](size_t i) {
        // The mesh is built while the assault scenery still shows, and the scenery is hidden only
        // afterwards, for the sight checks.
        ASSERT_TRUE(NavMesh::Build());
        if (starter->Trees) starter->Trees->SetActive(false); // the level hides it at the posts
        // One check serves both kinds of post. The base's name is traced inside it, so a failure
        // tells which base and which environment it belongs to.
        auto check = [&](const std::string& base, GameObject* post, const std::vector<Ref<GameObject>>& points) {
            SCOPED_TRACE(base);
            const Vector3 from = post->transform()->position() + Vector3(0, eye, 0);
            for (const auto& p : points) {
                EXPECT_TRUE(OnMesh(p.get()));
                EXPECT_TRUE(Walkable(points[0].get(), p.get()));
                // The target is a chest 1.3 above the terrain under the point, not above the point
                // itself, whose own height may differ a little from the ground.
                const Vector3 at = p->transform()->position();
                const std::string hidden = Obstruction(Environment(i), TerrainOf(i), from,
                                                       Vector3(at.x, GroundAt(TerrainOf(i), at) + chest, at.z));
                EXPECT_EQ(hidden, "") << Where(p.get()) << " is hidden from the post";
            }
        };
        for (const auto& b : starter->SpawningInfoSniper)
            check(b.Name, b.PlayerSpawningPoint.get(), b.EnemiesSpawningPoints);
        for (const auto& b : starter->SpawningInfoGunner)
            check(b.Name, b.PlayerSpawningPoint.get(), b.EnemiesSpawningPoints);
    });
}

TEST_F(LevelSceneTest, VehiclesComeFromFarOffToAttackPointsTheGunnerSees) {
    const float eye = EyeHeight();
    ForEachEnvironment([&](size_t i) {
        ASSERT_TRUE(NavMesh::Build());
        if (starter->Trees) starter->Trees->SetActive(false);
        Terrain* terrain = TerrainOf(i);
        for (const auto& b : starter->SpawningInfoGunner) {
            SCOPED_TRACE(b.Name);
            const Vector3 post = b.PlayerSpawningPoint->transform()->position();
            const Vector3 from = post + Vector3(0, eye, 0);
            // Humvees drive straight to their point without turning: level ground and nothing in the way.
            for (size_t k = 0; k < b.HumveeSpawningPoints.size(); ++k) {
                const Vector3 s = b.HumveeSpawningPoints[k]->transform()->position();
                const Vector3 a = b.HumveeAttackingPoints[k]->transform()->position();
                // The start has to lie more than 70 from the post, so that a vehicle does not
                // appear right in front of the gunner.
                EXPECT_GT((s - post).magnitude(), 70.0f) << Where(b.HumveeSpawningPoints[k].get());
                // A dot product of 0.98 allows about 11 degrees between the facing and the way to
                // the attack point.
                EXPECT_GT(Vector3::Dot((a - s).normalized(), b.HumveeSpawningPoints[k]->transform()->forward()), 0.98f)
                    << Where(b.HumveeSpawningPoints[k].get()) << " faces its attack point";
                // The 41 samples include both ends of the lane. The straight line may leave the
                // ground by no more than 0.3, so a dip or hump between two good end points is
                // found.
                for (int step = 0; step <= 40; ++step) {
                    const Vector3 q = s + (a - s) * (step / 40.0f);
                    EXPECT_NEAR(GroundAt(terrain, q), q.y, 0.3f) << "humvee lane " << k << " at step " << step;
                }
                RaycastHit hit;
                // The ray runs 1.2 above the lane and finds colliders, which the height samples
                // cannot show.
                EXPECT_FALSE(Physics::Linecast(s + Vector3(0, 1.2f, 0), a + Vector3(0, 1.2f, 0), hit))
                    << "humvee lane " << k << " runs into "
                    << (hit.transform ? hit.transform->gameObject()->name : "?");
                // Being able to arrive is not enough: the gunner also has to see the humvee, taken
                // at 1.5 above the point, once it has stopped.
                EXPECT_EQ(Obstruction(Environment(i), terrain, from, a + Vector3(0, 1.5f, 0)), "")
                    << Where(b.HumveeAttackingPoints[k].get());
            }
            // Helicopters fly straight in, well above the ground and the trees.
            for (size_t k = 0; k < b.HeliSpawningPoints.size(); ++k) {
                const Vector3 s = b.HeliSpawningPoints[k]->transform()->position();
                const Vector3 a = b.HeliAttackingPoints[k]->transform()->position();
                EXPECT_GT((s - post).magnitude(), 90.0f);
                // The lane itself is tested here, from start to attack point; the gunner's view of
                // the end point is a separate check below.
                EXPECT_EQ(Obstruction(Environment(i), terrain, s, a), "") << "helicopter lane " << k;
                EXPECT_GT(a.y - GroundAt(terrain, a), 6.0f) << Where(b.HeliAttackingPoints[k].get());
                EXPECT_EQ(Obstruction(Environment(i), terrain, from, a + Vector3(0, 1.5f, 0)), "")
                    << Where(b.HeliAttackingPoints[k].get());
            }
            // Tanks drive on the mesh.
            for (size_t k = 0; k < b.TankSpawningPoints.size(); ++k) {
                EXPECT_TRUE(OnMesh(b.TankSpawningPoints[k].get()));
                // Tanks need a complete path and not a free straight line, so unlike the humvees
                // they may go around things.
                EXPECT_TRUE(Walkable(b.TankSpawningPoints[k].get(), b.TankAttackingPoints[k].get()));
                EXPECT_GT((b.TankSpawningPoints[k]->transform()->position() - post).magnitude(), 70.0f);
            }
        }
    });
}

TEST_F(LevelSceneTest, AssaultSceneryStandsOnTheGroundOfEveryEnvironment) {
    ASSERT_TRUE(starter->Trees);
    // The minimum keeps the loops below from passing on an empty or nearly empty group.
    ASSERT_GT(starter->Trees->transform()->childCount(), 10);
    ForEachEnvironment([&](size_t i) {
        for (int k = 0; k < starter->Trees->transform()->childCount(); ++k) {
            Transform* t = starter->Trees->transform()->GetChild(k);
            // The scenery has one set of positions for all environments, so every piece has to
            // agree with each terrain to within 0.2.
            EXPECT_NEAR(t->position().y, GroundAt(TerrainOf(i), t->position()), 0.2f) << t->gameObject()->name;
        }
    });
}

// ---------------------------------------------------------------- the level table

TEST_F(LevelSceneTest, TableHoldsThirtyLevelsAfterAnUnusedCopyOfTheFirst) {
    const auto& t = Table();
    // Record 0 plus levels 1 to 30 make 31. The size is asserted before the two references are
    // taken.
    ASSERT_GE(t.size(), 31u);
    const CombinedGamePlayLevels &zero = t[0], &one = t[1];
    EXPECT_EQ(zero.AssaultModuleChance, one.AssaultModuleChance);
    EXPECT_EQ(zero.SniperModuleChance, one.SniperModuleChance);
    EXPECT_EQ(zero.MachineGunModuleChance, one.MachineGunModuleChance);
    EXPECT_EQ(zero.Assaulters.NumOfPreSpawnEnemies, one.Assaulters.NumOfPreSpawnEnemies);
    EXPECT_EQ(zero.Assaulters.NumOfEnemies, one.Assaulters.NumOfEnemies);
    EXPECT_EQ(zero.Snipers.size(), one.Snipers.size());
    EXPECT_EQ(zero.MachineGunners.NumOfPreSpawnEnemies, one.MachineGunners.NumOfPreSpawnEnemies);
}

TEST_F(LevelSceneTest, EveryLevelHasOneStrictlyHighestChanceOnceTheSniperChanceIsZero) {
    for (size_t i = 0; i < Table().size(); ++i) {
        const auto& r = Table()[i];
        // None means that the two chances are level or that neither is above zero; such a level
        // would have no module to begin with.
        EXPECT_NE(FirstOf(r.AssaultModuleChance, 0, r.MachineGunModuleChance), Mod::None) << i << " " << r.Name;
        EXPECT_NE(r.AssaultModuleChance, r.MachineGunModuleChance) << i << " " << r.Name;
    }
}

TEST_F(LevelSceneTest, PlayerIsPlacedForTheModuleTheTapStarts) {
    for (size_t i = 0; i < Table().size(); ++i) {
        const auto& r = Table()[i];
        EXPECT_EQ(FirstOf(r.AssaultModuleChance, r.SniperModuleChance, r.MachineGunModuleChance),
                  FirstOf(r.AssaultModuleChance, 0, r.MachineGunModuleChance))
            << i << " " << r.Name;
    }
}

TEST_F(LevelSceneTest, EveryModuleALevelRunsHasSoldiers) {
    for (size_t i = 0; i < Table().size(); ++i) {
        const auto& r = Table()[i];
        const std::vector<Mod> chain = Chain(r);
        EXPECT_FALSE(chain.empty()) << i << " " << r.Name;
        // Only the modules in the level's chain are checked, so a record may leave the data of a
        // module it never reaches empty.
        for (Mod m : chain) {
            if (m == Mod::Assault) {
                // The first batch needs at least one soldier, while the number that follows may be
                // zero but not negative.
                EXPECT_GE(r.Assaulters.NumOfPreSpawnEnemies, 1) << i << " " << r.Name;
                EXPECT_GE(r.Assaulters.NumOfEnemies, 0) << i << " " << r.Name;
            } else if (m == Mod::Sniper) {
                EXPECT_FALSE(r.Snipers.empty()) << i << " " << r.Name;
                for (const auto& w : r.Snipers) EXPECT_GE(w.NumOfEnemies, 1) << i << " " << r.Name << " " << w.Name;
            } else {
                const auto& g = r.MachineGunners;
                EXPECT_GE(g.NumOfPreSpawnEnemies, 1) << i << " " << r.Name;
                // Taking the smallest of the four counts finds a negative one in a single check.
                EXPECT_GE(std::min({g.NumOfEnemies, g.NumOfHumvees, g.NumOfHelis, g.NumOfTanks}), 0) << i;
            }
        }
    }
}

TEST_F(LevelSceneTest, FirstBatchesNeverAskForMorePointsThanTheirBasesHave) {
    // 999 is just a start above any real count. The smallest base of each kind sets the limit:
    // with bases of 8 and 12 points it is 8, which holds whichever base is used.
    size_t assault = 999, sniper = 999, gunner = 999, humvees = 999, helis = 999, tanks = 999;
    for (const auto& b : starter->SpawningInfoAssault) assault = std::min(assault, b.EnemiesSpawningPoints.size());
    for (const auto& b : starter->SpawningInfoSniper) sniper = std::min(sniper, b.EnemiesSpawningPoints.size());
    for (const auto& b : starter->SpawningInfoGunner) {
        gunner = std::min(gunner, b.EnemiesSpawningPoints.size());
        humvees = std::min(humvees, b.HumveeSpawningPoints.size());
        helis = std::min(helis, b.HeliSpawningPoints.size());
        tanks = std::min(tanks, b.TankSpawningPoints.size());
    }
    for (size_t i = 0; i < Table().size(); ++i) {
        const auto& r = Table()[i];
        SCOPED_TRACE(std::to_string(i) + " " + r.Name);
        // The conversion to an unsigned type also catches a negative count, which becomes a huge
        // number and exceeds the limit.
        EXPECT_LE(static_cast<size_t>(r.Assaulters.NumOfPreSpawnEnemies), assault);
        for (const auto& w : r.Snipers) EXPECT_LE(static_cast<size_t>(w.NumOfEnemies), sniper) << w.Name;
        const auto& g = r.MachineGunners;
        EXPECT_LE(static_cast<size_t>(g.NumOfPreSpawnEnemies), gunner);
        // Two of a kind at the most: the second never shares the first one's point.
        for (auto [count, points] : {std::pair{g.NumOfPreSpawnHumvees, humvees},
                                     std::pair{g.NumOfPreSpawnHelies, helis}, std::pair{g.NumOfPreSpawnTanks, tanks}}) {
            EXPECT_LE(count, 2);
            EXPECT_LE(static_cast<size_t>(count), points);
        }
    }
}

TEST_F(LevelSceneTest, DistanceBandsHoldAWholeFirstBatchAroundEveryAssaultPoint) {
    const auto& near = director->MinDistEnemiesFromPlayer;
    const auto& far = director->MaxDistEnemiesFromPlayer;
    // Both lists are read with the level's index, so a level added to the table needs an entry in
    // each.
    ASSERT_EQ(near.size(), Table().size());
    ASSERT_EQ(far.size(), Table().size());
    for (size_t i = 0; i < Table().size(); ++i) {
        const auto& r = Table()[i];
        // A far distance of 0 means no upper limit, so the two bounds can be compared only when it
        // is set.
        if (far[i] != 0) {
            EXPECT_LT(near[i], far[i]) << i;
        }
        const std::vector<Mod> chain = Chain(r);
        // Levels that never reach the assault module do not use these bands and are left out.
        if (std::find(chain.begin(), chain.end(), Mod::Assault) == chain.end()) continue;
        // The first batch comes whole wherever on the base the player starts.
        const size_t wanted = static_cast<size_t>(r.Assaulters.NumOfPreSpawnEnemies);
        for (const auto& b : starter->SpawningInfoAssault) {
            for (const auto& p : b.EnemiesSpawningPoints) {
                size_t inBand = 0;
                for (const auto& q : b.EnemiesSpawningPoints) {
                    // The player is taken to stand on p, so p itself is not counted as a place for
                    // an enemy.
                    if (q == p) continue;
                    const float d = (q->transform()->position() - p->transform()->position()).magnitude();
                    // The comparison adds 1 for a point inside the band and 0 otherwise, both ends
                    // included. With a band of 10 to 40, a point at exactly 10 counts and one at
                    // 41 does not.
                    inBand += d >= near[i] && (far[i] == 0 || d <= far[i]);
                }
                // The rule holds for each point of each base: a first batch of 5 needs five other
                // points in the band around every single one.
                EXPECT_GE(inBand, wanted) << "level " << i << ", around " << Where(p.get());
            }
        }
    }
}

TEST_F(LevelSceneTest, LevelsMixTheirOpeningsAndGrowHarder) {
    int assaultFirst = 0, gunnerFirst = 0, atTheTower = 0;
    int firstHumvee = 0, firstHeli = 0, firstTank = 0;
    const auto& t = Table();
    // The count starts at 1 because record 0 only repeats the first level and would be counted
    // twice.
    for (size_t i = 1; i < t.size(); ++i) {
        const auto& r = t[i];
        const Mod placed = FirstOf(r.AssaultModuleChance, r.SniperModuleChance, r.MachineGunModuleChance);
        assaultFirst += placed == Mod::Assault;
        gunnerFirst += placed == Mod::Gunner;
        atTheTower += placed == Mod::Sniper;
        const auto& g = r.MachineGunners;
        // Zero stands for "not found yet", which works because the loop never reaches index 0.
        // Vehicles of the first batch and later ones count alike.
        if (!firstHumvee && g.NumOfPreSpawnHumvees + g.NumOfHumvees > 0) firstHumvee = static_cast<int>(i);
        if (!firstHeli && g.NumOfPreSpawnHelies + g.NumOfHelis > 0) firstHeli = static_cast<int>(i);
        if (!firstTank && g.NumOfPreSpawnTanks + g.NumOfTanks > 0) firstTank = static_cast<int>(i);
    }
    EXPECT_GE(assaultFirst, 5);
    EXPECT_GE(gunnerFirst, 5);
    EXPECT_GE(atTheTower, 3);
    EXPECT_GT(firstHumvee, 0);
    // This also fails when a kind never appears: its number stays 0, which cannot be greater than
    // the one before.
    EXPECT_LT(firstHumvee, firstHeli);
    EXPECT_LT(firstHeli, firstTank);

    // Only soldiers of modules in the chain are counted; numbers in the record that the level
    // never uses, and all vehicles, are left out.
    auto soldiers = [&](size_t i) {
        const auto& r = t[i];
        int n = 0;
        for (Mod m : Chain(r)) {
            if (m == Mod::Assault) n += r.Assaulters.NumOfPreSpawnEnemies + r.Assaulters.NumOfEnemies;
            if (m == Mod::Gunner) n += r.MachineGunners.NumOfPreSpawnEnemies + r.MachineGunners.NumOfEnemies;
            if (m == Mod::Sniper)
                for (const auto& w : r.Snipers) n += w.NumOfEnemies;
        }
        return n;
    };
    int early = 0, late = 0;
    for (size_t i = 1; i <= 5; ++i) early += soldiers(i);
    // With 31 records these are levels 26 to 30, set against levels 1 to 5. If the first five have
    // 100 soldiers together, the last five need at least 201.
    for (size_t i = t.size() - 5; i < t.size(); ++i) late += soldiers(i);
    EXPECT_GT(late, 2 * early);
}

// ---------------------------------------------------------------- the HUD

TEST_F(LevelSceneTest, StartPanelIsOneFullScreenTapToStart) {
    GameObject* panel = starter->start_panel.get();
    ASSERT_TRUE(panel);
    Button* button = panel->GetComponent<Button>();
    ASSERT_TRUE(button);
    // Exactly one call is expected, so that a tap starts the level once.
    ASSERT_EQ(button->onClick.calls.size(), 1u);
    const auto& call = button->onClick.calls[0];
    // The call is stored as target, component name and method name. Renaming the component or the
    // method without changing the scene would leave a tap without effect, and TapToStart invokes
    // this same event.
    EXPECT_EQ(call.target.get(), starter->gameObject());
    EXPECT_EQ(call.component, "game_starter");
    EXPECT_EQ(call.method, "start_the_game");
    RectTransform* rt = panel->GetComponent<RectTransform>();
    ASSERT_TRUE(rt);
    // Anchors in opposite corners make the panel stretch with its parent, whatever the screen
    // size.
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    bool says = false;
    for (Text* t : panel->GetComponentsInChildren<Text>(true)) says = says || t->text == "TAP TO START";
    EXPECT_TRUE(says);
}

TEST_F(LevelSceneTest, HudHoldsWhatTheLevelStartSwitches) {
    ASSERT_EQ(starter->AllCrossHairs.size(), 3u);
    // The order assault, sniper, gunner is part of the rule: the list and the three separate
    // fields must name the same objects.
    EXPECT_EQ(starter->AllCrossHairs[0].get(), starter->AssaultCrossHair.get());
    EXPECT_EQ(starter->AllCrossHairs[1].get(), starter->SniperCrossHair.get());
    EXPECT_EQ(starter->AllCrossHairs[2].get(), starter->GunnerCrossHair.get());
    for (const auto& c : starter->AllCrossHairs) {
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->GetComponent<Image>());
        EXPECT_TRUE(c->GetComponent<Image>()->sprite) << c->name;
    }
    ASSERT_TRUE(starter->GunnerLookTrackPad);
    EXPECT_TRUE(starter->GunnerLookTrackPad->GetComponent<TouchPad>());
    ASSERT_TRUE(starter->ZoomButton);
    ASSERT_TRUE(starter->ZoomButton->GetComponent<TouchButton>());
    // The buttons work through their action names, so the spelling here has to match what the
    // input code asks for.
    EXPECT_EQ(starter->ZoomButton->GetComponent<TouchButton>()->action, "Zoom");
    ASSERT_TRUE(starter->FireButton);
    EXPECT_EQ(starter->FireButton->GetComponent<TouchButton>()->action, "Fire");
    EXPECT_TRUE(starter->HudNavigationCanvas);
    ASSERT_TRUE(starter->LoadOutPanel);
    EXPECT_FALSE(starter->LoadOutPanel->activeSelf());
    EXPECT_FALSE(starter->ThingsToOffOnSniperAndGunner.empty());
    EXPECT_FALSE(starter->OnTdmMode.empty());
    EXPECT_FALSE(starter->OffOnTdmMode.empty());
    // Everything the level switches lives on the gameplay canvas, which the level start hides.
    for (GameObject* g :
         {starter->GunnerLookTrackPad.get(), starter->ZoomButton.get(), starter->HudNavigationCanvas.get(),
          starter->LoadOutPanel.get(), director->SwitcherPanel.get(), starter->AssaultCrossHair.get()})
        EXPECT_TRUE(g->transform()->IsChildOf(Root("GamePlayCanvas")->transform())) << g->name;
    EXPECT_TRUE(Root("EventSystem") && Root("EventSystem")->GetComponent<EventSystem>());
}

TEST_F(LevelSceneTest, SwitcherPanelShowsTheMoveAndGoesAwayByItself) {
    GameObject* panel = director->SwitcherPanel.get();
    ASSERT_TRUE(panel);
    // The panel has to start hidden; otherwise it would show before any move and its time would
    // run at the wrong moment.
    EXPECT_FALSE(panel->activeSelf());
    auto* timer = panel->GetComponent<MakeDisableAfterSomeTime>();
    ASSERT_TRUE(timer);
    // The time may lie between 2 and 3 seconds, and the frame counts below follow whatever value
    // the scene holds.
    EXPECT_NEAR(timer->WaitTime, 2.5f, 0.5f);
    bool says = false;
    for (Text* t : panel->GetComponentsInChildren<Text>(true))
        says = says || t->text.find("next position") != std::string::npos;
    EXPECT_TRUE(says);
    Root("GamePlayCanvas")->SetActive(true); // as after the tap to start
    panel->SetActive(true);
    // For 2.5 seconds this runs 148 of 150 frames, and the panel must still show; four more bring
    // it to 152, and it must be gone. The two frames on each side absorb rounding.
    Frames(static_cast<int>(timer->WaitTime * 60) - 2);
    EXPECT_TRUE(panel->activeSelf());
    Frames(4);
    EXPECT_FALSE(panel->activeSelf());
}

// ---------------------------------------------------------------- templates

TEST_F(LevelSceneTest, SpawnedTemplatesLoadWithTheirGameComponents) {
    struct Case {
        const char* name;
        int faction;
        const char* tag;
    };
    std::vector<Case> soldiers;
    // The case keeps a pointer into the template's own name and no copy, so the list is good only
    // while the templates live and keep their names.
    for (const auto& t : director->EnemyToSpawn) soldiers.push_back({t->name.c_str(), 2, "Flesh"});
    for (const auto& t : director->GunnerEnemy) soldiers.push_back({t->name.c_str(), 2, "Flesh"});
    // These templates are read for their names just below, so their presence is asserted first.
    ASSERT_TRUE(director->SniperEnemy && director->EnemyToSpawnTdm && starter->PlayersTdm);
    soldiers.push_back({director->SniperEnemy->name.c_str(), 2, "Flesh"});
    soldiers.push_back({director->EnemyToSpawnTdm->name.c_str(), 2, "Flesh"});
    soldiers.push_back({starter->PlayersTdm->name.c_str(), 1, "Flesh"});
    ASSERT_GE(soldiers.size(), 5u);
    for (const Case& c : soldiers) {
        // A new report for each template keeps the problems of one from being blamed on the next.
        LoadReport report;
        GameObject* t = Templates::Load(c.name, report);
        ASSERT_TRUE(t) << c.name;
        EXPECT_TRUE(report.clean()) << c.name;
        EXPECT_EQ(t->tag, c.tag) << c.name;
        AI* brain = t->GetComponent<AI>();
        ASSERT_TRUE(brain) << c.name;
        EXPECT_EQ(brain->factionNum, c.faction) << c.name;
        EXPECT_TRUE(t->GetComponent<NPCAttack>()) << c.name;
        ASSERT_TRUE(brain->PlayerDeathCamTargetPoint) << c.name;
        Transform* cam = brain->PlayerDeathCamTargetPoint->transform();
        // The camera point has to be a direct child of the soldier, because the local position
        // checked below is then measured from the soldier himself.
        EXPECT_EQ(cam->parent(), t->transform()) << c.name;
        EXPECT_GT(cam->localPosition().z, 1.0f) << c.name << ": in front";
        EXPECT_GT(cam->localPosition().y, 1.8f) << c.name << ": above";
    }
    EXPECT_TRUE(director->SniperEnemy->GetComponent<AI>()->IsSniper);

    ASSERT_TRUE(director->Humvee && director->Heli && director->Tank);
    // The humvee is moved by the same controller class as the helicopter, so a change to that
    // class touches both.
    EXPECT_TRUE(director->Humvee->GetComponent<HeliController>());
    ASSERT_TRUE(director->Humvee->transform()->Find("Turret"));
    EXPECT_TRUE(director->Humvee->transform()->Find("Turret")->gameObject()->GetComponent<qm_Turret>());
    EXPECT_TRUE(director->Humvee->GetComponentInChildren<qm_Turret>(true))
        << "the director finds the turret among the humvee's children";
    EXPECT_TRUE(director->Heli->GetComponent<HeliController>());
    EXPECT_TRUE(director->Tank->transform()->Find("Turret/Barrel/Muzzle"));
}

// The soldier and humvee templates are copies of their models with parts and components added:
// they keep every part of the model where the model has it.
TEST_F(LevelSceneTest, CopiedTemplatesKeepEveryPartOfTheirModel) {
    const std::pair<const char*, const char*> copies[] = {
        {"EnemySoldier", "SoldierModel"}, {"EnemySoldierSmg", "SoldierModel"}, {"EnemySniper", "SoldierModel"},
        {"EnemyGunner", "SoldierModel"},  {"EnemySoldierTdm", "SoldierModel"}, {"Companion", "CompanionModel"},
        {"EnemyHumvee", "HumveeModel"}};
    for (const auto& [copy, model] : copies) {
        // Model and copy get separate reports, and both must load before their parts can be
        // compared.
        LoadReport r1, r2;
        GameObject* c = Templates::Load(copy, r1);
        GameObject* m = Templates::Load(model, r2);
        ASSERT_TRUE(c && m) << copy;
        // The list holds pairs of matching parts, the model's first and the copy's second, and
        // both trees are walked together from their roots. Only the model's children are listed,
        // so parts the copy has in addition are not looked at.
        std::vector<std::pair<Transform*, Transform*>> todo{{m->transform(), c->transform()}};
        int parts = 0;
        while (!todo.empty()) {
            auto [a, b] = todo.back();
            todo.pop_back();
            for (int k = 0; k < a->childCount(); ++k) {
                Transform* part = a->GetChild(k);
                // The partner is looked up by name below the matching parent, so a part that was
                // renamed or moved under another parent is reported as lacking. The assertion then
                // ends the whole test, as there is nothing left to compare below it.
                Transform* same = b->Find(part->gameObject()->name);
                ASSERT_TRUE(same) << copy << " lacks " << model << "'s " << part->gameObject()->name;
                EXPECT_TRUE(coretest::Near(same->localPosition(), part->localPosition(), 1e-3f))
                    << copy << ": " << part->gameObject()->name;
                // The game adds its own components to the parts (hit zones, bodies, joints, the turret).
                EXPECT_GE(same->gameObject()->componentCount(), part->gameObject()->componentCount())
                    << copy << ": " << part->gameObject()->name;
                todo.push_back({part, same});
                ++parts;
            }
        }
        // The model's parts are counted without its root. The minimum keeps the test from passing
        // on a model that loaded almost empty.
        EXPECT_GT(parts, 20) << copy;
    }
}

} // namespace
