// Scene and template files: field values of every kind, hierarchy, references, templates, problems and
// refusals.
#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

// ---------------------------------------------------------------- test classes

enum class SfMode { Idle = 0, Patrol = 1, Attack = 2 };

// Asset type whose loader SetUp registers. The text field keeps the whole content of the file, so
// a test can tell from "bang" that sounds/shot.txt was really read and not just that some object
// came back.
class SfSound : public Asset {
public:
    // This string links the class to its loader: SetUp registers the loader under the same
    // "SfSound", and the expected problem texts quote it. Change one and the others must follow.
    static const char* AssetTypeName() { return "SfSound"; }
    std::string text;
};

// An asset type nobody registers a loader for.
class SfMesh : public Asset {
public:
    // The tests expect this name inside the message "no loader for the asset type 'SfMesh'", so no
    // test may register a loader under it.
    static const char* AssetTypeName() { return "SfMesh"; }
};

// A plain struct, not a component, used by SceneFileKinds both as a single field (home) and as a
// list element (route). That covers nested values, including a reference that sits inside a struct
// inside a list.
struct SfWaypoint {
    Vector3 point;
    float wait = 0;
    Ref<GameObject> marker;
    // The strings given to Field are the keys a file has to use. A misspelt key such as "pont"
    // inside home is reported as "SceneFileKinds.home has no field 'pont'", while the correctly
    // spelt keys next to it are still applied.
    static void Reflect(StructBuilder<SfWaypoint>& s) {
        s.Field("point", &SfWaypoint::point);
        s.Field("wait", &SfWaypoint::wait);
        s.Field("marker", &SfWaypoint::marker);
    }
};

class SceneFileHealth : public Behaviour {
    HARROW_CLASS(SceneFileHealth, Behaviour)
public:
    // The default of 100 is relied on: when a file gives hp as 1.5, the value is rejected and the
    // test expects to find 100 still here.
    int hp = 100;
    // In the Soldier template this points back at the object that carries the component, which
    // makes it the check that a copy's self-reference is moved to the copy.
    Ref<GameObject> owner;
    static void Reflect(ClassBuilder<SceneFileHealth>& c) {
        c.Field("hp", &SceneFileHealth::hp);
        c.Field("owner", &SceneFileHealth::owner);
    }
};

// Holds one field for each kind of value a file can carry. Plain fields such as count, speed,
// label and mode start with values that differ from those in the big reading test, so a field the
// loader skipped would show up as a mismatch.
class SceneFileKinds : public Behaviour {
    HARROW_CLASS(SceneFileKinds, Behaviour)
public:
    int count = 7;
    float speed = 1.5f;
    double precise = 0;
    bool armed = false;
    std::string label = "none";
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion q;
    Color tint = Color::white();
    Rect area;
    AnimationCurve curve;
    // Files give an enum as its number: "mode": 2 is expected to arrive as SfMode::Attack.
    SfMode mode = SfMode::Idle;
    Ref<GameObject> target;
    Ref<SceneFileHealth> health;
    std::shared_ptr<SfSound> sound;
    std::shared_ptr<SfMesh> mesh;
    std::vector<int> counts;
    std::vector<SfWaypoint> route;
    SfWaypoint home;
    // In a component's JSON the key "type" already names the component class, so a field with that
    // name can't sit beside it. The nested "fields" object gives it a place of its own: "fields":
    // {"type": 4} sets this member to 4.
    int type = 0;              // a field that can only be given through "fields"
    // Shares its file name with the flag every Behaviour has. A direct "enabled" key sets the
    // behaviour's flag, and "enabled" inside "fields" sets this member, so one component can hold
    // false in the first and true in the second.
    bool enabledField = false; // registered as "enabled"
    static void Reflect(ClassBuilder<SceneFileKinds>& c) {
        c.Field("count", &SceneFileKinds::count);
        c.Field("speed", &SceneFileKinds::speed);
        c.Field("precise", &SceneFileKinds::precise);
        c.Field("armed", &SceneFileKinds::armed);
        c.Field("label", &SceneFileKinds::label);
        c.Field("v2", &SceneFileKinds::v2);
        c.Field("v3", &SceneFileKinds::v3);
        c.Field("v4", &SceneFileKinds::v4);
        c.Field("q", &SceneFileKinds::q);
        c.Field("tint", &SceneFileKinds::tint);
        c.Field("area", &SceneFileKinds::area);
        c.Field("curve", &SceneFileKinds::curve);
        c.Field("mode", &SceneFileKinds::mode);
        c.Field("target", &SceneFileKinds::target);
        c.Field("health", &SceneFileKinds::health);
        c.Field("sound", &SceneFileKinds::sound);
        c.Field("mesh", &SceneFileKinds::mesh);
        c.Field("counts", &SceneFileKinds::counts);
        c.Field("route", &SceneFileKinds::route);
        c.Field("home", &SceneFileKinds::home);
        c.Field("type", &SceneFileKinds::type);
        // The registered name differs from the member name on purpose of the test: only the string
        // counts for the file, and it must be "enabled" to collide with the behaviour's own flag.
        c.Field("enabled", &SceneFileKinds::enabledField);
    }
};

// A plain component (no enabled flag) holding references of each sort.
class SceneFileLink : public Component {
    HARROW_CLASS(SceneFileLink, Component)
public:
    Ref<GameObject> other;
    // A reference to a Transform is still written as an object path. The loader finds the object
    // and then takes the component of the field's type, so {"ref": "/Rig"} ends up as Rig's
    // transform.
    Ref<Transform> anchor;
    Ref<SceneFileHealth> health;
    // Used for references that lead out of a template, mostly to another template such as Bullet.
    // These must stay as they are when the template is copied.
    Ref<GameObject> spawn;
    static void Reflect(ClassBuilder<SceneFileLink>& c) {
        c.Field("other", &SceneFileLink::other);
        c.Field("anchor", &SceneFileLink::anchor);
        c.Field("health", &SceneFileLink::health);
        c.Field("spawn", &SceneFileLink::spawn);
    }
};

// Records what it saw when woken, to check that loaded fields are in place by then.
class SceneFileProbe : public Behaviour {
    HARROW_CLASS(SceneFileProbe, Behaviour)
public:
    int value = 0;
    Ref<GameObject> peer;
    // Static, so the record outlives the probes and the scenes they lived in. It also outlives a
    // test, which is why SetUp clears it.
    inline static std::vector<std::string> events;
    void Awake() override {
        // Builds entries such as "A.Awake:1:C": object name, value, then the peer's name. The last
        // part is left out when peer is null, so "B.Awake:2" means that no reference was set at
        // the time of waking.
        events.push_back(name() + ".Awake:" + std::to_string(value) + (peer ? ":" + peer->name : ""));
    }
    void OnEnable() override { events.push_back(name() + ".OnEnable"); }
    static void Reflect(ClassBuilder<SceneFileProbe>& c) {
        c.Field("value", &SceneFileProbe::value);
        c.Field("peer", &SceneFileProbe::peer);
    }
};

