// The shipped art: every template loads clean and comes alive, the models have the parts the game
// code looks up, props sit on the layers and tags the hit code reads, the environments stand on their
// terrain, and the language tables are well-formed.
#include "CoreTestSupport.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using coretest::CoreTest;

namespace {

class ArtAssetsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The old directory is read before Install replaces it, so that TearDown can put it back
        // for tests that use another one.
        previous = SceneFiles::AssetDir();
        SceneFiles::Install(HARROW_ASSET_DIR);
    }
    void TearDown() override {
        // Templates and assets loaded from the shipped art are dropped before the old directory
        // returns, so the next test can't be handed one of them under the same name. The base
        // fixture goes last, in the reverse order of SetUp.
        Templates::Clear();
        AssetDatabase::Clear();
        SceneFiles::Install(previous);
        CoreTest::TearDown();
    }

    // A live copy of a template, or null with the failure recorded.
    static GameObject* Spawn(const std::string& name) {
        LoadReport report;
        GameObject* original = Templates::Load(name, report);
        EXPECT_TRUE(original) << name;
        EXPECT_TRUE(report.clean()) << name << ": "
                                    << (report.problems.empty() ? report.refusal : report.problems[0].what);
        return original ? Object::Instantiate(original) : nullptr;
    }

    // Takes a slash-separated path relative to the root, which is not part of the path itself. A
    // null root gives null, so a lookup straight on a failed Spawn fails its expectation instead
    // of crashing.
    static Transform* Part(GameObject* root, const std::string& path) {
        return root ? root->transform()->Find(path) : nullptr;
    }

    // World bounds of every renderer under the object.
    static Bounds RenderedBounds(GameObject* root) {
        Bounds all;
        bool first = true;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
            if (first)
                all = r->bounds();
            else
                all.Encapsulate(r->bounds());
            first = false;
        }
        return all;
    }

    // Lists the templates from the directory itself, so a new prefab file comes under the tests
    // that loop over this list without being registered here. The name is the file name without
    // .json, the form Templates::Load takes.
    static std::vector<std::string> TemplateNames() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(HARROW_ASSET_DIR) / "prefabs"))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        // Directory iteration has no defined order; sorting makes failures appear in the same
        // order on each machine.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Asset directory that was installed before this test, restored in TearDown.
    std::string previous;
};

// ---------------------------------------------------------------- templates

TEST_F(ArtAssetsTest, EveryTemplateLoadsCleanAndComesAliveWithItsWholeHierarchy) {
    const std::vector<std::string> names = TemplateNames();
    // Without a lower bound, an empty or misplaced prefab directory would let the loop run zero
    // times and the test pass.
    ASSERT_GE(names.size(), 50u);
    for (const std::string& name : names) {
        GameObject* copy = Spawn(name);
        ASSERT_TRUE(copy) << name;
        // A copy's name may carry a suffix, so only the start is compared: rfind with position 0
        // can match nowhere but at the beginning.
        EXPECT_EQ(copy->name.rfind(name, 0), 0u) << copy->name;
        EXPECT_TRUE(copy->activeInHierarchy()) << name;
        // Something to see: a model, or the particles of an effect.
        EXPECT_FALSE(copy->GetComponentsInChildren<MeshRenderer>(true).empty() &&
                     copy->GetComponentsInChildren<ParticleSystem>(true).empty())
            << name;
    }
    // A few frames with every copy in the world: bodies, joints, terrains and lights all step.
    Frames(5);
    // Errors are counted over the whole test, loading included, and the message shows the first
    // log entry of any level.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].message);
}

// Looks at the templates themselves, since meshes and materials can be checked without putting
// copies in the world.
TEST_F(ArtAssetsTest, EveryRendererHasAMeshAndAMaterial) {
    for (const std::string& name : TemplateNames()) {
        LoadReport report;
        GameObject* t = Templates::Load(name, report);
        ASSERT_TRUE(t) << name;
        for (MeshRenderer* r : t->GetComponentsInChildren<MeshRenderer>(true)) {
            // Two checks in one: the pointer must not be null, and what it points at must hold a
            // mesh.
            EXPECT_TRUE(r->drawnMesh() && *r->drawnMesh()) << name << ": " << r->gameObject()->name;
            EXPECT_FALSE(r->sharedMaterials().empty()) << name << ": " << r->gameObject()->name;
            // A list that is not empty can still have an empty slot, so the entries are checked
            // one by one.
            for (const auto& m : r->sharedMaterials()) EXPECT_TRUE(m) << name << ": " << r->gameObject()->name;
        }
    }
}

// ---------------------------------------------------------------- soldiers

struct JointCase {
    // Path from the model's root, as Part takes it.
    const char* path;
    bool body; // a ragdoll body with a collider of its own
};

