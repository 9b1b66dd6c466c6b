// The gameplay scene "1": how long it takes to load, and what a frame costs once the tap to start
// has brought out the level's first batch of enemies.
#include "BenchWindow.h"
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/ai/AI.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GLBackend.h"
#include "engine/render/gl/GLFunctions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Prepare() {
    Engine::Reset();
    SceneFiles::Install(HARROW_ASSET_DIR);
    // The environments' navigation meshes are built once and then read from this cache.
    NavMesh::SetCacheDirectory((std::filesystem::temp_directory_path() / "harrow-bench-nav").string());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    Random::InitState(7);
}

void BM_LevelSceneLoad(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        SceneManager::LoadSceneNow("1");
        Engine::Step(kFrame);
    }
    Engine::Reset();
}
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMillisecond);

// A fresh install's first level: load, tap, and the first frames that need the navigation mesh,
// with an empty cache. range(0) 1: the meshes baked with the build are there; 0: they are not.
void BM_LevelFirstLoadFreshInstall(benchmark::State& state) {
    const auto fresh = std::filesystem::temp_directory_path() / "harrow-bench-nav-fresh";
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        std::filesystem::remove_all(fresh);
        NavMesh::SetCacheDirectory(fresh.string());
        NavMesh::SetBakedDirectory(state.range(0) ? HARROW_NAV_BAKED_DIR : "");
        state.ResumeTiming();
        SceneManager::LoadSceneNow("1");
        Engine::Step(kFrame);
        if (game_starter* starter = Object::FindObjectOfType<game_starter>()) starter->start_the_game();
        for (int i = 0; i < 10; ++i) Engine::Step(kFrame);
    }
    state.counters["nav_builds"] = NavMesh::buildCount();
    NavMesh::SetBakedDirectory("");
    std::filesystem::remove_all(fresh);
    Engine::Reset();
}
BENCHMARK(BM_LevelFirstLoadFreshInstall)->ArgName("baked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loads scene "1" at level `level`, takes the tap and steps until its first module's enemies are out.
EnemyWaveSystem* StartLevel(benchmark::State& state, int level) {
    Prepare();
    GameManager::level_no = level;
    SceneManager::LoadSceneNow("1");
    Engine::Step(kFrame);
    game_starter* starter = Object::FindObjectOfType<game_starter>();
    if (!starter) {
        state.SkipWithError("scene 1 has no level start");
        return nullptr;
    }
    starter->start_the_game();
    for (int i = 0; i < 10; ++i) Engine::Step(kFrame); // the navigation mesh is ready and the batch is placed
    EnemyWaveSystem* director = Object::FindObjectOfType<EnemyWaveSystem>();
    if (!director) state.SkipWithError("scene 1 has no wave director");
    return director;
}

void Finish(benchmark::State& state, EnemyWaveSystem* director) {
    state.counters["enemies"] = director ? static_cast<double>(director->EnemySpawned.size()) : 0;
    // Soldiers in the level at the end of the run (alive or falling).
    state.counters["soldiers"] = static_cast<double>(Object::FindObjectsOfType<AI>().size());
    GameManager::level_no = 1;
    Engine::Reset();
}

// Level `state.range(0)` after the tap, headless: the simulation alone, over the first ten seconds
// of play (a fixed count, so that a faster build times the same frames, all with the player alive).
void BM_LevelFrameAfterTheTap(benchmark::State& state) {
    EnemyWaveSystem* director = StartLevel(state, static_cast<int>(state.range(0)));
    if (!director) return;
    const uint64_t layouts = Canvas::layoutCount(), meshes = Canvas::meshBuildCount();
    for (auto _ : state) Engine::Step(kFrame);
    // What the HUD placed and rebuilt a frame: only what changed.
    const double frames = static_cast<double>(state.iterations());
    state.counters["ui_placed"] = static_cast<double>(Canvas::layoutCount() - layouts) / frames;
    state.counters["ui_meshes"] = static_cast<double>(Canvas::meshBuildCount() - meshes) / frames;
    // Against the elements there are, which every frame's walk used to place twice.
    state.counters["ui_elements"] = static_cast<double>(Object::FindObjectsOfType<RectTransform>().size());
    Finish(state, director);
}
BENCHMARK(BM_LevelFrameAfterTheTap)->Arg(4)->Arg(30)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same frame drawn into a 1280x720 window: the main thread's whole frame (simulation,
// building and submitting the draws; llvmpipe shades vertices inside the draw calls), with the
// rasteriser's own threads waited for outside the timing. With range(1) set, every GL call does
// nothing: what is left is the engine's own CPU work, to set the drawn frame against.
void BM_LevelFrameDrawn(benchmark::State& state) {
    if (!bench::OpenWindow(state)) return;
    const bool nullDriver = state.range(1) != 0;
    EnemyWaveSystem* director = StartLevel(state, static_cast<int>(state.range(0)));
    if (!director) {
        Window::Close();
        return;
    }
    gl_backend::WaitForGpu();
    // Mean and most per frame over the timed frames.
    double draws = 0, triangles = 0, canvas = 0, billboards = 0;
    int maxDraws = 0, maxTriangles = 0, frames = 0;
    if (nullDriver) glfn::UseNullDriver(true);
    for (auto _ : state) {
        Engine::Step(kFrame);
        state.PauseTiming();
        if (!nullDriver) gl_backend::WaitForGpu();
        const RenderStats& s = RenderStats::last();
        draws += s.drawCalls;
        triangles += s.triangles;
        canvas += s.canvasCommands;
        billboards += s.billboards;
        maxDraws = std::max(maxDraws, s.drawCalls);
        maxTriangles = std::max(maxTriangles, s.triangles);
        ++frames;
        state.ResumeTiming();
    }
    if (nullDriver) glfn::UseNullDriver(false);
    if (frames > 0) {
        state.counters["draw_calls"] = draws / frames;
        state.counters["draw_calls_max"] = maxDraws;
        state.counters["triangles"] = triangles / frames;
        state.counters["triangles_max"] = maxTriangles;
        state.counters["canvas_draws"] = canvas / frames;
        state.counters["billboards"] = billboards / frames;
    }
    Finish(state, director);
    Window::Close();
}
// Level 4 brings out 3 soldiers, level 30 brings out 23.
BENCHMARK(BM_LevelFrameDrawn)
    ->ArgNames({"level", "null_driver"})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({30, 0})
    ->Args({30, 1})
    ->Unit(benchmark::kMicrosecond);

// The drawn frame against the null-driver frame in one run, on the same frames: each step's
// state is drawn twice, once into the window (with its swap; the rasteriser's threads waited for
// outside the timing) and once with every GL call doing nothing, the engine's own CPU work. The
// iteration time is the drawn frame; the counters give both, the simulation's step, and their ratio
// (present_ms: the part of the drawn frame spent in the swap).
void BM_LevelFrameDrawnAgainstNullDriver(benchmark::State& state) {
    if (!bench::OpenWindow(state)) return;
    EnemyWaveSystem* director = StartLevel(state, static_cast<int>(state.range(0)));
    if (!director) {
        Window::Close();
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double drawn = 0, null = 0, step = 0, draws = 0, triangles = 0, present = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The simulation moves on; its own drawing is left to the null driver.
        glfn::UseNullDriver(true);
        const Clock::time_point s0 = Clock::now();
        Engine::Step(kFrame);
        step += ms(Clock::now() - s0);
        glfn::UseNullDriver(false);
        null += bench::NullDriverFrameMs();
        state.ResumeTiming();
        const Clock::time_point d0 = Clock::now();
        gl_backend::RenderFrame();
        const Clock::time_point p0 = Clock::now();
        Window::Present();
        drawn += ms(Clock::now() - d0);
        present += ms(Clock::now() - p0);
        state.PauseTiming();
        gl_backend::WaitForGpu();
        draws += RenderStats::last().drawCalls;
        triangles += RenderStats::last().triangles;
        ++frames;
        state.ResumeTiming();
    }
    if (frames > 0) {
        state.counters["drawn_ms"] = drawn / frames;
        state.counters["present_ms"] = present / frames;
        state.counters["null_driver_ms"] = null / frames;
        state.counters["step_ms"] = step / frames;
        state.counters["drawn_vs_null"] = null > 0 ? drawn / null : 0;
        // The whole frame's main thread (simulation and drawing) against the same with the null driver.
        state.counters["frame_vs_null_frame"] = step > 0 ? (step - null + drawn) / step : 0;
        state.counters["draw_calls"] = draws / frames;
        state.counters["triangles"] = triangles / frames;
    }
    Finish(state, director);
    Window::Close();
}
BENCHMARK(BM_LevelFrameDrawnAgainstNullDriver)->ArgName("level")->Arg(4)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