// Has a pure virtual method and so can't be instantiated, yet its type name is known to the
// engine. A file that names it must get the message that it can't be placed by itself, not the one
// for an unknown type.
class SceneFileAbstractBase : public Behaviour {
    HARROW_ABSTRACT_CLASS(SceneFileAbstractBase, Behaviour)
public:
    virtual void Act() = 0;
};

// ---------------------------------------------------------------- fixture

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    // Brings the engine's global state to a known start, then builds a small asset folder on disk
    // and points the scene files at it. The folder must exist with its files before a test loads
    // from it, and derived fixtures must call this first because it sets dir.
    void SetUp() override {
        Engine::Reset();
        SceneFileProbe::events.clear();
        // A static switch shared by all tests in the process. It is cleared here and again in
        // TearDown so that a test which turns it on can't change how the next one loads.
        SceneFiles::strict = false;
        // Process id plus test name keeps test processes that run at the same time out of each
        // other's folders. A folder left behind under the same name is removed before the new one
        // is made.
        dir = fs::temp_directory_path() / ("scene-files-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        fs::create_directories(dir / "sounds");
        Write("sounds/shot.txt", "bang");
        Write("sounds/bad.txt", "bad");
        Write("sounds/throw.txt", "throw");
        SceneFiles::Install(dir.string());
        // The loader decides by file content, which gives the three outcomes the tests need: "bad"
        // returns null, "throw" raises an exception, and other text gives a sound holding that
        // text.
        AssetDatabase::RegisterLoader("SfSound", [](const std::string& path) -> std::shared_ptr<Asset> {
            std::ifstream in(path);
            // Stream buffer iterators copy the characters unchanged, whereas reading with >> would
            // drop white space and stop at the first word.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text == "bad") return nullptr;
            if (text == "throw") throw std::runtime_error("exploded");
            auto s = std::make_shared<SfSound>();
            s->text = text;
            return s;
        });
    }
    // The engine is reset before the folder goes, so the objects and assets of the test are let go
    // while their files still exist.
    void TearDown() override {
        Engine::Reset();
        SceneFiles::strict = false;
        fs::remove_all(dir);
    }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The stream is a temporary and is destroyed at the end of this statement, which flushes
        // and closes the file. A load on the very next line therefore sees the full text.
        std::ofstream(dir / rel) << text;
    }

    // Loads the text as the scene "test" through the engine's scene loading, keeping the report.
    bool Load(const std::string& text) {
        // The report is a member and is filled by the callback below, so it has to be emptied
        // here. Otherwise a test that loads in a loop would count the problems of earlier cases
        // too.
        report = {};
        // The text is captured by value because the callback stays set as the scene source after
        // Load has returned. A test that then wants scenes read from disk must call
        // SceneFiles::Install again to replace it.
        SceneManager::SetSceneSource([this, text](const std::string&, std::string& error) {
            bool ok = SceneFiles::BuildSceneFromText(text, "test.json", report);
            // Passes the reason on to the scene manager only when the file is refused. Mere
            // problems leave ok true when strict is off, and are found in the report.
            if (!ok) error = report.refusal;
            return ok;
        });
        // "test" becomes the name of the active scene, while "test.json" in the callback is the
        // file name shown in reports. Tests check for both.
        return SceneManager::LoadSceneNow("test");
    }

    // An object of a scene by its path of names, inactive ones included.
    static GameObject* At(const std::string& path, const Scene& scene = SceneManager::GetActiveScene()) {
        // Splits at the first slash: "Rig/Camera/Muzzle" gives first "Rig" and rest
        // "Camera/Muzzle". Without a slash find returns npos, substr then takes the whole string,
        // and rest stays empty.
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (root->name != first) continue;
            if (rest.empty()) return root;
            // When this root lacks the rest of the path, the loop goes on to the next root of the
            // same name. With two roots called Twin, "Twin/Inner" is found under whichever one has
            // an Inner, but plain "Twin" gives the first.
            if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
        }
        return nullptr;
    }

    // Null stands for two cases, no object at the path or no such component on it. A test that
    // must know the object exists has to check At as well.
    template <typename T> static T* Get(const std::string& path) {
        GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    fs::path dir;
    LoadReport report;
    // Collects the engine's log output for the test. Tests that loop over cases clear it at the
    // start of each round, so that a message from an earlier case can't satisfy a later check.
    LogCapture log;
};

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (GameObject* r : scene.GetRootGameObjects()) names.push_back(r->name);
    return names;
}

std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> names;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        names.push_back(go->transform()->GetChild(i)->gameObject()->name);
    return names;
}

// The probes' events of one kind, in the order they came.
std::vector<std::string> Events(const std::string& kind) {
    // Matches on the dot plus the kind, so "Awake" picks "A.Awake:1:C" and leaves "A.OnEnable"
    // out. Keeping the order of the record lets a test compare wake order directly.
    std::vector<std::string> out;
    for (const auto& e : SceneFileProbe::events)
        if (e.find("." + kind) != std::string::npos) out.push_back(e);
    return out;
}

// For vectors that went through rotation, scale or parent transforms, where rounding makes exact
// equality unreliable. Values copied straight from a file are compared with EXPECT_EQ instead.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

// ---------------------------------------------------------------- values