// The skeleton shared by both soldier models. Twelve of the rows have a body; neck, hands, gun
// hold and feet have none and simply follow the part above. A change to the body count here also
// changes the joint count in the falling ragdoll test.
const JointCase kJoints[] = {
    {"Hips", true},
    {"Hips/Spine", true},
    {"Hips/Spine/Chest", true},
    {"Hips/Spine/Chest/Neck", false},
    {"Hips/Spine/Chest/Neck/Head", true},
    {"Hips/Spine/Chest/UpperArm_L", true},
    {"Hips/Spine/Chest/UpperArm_L/LowerArm_L", true},
    {"Hips/Spine/Chest/UpperArm_L/LowerArm_L/Hand_L", false},
    {"Hips/Spine/Chest/UpperArm_R", true},
    {"Hips/Spine/Chest/UpperArm_R/LowerArm_R", true},
    {"Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R", false},
    {"Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/GunHold", false},
    {"Hips/UpperLeg_L", true},
    {"Hips/UpperLeg_L/LowerLeg_L", true},
    {"Hips/UpperLeg_L/LowerLeg_L/Foot_L", false},
    {"Hips/UpperLeg_R", true},
    {"Hips/UpperLeg_R/LowerLeg_R", true},
    {"Hips/UpperLeg_R/LowerLeg_R/Foot_R", false},
};

TEST_F(ArtAssetsTest, SoldiersHaveTheNamedJointsOnTheNpcLayer) {
    for (const char* name : {"SoldierModel", "CompanionModel"}) {
        GameObject* s = Spawn(name);
        ASSERT_TRUE(s);
        for (const JointCase& j : kJoints) {
            Transform* t = Part(s, j.path);
            ASSERT_TRUE(t) << name << ": " << j.path;
            // The layer is checked on each joint, as it belongs to the single object and a child
            // may differ from its parent.
            EXPECT_EQ(t->gameObject()->layer, 13) << name << ": " << j.path;
            Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
            // Works both ways: a missing body fails a true row, and an unexpected body fails a
            // false one.
            EXPECT_EQ(body != nullptr, j.body) << name << ": " << j.path;
            if (!j.body) continue;
            // Bodies start kinematic so that the pose moves them; the falling ragdoll test below
            // switches this off to let them drop.
            EXPECT_TRUE(body->isKinematic) << name << ": " << j.path;
            EXPECT_TRUE(t->gameObject()->GetComponent<Collider>()) << name << ": " << j.path;
            EXPECT_EQ(t->gameObject()->tag, "Flesh") << name << ": " << j.path;
        }
    }
}

TEST_F(ArtAssetsTest, EachRagdollPartIsJointedToThePartAboveIt) {
    GameObject* s = Spawn("SoldierModel");
    ASSERT_TRUE(s);
    // Maps a part to the part its joint must connect to. This is the nearest ancestor with a body,
    // not always the direct parent: the head connects to the chest, because the neck between them
    // has none.
    const std::map<std::string, std::string> parent = {
        {"Hips/Spine", "Hips"},
        {"Hips/Spine/Chest", "Hips/Spine"},
        {"Hips/Spine/Chest/Neck/Head", "Hips/Spine/Chest"},
        {"Hips/Spine/Chest/UpperArm_L", "Hips/Spine/Chest"},
        {"Hips/Spine/Chest/UpperArm_L/LowerArm_L", "Hips/Spine/Chest/UpperArm_L"},
        {"Hips/UpperLeg_R", "Hips"},
        {"Hips/UpperLeg_R/LowerLeg_R", "Hips/UpperLeg_R"},
    };
    for (const auto& [child, above] : parent) {
        auto* joint = Part(s, child)->gameObject()->GetComponent<CharacterJoint>();
        ASSERT_TRUE(joint) << child;
        ASSERT_TRUE(joint->connectedBody) << child;
        // The copy's joint points into the copy, not back at the template.
        EXPECT_EQ(joint->connectedBody->gameObject(), Part(s, above)->gameObject()) << child;
    }
    // The hips are the root of the joint chain, so they have nothing above them to be tied to.
    EXPECT_FALSE(Part(s, "Hips")->gameObject()->GetComponent<CharacterJoint>());
}

// Heights and sides are read as world coordinates, so the checks count on the model's root
// standing at the origin, with +z forward and +x to the right.
TEST_F(ArtAssetsTest, SoldiersStandAboutOnePointEightMetresOnTheGroundFacingForward) {
    for (const char* name : {"SoldierModel", "CompanionModel"}) {
        GameObject* s = Spawn(name);
        ASSERT_TRUE(s);
        Bounds b = RenderedBounds(s);
        // The soles may be at most 2 cm above or below the root's height, or the soldier would
        // visibly float or sink.
        EXPECT_NEAR(b.min().y, 0.0f, 0.02f) << name;
        EXPECT_GT(b.max().y, 1.75f) << name;
        EXPECT_LT(b.max().y, 1.95f) << name;
        // The face is in front of the pack.
        Vector3 nose = Part(s, "Hips/Spine/Chest/Neck/Head/Nose")->position();
        Vector3 pack = Part(s, "Hips/Spine/Chest/Backpack")->position();
        EXPECT_GT(nose.z, pack.z + 0.2f) << name;
        // Left is -x.
        EXPECT_LT(Part(s, "Hips/Spine/Chest/UpperArm_L")->position().x, 0.0f) << name;
        EXPECT_GT(Part(s, "Hips/UpperLeg_R")->position().x, 0.0f) << name;
    }
}

