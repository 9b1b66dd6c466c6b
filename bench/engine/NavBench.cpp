// Navigation costs on a 60 x 60 m yard with crates and walls: mesh build, cache load, path finding, crowd frames.
#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detour/NavBuild.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A box as twelve triangles wound outward (up on top).
void AddBox(NavMeshGeometry& g, const Vector3& centre, const Vector3& size, bool walkable) {
    const Vector3 h = size * 0.5f;
    const int base = static_cast<int>(g.vertices.size());
    // Bits 0, 1 and 2 of i pick the x, y and z side: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        g.vertices.push_back(centre + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // The faces in the order -x, +x, -y, +y, -z, +z. Each row walks round the face's edge, so
    // entries 0 and 2 are opposite corners; the steps below rely on that.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        const Vector3 a = g.vertices[base + f[0]], b = g.vertices[base + f[1]], c = g.vertices[base + f[2]];
        // The middle of a and c is the face's centre, so a negative dot product means the normal
        // points into the box. Swapping the second and fourth corners turns it round: the top, {2,
        // 3, 7, 6}, has its normal down and becomes {2, 6, 7, 3}.
        const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), (a + c) * 0.5f - centre) < 0;
        const int q[4] = {f[0], flip ? f[3] : f[1], f[2], flip ? f[1] : f[3]};
        for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) g.indices.push_back(base + t);
        // One flag per triangle, so two per face; the count must keep step with the indices.
        g.walkable.insert(g.walkable.end(), 2, walkable ? 1 : 0);
    }
}

// The floor, a 5 x 5 grid of crates and four walls with gaps.
NavMeshGeometry Yard() {
    NavMeshGeometry g;
    // Centred half a metre down, so the floor's top is at y = 0, where the crates and walls stand
    // and RandomPoint samples.
    AddBox(g, {0, -0.5f, 0}, {60, 1, 60}, true);
    // Odd j shifts a crate 3 m along x, and widths run from 2 to 4 m: i = 1, j = 1 gives x = -9, z
    // = -12, width 4.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            AddBox(g, {-24.0f + i * 12 + (j % 2) * 3, 1, -24.0f + j * 12}, {2.0f + (i + j) % 3, 2, 2.5f}, false);
    AddBox(g, {-12, 1.5f, 6}, {14, 3, 0.6f}, false);
    AddBox(g, {12, 1.5f, -6}, {14, 3, 0.6f}, false);
    AddBox(g, {6, 1.5f, 14}, {0.6f, 3, 14}, false);
    AddBox(g, {-6, 1.5f, -14}, {0.6f, 3, 14}, false);
    return g;
}

// A private cache directory for the run, gone afterwards.
struct BenchCache {
    // The process id keeps benchmarks running side by side out of each other's files.
    std::string dir =
        (std::filesystem::temp_directory_path() / ("harrow-nav-bench-" + std::to_string(getpid()))).string();
    BenchCache() {
        Log::SetConsoleLevel(LogLevel::Warning); // one build line per repetition is noise here
        NavMesh::SetCacheDirectory(dir);
    }
    ~BenchCache() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A point on the mesh somewhere in the yard.
Vector3 RandomPoint() {
    // The limit ends the search even when no sample hits the mesh.
    for (int tries = 0; tries < 32; ++tries) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({Random::Range(-28.0f, 28.0f), 0, Random::Range(-28.0f, 28.0f)}, hit, 2))
            return hit.position;
    }
    return Vector3::zero();
}

void BM_NavBuildYard(benchmark::State& state) {
    const NavMeshGeometry g = Yard();
    NavMeshBuildSettings s;
    // The argument is in hundredths of a metre: 20 gives cells of 0.2 m.
    s.cellSize = static_cast<float>(state.range(0)) / 100;
    for (auto _ : state) {
        nav_detail::NavTiles tiles;
        std::string error;
        bool ok = nav_detail::BuildNavTiles(g, s, tiles, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(tiles.tiles.data());
    }
    state.SetLabel("cell " + std::to_string(s.cellSize).substr(0, 4) + " m");
}
BENCHMARK(BM_NavBuildYard)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_NavLoadYardFromCache(benchmark::State& state) {
    Engine::Reset();
    BenchCache cache;
    const NavMeshGeometry g = Yard();
    NavMesh::BuildFromTriangles(g); // builds and writes the file
    for (auto _ : state) {
        NavMesh::Clear();
        bool ok = NavMesh::BuildFromTriangles(g);
        benchmark::DoNotOptimize(ok);
    }
    // Reports an error when the last build didn't come from the file, as the time would then be
    // that of a full build, not a load.
    if (!NavMesh::lastBuildFromCache()) state.SkipWithError("the cache was not used");
    Engine::Reset();
}
BENCHMARK(BM_NavLoadYardFromCache)->Unit(benchmark::kMillisecond);

void BM_NavCalculatePath(benchmark::State& state) {
    Engine::Reset();
    BenchCache cache;
    NavMesh::BuildFromTriangles(Yard());
    Random::InitState(7);
    std::vector<std::pair<Vector3, Vector3>> trips;
    // Drawn before the timed loop so that sampling isn't measured; the loop then goes round these
    // 64 trips.
    for (int i = 0; i < 64; ++i) trips.emplace_back(RandomPoint(), RandomPoint());
    size_t i = 0;
    int corners = 0;
    NavMeshPath path;
    for (auto _ : state) {
        const auto& trip = trips[i++ % trips.size()];
        NavMesh::CalculatePath(trip.first, trip.second, path);
        corners += static_cast<int>(path.corners.size());
    }
    state.counters["corners"] = benchmark::Counter(corners, benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(BM_NavCalculatePath)->Unit(benchmark::kMicrosecond);

// One frame of N agents walking between random points of the yard; a new goal on arrival.
void BM_NavCrowdFrame(benchmark::State& state) {
    Engine::Reset();
    BenchCache cache;
    NavMesh::BuildFromTriangles(Yard());
    Random::InitState(11);
    const int count = static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Soldier");
        go->transform()->SetPosition(RandomPoint());
        NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
        a->speed = 3.5f + Random::Range(0.0f, 2.5f);
        a->acceleration = 60;
        a->stoppingDistance = 0.5f;
        a->SetDestination(RandomPoint());
        agents.push_back(a);
    }
    for (int i = 0; i < 60; ++i) // under way, spread out
        Engine::Step(1.0 / 60);
    int retargets = 0;
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        // Arrival is within 1 m of the goal (squared distance below 1), wider than the stopping
        // distance of 0.5 m, so an agent that stops short by that much still gets a new goal.
        for (NavMeshAgent* a : agents)
            if ((a->transform()->position() - a->destination()).sqrMagnitude() < 1) {
                a->SetDestination(RandomPoint());
                ++retargets;
            }
    }
    // With no agents, the run that shows the frame's own cost, there is nothing to divide by.
    // Otherwise the counter is time per agent per frame: 30 agents in a 300 microsecond frame give
    // 10.
    if (count > 0)
        state.counters["per_agent"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
    state.counters["retargets"] = retargets;
    Engine::Reset();
}
BENCHMARK(BM_NavCrowdFrame)->Arg(0)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
