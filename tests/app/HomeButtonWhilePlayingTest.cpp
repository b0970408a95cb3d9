// Whole pizzas played by their session scripts, every theme and the cutting
// station: all along the play, every other frame, nothing a finger could
// take now, no control that answers a tap and no bar a child watches lies
// under the home button. The layout check of each step looks at panels as
// they open; this one also sees what moves within a step as the child plays
// (a pizza served, the box, the cutter), the child's own actions included.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "bench/WholePizza.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameStatics.h"
#include "tests/game/shell/HomeButtonCheck.h"

namespace {

struct Play {
    const char* script;
    const char* theme;               // a line of tests/e2e/themes.list; "": the script names none
    int width = 1280, height = 720;  // the screen; 1024 x 768 is a tablet's 4:3
};
std::string NameOf(const Play& p) {
    return std::string(*p.theme ? p.theme : "Station") + "_" + std::to_string(p.width) + "x" + std::to_string(p.height);
}
void PrintTo(const Play& p, std::ostream* os) { *os << p.script << " " << NameOf(p); }

class HomeButtonWhilePlayingTest : public ::testing::TestWithParam<Play> {
protected:
    ~HomeButtonWhilePlayingTest() override { game::testing::ResetGameStatics(); }
};

TEST_P(HomeButtonWhilePlayingTest, NothingTouchablePassesUnderTheHomeButton) {
    const Play r = GetParam();
    const std::filesystem::path e2e = std::filesystem::path(PIZZA_CONTENT_DIR) / ".." / "tests" / "e2e";
    const app::ScriptDefines defines =
        *r.theme ? bench::ThemeDefines(e2e / "themes.list", r.theme) : app::ScriptDefines{};
    // A directory of this run's own: CTest runs the plays of one script on
    // both screen sizes side by side, and each removes its own at the end.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("pizza-home-button-" + std::string(r.script) + r.theme + "-" + std::to_string(r.width) + "x" +
         std::to_string(r.height) + "-" + std::to_string(getpid()));
    bench::ScriptedRun run(PIZZA_CONTENT_DIR, e2e / (std::string(r.script) + ".txt"), data, defines);
    ASSERT_TRUE(run.error.empty()) << run.error;
    run.world->input().SetScreenSize(r.width, r.height);
    run.world->ui().SetScreenSize(r.width, r.height);
    std::map<std::string, std::string> found;  // by path: where and when first seen
    int frame = 0, looked = 0;
    run.hook.onFrame = [&](engine::World& world) {
        if (++frame % 2 != 0) return;
        engine::GameObject* home = world.FindAnywhere("HomeButton");
        auto* rt = home ? home->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt || !home->ActiveInHierarchy()) return;
        ++looked;
        for (const auto& [path, where] : game::testing::TouchableUnder(world, rt->ScreenRect(), home, false))
            found.emplace(world.ActiveSceneName() + ": " + path,
                          where + " at " + std::to_string(world.time().time).substr(0, 6) + " s");
    };
    const app::ScriptOutcome outcome = run.Play(run.commands);
    std::filesystem::remove_all(data);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_GT(looked, 1000) << "the home button was hardly ever shown";
    std::string list;
    for (const auto& [path, where] : found) list += "\n  " + path + " at " + where;
    EXPECT_TRUE(list.empty()) << "touchable under the home button:" << list;
}

INSTANTIATE_TEST_SUITE_P(
    Plays, HomeButtonWhilePlayingTest,
    ::testing::Values(Play{"whole_pizza", "Halloween"}, Play{"whole_pizza", "Candy"}, Play{"whole_pizza", "UniCorn"},
                      Play{"whole_pizza", "Italian"}, Play{"station_cuts_four_vegetables", ""},
                      // On 4:3 the sides of the scene come nearer the corner.
                      Play{"whole_pizza", "Halloween", 1024, 768}, Play{"whole_pizza", "Candy", 1024, 768},
                      Play{"whole_pizza", "UniCorn", 1024, 768}, Play{"whole_pizza", "Italian", 1024, 768},
                      Play{"station_cuts_four_vegetables", "", 1024, 768}),
    [](const auto& info) { return NameOf(info.param); });

}  // namespace
