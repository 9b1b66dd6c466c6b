// navbake: builds the gameplay scene's navigation meshes, one for each of its environments, into a
// folder the game reads them from, so no player waits for a build on a first level load.
//
//   navbake ASSET_DIR OUT_DIR
//
// It plays the level's start as the game does (load, tap to start) with seeds until every
// environment has come up, and keeps what the meshes' cache writes. The files are keyed by the
// geometry, so a scene that changes after baking simply misses them and builds at load.
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: navbake ASSET_DIR OUT_DIR\n");
        return 2;
    }
    const std::string assets = argv[1];
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const auto& e : fs::directory_iterator(out, ec))
        if (e.path().extension() == ".navmesh") fs::remove(e.path(), ec); // no stale mesh stays
    Log::SetConsoleLevel(LogLevel::Error);
    std::set<int> seen;
    size_t environments = 1;
    for (int seed = 1; seed <= 64 && seen.size() < environments; ++seed) {
        Engine::Reset();
        SceneFiles::Install(assets);
        NavMesh::SetCacheDirectory(out.string());
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CombinedGameplayTut", 1);
        Random::InitState(uint32_t(seed));
        if (!SceneManager::LoadSceneNow("1")) {
            std::fprintf(stderr, "navbake: can't load the scene '1'\n");
            return 1;
        }
        Engine::Step(1.0 / 60);
        game_starter* starter = Object::FindObjectOfType<game_starter>();
        if (!starter) {
            std::fprintf(stderr, "navbake: the scene '1' has no level start\n");
            return 1;
        }
        starter->start_the_game();
        environments = std::max<size_t>(1, starter->Environments.size());
        int picked = -1;
        for (size_t i = 0; i < starter->Environments.size(); ++i)
            if (starter->Environments[i] && starter->Environments[i]->activeSelf()) picked = int(i);
        if (!seen.insert(picked).second) continue;
        // The soldiers' first moves build the mesh, as in the game; the cache keeps it.
        for (int i = 0; i < 10; ++i) Engine::Step(1.0 / 60);
        if (!NavMesh::IsBuilt()) NavMesh::Build();
        std::printf("navbake: environment %d baked\n", picked);
    }
    Engine::Reset();
    if (seen.size() < environments) {
        std::fprintf(stderr, "navbake: only %zu of %zu environments came up\n", seen.size(), environments);
        return 1;
    }
    std::ofstream(out / "baked.stamp") << seen.size() << " environments\n";
    return 0;
}
