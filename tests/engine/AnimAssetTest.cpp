// Clip and controller files: loaded through the asset database, named by scene files, problems reported.
#include "AnimTestSupport.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace animtest;
namespace fs = std::filesystem;

namespace {

// Tests here write JSON clips and controllers into a directory of their own, load them through
// AssetDatabase, AnimationClip::FromJson or a scene, then step frames and compare what the rig,
// transforms and log show. SetUp must install that directory before a test loads by relative path
// such as "anim/soldier.json". Scene then swaps in a source that builds from a string, while asset
// paths inside that string still resolve against the directory. The expected numbers rest on a
// step of one sixtieth of a second per frame, so Frames(15) is 0.25 seconds.
class AnimAssetTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // Process id plus test name keeps test processes running at the same time from sharing or
        // deleting each other's files.
        dir = fs::temp_directory_path() / ("anim-assets-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a directory left by an interrupted run could carry the same
        // name. Its old files would otherwise be visible to this test.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        SceneFiles::Install(dir.string());
    }
    void TearDown() override {
        SceneFiles::Install("");
        AnimTest::TearDown(); // drops the scene source Install set
        // Goes last, once nothing installed refers to the directory any more.
        fs::remove_all(dir);
    }

    // An ofstream doesn't create missing directories, hence the parent path first. The stream is a
    // temporary, destroyed at the end of its statement, so the text is flushed and the file closed
    // before the caller's next line loads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }

    // Builds the scene text into the running scene.
    bool Scene(const std::string& text) {
        // Reset for each call, so a test reads only the problems of its latest scene.
        report = {};
        // The text is captured by copy, but report is reached through this, so the source must not
        // be called after the fixture is gone. It ignores the scene name it is given: any scene
        // loaded while it is set gets this text. A refusal is passed on as the load error.
        SceneManager::SetSceneSource([this, text](const std::string&, std::string& error) {
            bool ok = SceneFiles::BuildSceneFromText(text, "test.json", report);
            if (!ok) error = report.refusal;
            return ok;
        });
        return SceneManager::LoadSceneNow("test");
    }

    // Root for the relative paths given to Write and for the asset paths in the tests.
    fs::path dir;
    LoadReport report;
};

// A soldier's body: "AnimState" picks idle, walk, run or attack; "Attack" plays the attack once.
const char* kSoldier = R"({
  "parameters": [
    {"name": "AnimState", "type": "Int", "default": 0},
    {"name": "Attack", "type": "Trigger"},
    {"name": "Pace", "type": "Float", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "anim/idle.json", "transitions": [
      {"to": "Walk", "conditions": [{"parameter": "AnimState", "mode": "Equals", "threshold": 1}], "duration": 0}
    ]},
    {"name": "Walk", "clip": "anim/walk.json", "speedParameter": "Pace", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "AnimState", "mode": "Equals", "threshold": 0}], "duration": 0.5}
    ]},
    {"name": "Attack", "clip": {"length": 0.5, "curves": [
        {"property": "AnimRig.amount", "keys": [[0, 7], [0.5, 7]]}],
       "events": [{"time": 0.25, "function": "Hit", "int": 3}]},
     "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]}
  ],
  "anyState": [
    {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}], "duration": 0, "canTransitionToSelf": false}
  ]
})";

// A flat curve: Idle holds amount at 0, which tells it apart from Attack's constant 7.
const char* kIdle = R"({"length": 1, "wrapMode": "Loop",
  "curves": [{"property": "AnimRig.amount", "keys": [[0, 0], [1, 0]]}]})";

// No "length" is given, so the last key makes the clip one second long. Amount climbs from 0 to 1
// over that second and so reads directly as the normalized time. The Legs angle peaks at 0.5, the
// same moment as the Step event.
const char* kWalk = R"({"wrapMode": "Loop",
  "curves": [
    {"property": "AnimRig.amount", "keys": [[0, 0], [1, 1]], "interpolation": "Linear"},
    {"path": "Legs", "property": "localEulerAngles.x", "keys": [[0, -30], [0.5, 30], [1, -30]], "interpolation": "Linear"}
  ],
  "events": [{"time": 0.5, "function": "Step"}]})";

