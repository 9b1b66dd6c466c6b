// The gameplay scene "1": how long it takes to load, and what a frame costs once the tap to start
// has brought out the level's first batch of enemies.
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <benchmark/benchmark.h>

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

// Level `state.range(0)` after the tap: its first module's enemies are out.
void BM_LevelFrameAfterTheTap(benchmark::State& state) {
    Prepare();
    GameManager::level_no = static_cast<int>(state.range(0));
    SceneManager::LoadSceneNow("1");
    Engine::Step(kFrame);
    game_starter* starter = Object::FindObjectOfType<game_starter>();
    if (!starter) {
        state.SkipWithError("scene 1 has no level start");
        return;
    }
    starter->start_the_game();
    for (int i = 0; i < 10; ++i)
        Engine::Step(kFrame); // the navigation mesh is ready and the batch is placed
    EnemyWaveSystem* director = Object::FindObjectOfType<EnemyWaveSystem>();
    for (auto _ : state)
        Engine::Step(kFrame);
    state.counters["enemies"] = director ? static_cast<double>(director->EnemySpawned.size()) : 0;
    GameManager::level_no = 1;
    Engine::Reset();
}
BENCHMARK(BM_LevelFrameAfterTheTap)->Arg(4)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
