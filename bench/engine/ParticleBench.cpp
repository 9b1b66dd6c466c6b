// Frame cost of particle systems at their steady state: simulation, emission and billboards.
#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "engine/render/BillboardQueue.h"
#include "engine/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSystems = 20;
constexpr int kPerSystem = 256;

// kSystems full systems of smoke: each emits as fast as its particles die.
void Populate(bool local, bool collide) {
    Engine::Reset();
    // A ceiling the rising smoke reaches and a wall of crates around it: queries with work to do.
    GameObject* ceiling = GameObject::Create("ceiling");
    ceiling->transform()->SetPosition(Vector3(10, 3, 0));
    ceiling->AddComponent<BoxCollider>()->size = Vector3(40, 0.5f, 40);
    for (int i = 0; i < 40; ++i) {
        GameObject* crate = GameObject::Create("crate");
        crate->transform()->SetPosition(Vector3(static_cast<float>(i) - 10, 0.5f, 4));
        crate->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < kSystems; ++i) {
        GameObject* go = GameObject::Create("smoke");
        go->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 2;
        ps->main.startSpeed = MinMaxFloat(0.5f, 1.5f);
        ps->main.gravityModifier = -0.05f;
        ps->main.simulationSpace = local ? ParticleSystemSimulationSpace::Local : ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = kPerSystem / 2.0f;
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.endColor = Color(1, 1, 1, 0);
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.5f, 1, 2);
        ps->collision.enabled = collide;
        ps->collision.bounce = 0.3f;
    }
    for (int i = 0; i < 180; ++i) Engine::Step(1.0 / 60); // fill up
}

void Run(benchmark::State& state, bool local, bool collide) {
    Populate(local, collide);
    for (auto _ : state) {
        Engine::Step(1.0 / 60);
        benchmark::DoNotOptimize(BillboardQueue::Batches().data());
    }
    size_t live = 0;
    for (const BillboardBatch& b : BillboardQueue::Batches()) live += b.items.size();
    state.counters["particles"] = static_cast<double>(live);
    state.counters["ns_per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                               static_cast<double>(live),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}

// One frame of 20 systems of about 256 particles each, world space.
void BM_ParticleFrameWorld(benchmark::State& state) { Run(state, false, false); }
BENCHMARK(BM_ParticleFrameWorld)->Unit(benchmark::kMicrosecond);

// The same in local space: every particle goes through the transform for drawing.
void BM_ParticleFrameLocal(benchmark::State& state) { Run(state, true, false); }
BENCHMARK(BM_ParticleFrameLocal)->Unit(benchmark::kMicrosecond);

// The same with collision on: one ray per moving particle per frame, against a ceiling and 40 boxes.
void BM_ParticleFrameCollision(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(BM_ParticleFrameCollision)->Unit(benchmark::kMicrosecond);

} // namespace