TEST_F(AnimAssetTest, ControllerFileDrivesAnAnimatorEndToEnd) {
    Write("anim/soldier.json", kSoldier);
    Write("anim/idle.json", kIdle);
    Write("anim/walk.json", kWalk);
    auto c = AssetDatabase::Load<AnimatorController>("anim/soldier.json");
    ASSERT_NE(c, nullptr);
    // The JSON has no top-level name, so the controller takes it from the file name without its
    // extension.
    EXPECT_EQ(c->name, "soldier");
    ASSERT_EQ(c->layers.size(), 1u);
    EXPECT_EQ(c->layers[0].states.size(), 3u);
    EXPECT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(AssetDatabase::Load<AnimatorController>("anim/soldier.json"), c) << "loaded once, then shared";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Animator* a = Rigged(c);
    // The walk clip addresses this object by the path "Legs", relative to the animator's object,
    // so both the name and the parent matter.
    GameObject* legs = GameObject::Create("Legs");
    legs->transform()->SetParent(a->transform(), false);
    Frames(2);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");

    a->SetInteger("AnimState", 1);
    a->SetFloat("Pace", 2);
    // This frame only takes the transition, whose duration is 0. Walk starts at time 0 and
    // advances from the next frame on.
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).loop) << "a looping clip makes a looping state";
    Frames(15); // a quarter second at pace 2: half way through the walk
    EXPECT_NEAR(rig->amount, 0.5f, 1e-3);
    EXPECT_NEAR(legs->transform()->localEulerAngles().x, 30, 0.1f);
    // Two more frames carry the clip clearly past 0.5, where the event sits. A count of exactly
    // one also rules out a repeat on the later frame.
    Frames(2);
    EXPECT_EQ(std::count(rig->calls.begin(), rig->calls.end(), "Step"), 1);

    a->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Attack");
    EXPECT_FLOAT_EQ(rig->amount, 7);
    // Twenty frames are about 0.33 seconds: past the event at 0.25 but short of the clip's end at
    // 0.5. The event's int is appended to the recorded call, giving "Hit 3".
    Frames(20);
    EXPECT_NE(std::find(rig->calls.begin(), rig->calls.end(), "Hit 3"), rig->calls.end());
    // Attack returns to Idle by exit time alone. With AnimState still 1, Idle would move straight
    // on to Walk, so it is set to 0 before the clip ends. The next 15 frames bring the total to
    // 35, beyond the 30 that the clip lasts.
    a->SetInteger("AnimState", 0);
    Frames(15);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimAssetTest, SceneFileNamesTheController) {
    Write("anim/soldier.json", kSoldier);
    Write("anim/idle.json", kIdle);
    Write("anim/walk.json", kWalk);
    // The object carries an AnimRig and a Legs child because the soldier's clips animate both.
    ASSERT_TRUE(Scene(R"({"objects": [
      {"name": "Soldier", "components": [
        {"type": "AnimRig"},
        {"type": "Animator", "runtimeAnimatorController": "anim/soldier.json", "speed": 0.5, "updateMode": 1}
      ], "children": [{"name": "Legs"}]}
    ]})"));
    EXPECT_TRUE(report.clean());
    Animator* a = GameObject::Find("Soldier")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->runtimeAnimatorController, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    a->SetInteger("AnimState", 1);
    // One frame enters Walk and 60 play it. At speed 0.5, with Pace at its default of 1, that
    // second advances the one-second clip by half, hence 0.5 below.
    Frames(61);
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
}

TEST_F(AnimAssetTest, SceneFileGivesTheLegacyPlayerItsClips) {
    Write("anim/fired_anim_1.json", R"({"length": 0.5,
      "curves": [{"property": "localScale.x", "keys": [[0, 0], [0.5, 1]], "interpolation": "Linear"}]})");
    Write("anim/spin.json", R"({"wrapMode": "Loop",
      "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]], "interpolation": "Linear"}]})");
    ASSERT_TRUE(Scene(R"({"objects": [
      {"name": "Badge", "components": [
        {"type": "Animation", "clip": "anim/fired_anim_1.json",
         "clips": ["anim/fired_anim_1.json", "anim/spin.json"], "wrapMode": 0}
      ]}
    ]})"));
    EXPECT_TRUE(report.clean());
    Animation* anim = GameObject::Find("Badge")->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    // fired_anim_1 is named both as "clip" and in "clips", yet counts once.
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_FLOAT_EQ(anim->GetClip("fired_anim_1")->length, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetClip("spin")->length, 1);
    // Nothing called Play: the component starts its "clip" by itself once the scene is loaded.
    EXPECT_TRUE(anim->IsPlaying("fired_anim_1"));
    // A quarter second of a half-second clip scaling x from 0 to 1 gives 0.5.
    Frames(15);
    EXPECT_NEAR(anim->transform()->localScale().x, 0.5f, 1e-3);
}

