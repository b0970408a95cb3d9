// One World::Step with many live behaviours, each with an Update and a
// sequence that pauses every frame or every 0.1 s: the shape of a busy
// gameplay panel, scaled up.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

enum class Pause { NextFrame, Wait };

struct Busy : Cloneable<Busy, Behaviour> {
    Pause pause = Pause::NextFrame;
    int updates = 0;
    int resumes = 0;
    void Start() override { StartSequence(Loop()); }
    void Update() override { ++updates; }
    Sequence Loop() {
        for (;;) {
            if (pause == Pause::NextFrame) co_await NextFrame();
            else co_await Wait(0.1);
            ++resumes;
        }
    }
};

void BM_FrameStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Pause pause = state.range(1) == 0 ? Pause::NextFrame : Pause::Wait;
    World world;
    // A few parents with children, as scenes are built, rather than one flat list.
    for (int p = 0; p < count / 50; ++p) {
        GameObject* parent = world.CreateObject("Panel");
        for (int i = 0; i < 50; ++i) {
            GameObject* go = world.CreateObject("Item", parent->transform());
            go->AddComponent<Busy>()->pause = pause;
        }
    }
    world.Step(1.0 / 60);  // Start runs, sequences begin
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(pause == Pause::NextFrame ? "NextFrame" : "Wait(0.1)");
}
BENCHMARK(BM_FrameStep)->ArgsProduct({{2000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
