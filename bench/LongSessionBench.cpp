// An hour of random play (game time, fixed step, headless) over the real
// content, with the resident memory printed every ten minutes: a long session
// must not grow. The figure after the first ten minutes (everything loaded
// once, caches warm) is the reference; the last must stay within 10 % of it.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "adkit/AdKitHost.h"
#include "app/Frontend.h"
#include "app/GameHost.h"
#include "app/RandomInput.h"
#include "app/Trace.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/scene/Settings.h"
#include "engine/services/Platform.h"
#include "game/shell/GameController.h"

namespace {

namespace fs = std::filesystem;

// Takes the second number of /proc/self/statm, the resident set counted in pages, and scales it by
// the page size: 25,600 pages of 4,096 bytes come out as 100 MiB. If the file cannot be opened or
// parsed, the result is 0.
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HourOfRandomPlay(benchmark::State& state) {
    const fs::path content = PIZZA_CONTENT_DIR;
    // The process id in the name keeps two runs at the same time out of each other's data.
    const fs::path data = fs::temp_directory_path() / ("pizza-long-session-" + std::to_string(::getpid()));
    for (auto _ : state) {
        // Each iteration begins without files left by an earlier one. Removing a directory that
        // does not exist is not an error here.
        fs::remove_all(data);
        engine::Settings settings = engine::Settings::Load(content / "settings.json");
        engine::World world({.dataDir = data, .seed = 1});
        world.platform().appIdentifier = settings.AppIdentifier();
        world.platform().appVersion = settings.AppVersion();
        world.SetSettings(std::make_shared<engine::Settings>(settings));
        engine::ads::AdKitHost::Get().settings.autoClose = true;
        app::Trace trace(world.log());
        trace.SetKeepTexts(false);  // as a run without a script
        world.log().SetKeepLines(false);
        app::HeadlessFrontend frontend;
        engine::AssetLoader assets(content);
        engine::SceneLoader::Install(world, assets);
        if (!world.LoadSceneNow("Splash")) {
            state.SkipWithError("the splash did not load");
            return;
        }
        world.Step(0);
        app::GameHost host(world, frontend, trace, 1.0 / 60, std::nullopt, {});
        // The callback gives the current scene number as text, or an empty string while no
        // GameController instance exists.
        app::RandomInput random(host, world, 1, [] {
            game::GameController* c = game::GameController::Instance();
            return c ? std::to_string(c->currentScene) : std::string();
        });
        double first = 0, last = 0, peak = 0;
        // Six rounds of 600 s on the same world and host. Nothing is rebuilt between rounds, so
        // whatever a round leaves allocated still counts in the next figure.
        for (int minutes = 10; minutes <= 60; minutes += 10) {
            app::RandomInputOutcome r = random.Run(600);
            if (r.exitCode != 0) {
                state.SkipWithError(r.message.c_str());
                return;
            }
            last = ResidentMiB();
            if (minutes == 10) first = last;
            // The peak is the highest of the six samples; a rise and fall between two samples does
            // not show.
            peak = std::max(peak, last);
            std::printf(
                "%2d min of play (%.0f s of frames, %d taps, %d drags, %d places): %.1f MiB resident "
                "(%+.1f %% of the figure at 10 min)\n",
                minutes, world.time().unscaledTime, r.taps, r.drags, r.progress, last, 100.0 * (last - first) / first);
            // Without the flush, output sent to a pipe or file could stay buffered until the end
            // of the long run.
            std::fflush(stdout);
        }
        state.counters["rss_10min_MiB"] = first;
        state.counters["rss_60min_MiB"] = last;
        state.counters["peak_MiB"] = peak;
        // Growth compares the last sample with the first: 200 MiB, then 210 MiB, gives 5.
        state.counters["growth_pct"] = 100.0 * (last - first) / first;
    }
    // The world and host are local to the loop body, so they are already destroyed when their data
    // directory goes.
    fs::remove_all(data);
}
// One iteration is the whole hour. The fixed count stops the library from choosing its own number
// of repeats.
BENCHMARK(BM_HourOfRandomPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