// A key is [time, value] or [time, value, in tangent, out tangent], and "inf" as a tangent makes a
// step. The last key, at 2, lies beyond the last event, at 1.5, so it sets the length.
TEST_F(AnimAssetTest, ClipFileReadsKeysTangentsEventsAndWrapMode) {
    auto clip = AnimationClip::FromJson(R"({
      "name": "pop", "frameRate": 30, "wrapMode": "PingPong",
      "curves": [
        {"property": "AnimRig.amount", "keys": [[0, 0, 0, 2], [1, 1, 0, 0]]},
        {"path": "Lamp", "property": "activeSelf", "keys": [[0, 1], [0.5, 0]], "interpolation": "Constant"},
        {"property": "AnimRig.level", "keys": [[0, 0, "inf", "inf"], [2, 5]]}
      ],
      "events": [{"time": 1.5, "function": "Say", "string": "late"}, {"time": 0.5, "function": "Push", "float": 0.5}]
    })",
                                        "pop.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "pop");
    EXPECT_FLOAT_EQ(clip->frameRate, 30);
    EXPECT_EQ(clip->wrapMode, AnimationWrapMode::PingPong);
    EXPECT_TRUE(clip->isLooping());
    EXPECT_FLOAT_EQ(clip->length, 2) << "the last key or event ends the clip";
    ASSERT_EQ(clip->curves().size(), 3u);
    EXPECT_FLOAT_EQ(clip->curves()[0].curve[0].outTangent, 2);
    EXPECT_EQ(clip->curves()[1].path, "Lamp");
    EXPECT_FLOAT_EQ(clip->curves()[1].curve.Evaluate(0.4f), 1) << "constant keys hold";
    EXPECT_FLOAT_EQ(clip->curves()[2].curve.Evaluate(1.9f), 0) << "a stepped key holds";
    ASSERT_EQ(clip->events().size(), 2u);
    // The file lists the event at 1.5 first, so this order can only come from sorting.
    EXPECT_EQ(clip->events()[0].functionName, "Push") << "events are kept in time order";
    EXPECT_FLOAT_EQ(clip->events()[0].floatParameter, 0.5f);
    EXPECT_EQ(clip->events()[1].stringParameter, "late");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Eight mistakes, eight errors: an unknown wrap mode, an unknown key, a curve without keys, one
// without a property, a key of three numbers, an unknown interpolation, an event without a time
// and a string where an int belongs. A new message, or two merged into one, changes the count.
TEST_F(AnimAssetTest, ClipFileProblemsAreReportedAndSkipped) {
    auto clip = AnimationClip::FromJson(R"({
      "length": 1, "wrapMode": "Sometimes", "speed": 2,
      "curves": [
        {"property": "AnimRig.amount", "keys": [[0, 0], [1, 1]]},
        {"property": "AnimRig.amount"},
        {"keys": [[0, 0]]},
        {"property": "AnimRig.amount", "keys": [[0, 0, 1]]},
        {"property": "AnimRig.flag", "keys": [[0, 0]], "interpolation": "Cubic"}
      ],
      "events": [{"function": "Step"}, {"time": 0.2, "function": "Step", "int": "three"}]
    })",
                                        "bad_clip.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 8);
    for (const LogEntry& e : log.entries()) EXPECT_NE(e.message.find("bad_clip.json"), std::string::npos) << e.message;

    // Earlier errors are dropped so the check below sees only these two calls. The first text is
    // valid JSON but not an object, the second is cut off; neither yields a clip.
    log.Clear();
    EXPECT_EQ(AnimationClip::FromJson("[1, 2]", "list.json"), nullptr);
    EXPECT_EQ(AnimationClip::FromJson("{\"length\": ", "cut.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.json"));
}

