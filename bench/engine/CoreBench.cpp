// Frame dispatch costs of the object model: behaviour updates and routine resumes.
#include "engine/core/Core.h"

#include <benchmark/benchmark.h>

namespace {
class BenchTicker : public Behaviour {
    HARROW_CLASS(BenchTicker, Behaviour)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class BenchIdle : public Behaviour {
    HARROW_CLASS(BenchIdle, Behaviour)
public:
    int frames = 0;
    Routine Loop() {
        for (;;) {
            ++frames;
            co_await nullptr;
        }
    }
};

constexpr int kCount = 10000;

void Populate(int count, bool routines) {
    Engine::Reset();
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("bench");
        if (routines) {
            auto* b = go->AddComponent<BenchIdle>();
            b->StartCoroutine(b->Loop());
        } else {
            go->AddComponent<BenchTicker>();
        }
    }
    Engine::Step(1.0 / 60); // runs the Starts
}

// One frame with 10,000 behaviours that override Update; the counter is the cost per behaviour.
void BM_UpdateDispatch(benchmark::State& state) {
    Populate(kCount, false);
    for (auto _ : state) Engine::Step(1.0 / 60);
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

// The same frame with no behaviours at all: what the loop costs by itself.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::Reset();
    for (auto _ : state) Engine::Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

// One frame with 10,000 routines that wait a frame each time; the counter is the cost per resume.
void BM_RoutineResume(benchmark::State& state) {
    Populate(kCount, true);
    for (auto _ : state) Engine::Step(1.0 / 60);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);
} // namespace