TEST_F(SceneFileTest, EveryFieldKindReadsFromJson) {
    // Every reference here points forward, to Other, which comes after Holder in the file. The
    // loader can therefore resolve references only once all objects exist.
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Holder", "components": [
        {"type": "SceneFileKinds", "count": -3, "speed": 2.5, "precise": 0.125, "armed": true, "label": "alpha",
         "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "q": [0, 0.7071068, 0, 0.7071068],
         "tint": [0.5, 0.25, 1], "area": [1, 2, 30, 40], "curve": [[0, 0], [1, 2, 0.5, -0.5]],
         "mode": 2, "target": {"ref": "Other"}, "health": {"ref": "Other"}, "sound": {"asset": "sounds/shot.txt"},
         "mesh": null, "counts": [4, 5, 6],
         "route": [{"point": [1, 0, 0], "wait": 0.5, "marker": {"ref": "Other"}}, {"point": [2, 0, 0]}],
         "home": {"point": [9, 9, 9], "wait": 2},
         "fields": {"type": 4, "enabled": true}}]},
      {"name": "Other", "components": [{"type": "SceneFileHealth"}]}
    ]})"));
    // Prints the refusal when there are no problems and the first problem otherwise, so a failure
    // tells at once which value was not accepted.
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? report.refusal : report.problems[0].what);
    auto* k = Get<SceneFileKinds>("Holder");
    ASSERT_NE(k, nullptr);
    GameObject* other = At("Other");
    EXPECT_EQ(k->count, -3);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_DOUBLE_EQ(k->precise, 0.125);
    EXPECT_TRUE(k->armed);
    EXPECT_EQ(k->label, "alpha");
    EXPECT_EQ(k->v2, Vector2(1, 2));
    EXPECT_EQ(k->v3, Vector3(1, 2, 3));
    EXPECT_EQ(k->v4, Vector4(1, 2, 3, 4));
    // The file gives the raw components x, y, z, w. With y and w both 0.7071068, the sine and
    // cosine of 45 degrees, this is a turn of 90 degrees about y, since a quaternion stores half
    // the angle.
    EXPECT_EQ(k->q, Quaternion::Euler(0, 90, 0));
    // Three numbers leave out alpha, which then counts as 1.
    EXPECT_EQ(k->tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(k->area, Rect(1, 2, 30, 40));
    ASSERT_EQ(k->curve.length(), 2);
    // A key of four numbers is time, value, in tangent and out tangent. The two-number key [0, 0]
    // must equal a Keyframe built from time and value alone.
    EXPECT_EQ(k->curve[1], Keyframe(1, 2, 0.5f, -0.5f));
    EXPECT_EQ(k->curve[0], Keyframe(0, 0));
    EXPECT_EQ(k->mode, SfMode::Attack);
    EXPECT_EQ(k->target.get(), other);
    // The path names the object Other, and the loader picks its SceneFileHealth because that is
    // the type the field refers to.
    EXPECT_EQ(k->health.get(), other->GetComponent<SceneFileHealth>());
    ASSERT_TRUE(k->sound);
    EXPECT_EQ(k->sound->text, "bang");
    EXPECT_EQ(k->sound->path, "sounds/shot.txt");
    EXPECT_EQ(k->sound->name, "shot");
    // An explicit null is a valid value for an asset field. It must not go looking for a loader,
    // as SfMesh has none and the report is expected to be clean.
    EXPECT_FALSE(k->mesh);
    EXPECT_EQ(k->counts, (std::vector<int>{4, 5, 6}));
    ASSERT_EQ(k->route.size(), 2u);
    EXPECT_EQ(k->route[0].point, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(k->route[0].wait, 0.5f);
    EXPECT_EQ(k->route[0].marker.get(), other);
    EXPECT_EQ(k->route[1].point, Vector3(2, 0, 0));
    // The second waypoint gives only its point, so the members that are not mentioned keep their
    // defaults.
    EXPECT_FALSE(k->route[1].marker);
    EXPECT_EQ(k->home.point, Vector3(9, 9, 9));
    EXPECT_FLOAT_EQ(k->home.wait, 2);
    EXPECT_EQ(k->type, 4);
    EXPECT_TRUE(k->enabledField);
    EXPECT_TRUE(k->enabled); // the behaviour's own flag is untouched by the field of that name
}

TEST_F(SceneFileTest, OtherSpellingsOfValuesRead) {
    struct Case {
        const char* fields;
        std::function<void(const SceneFileKinds&)> check;
    };
    // Each entry is only the field part of a component. In the colour cases hex 80 is 128, so
    // "#FF8000" has a green of 128/255, and "#00ff0080" carries the same amount as alpha and shows
    // that lower case digits work.
    const Case cases[] = {
        {R"("q": {"euler": [0, 90, 0]})", [](auto& k) { EXPECT_EQ(k.q, Quaternion::Euler(0, 90, 0)); }},
        {R"("tint": "#FF8000")", [](auto& k) { EXPECT_EQ(k.tint, Color(1, 128 / 255.0f, 0, 1)); }},
        {R"("tint": "#00ff0080")", [](auto& k) { EXPECT_EQ(k.tint, Color(0, 1, 0, 128 / 255.0f)); }},
        {R"("tint": [1, 0, 0, 0.5])", [](auto& k) { EXPECT_EQ(k.tint, Color(1, 0, 0, 0.5f)); }},
        {R"("count": 3.0)", [](auto& k) { EXPECT_EQ(k.count, 3); }},
        {R"("sound": "sounds/shot.txt")",
         [](auto& k) {
             ASSERT_TRUE(k.sound);
             EXPECT_EQ(k.sound->text, "bang");
         }},
        {R"("curve": {"keys": [[0, 1], [2, 3]], "postWrapMode": "Loop"})",
         [](auto& k) {
             // The long form of a curve names its keys and can set a wrap mode. The mode that
             // isn't given must stay at Clamp.
             EXPECT_EQ(k.curve.length(), 2);
             EXPECT_EQ(k.curve.postWrapMode, WrapMode::Loop);
             EXPECT_EQ(k.curve.preWrapMode, WrapMode::Clamp);
         }},
        {R"("curve": [[0, 1, 0, "inf"], [1, 5, "-inf", 0]])",
         [](auto& k) {
             ASSERT_EQ(k.curve.length(), 2);
             // JSON has no way to write infinity as a number, so tangents accept the strings "inf"
             // and "-inf".
             EXPECT_TRUE(std::isinf(k.curve[0].outTangent));
             EXPECT_FLOAT_EQ(k.curve.Evaluate(0.5f), 1); // stepped: holds until the next key
         }},
        {R"("target": {"ref": "/Holder"})", [](auto& k) { EXPECT_EQ(k.target.get(), k.gameObject()); }},
        {R"("enabled": false, "fields": {"enabled": true})",
         [](auto& k) {
             // Both values come from the same component entry, so the two keys must be kept apart
             // in one read, not merely in separate files.
             EXPECT_FALSE(k.enabled);
             EXPECT_TRUE(k.enabledField);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Splices the fields in after the type. The closing part ends, in order, the component,
        // the components list, the object, the objects list and the file.
        ASSERT_TRUE(Load(std::string(R"({"objects": [{"name": "Holder", "components": [{"type": "SceneFileKinds", )") +
                         c.fields + "}]}]}"));
        EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
        auto* k = Get<SceneFileKinds>("Holder");
        ASSERT_NE(k, nullptr);
        c.check(*k);
    }
}

// ---------------------------------------------------------------- objects

TEST_F(SceneFileTest, HierarchyTransformTagLayerAndActiveFlag) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Rig", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "children": [
         {"name": "Camera", "position": [0, 1.6, 0], "children": [{"name": "Muzzle", "position": [0, 0, 1]}]},
         {"name": "Off", "active": false, "children": [{"name": "Below"}]}
       ]},
      {"name": "Second"}
    ]})"));
    EXPECT_TRUE(report.clean());
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (std::vector<std::string>{"Rig", "Second"}));
    GameObject* rig = At("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(ChildNames(rig), (std::vector<std::string>{"Camera", "Off"}));
    EXPECT_EQ(rig->tag, "Player");
    EXPECT_EQ(rig->layer, 8);
    // Second gives nothing but its name, so this pins the defaults for tag and layer.
    EXPECT_EQ(At("Second")->tag, "Untagged");
    EXPECT_EQ(At("Second")->layer, 0);
    ExpectNear(rig->transform()->localPosition(), Vector3(1, 2, 3));
    ExpectNear(rig->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90, 1e-3f);
    // Children keep their local placement under the parent: scaled by 2, turned right.
    ExpectNear(At("Rig/Camera")->transform()->position(), Vector3(1, 5.2f, 3));
    // Worked through: Camera's local y of 1.6 is doubled by Rig's scale and added to 2, giving
    // 5.2. Muzzle's local z of 1 becomes 2, and Rig's turn of 90 degrees about y carries it onto
    // x, so x is 1 + 2 = 3 and z stays 3.
    ExpectNear(At("Rig/Camera/Muzzle")->transform()->position(), Vector3(3, 5.2f, 3));
    EXPECT_TRUE(At("Rig/Camera/Muzzle")->activeInHierarchy());
    EXPECT_FALSE(At("Rig/Off")->activeSelf());
    // Below has its own flag on but sits under an inactive parent. The file's "active" key must
    // change only the object it is written on, while activeInHierarchy takes the parents into
    // account.
    EXPECT_TRUE(At("Rig/Off/Below")->activeSelf());
    EXPECT_FALSE(At("Rig/Off/Below")->activeInHierarchy());
}

