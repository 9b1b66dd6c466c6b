// PlayerPrefs costs: a frame's batch of writes with its commit, reads, and opening a store.
#include "engine/platform/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A store in a temp folder of its own, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
        path_ = dir_ + "/prefs.db";
    }
    ~TempStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool Open(benchmark::State& state) {
        std::string error;
        if (dir_.empty() || !PlayerPrefs::Open(path_, &error)) {
            state.SkipWithError(("cannot open a store: " + error).c_str());
            return false;
        }
        return true;
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};

std::vector<std::string> Keys(int n, const char* prefix) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// A frame's 100 changed values: 50 ints and 50 floats.
void WriteHundred(const std::vector<std::string>& ints, const std::vector<std::string>& floats, int frame) {
    for (int i = 0; i < 50; ++i) {
        PlayerPrefs::SetInt(ints[i], frame + i);
        PlayerPrefs::SetFloat(floats[i], float(frame) * 0.5f + float(i));
    }
}

// 100 changed values, then the frame-end commit: what a busy frame costs the main thread.
void BM_FrameBatchOf100Writes(benchmark::State& state) {
    TempStore store;
    if (!store.Open(state)) return;
    const auto ints = Keys(50, "int."), floats = Keys(50, "float.");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        WriteHundred(ints, floats, frame);
        if (!PlayerPrefs::Flush()) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameBatchOf100Writes)->Unit(benchmark::kMicrosecond);

// The same 100 writes without the commit: the in-memory side alone.
void BM_100WritesWithoutCommit(benchmark::State& state) {
    TempStore store;
    if (!store.Open(state)) return;
    const auto ints = Keys(50, "int."), floats = Keys(50, "float.");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        WriteHundred(ints, floats, frame);
        state.PauseTiming();
        PlayerPrefs::Flush();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_100WritesWithoutCommit)->Unit(benchmark::kMicrosecond);

// One read from a store of 1000 keys, as the game does every frame in places.
void BM_GetInt(benchmark::State& state) {
    TempStore store;
    if (!store.Open(state)) return;
    const auto keys = Keys(1000, "level.stars.");
    for (int i = 0; i < 1000; ++i) PlayerPrefs::SetInt(keys[i], i);
    PlayerPrefs::Flush();
    const std::string& key = keys[637];
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(key, -1));
}
BENCHMARK(BM_GetInt);

// Opening (lock, integrity check, load) a store of N keys: part of the start-up.
void BM_OpenStore(benchmark::State& state) {
    TempStore store;
    if (!store.Open(state)) return;
    const auto keys = Keys(int(state.range(0)), "key.");
    for (const std::string& k : keys) PlayerPrefs::SetString(k, "a value of some thirty bytes....");
    PlayerPrefs::Close();
    for (auto _ : state) {
        if (!PlayerPrefs::Open(store.path())) {
            state.SkipWithError("cannot reopen the store");
            break;
        }
        state.PauseTiming();
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
