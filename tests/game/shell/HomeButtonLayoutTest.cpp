// The home button of every gameplay scene and of the cutting station stands
// alone in its corner: no live control a child touches, no object a finger
// takes hold of and no bar a child watches lies under its rectangle, in any
// step, so a tap meant for the game never leaves the game by mistake.
//
// Once a step's things have come to rest, nothing that takes a finger may lie
// there at all. While they move in, what passes by must not yet be touchable:
// a thing a finger could already take (its pointer behaviour on, its collider
// live) or a control that answers a tap is a tap a child could aim at it and
// land on the home button instead.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameStatics.h"
#include "tests/game/shell/HomeButtonCheck.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Rect;

struct Case {
    const char* scene;
    std::vector<const char*> panels;  // shown one at a time; none: the scene as it opens
};

// A step's things have come to rest this long after its panel opens; they
// are looked at every few frames until then.
constexpr int kRestFrames = 270;
constexpr int kEveryFrames = 2;

// The screens looked at: wide, and a tablet's 4:3, where the sides of the
// scene come nearer the corner the button keeps.
struct Screen {
    int width, height;
};
const Screen kScreens[] = {{1280, 720}, {1024, 768}};
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class HomeButtonLayoutTest : public ::testing::TestWithParam<std::tuple<Case, Screen>> {
protected:
    HomeButtonLayoutTest() {
        engine::SceneLoader::Install(world, assets);
        const Screen screen = std::get<1>(GetParam());
        world.input().SetScreenSize(screen.width, screen.height);
        world.ui().SetScreenSize(screen.width, screen.height);
    }
    ~HomeButtonLayoutTest() override { ResetGameStatics(); }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_P(HomeButtonLayoutTest, NothingLiveLiesUnderTheHomeButton) {
    const Case c = std::get<0>(GetParam());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(c.scene, &error)) << error;
    GameObject* homeButton = world.FindAnywhere("HomeButton");
    ASSERT_NE(homeButton, nullptr);
    auto* rt = homeButton->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    // Steps `frames` frames, every few of them noting what touchable thing
    // lies under the button (each once, at the time first seen).
    auto watch = [&](int frames) {
        std::string passing;
        for (int frame = 0; frame < frames; ++frame) {
            world.Step(1.0 / 60);
            if (frame % kEveryFrames != 0 || !homeButton->ActiveInHierarchy()) continue;
            for (const auto& [path, where] : TouchableUnder(world, rt->ScreenRect(), homeButton, false))
                if (passing.find("  " + path + " ") == std::string::npos)
                    passing +=
                        "\n  " + path + " at " + where + " after " + std::to_string(frame / 60.0).substr(0, 4) + " s";
        }
        return passing;
    };
    const std::string opening = watch(60);
    EXPECT_TRUE(opening.empty()) << c.scene << ": touchable under the home button as the scene opens:" << opening;
    std::vector<const char*> panels = c.panels;
    if (panels.empty()) panels.push_back(nullptr);
    for (const char* panel : panels) {
        if (panel) {
            // Each step from its panel's opening until its things have come
            // to rest. The topping panel stays on under the later ones, as in
            // the game.
            const bool afterToppings = std::string(panel) == "ToppingChoicePanel" || std::string(panel) == "OvenPanel";
            for (const char* other : c.panels)
                if (GameObject* p = world.FindAnywhere(other))
                    p->SetActive(afterToppings && std::string(other) == "ToppingPanel");
            GameObject* p = world.FindAnywhere(panel);
            ASSERT_NE(p, nullptr) << panel;
            p->SetActive(true);
        }
        const std::string passing = watch(kRestFrames);
        ASSERT_TRUE(homeButton->ActiveInHierarchy()) << c.scene << ": the home button is hidden";
        const Rect home = rt->ScreenRect();
        EXPECT_TRUE(passing.empty()) << c.scene << " " << (panel ? panel : "")
                                     << ": touchable under the home button at " << Describe(home)
                                     << " while moving in:" << passing;
        std::string found;
        for (const auto& [path, where] : TouchableUnder(world, home, homeButton, true))
            found += "\n  " + path + " at " + where;
        EXPECT_TRUE(found.empty()) << c.scene << " " << (panel ? panel : "") << ": under the home button at "
                                   << Describe(home) << " at rest:" << found;
    }
}

const std::vector<const char*> kSteps = {"DoughPanel",   "MixPanel",           "KneadPanel", "SaucePanel",
                                         "ToppingPanel", "ToppingChoicePanel", "OvenPanel"};

INSTANTIATE_TEST_SUITE_P(Scenes, HomeButtonLayoutTest,
                         ::testing::Combine(::testing::Values(Case{"Halloween", kSteps}, Case{"Candy", kSteps},
                                                              Case{"UniCorn", kSteps}, Case{"Italian", kSteps},
                                                              Case{"PizzaSauceMaking",
                                                                   {"SaucePanel", "ToppingPanel", "ToppingChoicePanel",
                                                                    "OvenPanel"}},
                                                              Case{"CuttingStation", {}}),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             const Screen s = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).scene) + "_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

}  // namespace
}  // namespace game::testing