TEST_F(AnimAssetTest, ControllerProblemsNameTheFileAndTheState) {
    Write("anim/broken.json", R"({
      "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Go", "type": "Bool"}, {"name": "X", "type": "Vector"}],
      "defaultState": "Nowhere",
      "states": [
        {"name": "A", "clip": "anim/missing.json", "transitions": [
          {"to": "B", "conditions": [{"parameter": "Go", "mode": "Greater", "threshold": 1}]},
          {"to": "Nowhere", "conditions": [{"parameter": "Go"}]},
          {"to": "B", "conditions": [{"parameter": "Gone", "mode": "If"}]},
          {"to": "B"}
        ]},
        {"name": "B", "speedParameter": "Go", "colour": "red"},
        {"name": "A"}
      ]
    })");
    auto c = AssetDatabase::Load<AnimatorController>("anim/broken.json");
    ASSERT_NE(c, nullptr) << "a controller with problems still loads";
    // Three states are listed, but the second "A" is not added.
    EXPECT_EQ(c->layers[0].states.size(), 2u);
    const char* expected[] = {"declared twice",
                              "unknown type",
                              "no default state 'Nowhere'",
                              "no clip 'anim/missing.json'",
                              "can't test 'Go' with Greater",
                              "unknown state 'Nowhere'",
                              "unknown parameter 'Gone'",
                              "neither a condition nor an exit time",
                              "no float parameter",
                              "unknown key \"colour\""};
    for (const char* e : expected) EXPECT_TRUE(log.Contains(LogLevel::Error, e)) << e;
    for (const LogEntry& e : log.entries()) {
        // The missing clip is also reported by the database, in a message about the clip's path
        // rather than the controller, so that one is exempt from naming broken.json.
        const bool fromTheDatabase = e.message.find("Can't load an asset") != std::string::npos;
        if (e.level == LogLevel::Error && !fromTheDatabase) {
            EXPECT_NE(e.message.find("broken.json"), std::string::npos) << e.message;
        }
    }

    // The machine runs with what loaded: none of the broken transitions is ever taken.
    Animator* a = Rigged(c);
    // Go is still a trigger despite its second declaration as a Bool. If a transition had been
    // kept with its bad condition merely removed, it would be free to fire and A would give way to
    // B within these frames.
    a->SetTrigger("Go");
    Frames(5);
    EXPECT_EQ(a->GetCurrentStateName(0), "A");
}

// Three failures that leave nothing to run: text that doesn't parse, an object with no states or
// layers, and no file at all. Each gives null, unlike a controller with faulty parts, which loads
// with errors.
TEST_F(AnimAssetTest, UnreadableControllerFileIsRefused) {
    Write("anim/text.json", "this is not json");
    Write("anim/empty.json", "{}");
    EXPECT_EQ(AssetDatabase::Load<AnimatorController>("anim/text.json"), nullptr);
    EXPECT_EQ(AssetDatabase::Load<AnimatorController>("anim/empty.json"), nullptr);
    EXPECT_EQ(AssetDatabase::Load<AnimatorController>("anim/absent.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs \"states\" or \"layers\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "absent.json"));
}

TEST_F(AnimAssetTest, LayersAndInlineClipsInOneFile) {
    Write("anim/rig.json", R"({
      "parameters": [{"name": "Aiming", "type": "Bool"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Stand", "clip": {"curves": [{"property": "AnimRig.amount", "keys": [[0, 1]]}]}}]},
        {"name": "Arms", "weight": 0.5, "defaultState": "Down", "states": [
          {"name": "Down", "transitions": [{"to": "Up", "conditions": [{"parameter": "Aiming", "mode": "If"}], "duration": 0}]},
          {"name": "Up", "clip": {"curves": [{"property": "AnimRig.amount", "keys": [[0, 5]]}]}}
        ]}
      ]
    })");
    auto c = AssetDatabase::Load<AnimatorController>("anim/rig.json");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(c->layers.size(), 2u);
    // An inline clip has no file to be named after, so it takes the name of its state.
    EXPECT_EQ(c->layers[1].states[1].motion->name, "Up");
    Animator* a = Rigged(c);
    Frames(1);
    // Down has no clip, so the upper layer adds nothing despite its weight of 0.5, and Base's 1
    // comes through unchanged.
    EXPECT_FLOAT_EQ(rig->amount, 1);
    a->SetBool("Aiming", true);
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(1), "Up");
    // Arms now blends over Base at half weight: 1 + (5 - 1) * 0.5 = 3.
    EXPECT_FLOAT_EQ(rig->amount, 3);
}

} // namespace