TEST_F(SceneFileTest, LoadedSceneWakesInFileOrderWithItsFieldsSet) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "A", "components": [{"type": "SceneFileProbe", "value": 1, "peer": {"ref": "C"}}],
       "children": [{"name": "B", "components": [{"type": "SceneFileProbe", "value": 2, "enabled": false}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "SceneFileProbe", "value": 9}]},
      {"name": "C", "components": [{"type": "SceneFileProbe", "value": 3}]}
    ]})"));
    // Parents wake before children and roots follow in file order. A already sees C, so references
    // are resolved before the first Awake. B is disabled yet still wakes, whereas Hidden is
    // inactive and has no entry at all.
    EXPECT_EQ(Events("Awake"), (std::vector<std::string>{"A.Awake:1:C", "B.Awake:2", "C.Awake:3"}));
    // B is missing here because its component is disabled: Awake depends on the object being
    // active, OnEnable also on the component's own flag.
    EXPECT_EQ(Events("OnEnable"), (std::vector<std::string>{"A.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(Get<SceneFileProbe>("A/B")->enabled);
}

TEST_F(SceneFileTest, BuildingIntoTheRunningSceneStillSetsFieldsBeforeWaking) {
    LoadReport r;
    // Called without going through the scene manager, so the objects land in the scene that is
    // already running. Waking must still wait until the whole file is built, or First would wake
    // before Last exists and its peer would be null.
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "First", "components": [{"type": "SceneFileProbe", "value": 5, "peer": {"ref": "Last"}}]},
      {"name": "Last", "components": [{"type": "SceneFileProbe", "value": 6}]}
    ]})",
                                               "live.json", r));
    EXPECT_TRUE(r.clean());
    EXPECT_EQ(Events("Awake"), (std::vector<std::string>{"First.Awake:5:Last", "Last.Awake:6"}));
    EXPECT_EQ(Events("OnEnable"), (std::vector<std::string>{"First.OnEnable", "Last.OnEnable"}));
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (std::vector<std::string>{"First", "Last"}));
    EXPECT_TRUE(At("First")->activeInHierarchy());
}

// ---------------------------------------------------------------- references

TEST_F(SceneFileTest, ReferencesResolveForwardAndToComponents) {
    // Covers the spellings of a path: with and without a leading slash, to a nested object, and to
    // a component's type. Gun is first in the file and points at Rig, which is last.
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Gun", "components": [{"type": "SceneFileLink", "other": {"ref": "Rig/Camera"}, "anchor": {"ref": "/Rig"},
                                      "health": {"ref": "Rig/Camera"}, "spawn": null}]},
      {"name": "Twin"},
      {"name": "Twin", "children": [{"name": "Inner"}]},
      {"name": "Pointer", "components": [{"type": "SceneFileLink", "other": {"ref": "Twin/Inner"}, "spawn": {"ref": "Twin"}}]},
      {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "SceneFileHealth"}]}]}
    ]})"));
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    auto* link = Get<SceneFileLink>("Gun");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->other.get(), At("Rig/Camera"));
    EXPECT_EQ(link->anchor.get(), At("Rig")->transform());
    EXPECT_EQ(link->health.get(), Get<SceneFileHealth>("Rig/Camera"));
    EXPECT_FALSE(link->spawn);
    // Roots sharing a name: a path goes through the one that has it, a bare name is the first.
    auto* pointer = Get<SceneFileLink>("Pointer");
    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    // The roots in file order are Gun, Twin, Twin, Pointer, Rig, so index 2 is the second Twin,
    // the one with Inner, and index 1 below is the first.
    EXPECT_EQ(pointer->other.get(), roots[2]->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(pointer->spawn.get(), roots[1]);
}

// ---------------------------------------------------------------- templates

class SceneFileTemplateTest : public SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        // Paths inside a template start at the template's own root name, here "Soldier". The one
        // reference that leaves it goes to Bullet, by template name. The pair thus has both kinds
        // that a copy must treat differently.
        Write("prefabs/Soldier.json", R"({"name": "Soldier", "tag": "Enemy",
          "components": [
            {"type": "SceneFileHealth", "hp": 100, "owner": {"ref": "Soldier"}},
            {"type": "SceneFileLink", "other": {"ref": "Soldier/Gun"}, "health": {"ref": "Soldier"},
             "spawn": {"template": "Bullet"}}],
          "children": [{"name": "Gun", "position": [0, 1, 0.5]}]})");
        Write("prefabs/Bullet.json", R"({"name": "Bullet", "components": [{"type": "SceneFileHealth", "hp": 1}]})");
    }
};

