// One rub on a scratch card costs in proportion to the brush, not to the card:
// the erased count is kept per stamp and the mask is never rescanned.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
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

// One stamp on the sauce card as the topping panel sets it up: the real heart
// sauce (540 x 540, its outline traced from the SVG), progress counted inside
// the outline only, the content's 42-pixel brush, in the middle of the sauce.
void BM_RubStampOnTheSauceCard(benchmark::State& state) {
    World world;
    AssetLoader assets(PIZZA_CONTENT_DIR);
    auto* card = world.CreateObject("SauceCard")->AddComponent<ScratchCard>();
    card->mode = ScratchMode::Restore;
    card->countOpaqueOnly = true;
    card->brushSize = 42;
    card->SetSurfaceSprite(assets.LoadSprite("art/toppings/Candy/sauce_heart.svg"));
    bool restore = true;
    for (auto _ : state) {
        card->mode = restore ? ScratchMode::Restore : ScratchMode::Erase;
        restore = !restore;
        card->EraseAt({0, 0});
        benchmark::DoNotOptimize(card->Progress());
    }
    state.counters["maskPixels"] = static_cast<double>(card->MaskWidth()) * card->MaskHeight();
}
BENCHMARK(BM_RubStampOnTheSauceCard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