TEST_F(ArtAssetsTest, TurningAJointBendsTheLimbAboutIt) {
    GameObject* s = Spawn("SoldierModel");
    ASSERT_TRUE(s);
    Transform* knee = Part(s, "Hips/UpperLeg_L/LowerLeg_L");
    Transform* foot = Part(s, "Hips/UpperLeg_L/LowerLeg_L/Foot_L");
    // Both positions are taken before the turn, as the later checks compare against the straight
    // leg.
    const Vector3 kneeAt = knee->position(), footAt = foot->position();
    // A quarter turn about x carries the shin from pointing down, -y, to pointing back, -z. The
    // foot therefore ends level with the knee and behind it.
    knee->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    // The knee must not move, which shows that the joint's pivot is at the knee and not somewhere
    // along the limb.
    EXPECT_LT((knee->position() - kneeAt).magnitude(), 1e-4f);
    // The foot swings up behind the knee, the shin's length away.
    EXPECT_NEAR(foot->position().y, kneeAt.y, 0.01f);
    EXPECT_LT(foot->position().z, kneeAt.z - 0.3f);
    // A pure rotation keeps lengths. A change here would mean that the turn also scaled or sheared
    // the shin.
    EXPECT_NEAR((foot->position() - kneeAt).magnitude(), (footAt - kneeAt).magnitude(), 1e-3f);
}

TEST_F(ArtAssetsTest, ALetGoRagdollFallsToTheGroundInOnePiece) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
    GameObject* s = Spawn("SoldierModel");
    ASSERT_TRUE(s);
    Frames(2);
    std::vector<std::pair<Transform*, Transform*>> pairs;
    std::vector<float> rest;
    for (CharacterJoint* j : s->GetComponentsInChildren<CharacterJoint>()) {
        Transform* a = j->transform();
        Transform* b = j->connectedBody->transform();
        pairs.emplace_back(a, b);
        rest.push_back((a->position() - b->position()).magnitude());
    }
    ASSERT_EQ(pairs.size(), 11u);
    for (Rigidbody* r : s->GetComponentsInChildren<Rigidbody>()) r->isKinematic = false;
    // A shove at the chest, as a shot would give it.
    Part(s, "Hips/Spine/Chest")
        ->gameObject()
        ->GetComponent<Rigidbody>()
        ->AddForce(Vector3(0, 0, -60), ForceMode::Impulse);
    Frames(180);
    const float hips = Part(s, "Hips")->position().y;
    EXPECT_LT(hips, 0.6f);
    EXPECT_GT(hips, 0.0f);
    for (size_t i = 0; i < pairs.size(); ++i)
        EXPECT_NEAR((pairs[i].first->position() - pairs[i].second->position()).magnitude(), rest[i], 0.08f)
            << pairs[i].first->gameObject()->name;
    for (Transform* t : {Part(s, "Hips/Spine/Chest/Neck/Head"), Part(s, "Hips/UpperLeg_L/LowerLeg_L/Foot_L")})
        EXPECT_GT(t->position().y, -0.05f) << t->gameObject()->name;
}

// ---------------------------------------------------------------- weapons

struct WeaponCase {
    // Template name, as Spawn takes it.
    const char* name;
    // False for weapons that fire nothing from a barrel; these must not have a muzzle at all.
    bool muzzle;
    float minLength, maxLength; // metres along z
    // Zero unless a row gives it, so a short row gets the strict limit.
    float ahead = 0.0f;         // how far a loaded round may stick out past the muzzle
};

// The length ranges are wide enough for a reshaped model but catch one exported at the wrong
// scale. The rocket launcher alone sets the last value, for the rocket that sits in its tube.
const WeaponCase kWeapons[] = {
    {"Weapon_PistolModel", true, 0.15f, 0.3f},
    {"Weapon_SmgModel", true, 0.45f, 0.8f},
    {"Weapon_AssaultRifleModel", true, 0.8f, 1.2f},
    {"Weapon_SniperRifleModel", true, 1.0f, 1.4f},
    {"Weapon_MarksmanRifleModel", true, 0.9f, 1.4f},
    {"Weapon_HeavySniperModel", true, 1.1f, 1.5f},
    {"Weapon_MachineGunModel", true, 1.0f, 1.4f},
    {"Weapon_MinigunModel", true, 0.7f, 1.1f},
    {"Weapon_RocketLauncherModel", true, 0.9f, 1.4f, 0.35f},
    {"Weapon_ShotgunModel", true, 0.9f, 1.3f},
    {"Weapon_FlamethrowerModel", true, 0.7f, 1.1f},
    {"Weapon_KnifeModel", false, 0.2f, 0.4f},
    {"Weapon_GrenadeModel", false, 0.04f, 0.12f},
};