TEST_F(SceneFileTemplateTest, InstancesCopyTheTemplateAndApplyTheirOverrides) {
    // Enemy1 changes the copy in several ways at once: name, position, layer, one component the
    // template already has, one it lacks, and an extra child. The second instance only turns
    // itself off, to show that nothing leaked from the first into the template.
    ASSERT_TRUE(Load(R"({"objects": [
      {"template": "Soldier", "name": "Enemy1", "position": [4, 0, 9], "layer": 3,
       "components": [{"type": "SceneFileHealth", "hp": 50}, {"type": "SceneFileProbe", "value": 7}],
       "children": [{"name": "Hat"}]},
      {"template": "Soldier", "active": false},
      {"name": "Spawner", "components": [{"type": "SceneFileLink", "other": {"template": "Soldier"},
                                          "health": {"template": "Soldier"}, "anchor": {"ref": "Enemy1/Gun"}}]}
    ]})"));
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    GameObject* tpl = Templates::Get("Soldier");
    ASSERT_NE(tpl, nullptr);
    // The original lives in a scene of its own, where it is not active in the hierarchy. At
    // searches the active scene and so can't return it by mistake.
    EXPECT_EQ(tpl->scene(), &SceneManager::GetTemplateScene());
    EXPECT_FALSE(tpl->activeInHierarchy());

    GameObject* e1 = At("Enemy1");
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(e1->tag, "Enemy");
    EXPECT_EQ(e1->layer, 3);
    ExpectNear(e1->transform()->position(), Vector3(4, 0, 9));
    // Children given by the instance come after those copied from the template.
    EXPECT_EQ(ChildNames(e1), (std::vector<std::string>{"Gun", "Hat"}));
    ExpectNear(At("Enemy1/Gun")->transform()->localPosition(), Vector3(0, 1, 0.5f));
    EXPECT_EQ(e1->GetComponents<SceneFileHealth>().size(), 1u); // patched, not added
    EXPECT_EQ(e1->GetComponent<SceneFileHealth>()->hp, 50);
    // Changing hp to 50 on the instance must not write through to the template, or later copies
    // would start with 50.
    EXPECT_EQ(tpl->GetComponent<SceneFileHealth>()->hp, 100);
    ASSERT_NE(e1->GetComponent<SceneFileProbe>(), nullptr);
    EXPECT_EQ(e1->GetComponent<SceneFileProbe>()->value, 7);
    // Exactly one Awake, already showing 7, proves that the instance's overrides are applied
    // before the copy wakes.
    EXPECT_EQ(SceneFileProbe::events, (std::vector<std::string>{"Enemy1.Awake:7", "Enemy1.OnEnable"}));

    // References inside the template point into each copy; those outside it stay.
    auto* link = e1->GetComponent<SceneFileLink>();
    EXPECT_EQ(link->other.get(), At("Enemy1/Gun"));
    EXPECT_EQ(link->health.get(), e1->GetComponent<SceneFileHealth>());
    EXPECT_EQ(e1->GetComponent<SceneFileHealth>()->owner.get(), e1);
    EXPECT_EQ(link->spawn.get(), Templates::Get("Bullet"));

    // The instance gave no name, so it keeps the template's.
    GameObject* second = At("Soldier");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->GetComponent<SceneFileHealth>()->hp, 100);
    EXPECT_EQ(second->GetComponent<SceneFileLink>()->other.get(), At("Soldier/Gun"));

    auto* spawner = Get<SceneFileLink>("Spawner");
    // In a field, {"template": ...} means the template original, not a new copy, so that game code
    // can instantiate it later. For a component field it is the original's component of that type.
    EXPECT_EQ(spawner->other.get(), tpl);
    EXPECT_EQ(spawner->health.get(), tpl->GetComponent<SceneFileHealth>());
    EXPECT_EQ(spawner->anchor.get(), At("Enemy1/Gun")->transform());
}

TEST_F(SceneFileTemplateTest, CopiesMadeAtRunTimeRemapInternalReferencesAndKeepExternalOnes) {
    GameObject* tpl = Templates::Get("Soldier");
    ASSERT_NE(tpl, nullptr);
    GameObject* copy = Object::Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    auto* link = copy->GetComponent<SceneFileLink>();
    // Looked up from the copy itself with Find, so the check doesn't depend on what name
    // Instantiate gives the new object.
    EXPECT_EQ(link->other.get(), copy->transform()->Find("Gun")->gameObject());
    EXPECT_EQ(link->health.get(), copy->GetComponent<SceneFileHealth>());
    EXPECT_EQ(copy->GetComponent<SceneFileHealth>()->owner.get(), copy);
    EXPECT_EQ(link->spawn.get(), Templates::Get("Bullet"));
    // The template itself is untouched.
    EXPECT_EQ(tpl->GetComponent<SceneFileLink>()->other.get(), tpl->transform()->Find("Gun")->gameObject());
    // The template is inactive in the hierarchy only because of where it lives. Its copy goes into
    // the running scene and must be active there.
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(SceneFileTemplateTest, TemplateReferencesStartAtTheTemplatesOwnName) {
    // "Crate/Lid" begins at the root's name and resolves. Plain "Lid" is a child, not the root, so
    // it has to fail and leave spawn null.
    Write("prefabs/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}],
      "components": [{"type": "SceneFileLink", "other": {"ref": "Crate/Lid"}, "spawn": {"ref": "Lid"}}]})");
    LoadReport r;
    GameObject* crate = Templates::Load("Crate", r);
    ASSERT_NE(crate, nullptr);
    auto* link = crate->GetComponent<SceneFileLink>();
    EXPECT_EQ(link->other.get(), crate->transform()->Find("Lid")->gameObject());
    EXPECT_FALSE(link->spawn);
    ASSERT_EQ(r.problems.size(), 1u);
    // Problems in a template carry the path of the template's file, so they can be told apart from
    // those of a scene that uses it.
    EXPECT_EQ(r.problems[0].file, SceneFiles::TemplatePath("Crate"));
    EXPECT_EQ(r.problems[0].objectPath, "Crate");
    EXPECT_NE(r.problems[0].what.find("SceneFileLink.spawn: no object 'Lid'"), std::string::npos);
}

