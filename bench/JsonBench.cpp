// Reading outside JSON: a configuration reply of N empty placements, the
// shape a hostile server can send under the 1 MiB limit, beside a nested
// document at the depth limit. Parse time must grow with the text, not with
// its square.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/JsonLocator.h"

namespace {

std::string Placements(size_t n) {
    std::string s = "{\"scenes\":[";
    for (size_t i = 0; i < n; ++i) s += i ? ",{}" : "{}";
    return s + "]}";
}

void BM_ParseOutsideJson_EmptyObjects(benchmark::State& state) {
    const std::string text = Placements(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseOutsideJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOutsideJson_EmptyObjects)->Arg(10000)->Arg(100000)->Arg(340000)->Unit(benchmark::kMillisecond);

// A scene error's line is found by reading the text again: its last element,
// the farthest there is, beside the parse of the same text.
void BM_LocateTheLastElement(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const std::string text = Placements(n);
    const std::string pointer = "/scenes/" + std::to_string(n - 1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonLocator::Find(text, pointer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LocateTheLastElement)->Arg(10000)->Arg(100000)->Arg(340000)->Unit(benchmark::kMillisecond);

void BM_ParseOutsideJson_DeepestAllowed(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < engine::kMaxJsonDepth; ++i) text += "{\"k\":";
    text += "1" + std::string(engine::kMaxJsonDepth, '}');
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseOutsideJson(text));
}
BENCHMARK(BM_ParseOutsideJson_DeepestAllowed);

}  // namespace

BENCHMARK_MAIN();