TEST_F(ArtAssetsTest, FirearmsHaveAMuzzleAtTheFrontOfTheBarrel) {
    for (const WeaponCase& w : kWeapons) {
        GameObject* g = Spawn(w.name);
        ASSERT_TRUE(g) << w.name;
        Bounds b = RenderedBounds(g);
        // The length includes whatever is rendered, so a loaded rocket counts towards the
        // launcher's.
        EXPECT_GE(b.size().z, w.minLength) << w.name;
        EXPECT_LE(b.size().z, w.maxLength) << w.name;
        Transform* muzzle = Part(g, "Muzzle");
        // Comparing with the row also catches a stray muzzle on the knife or the grenade, which
        // then skip the position checks.
        EXPECT_EQ(muzzle != nullptr, w.muzzle) << w.name;
        if (!muzzle) continue;
        // At the barrel's end, facing along it: nothing of the gun reaches much past it.
        EXPECT_GT(muzzle->position().z, b.max().z - 0.25f - w.ahead) << w.name;
        EXPECT_LT(muzzle->position().z, b.max().z + 0.05f) << w.name;
        // A dot product above 0.99 allows the muzzle to be about 8 degrees off the z axis.
        EXPECT_GT(Vector3::Dot(muzzle->forward(), Vector3::forward()), 0.99f) << w.name;
    }
}

// The paths are relative to the weapon's root, so moving one of these parts under another parent
// breaks the lookup even if its name stays the same.
TEST_F(ArtAssetsTest, WeaponPartsTheGameCodeUsesAreNamed) {
    GameObject* minigun = Spawn("Weapon_MinigunModel");
    ASSERT_TRUE(minigun);
    // The barrel cluster spins on its own; the muzzle stays put.
    ASSERT_TRUE(Part(minigun, "Barrels"));
    EXPECT_FALSE(Part(minigun, "Barrels/Muzzle"));
    GameObject* rocket = Spawn("Weapon_RocketLauncherModel");
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(Part(rocket, "RocketSpawnPos"));
    EXPECT_TRUE(Part(rocket, "Rocket"));
    for (const char* name : {"Weapon_AssaultRifleModel", "Weapon_SmgModel", "Weapon_PistolModel"})
        EXPECT_TRUE(Part(Spawn(name), "Magazine")) << name;
    for (const char* name : {"Weapon_SniperRifleModel", "Weapon_MarksmanRifleModel", "Weapon_HeavySniperModel"})
        EXPECT_TRUE(Part(Spawn(name), "Scope")) << name;
}

// ---------------------------------------------------------------- vehicles