TEST_F(SceneFileTemplateTest, TemplatesAreLoadedOnceAndClearedWithTheEngine) {
    EXPECT_FALSE(Templates::IsLoaded("Soldier"));
    GameObject* first = Templates::Get("Soldier");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Templates::Get("Soldier"), first);
    EXPECT_TRUE(Templates::IsLoaded("Soldier"));
    EXPECT_TRUE(Templates::IsLoaded("Bullet")); // named by the soldier, so loaded with it

    // Held through a Ref because the raw pointer first dangles once Clear destroys the object. The
    // Ref notices the destruction and reads as null.
    Ref<GameObject> old(first);
    Templates::Clear();
    EXPECT_TRUE(old.IsNull());
    EXPECT_FALSE(Templates::IsLoaded("Soldier"));
    GameObject* again = Templates::Get("Soldier");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<SceneFileHealth>()->hp, 100);

    Engine::Reset();
    EXPECT_FALSE(Templates::IsLoaded("Soldier"));
    EXPECT_EQ(Engine::ObjectCount(), 0);
    // Reset drops the loaded templates but not the folder set by Install, so a template can be
    // loaded again without another setup step.
    EXPECT_NE(Templates::Get("Soldier"), nullptr);
}

TEST_F(SceneFileTemplateTest, MissingOrBrokenTemplatesAreNullWithTheirFileInTheLog) {
    Write("prefabs/Broken.json", R"({"name": "Broken", )");
    // Valid JSON, but shaped like a scene file. It must fail as a template just as the missing
    // file and the cut-off one do.
    Write("prefabs/Scene.json", R"({"objects": []})");
    for (const char* name : {"Nope", "Broken", "Scene"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_EQ(Templates::Get(name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Template '" + std::string(name) + "'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, SceneFiles::TemplatePath(name)));
        EXPECT_EQ(Templates::Get(name), nullptr); // and again, without reading the file twice
    }
    // A template that fails to load must leave no half-built object behind in the template scene.
    EXPECT_EQ(SceneManager::GetTemplateScene().rootCount(), 0);
}

// Pointing at a template is fine even in a circle, because a reference adds no objects. Being a
// child that copies its own template is different: every copy would hold another copy without end.
TEST_F(SceneFileTemplateTest, TemplatesMayNameThemselvesAndEachOtherButNotContainThemselves) {
    Write("prefabs/Spawner.json",
          R"({"name": "Spawner", "components": [{"type": "SceneFileLink", "spawn": {"template": "Spawner"}}]})");
    Write("prefabs/Ping.json",
          R"({"name": "Ping", "components": [{"type": "SceneFileLink", "spawn": {"template": "Pong"}}]})");
    Write("prefabs/Pong.json",
          R"({"name": "Pong", "components": [{"type": "SceneFileLink", "spawn": {"template": "Ping"}}]})");
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop", "name": "Inner"}]})");

    GameObject* spawner = Templates::Get("Spawner");
    ASSERT_NE(spawner, nullptr);
    // For this to work the template must be known under its name before its references are
    // resolved, as Spawner refers to itself while it is being loaded.
    EXPECT_EQ(spawner->GetComponent<SceneFileLink>()->spawn.get(), spawner);
    GameObject* ping = Templates::Get("Ping");
    GameObject* pong = Templates::Get("Pong");
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(ping->GetComponent<SceneFileLink>()->spawn.get(), pong);
    EXPECT_EQ(pong->GetComponent<SceneFileLink>()->spawn.get(), ping);

    LoadReport r;
    GameObject* loop = Templates::Load("Loop", r);
    ASSERT_NE(loop, nullptr);
    // The child that would start the endless copying is kept as an object named Inner, and the
    // rest of Loop loads. Only the copying is dropped and reported.
    EXPECT_EQ(ChildNames(loop), (std::vector<std::string>{"Inner"}));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].objectPath, "Loop/Inner");
    EXPECT_NE(r.problems[0].what.find("contains a copy of itself"), std::string::npos);
}

// ---------------------------------------------------------------- problems

