// The splash draws ahead what the theme menu shows first (its background,
// the cards, its buttons) and the loading cards of its first taps, while its
// bar fills. So the menu's first frames make no picture of anything on the
// screen: before, the cards came a band a frame behind soft stand-ins, and
// the loading cards were drawn ahead in the menu's own frames.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "bench/WholePizza.h"
#include "engine/core/Input.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Screen {
    int width, height;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class MenuOpensSharpTest : public ::testing::TestWithParam<Screen> {};

TEST_P(MenuOpensSharpTest, TheMenusFirstFramesShowOnlyPicturesTheSplashMade) {
    const Screen screen = GetParam();
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = screen.width;
    ws.height = screen.height;
    ws.software = true;
    ws.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(ws, error)) << error;
    engine::SdlRenderer::Options options;
    options.contentRoot = PIZZA_CONTENT_DIR;
    engine::SdlRenderer renderer(window.Renderer(), options);

    const std::filesystem::path content(PIZZA_CONTENT_DIR);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("pizza-menu-sharp-" + std::to_string(screen.width) + "-" + std::to_string(getpid()));
    bench::ScriptedRun run(content, content / ".." / "tests" / "e2e" / "menu_opens_a_theme.txt", data);
    ASSERT_TRUE(run.error.empty()) << run.error;
    run.world->input().SetScreenSize(screen.width, screen.height);
    run.world->ui().SetScreenSize(screen.width, screen.height);
    const app::ScriptParseResult wait =
        app::ParseSessionScript("until 6 #scene SelectionScene\nwait 0.5\n", "the menu's first frames");
    ASSERT_TRUE(wait.ok()) << wait.error;

    int splashFrames = 0, menuFrames = 0, madeInTheMenu = 0;
    std::string firstMade;
    run.hook.onFrame = [&](engine::World& world) {
        renderer.Draw(world);
        renderer.Present();
        const engine::SdlRenderer::Stats& s = renderer.LastStats();
        if (world.ActiveSceneName() == "Splash") {
            ++splashFrames;
            return;
        }
        if (world.ActiveSceneName() != "SelectionScene") return;
        ++menuFrames;
        // Pictures made for things still hidden (its popups) are the menu's
        // own drawing ahead: not on the screen.
        const int shown = s.pictures - s.drawnAhead;
        if (shown > 0 && madeInTheMenu == 0)
            firstMade = "frame " + std::to_string(menuFrames) + " made " + std::to_string(shown);
        madeInTheMenu += shown;
    };
    const app::ScriptOutcome outcome = run.Play(wait.commands);
    std::filesystem::remove_all(data);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    ASSERT_GT(splashFrames, 200) << "the splash ended early";
    ASSERT_GE(menuFrames, 30);
    EXPECT_EQ(madeInTheMenu, 0) << "the menu made pictures of what it shows (" << firstMade
                                << "): the splash's hidden MenuAhead no longer matches the menu";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuOpensSharpTest, ::testing::Values(Screen{1280, 720}, Screen{1024, 768}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