TEST_F(ArtAssetsTest, VehiclesHaveTheirMovingPartsAsNamedChildren) {
    const std::map<std::string, std::vector<std::string>> parts = {
        {"HumveeModel",
         {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR", "Turret", "Turret/Barrel", "Turret/Barrel/Muzzle"}},
        {"TankModel", {"Turret", "Turret/Barrel", "Turret/Barrel/Muzzle", "Track_L", "Track_R", "Hull"}},
        {"HelicopterModel",
         {"MainRotor", "TailRotor", "Gun", "Gun/Barrel", "Gun/Barrel/Muzzle", "Smoke", "Fuselage/RocketPod_L/Muzzle",
          "Fuselage/RocketPod_R/Muzzle"}},
    };
    for (const auto& [name, paths] : parts) {
        GameObject* v = Spawn(name);
        ASSERT_TRUE(v) << name;
        for (const std::string& p : paths) EXPECT_TRUE(Part(v, p)) << name << ": " << p;
        EXPECT_EQ(v->tag, "Metal") << name;
        EXPECT_FALSE(v->GetComponents<Collider>().empty()) << name;
        // Facing +z: the gun's muzzle is ahead of the middle.
        for (const std::string& p : paths) {
            if (p.size() >= 6 && p.compare(p.size() - 6, 6, "Muzzle") == 0) {
                EXPECT_GT(Part(v, p)->position().z, 0.0f) << name << ": " << p;
            }
        }
    }
}

TEST_F(ArtAssetsTest, HumveeWheelsSitAtTheirCornersAndTheSmokeStartsHidden) {
    GameObject* h = Spawn("HumveeModel");
    ASSERT_TRUE(h);
    struct Corner {
        const char* wheel;
        float sx, sz;
    };
    for (const Corner& c :
         {Corner{"Wheel_FL", -1, 1}, Corner{"Wheel_FR", 1, 1}, Corner{"Wheel_RL", -1, -1}, Corner{"Wheel_RR", 1, -1}}) {
        Vector3 p = Part(h, c.wheel)->position();
        EXPECT_GT(p.x * c.sx, 0.5f) << c.wheel;
        EXPECT_GT(p.z * c.sz, 1.0f) << c.wheel;
        EXPECT_NEAR(RenderedBounds(Part(h, c.wheel)->gameObject()).min().y, 0.0f, 0.03f) << c.wheel;
    }
    GameObject* heli = Spawn("HelicopterModel");
    ASSERT_TRUE(heli);
    EXPECT_FALSE(Part(heli, "Smoke")->gameObject()->activeSelf());
    // Rotors spin about their own axes: the main rotor's up, the tail rotor's right.
    EXPECT_GT(Part(heli, "MainRotor")->position().y, 3.0f);
    EXPECT_LT(Part(heli, "TailRotor")->position().z, -7.0f);
}

// ---------------------------------------------------------------- props

struct PropCase {
    const char* name;
    // Layer expected on the prop's root object.
    int layer;
    // Surface tag expected on the prop's root object.
    const char* tag;
};

const PropCase kProps[] = {
    {"CrateModel", 0, "Wood"},
    {"CrateSmallModel", 0, "Wood"},
    {"BarrelExplosiveModel", 0, "Metal"},
    {"BarrelBlueModel", 0, "Metal"},
    {"SandbagsModel", 0, "Dirt"},
    {"SandbagNestModel", 0, "Dirt"},
    {"ConcreteBarrierModel", 0, "Stone"},
    {"MineModel", 0, "Metal"},
    {"FenceSectionModel", 1, "Wood"},
    {"BottleModel", 1, "Glass"},
    {"GlassPanelModel", 1, "Glass"},
    {"AmmoBoxModel", 0, "Metal"},
    {"FuelTankModel", 0, "Metal"},
    {"CarWreckModel", 0, "Metal"},
    {"PalletStackModel", 0, "Wood"},
    {"JerryCansModel", 0, "Metal"},
};

TEST_F(ArtAssetsTest, PropsSitOnTheirHitLayerWithTheirSurfaceTagAndACollider) {
    for (const PropCase& p : kProps) {
        GameObject* o = Spawn(p.name);
        ASSERT_TRUE(o) << p.name;
        EXPECT_EQ(o->layer, p.layer) << p.name;
        EXPECT_EQ(o->tag, p.tag) << p.name;
        // Unlike the tag and the layer, the collider may be on any child, which suits props built
        // from several pieces.
        EXPECT_FALSE(o->GetComponentsInChildren<Collider>().empty()) << p.name;
        // The lowest rendered point has to be within 5 cm of the root's height, so that a prop
        // placed on the ground rests on it.
        EXPECT_NEAR(RenderedBounds(o).min().y, 0.0f, 0.05f) << p.name;
    }
}

TEST_F(ArtAssetsTest, ExplosivesKeepTheirLookInTheFirstChildAndTheMineHasItsTriggerSphere) {
    for (const char* name : {"BarrelExplosiveModel", "FuelTankModel"}) {
        GameObject* o = Spawn(name);
        ASSERT_TRUE(o && o->transform()->childCount() > 0) << name;
        GameObject* first = o->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(first->GetComponentsInChildren<MeshRenderer>().size(),
                  o->GetComponentsInChildren<MeshRenderer>().size())
            << name;
        EXPECT_TRUE(o->GetComponent<BoxCollider>()) << name;
    }
    GameObject* mine = Spawn("MineModel");
    ASSERT_TRUE(mine);
    auto* sphere = Part(mine, "TriggerRadius")->gameObject()->GetComponent<SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_GT(sphere->radius, 0.5f);
    EXPECT_TRUE(mine->GetComponent<BoxCollider>());
}

// ---------------------------------------------------------------- environments

TEST_F(ArtAssetsTest, EnvironmentsBringTheirSkyFogSunAndTerrain) {
    for (const char* name : {"Env_Desert", "Env_Forest"}) {
        GameObject* env = Spawn(name);
        ASSERT_TRUE(env) << name;
        auto* settings = Part(env, "RenderSettings")->gameObject()->GetComponent<RenderSettingsComponent>();
        ASSERT_TRUE(settings) << name;
        EXPECT_TRUE(settings->skybox) << name;
        EXPECT_TRUE(settings->fog) << name;
        // Enabling the environment applied its settings.
        EXPECT_EQ(RenderSettings::skybox(), settings->skybox) << name;
        auto* sun = Part(env, "Sun")->gameObject()->GetComponent<Light>();
        ASSERT_TRUE(sun) << name;
        EXPECT_EQ(sun->type, LightType::Directional) << name;
        // The settings have to refer to the light inside this copy. A reference left pointing at
        // the template's sun would fail here.
        EXPECT_EQ(settings->sun.get(), sun) << name;
        auto* terrain = Part(env, "Terrain")->gameObject()->GetComponent<Terrain>();
        ASSERT_TRUE(terrain && terrain->terrainData) << name;
        EXPECT_GE(terrain->layers.size(), 3u) << name;
        EXPECT_GE(terrain->terrainData->size.x, 200.0f) << name;
        EXPECT_GE(terrain->terrainData->size.z, 200.0f) << name;
        EXPECT_TRUE(Part(env, "Terrain")->gameObject()->GetComponent<TerrainCollider>()) << name;
        // The middle of the playable ground is level with the world's y = 0.
        EXPECT_NEAR(terrain->SampleHeight(Vector3(0, 0, 0)) + terrain->GetPosition().y, 0.0f, 0.3f) << name;
        // Destroyed at once rather than at the end of a frame, so the next environment does not
        // share the world with this one.
        Object::DestroyImmediate(env);
    }
}

TEST_F(ArtAssetsTest, EnvironmentsHaveTheirPostsAndPoints) {
    for (const char* name : {"Env_Desert", "Env_Forest"}) {
        GameObject* env = Spawn(name);
        ASSERT_TRUE(env) << name;
        EXPECT_TRUE(Part(env, "Posts/SniperTower/SniperPost")) << name;
        EXPECT_TRUE(Part(env, "Posts/GunnerBunker/GunnerPost")) << name;
        EXPECT_TRUE(Part(env, "Posts/GunnerBunker/Gun/Head/Cradle/Weapon/Muzzle")) << name;
        for (const char* group :
             {"SpawningPoints", "SniperSpawningPoints", "PlayerTdmPoints", "EnemyTdmPoints", "SniperEnemyTdmPoints",
              "ExplosionBarrelPoints", "Gunners", "VehicleAttackPoints", "HelicopterAttackPoints"}) {
            Transform* g = Part(env, std::string("Points/") + group);
            ASSERT_TRUE(g) << name << ": " << group;
            EXPECT_GT(g->childCount(), 0) << name << ": " << group;
        }
        // The sniper stands on the tower's deck, high above the ground.
        EXPECT_GT(Part(env, "Posts/SniperTower/SniperPost")->position().y, 5.5f) << name;
        Object::DestroyImmediate(env);
    }
}

TEST_F(ArtAssetsTest, PlantsRocksAndCoverStandOnTheTerrain) {
    for (const char* name : {"Env_Desert", "Env_Forest"}) {
        GameObject* env = Spawn(name);
        ASSERT_TRUE(env) << name;
        Terrain* terrain = Part(env, "Terrain")->gameObject()->GetComponent<Terrain>();
        ASSERT_TRUE(terrain);
        // Counts the objects that were really compared, because groups that are empty or hold
        // nothing but water would otherwise pass.
        int checked = 0;
        for (const char* group : {"Nature", "Cover"}) {
            Transform* g = Part(env, group);
            ASSERT_TRUE(g) << name << ": " << group;
            for (int i = 0; i < g->childCount(); ++i) {
                Transform* t = g->GetChild(i);
                if (t->gameObject()->layer == 18) continue; // water lies in its hollow
                // The ground is sampled under the object's own position, so hills and hollows are
                // followed instead of one fixed level.
                const float ground = terrain->SampleHeight(t->position()) + terrain->GetPosition().y;
                // The tolerance leaves room for rocks and trunks sunk a little into a slope, but
                // not for an object that floats.
                EXPECT_NEAR(t->position().y, ground, 0.45f) << name << ": " << t->gameObject()->name;
                ++checked;
            }
        }
        EXPECT_GT(checked, 60) << name;
        Object::DestroyImmediate(env);
    }
}

TEST_F(ArtAssetsTest, EnvironmentGroundIsMarkedForNavigation) {
    for (const char* name : {"Env_Desert", "Env_Forest"}) {
        LoadReport report;
        GameObject* env = Templates::Load(name, report);
        ASSERT_TRUE(env);
        // The mark on the environment's root is walkable, while Cover and Nature carry marks of
        // their own that are not. Without those, soldiers could be routed over crates and rocks.
        auto* mark = env->GetComponent<NavigationStatic>();
        ASSERT_TRUE(mark) << name;
        EXPECT_TRUE(mark->walkable) << name;
        // Cover and plants only block.
        for (const char* group : {"Cover", "Nature"}) {
            auto* m = Part(env, group)->gameObject()->GetComponent<NavigationStatic>();
            ASSERT_TRUE(m) << name << ": " << group;
            EXPECT_FALSE(m->walkable) << name << ": " << group;
        }
    }
}

TEST_F(ArtAssetsTest, SoldiersCanWalkBetweenTheSpawnPointsOfEachEnvironment) {
    // The process id gives each test process its own cache directory, so parallel runs don't read
    // or delete each other's files, and a mesh cached by an earlier run of older art is not picked
    // up.
    const fs::path cache = fs::temp_directory_path() / ("harrow-art-nav-" + std::to_string(getpid()));
    NavMesh::SetCacheDirectory(cache.string());
    for (const char* name : {"Env_Desert", "Env_Forest"}) {
        GameObject* env = Spawn(name);
        ASSERT_TRUE(env) << name;
        // Built from what is in the world at this moment, so the environment has to be spawned
        // before and the previous one has to be gone.
        ASSERT_TRUE(NavMesh::Build()) << name;
        Transform* spawns = Part(env, "Points/SpawningPoints");
        ASSERT_TRUE(spawns && spawns->childCount() >= 2) << name;
        Vector3 first = spawns->GetChild(0)->position();
        NavMeshHit hit;
        // The starting point must have mesh within 2 units. Checking it first separates a badly
        // placed start from broken paths, which would otherwise fail for all the targets at once.
        ASSERT_TRUE(NavMesh::SamplePosition(first, hit, 2)) << name << ": the first spawn point is off the mesh";
        int reached = 0;
        // Paths run from the first point to each of the others, so five points need four paths
        // instead of one for each pair.
        for (int i = 1; i < spawns->childCount(); ++i) {
            NavMeshPath path;
            // A true result is not enough: a path that ends short of its target must not count,
            // hence the check for PathComplete.
            if (NavMesh::CalculatePath(first, spawns->GetChild(i)->position(), path) &&
                path.status == NavMeshPathStatus::PathComplete)
                ++reached;
        }
        EXPECT_EQ(reached, spawns->childCount() - 1) << name << ": every spawn point is reachable from the first";
        Object::DestroyImmediate(env);
        // The mesh is dropped together with its environment, or the next round could be answered
        // from the old ground.
        NavMesh::Clear();
    }
    std::error_code ec;
    // The error_code overload does not throw, so a directory that is missing or can't be deleted
    // does not fail the test.
    fs::remove_all(cache, ec);
}

// ---------------------------------------------------------------- language tables

// Just enough XML for the tables: a prolog, comments, elements with quoted attributes and text.
struct XmlNode {
    std::string name;
    std::map<std::string, std::string> attributes;
    // All text directly inside the element joined together, with entities decoded and white space
    // kept. For an element with children this includes the line breaks and indents between them.
    std::string text;
    std::vector<XmlNode> children;
};

class XmlReader {
public:
    // Keeps a reference and no copy, so the string has to outlive the reader.
    explicit XmlReader(const std::string& s) : s_(s) {}

    // Accepts exactly one root element with prolog, comments and white space around it. The final
    // position check turns a second root or stray text into an error instead of ignoring it.
    bool Document(XmlNode& root, std::string& error) {
        SkipMisc();
        if (!Element(root)) {
            error = error_.empty() ? "no root element" : error_;
            return false;
        }
        SkipMisc();
        if (i_ != s_.size()) {
            error = "text after the root element at " + std::to_string(i_);
            return false;
        }
        return true;
    }

private:
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at " + std::to_string(i_);
        return false;
    }
    void Spaces() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool Starts(const char* p) const { return s_.compare(i_, std::strlen(p), p) == 0; }
    void SkipMisc() {
        for (;;) {
            Spaces();
            if (Starts("<?"))
                i_ = std::min(s_.find("?>", i_), s_.size() - 2) + 2;
            else if (Starts("<!--"))
                i_ = std::min(s_.find("-->", i_), s_.size() - 3) + 3;
            else
                return;
        }
    }
    std::string Name() {
        size_t start = i_;
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '-' ||
                                  s_[i_] == ':' || s_[i_] == '.'))
            ++i_;
        return s_.substr(start, i_ - start);
    }
    bool Decode(const std::string& raw, std::string& out) {
        static const std::map<std::string, char> kEntities = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] != '&') {
                out += raw[k];
                continue;
            }
            size_t end = raw.find(';', k);
            if (end == std::string::npos) return Fail("an unterminated entity");
            const std::string name = raw.substr(k + 1, end - k - 1);
            // A line break in a key is written as a character reference.
            if (name == "#10") {
                out += '\n';
                k = end;
                continue;
            }
            auto it = kEntities.find(name);
            if (it == kEntities.end()) return Fail("an unknown entity");
            out += it->second;
            k = end;
        }
        return true;
    }
    bool Element(XmlNode& node) {
        if (!Starts("<")) return Fail("expected '<'");
        ++i_;
        node.name = Name();
        if (node.name.empty()) return Fail("an element without a name");
        for (;;) {
            Spaces();
            if (Starts("/>")) {
                i_ += 2;
                return true;
            }
            if (Starts(">")) {
                ++i_;
                break;
            }
            std::string key = Name();
            Spaces();
            if (key.empty() || !Starts("=")) return Fail("a bad attribute");
            ++i_;
            Spaces();
            if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return Fail("an unquoted attribute");
            char q = s_[i_++];
            size_t end = s_.find(q, i_);
            if (end == std::string::npos) return Fail("an unterminated attribute");
            std::string value;
            if (!Decode(s_.substr(i_, end - i_), value)) return false;
            if (!node.attributes.emplace(key, value).second) return Fail("a repeated attribute");
            i_ = end + 1;
        }
        for (;;) {
            size_t lt = s_.find('<', i_);
            if (lt == std::string::npos) return Fail("an unclosed element");
            if (!Decode(s_.substr(i_, lt - i_), node.text)) return false;
            i_ = lt;
            if (Starts("<!--")) {
                i_ = std::min(s_.find("-->", i_), s_.size() - 3) + 3;
            } else if (Starts("</")) {
                i_ += 2;
                if (Name() != node.name) return Fail("a mismatched closing tag");
                Spaces();
                if (!Starts(">")) return Fail("a bad closing tag");
                ++i_;
                return true;
            } else {
                node.children.emplace_back();
                if (!Element(node.children.back())) return false;
            }
        }
    }

    const std::string& s_;
    size_t i_ = 0;
    std::string error_;
};