TEST_F(SceneFileTest, EachProblemIsReportedWithItsObjectPathAndTheRestLoads) {
    struct Case {
        const char* object; // the object placed under Root
        const char* path;
        const char* what;
        // Looks at what was loaded in spite of the problem. Null where the message is all there is
        // to check.
        std::function<void()> check;
    };
    const Case cases[] = {
        {R"({"name": "Bad", "components": [{"type": "NoSuchThing"}, {"type": "SceneFileHealth", "hp": 3}]})",
         "Root/Bad", "unknown component type 'NoSuchThing'",
         [] { EXPECT_EQ(Get<SceneFileHealth>("Root/Bad")->hp, 3); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileHealth", "hpp": 3, "hp": 4}]})", "Root/Bad",
         "SceneFileHealth has no field 'hpp'", [] { EXPECT_EQ(Get<SceneFileHealth>("Root/Bad")->hp, 4); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileHealth", "hp": 1.5}]})", "Root/Bad",
         "SceneFileHealth.hp: expected an integer, got 1.5",
         [] { EXPECT_EQ(Get<SceneFileHealth>("Root/Bad")->hp, 100); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "speed": "fast"}]})", "Root/Bad",
         "SceneFileKinds.speed: expected a number, got \"fast\"",
         [] { EXPECT_FLOAT_EQ(Get<SceneFileKinds>("Root/Bad")->speed, 1.5f); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "v3": [1, 2]}]})", "Root/Bad",
         "SceneFileKinds.v3: expected [x, y, z]", [] { EXPECT_EQ(Get<SceneFileKinds>("Root/Bad")->v3, Vector3()); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "tint": "#GG0000"}]})", "Root/Bad",
         "SceneFileKinds.tint: expected", [] { EXPECT_EQ(Get<SceneFileKinds>("Root/Bad")->tint, Color::white()); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "counts": [1, "x", 3]}]})", "Root/Bad",
         "SceneFileKinds.counts[1]: expected an integer",
         [] {
             // The bad element keeps its slot with the default 0, so the elements after it don't
             // move: [1, "x", 3] becomes 1, 0, 3.
             EXPECT_EQ(Get<SceneFileKinds>("Root/Bad")->counts, (std::vector<int>{1, 0, 3}));
         }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "home": {"pont": [1, 2, 3], "wait": 4}}]})",
         "Root/Bad", "SceneFileKinds.home has no field 'pont'",
         [] { EXPECT_FLOAT_EQ(Get<SceneFileKinds>("Root/Bad")->home.wait, 4); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "route": [{"marker": {"ref": "Nowhere"}}]}]})",
         "Root/Bad", "SceneFileKinds.route[0].marker: no object 'Nowhere'", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileLink", "other": {"ref": "Root/Nobody"}, "spawn": {"ref": "After"}}]})",
         "Root/Bad", "SceneFileLink.other: no object 'Root/Nobody' in this file",
         [] {
             EXPECT_FALSE(Get<SceneFileLink>("Root/Bad")->other);
             // The failed reference in the same component must not stop the next one from
             // resolving, here to an object that comes later in the file.
             EXPECT_EQ(Get<SceneFileLink>("Root/Bad")->spawn.get(), At("After"));
         }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileLink", "health": {"ref": "Root"}}]})", "Root/Bad",
         "SceneFileLink.health: 'Root' has no SceneFileHealth component", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileLink", "other": "Root"}]})", "Root/Bad",
         "SceneFileLink.other: expected {\"ref\": path}", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileLink", "other": {"template": "Ghost"}}]})", "Root/Bad",
         "SceneFileLink.other: template 'Ghost'", nullptr},
        {R"({"template": "Ghost", "name": "Bad", "components": [{"type": "SceneFileHealth"}], "children": [{"name": "Kid"}]})",
         "Root/Bad", "template 'Ghost': no file",
         [] {
             // With the template missing, an object of the given name still stands in for the
             // instance and keeps its children, so paths through it work. The components listed
             // for it are dropped, since they were meant as patches to the template, and they add
             // no further problem.
             EXPECT_NE(At("Root/Bad/Kid"), nullptr);
             EXPECT_EQ(Get<SceneFileHealth>("Root/Bad"), nullptr);
         }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "mesh": "meshes/box.obj"}]})", "Root/Bad",
         "SceneFileKinds.mesh: no loader for the asset type 'SfMesh'", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "sound": {"asset": "sounds/none.txt"}}]})",
         "Root/Bad", "SceneFileKinds.sound: no asset file 'sounds/none.txt'", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "sound": "sounds/bad.txt"}]})", "Root/Bad",
         "SceneFileKinds.sound: 'sounds/bad.txt' can't be read as a SfSound", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "sound": "sounds/throw.txt"}]})", "Root/Bad",
         "the SfSound loader failed on 'sounds/throw.txt': exploded", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileKinds", "sound": 5}]})", "Root/Bad",
         "SceneFileKinds.sound: expected {\"asset\": path}", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileLink", "enabled": false}]})", "Root/Bad",
         "SceneFileLink has no \"enabled\" flag", nullptr},
        {R"({"name": "Bad", "components": [{"type": "SceneFileHealth", "hp": 3, "fields": {"hp": 4}}]})", "Root/Bad",
         "SceneFileHealth.hp: given twice", [] { EXPECT_EQ(Get<SceneFileHealth>("Root/Bad")->hp, 3); }},
        {R"({"name": "Bad", "components": [{"type": "SceneFileAbstractBase"}]})", "Root/Bad",
         "SceneFileAbstractBase can't be placed on an object by itself", nullptr},
        {R"({"name": "Bad", "components": [{"hp": 3}]})", "Root/Bad", "a component needs a \"type\"", nullptr},
        {R"({"name": "Bad", "components": [5]})", "Root/Bad", "a component must be a JSON object", nullptr},
        {R"({"name": "Bad", "components": {"type": "SceneFileHealth"}})", "Root/Bad", "\"components\" must be a list",
         nullptr},
        {R"({"name": "Bad", "layer": 40})", "Root/Bad", "\"layer\" must be an integer from 0 to 31",
         [] { EXPECT_EQ(At("Root/Bad")->layer, 0); }},
        {R"({"name": "Bad", "positon": [1, 2, 3], "position": [0, 1, 0]})", "Root/Bad", "unknown key 'positon'",
         [] { ExpectNear(At("Root/Bad")->transform()->localPosition(), Vector3(0, 1, 0)); }},
        {R"({"name": "Bad", "rotation": [0, 90]})", "Root/Bad", "\"rotation\" must be Euler degrees", nullptr},
        {R"({"name": "Bad", "active": "no"})", "Root/Bad", "\"active\" must be true or false",
         [] { EXPECT_TRUE(At("Root/Bad")->activeSelf()); }},
        {R"({"components": [{"type": "SceneFileHealth"}]})", "Root/GameObject", "the object has no \"name\"",
         [] { EXPECT_NE(Get<SceneFileHealth>("Root/GameObject"), nullptr); }},
        {R"(42)", "Root", "an object must be a JSON object, not 42", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        log.Clear();
        // The case is placed as a child of Root, so its path starts with "Root/". After follows it
        // to prove that loading goes on past the faulty object.
        ASSERT_TRUE(Load(std::string(R"({"objects": [{"name": "Root", "children": [)") + c.object +
                         R"(]}, {"name": "After", "components": [{"type": "SceneFileHealth", "hp": 5}]}]})"));
        EXPECT_FALSE(report.refused);
        // Exactly one: a mistake must not set off follow-up messages elsewhere, and no part of it
        // may go unreported.
        ASSERT_EQ(report.problems.size(), 1u);
        const LoadProblem& p = report.problems[0];
        EXPECT_EQ(p.file, "test.json");
        EXPECT_EQ(p.objectPath, c.path);
        EXPECT_NE(p.what.find(c.what), std::string::npos) << p.what;
        // Pins the log line as file, object path and message joined by ": ". For the case 42 the
        // path is just "Root", the parent, as there is no object that could have a name.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "test.json: " + std::string(c.path) + ": " + p.what));
        ASSERT_NE(Get<SceneFileHealth>("After"), nullptr);
        EXPECT_EQ(Get<SceneFileHealth>("After")->hp, 5);
        // A std::function made from nullptr is empty and tests as false; calling it would throw.
        if (c.check) c.check();
    }
}

TEST_F(SceneFileTest, UnknownTopLevelKeysAreProblemsOfTheWholeFile) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "A"}], "version": 2})"));
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].objectPath, "");
    EXPECT_EQ(report.problems[0].what, "unknown top-level key 'version'");
    // With no object to blame, the path is empty and the log line leaves that part out instead of
    // showing two colons in a row.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test.json: unknown top-level key 'version'"));
    EXPECT_NE(At("A"), nullptr);
}

TEST_F(SceneFileTest, StrictLoadingRefusesAFileWithAnyProblem) {
    const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})";
    Write("scenes/loose.json", text);
    SceneFiles::Install(dir.string());
    // Not strict yet: the unknown component is only a problem, and A is loaded without it. The
    // same file is refused further down, so the switch alone makes the difference.
    ASSERT_TRUE(SceneManager::LoadSceneNow("loose"));
    EXPECT_NE(At("A"), nullptr);

    ASSERT_TRUE(Load(R"({"objects": [{"name": "Keep"}]})"));
    SceneFiles::strict = true;
    // Needed because Load put its own callback in as the scene source; without this, "loose" would
    // be built from the Keep text.
    SceneFiles::Install(dir.string());
    EXPECT_FALSE(SceneManager::LoadSceneNow("loose"));
    // The refusal must come before the running scene is given up, so Keep survives and nothing of
    // the refused file appears.
    EXPECT_NE(At("Keep"), nullptr);
    EXPECT_EQ(At("A"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "strict loading"));
}

