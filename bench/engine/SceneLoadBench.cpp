// Scene load time: a 5,000-object scene file (nested, several components with several fields each) through
// LoadSceneNow.
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// Generates a JSON scene as text and times how long SceneManager takes to turn it into objects.
// The component types here exist to be named in that text: each Reflect ties a JSON field name to
// a member, so those names must match what MakeScene writes. BM_LoadScene5000 installs a scene
// source that serves the text for every name except "empty", then alternates an untimed empty load
// with the timed full one.
class BenchSceneHealth : public Behaviour {
    HARROW_CLASS(BenchSceneHealth, Behaviour)
public:
    int hp = 100;
    float armor = 0, regen = 0;
    std::string faction;
    Color tint;
    static void Reflect(ClassBuilder<BenchSceneHealth>& c) {
        c.Field("hp", &BenchSceneHealth::hp);
        c.Field("armor", &BenchSceneHealth::armor);
        c.Field("regen", &BenchSceneHealth::regen);
        c.Field("faction", &BenchSceneHealth::faction);
        c.Field("tint", &BenchSceneHealth::tint);
    }
};

// Covers the field kinds the health component lacks: a flag, an object reference, a list of
// vectors and a curve.
class BenchSceneMover : public Behaviour {
    HARROW_CLASS(BenchSceneMover, Behaviour)
public:
    float speed = 1;
    bool loop = false;
    Ref<GameObject> target;
    std::vector<Vector3> waypoints;
    AnimationCurve ease;
    static void Reflect(ClassBuilder<BenchSceneMover>& c) {
        c.Field("speed", &BenchSceneMover::speed);
        c.Field("loop", &BenchSceneMover::loop);
        c.Field("target", &BenchSceneMover::target);
        c.Field("waypoints", &BenchSceneMover::waypoints);
        c.Field("ease", &BenchSceneMover::ease);
    }
};

// Both references are written in the scene text as object paths, while the fields are typed as
// components. Every generated object carries a BenchSceneHealth, so the health path always names
// an object that has one.
class BenchSceneLink : public Component {
    HARROW_CLASS(BenchSceneLink, Component)
public:
    Ref<Transform> anchor;
    Ref<BenchSceneHealth> health;
    Vector3 offset;
    static void Reflect(ClassBuilder<BenchSceneLink>& c) {
        c.Field("anchor", &BenchSceneLink::anchor);
        c.Field("health", &BenchSceneLink::health);
        c.Field("offset", &BenchSceneLink::offset);
    }
};

// 500 squads of 10: a leader with three fire teams below it, each a chain of three (team leader,
// rifleman, gunner), so paths run four deep. Every object has three components with several fields;
// references point back up the squad and forward to the next squad.
std::string MakeScene(int squads) {
    std::ostringstream s;
    // Leaves the object's closing brace unwritten so that the caller can append a "children" array
    // first. Each call therefore needs a matching brace later.
    auto soldier = [&](int squad, int n, const std::string& name, const std::string& anchor) {
        // The number n runs from 0 to 9 within a squad and sets the x position, the rotation and
        // the hit points, 50 to 59. The target is the next squad, wrapping from 499 to 0, so most
        // targets name an object that comes later in the text.
        s << R"({"name": ")" << name << R"(", "tag": "Enemy", "layer": 9, "position": [)" << n << ", 0, " << squad
          << R"(], "rotation": [0, )" << (n * 30) % 360 << R"(, 0], "components": [)"
          << R"({"type": "BenchSceneHealth", "hp": )" << 50 + n
          << R"(, "armor": 0.5, "regen": 1.25, "faction": "red", )"
          << R"("tint": [1, 0.2, 0.2]}, )"
          << R"({"type": "BenchSceneMover", "speed": 3.5, "loop": true, "target": {"ref": "Squad)"
          << (squad + 1) % squads
          << R"("}, "waypoints": [[0, 0, 0], [5, 0, 5], [10, 0, 0]], "ease": [[0, 0], [1, 1]]}, )"
          << R"({"type": "BenchSceneLink", "anchor": {"ref": ")" << anchor << R"("}, "health": {"ref": "Squad)" << squad
          << R"("}, "offset": [0, 1.5, 0]}])";
    };
    s << R"({"objects": [)";
    for (int q = 0; q < squads; ++q) {
        const std::string squad = "Squad" + std::to_string(q);
        if (q) s << ", ";
        // The leader is its own anchor, as there is nobody above it in the squad.
        soldier(q, 0, squad, squad);
        s << R"(, "children": [)";
        for (int t = 0; t < 3; ++t) {
            // Team names repeat in every squad, so references use the full path, such as
            // "Squad7/Team2".
            const std::string team = squad + "/Team" + std::to_string(t);
            if (t) s << ", ";
            // Three numbers per team after the leader's 0: team 0 takes 1 to 3, team 1 takes 4 to
            // 6 and team 2 takes 7 to 9, which makes ten per squad.
            soldier(q, 1 + t * 3, "Team" + std::to_string(t), squad);
            s << R"(, "children": [)";
            soldier(q, 2 + t * 3, "Rifleman", team);
            s << R"(, "children": [)";
            soldier(q, 3 + t * 3, "Gunner", team + "/Rifleman");
            // Closes, from the inside out, the gunner, the rifleman's children and the rifleman,
            // then the team leader's children and the team leader.
            s << "}]}]}";
        }
        s << "]}";
    }
    s << "]}";
    return s.str();
}

void BM_LoadScene5000(benchmark::State& state) {
    Engine::Reset();
    const std::string text = MakeScene(500);
    LoadReport report;
    // The text and the report are captured by reference, so both must stay alive while scenes are
    // loaded. For "empty" it reports success without building anything.
    SceneManager::SetSceneSource([&](const std::string& name, std::string&) {
        if (name == "empty") return true;
        return SceneFiles::BuildSceneFromText(text, "bench.json", report);
    });
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadSceneNow("empty"); // the old scene's teardown is not the load's cost
        // Cleared before each load, so the check after the loop speaks for the last load only;
        // every load reads the same text.
        report = {};
        state.ResumeTiming();
        SceneManager::LoadSceneNow("squads");
        state.PauseTiming();
        // Counted with the clock stopped; 500 squads of 10 come to 5000.
        objects = Engine::ObjectCount();
        state.ResumeTiming();
    }
    if (!report.clean()) state.SkipWithError("the bench scene has problems");
    state.counters["objects"] = objects;
    state.counters["json_kb"] = static_cast<double>(text.size()) / 1024.0;
    Engine::Reset();
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

} // namespace
