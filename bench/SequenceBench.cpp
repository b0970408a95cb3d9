// What scene loads cost the sequence scheduler: many behaviours starting a
// sequence in the same frame, and a scene of them going away at once.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Looper : Cloneable<Looper, Behaviour> {
    void OnEnable() override { StartSequence(Loop()); }
    Sequence Loop() {
        for (;;) co_await Wait(0.5);
    }
};

struct Idle : Cloneable<Idle, Behaviour> {};

template <class T>
void Build(World& world, int count) {
    world.BeginBuild();
    for (int p = 0; p < count / 50; ++p) {
        GameObject* parent = world.CreateObject("Panel");
        for (int i = 0; i < 50; ++i) world.CreateObject("Item", parent->transform())->AddComponent<T>();
    }
    world.EndBuild();
}

// Awake and OnEnable of a whole scene, each behaviour starting its sequence.
void BM_StartSequencesInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        Build<Looper>(*world, count);
        benchmark::DoNotOptimize(world->sequences().RunningCount());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartSequencesInOneFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Loading the next scene: every behaviour of the old one is disabled and
// destroyed, and each stops what it owns.
template <class T>
void BM_SceneReplace(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->SetSceneLoader([](World&, const std::string&, std::string&) { return true; });
        Build<T>(*world, count);
        world->Step(1.0 / 60);
        state.ResumeTiming();
        world->LoadSceneNow("Empty");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneReplace<Looper>)
    ->Name("BM_SceneReplaceWithSequences")
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneReplace<Idle>)->Name("BM_SceneReplaceWithoutSequences")->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
