// Loading and unloading a scene of many root objects: both must grow linearly with the count
// (compare the 25k and 100k rows).
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// A behaviour that joins the per-frame list, so unloading also takes every object off it.
class BenchTeardownCrate : public Behaviour {
    HARROW_CLASS(BenchTeardownCrate, Behaviour)
public:
    int hp = 10;
    void Update() override { ++frames; }
    int frames = 0;
    static void Reflect(ClassBuilder<BenchTeardownCrate>& c) { c.Field("hp", &BenchTeardownCrate::hp); }
};

std::string MakeRoots(int count) {
    std::ostringstream s;
    s << R"({"objects": [)";
    for (int i = 0; i < count; ++i)
        s << (i ? ", " : "") << R"({"name": "Crate)" << i << R"(", "position": [)" << i % 300 << ", 0, " << i / 300
          << R"(], "components": [{"type": "BenchTeardownCrate", "hp": )" << 1 + i % 50 << "}]}";
    s << "]}";
    return s.str();
}

void InstallSource(const std::string& text, LoadReport& report) {
    SceneManager::SetSceneSource([&](const std::string& name, std::string&) {
        if (name == "empty") return true;
        report = {};
        return SceneFiles::BuildSceneFromText(text, "crates.json", report);
    });
}

void BM_LoadRoots(benchmark::State& state) {
    Engine::Reset();
    const std::string text = MakeRoots(static_cast<int>(state.range(0)));
    LoadReport report;
    InstallSource(text, report);
    for (auto _ : state) {
        SceneManager::LoadSceneNow("crates");
        state.PauseTiming();
        if (Engine::ObjectCount() != state.range(0)) state.SkipWithError("the scene did not load whole");
        SceneManager::LoadSceneNow("empty");
        state.ResumeTiming();
    }
    if (!report.clean()) state.SkipWithError("the bench scene has problems");
    state.counters["objects"] = static_cast<double>(state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_LoadRoots)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UnloadRoots(benchmark::State& state) {
    Engine::Reset();
    const std::string text = MakeRoots(static_cast<int>(state.range(0)));
    LoadReport report;
    InstallSource(text, report);
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadSceneNow("crates");
        Engine::Step(1.0 / 60.0); // one frame run, so the objects are on their lists
        state.ResumeTiming();
        SceneManager::LoadSceneNow("empty");
        state.PauseTiming();
        if (Engine::ObjectCount() != 0) state.SkipWithError("objects were left behind");
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_UnloadRoots)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Roots destroyed one at a time while the scene lives, the newest last (not the cheap end).
void BM_DestroyRootsOneByOne(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> made;
        made.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) made.push_back(GameObject::Create("Root"));
        state.ResumeTiming();
        for (GameObject* go : made) Object::DestroyImmediate(go);
    }
    state.counters["objects"] = count;
    Engine::Reset();
}
BENCHMARK(BM_DestroyRootsOneByOne)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
