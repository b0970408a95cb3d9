// Tween engine speed and memory.
//
//   build/rel/bench/TweenBench
//
// UpdateFloatTweens/N: one tween phase over N float tweens, each with its own
// owner object, an id, a completion callback and one of the game's eases;
// endless Restart or Yoyo loops of 0.5 to 3 s, so loop ends (the slow path)
// happen at their natural rate. items_per_second counts tween updates.
// ...AllEases draws from all 35 eases (Sine, Expo, Circ, Elastic and
// InOutBounce take the switch); ...WithDestroys destroys an unrelated object
// every frame, so every tween looks its owner up.
// CreateTween: making a tween with an ease, an id and a completion callback in
// a warm pool. Allocations are counted by the global operator new below.
// StorageFootprint reports the record sizes behind the bytes per tween.

#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/World.h"

namespace {
size_t g_allocations = 0;
}  // namespace

// GCC pairs the replaced operators with malloc/free and warns about a mismatch
// that is not there: both sides of the pair are replaced together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// The eases the game's content names.
constexpr Ease kGameEases[] = {Ease::Linear, Ease::OutBack,   Ease::OutBounce,  Ease::OutQuad,
                               Ease::InQuad, Ease::OutQuart,  Ease::InQuart,    Ease::OutQuint,
                               Ease::InBack, Ease::InOutBack, Ease::InOutQuart, Ease::Flash};
const char* const kIds[] = {"IndHand", "KnifeHand", "ChesseGrater", "Tomato", "Onion", "Congx_ID"};

struct Setup {
    World world;
    std::vector<std::unique_ptr<Object>> owners;
    std::vector<float> values;
    size_t completions = 0;

    Setup(int n, bool allEases) : values(static_cast<size_t>(n)) {
        std::mt19937 rng(7);
        owners.reserve(values.size());
        for (int i = 0; i < n; ++i) {
            owners.push_back(std::make_unique<Object>());
            Ease ease = allEases ? static_cast<Ease>(rng() % kEaseCount) : kGameEases[rng() % std::size(kGameEases)];
            float duration = 0.5f + static_cast<float>(rng() % 251) / 100.0f;
            world.tweens()
                .Value(&values[static_cast<size_t>(i)], owners.back().get(), 1, duration)
                .SetEase(ease)
                .SetLoops(-1, (i & 1) ? LoopType::Yoyo : LoopType::Restart)
                .SetId(kIds[i % std::size(kIds)])
                .OnComplete([this] { ++completions; });
        }
        world.tweens().Update(0, 0);  // first updates: start values read
    }
};

void RunUpdates(benchmark::State& state, bool allEases) {
    const int n = static_cast<int>(state.range(0));
    Setup s(n, allEases);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = g_allocations;
        s.world.tweens().Update(1.0 / 60, 1.0 / 60);
        allocations += g_allocations - before;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void UpdateFloatTweens(benchmark::State& state) { RunUpdates(state, false); }
void UpdateFloatTweensAllEases(benchmark::State& state) { RunUpdates(state, true); }
BENCHMARK(UpdateFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(UpdateFloatTweensAllEases)->Arg(10000);

// As UpdateFloatTweens, with an unrelated object destroyed every frame: every
// tween then looks its owner up.
void UpdateFloatTweensWithDestroys(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Setup s(n, false);
    auto victim = std::make_unique<Object>();
    for (auto _ : state) {
        state.PauseTiming();
        victim = std::make_unique<Object>();
        state.ResumeTiming();
        s.world.tweens().Update(1.0 / 60, 1.0 / 60);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateFloatTweensWithDestroys)->Arg(10000)->Arg(100000);

// The floor: a bare record loop with one ease and no owners, ids or loops.
void BareStructLoop(benchmark::State& state) {
    struct Bare {
        float* value;
        float start, change, elapsed, duration;
    };
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<float> values(n);
    std::vector<Bare> tweens(n);
    for (size_t i = 0; i < n; ++i) tweens[i] = {&values[i], 0, 1, 0, 0.5f + static_cast<float>(i % 251) / 100.0f};
    for (auto _ : state) {
        for (Bare& b : tweens) {
            b.elapsed += 1.0f / 60;
            if (b.elapsed >= b.duration) b.elapsed -= b.duration;
            float t = b.elapsed / b.duration;
            *b.value = b.start + b.change * (1 - (1 - t) * (1 - t));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BareStructLoop)->Arg(10000);

void CreateTween(benchmark::State& state) {
    constexpr int kBatch = 10000;
    World world;
    TweenEngine& engine = world.tweens();
    Object owner;
    std::vector<float> values(kBatch);
    std::vector<Tween> handles(kBatch);
    size_t completions = 0;
    auto makeBatch = [&] {
        for (int i = 0; i < kBatch; ++i)
            handles[static_cast<size_t>(i)] = engine.Value(&values[static_cast<size_t>(i)], &owner, 1, 1)
                                                  .SetEase(kGameEases[i % std::size(kGameEases)])
                                                  .SetId(kIds[i % std::size(kIds)])
                                                  .OnComplete([&completions] { ++completions; });
    };
    auto killBatch = [&] {
        for (Tween& t : handles) t.Kill();
        engine.Update(0, 0);
    };
    makeBatch();  // warms the pools
    killBatch();
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = g_allocations;
        makeBatch();
        allocations += g_allocations - before;
        state.PauseTiming();
        killBatch();
        state.ResumeTiming();
    }
    const double made = static_cast<double>(state.iterations()) * kBatch;
    state.SetItemsProcessed(static_cast<int64_t>(made));
    state.counters["ns_per_tween"] =
        benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tween"] = static_cast<double>(allocations) / made;
}
BENCHMARK(CreateTween);

// Pool bytes per tween, from the record sizes.
void StorageFootprint(benchmark::State& state) {
    const TweenEngine::Footprint f = TweenEngine::StorageFootprint();
    for (auto _ : state) benchmark::DoNotOptimize(f);
    state.counters["hot"] = static_cast<double>(f.hot);
    state.counters["cold"] = static_cast<double>(f.cold);
    state.counters["order"] = static_cast<double>(f.order);
    state.counters["callback"] = static_cast<double>(f.callback);
    state.counters["float_tween_with_callback"] = static_cast<double>(f.hot + f.cold + f.order + f.callback);
    state.counters["vector_record"] = static_cast<double>(f.vector);
    state.counters["accessor_record"] = static_cast<double>(f.accessors);
}
BENCHMARK(StorageFootprint)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