// One parsed language table with the number its file name starts with.
struct LanguageFile {
    fs::path path;
    int index = -1; // from the file name: <index>_<name>.xml
    XmlNode root;
};

std::vector<LanguageFile> ReadLanguages() {
    std::vector<LanguageFile> files;
    for (const auto& e : fs::directory_iterator(fs::path(HARROW_ASSET_DIR) / "lang")) {
        if (e.path().extension() != ".xml") continue;
        LanguageFile f;
        f.path = e.path();
        f.index = std::stoi(e.path().stem().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str(), error;
        EXPECT_TRUE(XmlReader(body).Document(f.root, error)) << e.path() << ": " << error;
        files.push_back(std::move(f));
    }
    std::sort(files.begin(), files.end(),
              [](const LanguageFile& a, const LanguageFile& b) { return a.index < b.index; });
    return files;
}

TEST_F(ArtAssetsTest, LanguageTablesNumberThemselvesByTheirPlaceInTheList) {
    std::vector<LanguageFile> files = ReadLanguages();
    ASSERT_GE(files.size(), 6u);
    for (size_t i = 0; i < files.size(); ++i) {
        const LanguageFile& f = files[i];
        // After sorting, number and position must agree, which catches gaps and repeats together:
        // files 0, 1 and 3 fail at position 2.
        EXPECT_EQ(f.index, int(i)) << f.path;
        EXPECT_EQ(f.root.name, "Language") << f.path;
        // Asserted because at() below throws on a missing attribute.
        ASSERT_TRUE(f.root.attributes.count("ID") && f.root.attributes.count("LANG")) << f.path;
        EXPECT_EQ(f.root.attributes.at("ID"), std::to_string(i)) << f.path;
        EXPECT_FALSE(f.root.attributes.at("LANG").empty()) << f.path;
    }
    // The tests below take English from position 1 and Arabic from position 5, so these two places
    // are fixed here.
    EXPECT_EQ(files[1].root.attributes.at("LANG"), "English");
    EXPECT_EQ(files[5].root.attributes.at("LANG"), "Arabic");
}

TEST_F(ArtAssetsTest, EveryLanguageHasTheSameUniqueKeysWithText) {
    std::vector<LanguageFile> files = ReadLanguages();
    ASSERT_GE(files.size(), 2u);
    auto keys = [](const LanguageFile& f) {
        std::set<std::string> out;
        for (const XmlNode& n : f.root.children) {
            EXPECT_TRUE(n.attributes.count("key")) << f.path << ": " << n.name;
            EXPECT_FALSE(n.text.empty()) << f.path << ": " << n.attributes.at("key");
            EXPECT_TRUE(out.insert(n.attributes.at("key")).second) << f.path << ": repeated " << n.attributes.at("key");
        }
        return out;
    };
    const std::set<std::string> english = keys(files[1]);
    for (const char* key : {"PLAY", "SETTINGS", "LANGUAGE", "UPGRADED", "MISSION COMPLETE", "TAP TO START"})
        EXPECT_TRUE(english.count(key)) << key;
    for (const LanguageFile& f : files) EXPECT_EQ(keys(f), english) << f.path;
}

TEST_F(ArtAssetsTest, ArabicTextsAreWrittenInArabicLetters) {
    std::vector<LanguageFile> files = ReadLanguages();
    ASSERT_GT(files.size(), 5u);
    int arabic = 0;
    for (const XmlNode& n : files[5].root.children) {
        const std::string& t = n.text;
        // UTF-8 lead bytes 0xD8..0xDB start the letters U+0600..U+06FF.
        bool letters = std::any_of(t.begin(), t.end(), [](char c) {
            // Without the cast a signed char holding 0xD8 would be negative and never fall in the
            // range.
            unsigned char u = static_cast<unsigned char>(c);
            return u >= 0xD8 && u <= 0xDB;
        });
        // Adds 1 for a text with at least one such byte, so this counts entries and not letters.
        arabic += letters;
    }
    // A minimum instead of the full number leaves room for entries without Arabic letters, such as
    // names or figures.
    EXPECT_GE(arabic, 10);
}

} // namespace