// ---------------------------------------------------------------- refusals

TEST_F(SceneFileTest, FilesOfTheWrongShapeAreRefusedAndTheCurrentSceneStays) {
    struct Case {
        const char* name;
        const char* text; // null: no file at all
        const char* why;
    };
    // Deep enough that reading it recursively could run out of stack.
    const std::string deep = R"({"objects": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // "missing" and the last three entries have no text. The first stays absent, the others are
    // created by hand below. An empty string is not null, so "empty" does get a file, one with no
    // bytes in it.
    const Case cases[] = {
        {"missing", nullptr, "no such file"},
        {"deep", deep.c_str(), "nested deeper than 200 levels"},
        {"truncated", R"({"objects": [{"name": "A"})", "not valid JSON: parse error at line 1"},
        {"empty", "", "not valid JSON"},
        {"list", R"([{"name": "A"}])", "the top level must be an object"},
        {"noobjects", R"({"name": "A"})", "must hold an \"objects\" list"},
        {"objectsmap", R"({"objects": {"name": "A"}})", "must hold an \"objects\" list"},
        // Made below: read, each would hang the game or exhaust its memory.
        {"folder", nullptr, "a folder, not a file"},
        {"fifo", nullptr, "not a regular file"},
        {"huge", nullptr, "2500000000 bytes, more than the"},
    };
    fs::create_directories(dir / "scenes" / "folder.json");
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The
    // loader must therefore look at the kind of file before it opens it, or this test would never
    // end.
    ASSERT_EQ(mkfifo((dir / "scenes" / "fifo.json").c_str(), 0644), 0);
    Write("scenes/huge.json", "{}");
    // The size is above what a signed 32-bit integer can hold, so the expected text with
    // 2500000000 also shows that the size isn't cut down on its way into the message.
    fs::resize_file(dir / "scenes" / "huge.json", 2500000000ull); // sparse: takes no disk
    // Puts a known scene named "test" in place first. Install afterwards switches the source back
    // to files on disk.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Keep"}]})"));
    SceneFiles::Install(dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        if (c.text) Write(std::string("scenes/") + c.name + ".json", c.text);
        const std::string file = SceneFiles::ScenePath(c.name);

        LoadReport r;
        {
            // Sends whatever is built into the template scene instead of the active one, so an
            // empty template scene afterwards shows that a refused file left nothing. The inner
            // braces end the redirection before LoadSceneNow runs.
            SceneBuildScope scope(SceneManager::GetTemplateScene());
            EXPECT_FALSE(SceneFiles::BuildScene(file, r));
        }
        EXPECT_TRUE(r.refused);
        EXPECT_NE(r.refusal.find(c.why), std::string::npos) << r.refusal;
        EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": " + r.refusal));
        EXPECT_EQ(SceneManager::GetTemplateScene().rootCount(), 0);

        // The same file again, now through the scene manager: the load has to fail and the scene
        // "test" with Keep must still be the active one.
        EXPECT_FALSE(SceneManager::LoadSceneNow(c.name));
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "test");
        EXPECT_NE(At("Keep"), nullptr);
    }
}

TEST_F(SceneFileTest, TemplateFilesMustHoldOneObject) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {R"([{"name": "A"}])", "a template file holds one object, not"},
        {R"({"objects": [{"name": "A"}]})", "this one has a scene's \"objects\" list"},
        {R"({"name": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoadReport r;
        // Building a template needs a target scene; the scope lasts for one round of the loop, so
        // each case starts with its own.
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        EXPECT_EQ(SceneFiles::BuildTemplateFromText(c.text, "t.json", r), nullptr);
        EXPECT_TRUE(r.refused);
        EXPECT_NE(r.refusal.find(c.why), std::string::npos) << r.refusal;
        EXPECT_EQ(SceneManager::GetTemplateScene().rootCount(), 0);
    }
}

// ---------------------------------------------------------------- installed scene files

TEST_F(SceneFileTest, InstalledScenesLoadByName) {
    // Scene 1 uses a template that nothing has loaded yet, so loading the scene must fetch
    // prefabs/Crate.json by itself.
    Write("scenes/1.json", R"({"objects": [{"template": "Crate", "name": "Box", "position": [0, 0, 3]}]})");
    Write("scenes/2.json", R"({"objects": [{"name": "Two"}]})");
    Write("prefabs/Crate.json", R"({"name": "Crate", "components": [{"type": "SceneFileHealth", "hp": 12}]})");
    SceneFiles::Install(dir.string());
    EXPECT_EQ(SceneFiles::AssetDir(), dir.string());
    EXPECT_EQ(SceneFiles::ScenePath("1"), dir.string() + "/scenes/1.json");

    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "1");
    ASSERT_NE(Get<SceneFileHealth>("Box"), nullptr);
    EXPECT_EQ(Get<SceneFileHealth>("Box")->hp, 12);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // LoadScene only asks for the change and Engine::Step carries it out, unlike LoadSceneNow,
    // which is finished when it returns.
    SceneManager::LoadScene("2");
    Engine::Step(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "2");
    EXPECT_NE(At("Two"), nullptr);
    // The new scene replaces the old one, so Box must be gone and not merely joined by Two.
    EXPECT_EQ(At("Box"), nullptr);
}

// ---------------------------------------------------------------- assets

TEST_F(SceneFileTest, AssetsLoadOnceByPathUntilTheEngineResets) {
    auto a = AssetDatabase::Load<SfSound>("sounds/shot.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "bang");
    // The same pointer, not just equal text: a second load by the same path shares the asset
    // already in memory.
    EXPECT_EQ(AssetDatabase::Load<SfSound>("sounds/shot.txt"), a);
    EXPECT_EQ(AssetDatabase::FullPath("sounds/shot.txt"), (dir / "sounds/shot.txt").string());

    Engine::Reset();
    auto b = AssetDatabase::Load<SfSound>("sounds/shot.txt");
    ASSERT_TRUE(b);
    // The variable a still owns the old asset here, so its address can't be reused and a different
    // pointer does mean a fresh load. It also shows that the loader registered in SetUp outlives
    // the reset.
    EXPECT_NE(b, a);

    // The file exists and was read as an SfSound above, so the failure comes from the asked-for
    // type alone.
    EXPECT_FALSE(AssetDatabase::Load("SfMesh", "sounds/shot.txt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loader for the asset type 'SfMesh'"));
    EXPECT_FALSE(AssetDatabase::Load<SfSound>("sounds/throw.txt")); // the loader's exception stays inside
    EXPECT_TRUE(log.Contains(LogLevel::Error, "exploded"));
}
