// Memory over a long run: 20 whole pizzas in one world, from the menu card
// to the finish and back to the menu, each one played by the whole-pizza
// session script of a theme. The resident size after the 20th pizza must
// stay within 10 % of its size after the first; the program fails (exit
// status 1) when it grows more. Frames are stepped headless, with every
// 30th frame of each pizza drawn by the software renderer so drawn art
// counts too:
//   build/release/bench/WholePizzaBench [--benchmark_filter=Candy]
#include <cstdio>
#include <fstream>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "bench/WholePizza.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace {

bool failed = false;

// What the run still holds: freed heap that the allocator keeps for reuse
// is given back first, so only what is alive (or leaked) counts.
double ResidentMB() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void BM_TwentyPizzas(benchmark::State& state, const char* theme) {
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.software = true;
    ws.vsync = false;
    std::string error;
    if (!window.Open(ws, error)) return state.SkipWithError(("no window: " + error).c_str());
    engine::SdlRenderer::Options o;
    o.contentRoot = PIZZA_CONTENT_DIR;
    engine::SdlRenderer renderer(window.Renderer(), o);
    const std::string script = std::string(PIZZA_E2E_DIR) + "/whole_pizza.txt";
    const app::ScriptDefines defines = bench::ThemeDefines(std::string(PIZZA_E2E_DIR) + "/themes.list", theme);
    for (auto _ : state) {
        bench::ScriptedRun run(PIZZA_CONTENT_DIR, script, "/tmp/pizza-whole-pizza-bench", defines);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        long frame = 0;
        run.hook.onFrame = [&](engine::World& world) {
            if (++frame % 30 == 0) {
                renderer.Draw(world);
                renderer.Present();
            }
        };
        // The way from the splash to the menu, then the same pizza 20 times.
        const auto body = run.FromTheMenu();
        const std::vector<app::ScriptCommand> toTheMenu(run.commands.begin(),
                                                        run.commands.end() - static_cast<long>(body.size()));
        if (app::ScriptOutcome o = run.Play(toTheMenu); o.exitCode != 0) return state.SkipWithError(o.message.c_str());
        double first = 0, last = 0;
        for (int pizza = 1; pizza <= 20; ++pizza) {
            // Every pizza draws the same frames of its own play, so a picture
            // drawn at a size during the camera's zoom is drawn again at it.
            frame = 0;
            app::ScriptOutcome outcome = run.Play(body);
            if (outcome.exitCode != 0) return state.SkipWithError(outcome.message.c_str());
            (pizza == 1 ? first : last) = ResidentMB();
            std::fprintf(stderr, "pizza %2d: resident %.1f MB\n", pizza, pizza == 1 ? first : last);
        }
        state.counters["firstMB"] = first;
        state.counters["twentiethMB"] = last;
        state.counters["growth%"] = (last / first - 1) * 100;
        if (last > first * 1.10) {
            failed = true;
            state.SkipWithError("resident size grew more than 10 % over 20 pizzas");
        }
    }
}
BENCHMARK_CAPTURE(BM_TwentyPizzas, Candy, "Candy")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
