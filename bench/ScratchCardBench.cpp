// One rub on a scratch card costs in proportion to the brush, not to the card:
// the erased count is kept per stamp and the mask is never rescanned.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/ScratchCard.h"

using namespace engine;

namespace {

// A square card of `side` pixels rubbed with a 64-pixel-radius brush.
ScratchCard* MakeCard(World& world, int side) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = side;
    auto* card = world.CreateObject("Card")->AddComponent<ScratchCard>();
    card->SetSurfaceSprite(sprite);
    card->brushSize = 64;
    return card;
}

// One stamp of a 64-pixel-radius brush through the world-point entry the
// pointer driver uses, on a square card of `side` pixels. The mode flips each
// time so every stamp really changes its ~12900 pixels.
void BM_RubStamp(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    World world;
    ScratchCard* card = MakeCard(world, side);
    bool erase = true;
    for (auto _ : state) {
        card->mode = erase ? ScratchMode::Erase : ScratchMode::Restore;
        erase = !erase;
        card->EraseAt({0, 0});
        benchmark::DoNotOptimize(card->ErasedCount());
    }
    state.counters["maskPixels"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_RubStamp)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// A drag across the middle of a 1024 card in one frame (50 px): the stroke's stamps.
void BM_RubLine(benchmark::State& state) {
    World world;
    ScratchCard* card = MakeCard(world, 1024);
    bool erase = true;
    for (auto _ : state) {
        card->mode = erase ? ScratchMode::Erase : ScratchMode::Restore;
        erase = !erase;
        card->RubLine({-0.25f, 0}, {0.25f, 0});
        benchmark::DoNotOptimize(card->ErasedCount());
    }
}
BENCHMARK(BM_RubLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
