// Per-frame cost of the UI system: the pointer held over a screen of
// buttons in panels (a hit test per frame), and building the draw list.
// Also counts heap allocations per frame once warm (should be zero).

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC takes the malloc/free pair below for a mismatch once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

/// `panels` panels of 10 buttons (image + button + label image each).
void BuildScreen(World& world, int panels) {
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = world.CreateObject("Panel", root->transform());
        auto* prt = panel->AddComponent<RectTransform>();
        prt->sizeDelta = {1200, 60};
        prt->SetAnchoredPosition({0, -300.0f + 600.0f * p / panels});
        panel->AddComponent<Image>();
        for (int b = 0; b < 10; ++b) {
            GameObject* go = world.CreateObject("Button", panel->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->sizeDelta = {100, 50};
            rt->SetAnchoredPosition({-540.0f + 120 * b, 0});
            go->AddComponent<Image>();
            go->AddComponent<Button>();
            GameObject* label = world.CreateObject("Label", go->transform());
            label->AddComponent<Image>()->raycastTarget = false;
        }
    }
}

void BM_DispatchHeldPointer(benchmark::State& state) {
    World world;
    BuildScreen(world, static_cast<int>(state.range(0)));
    world.ui().SetPointer(true, {640, 360});
    world.Step(1.0 / 60);
    float x = 600;
    long before = g_allocations;
    for (auto _ : state) {
        x = x > 700 ? 600 : x + 1;
        world.ui().SetPointer(true, {x, 360});
        world.ui().DispatchPointer();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
    state.counters["graphics"] = static_cast<double>(state.range(0) * 21);
}
BENCHMARK(BM_DispatchHeldPointer)->Arg(4)->Arg(20)->Arg(50);

void BM_CollectDrawList(benchmark::State& state) {
    World world;
    BuildScreen(world, static_cast<int>(state.range(0)));
    std::vector<UiDrawItem> items;
    world.ui().CollectDrawList(items);
    long before = g_allocations;
    for (auto _ : state) {
        world.ui().CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CollectDrawList)->Arg(4)->Arg(20)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
