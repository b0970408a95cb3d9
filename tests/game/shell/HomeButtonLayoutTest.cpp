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
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Rect;

// The behaviours that take the pointer on a world object (as TouchTargetTest
// lists them); a collider elsewhere is a drop zone, not something a finger holds.
const char* const kPointerTakers[] = {"Drag",       "ComponentDrag",  "ComponentMixer", "DoughClicker",
                                      "Knife_Drag", "PizzaVege_Drag", "ChesseTopping",  "SauceSpoon",
                                      "TapTarget",  "DragFollow"};

// With `live`, only while a press would reach it now: the taker on and a
// collider registered with the physics.
bool TakesPointer(const GameObject& go, bool live) {
    for (const auto& c : go.Components())
        for (const char* name : kPointerTakers)
            if (engine::TypeNameOf(typeid(*c)) == name) {
                if (!live) return true;
                auto* taker = dynamic_cast<const engine::Behaviour*>(c.get());
                auto* collider = go.GetComponent<engine::Collider>();
                if (taker && taker->Enabled() && collider && collider->IsRegistered()) return true;
            }
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

std::string PathOf(const GameObject& go) {
    std::string path = go.Name();
    for (engine::Transform* t = go.transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    return path;
}

struct Case {
    const char* scene;
    std::vector<const char*> panels;  // shown one at a time; none: the scene as it opens
};

// A step's things have come to rest this long after its panel opens; they
// are looked at every few frames until then.
constexpr int kRestFrames = 270;
constexpr int kEveryFrames = 2;

class HomeButtonLayoutTest : public ::testing::TestWithParam<Case> {
protected:
    HomeButtonLayoutTest() {
        engine::SceneLoader::Install(world, assets);
        world.input().SetScreenSize(1280, 720);
        world.ui().SetScreenSize(1280, 720);
    }
    ~HomeButtonLayoutTest() override { ResetGameStatics(); }

    /// A world object's drawn or pressed area on the screen.
    std::optional<Rect> OnScreen(GameObject* go) {
        engine::Camera* camera = engine::Camera::Main(world);
        std::optional<engine::Bounds> b = engine::FirstRendererBounds(*go);
        if (!b || !camera) return std::nullopt;
        const engine::Vec2 a = camera->WorldToScreenPoint(b->Min()).xy(), c = camera->WorldToScreenPoint(b->Max()).xy();
        return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
    }

    /// Everything live under the home button, by path, with where it lies;
    /// `resting`: all that takes a finger, touchable now or not.
    std::map<std::string, std::string> Under(const Rect& home, GameObject* homeButton, bool resting) {
        std::map<std::string, std::string> found;
        world.ForEachObject(
            [&](GameObject* go) {
                if (go == homeButton || !go->ActiveInHierarchy()) return;
                std::optional<Rect> r;
                if (auto* control = go->GetComponent<engine::Selectable>()) {
                    // A bar is watched even when it takes no finger.
                    if (!control->IsInteractable() && !go->GetComponent<engine::Slider>()) return;
                    if (go->Name().rfind("Ad", 0) == 0) return;  // the ad kit's own
                    if (auto* rt = go->GetComponent<engine::RectTransform>()) r = rt->ScreenRect();
                } else if (TakesPointer(*go, !resting)) {
                    r = OnScreen(go);
                }
                if (r && r->w > 0 && r->h > 0 && Overlap(*r, home)) found[PathOf(*go)] = Describe(*r);
            },
            false);
        return found;
    }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_P(HomeButtonLayoutTest, NothingLiveLiesUnderTheHomeButton) {
    const Case c = GetParam();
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
            for (const auto& [path, where] : Under(rt->ScreenRect(), homeButton, false))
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
        for (const auto& [path, where] : Under(home, homeButton, true)) found += "\n  " + path + " at " + where;
        EXPECT_TRUE(found.empty()) << c.scene << " " << (panel ? panel : "") << ": under the home button at "
                                   << Describe(home) << " at rest:" << found;
    }
}

const std::vector<const char*> kSteps = {"DoughPanel",   "MixPanel",           "KneadPanel", "SaucePanel",
                                         "ToppingPanel", "ToppingChoicePanel", "OvenPanel"};

INSTANTIATE_TEST_SUITE_P(Scenes, HomeButtonLayoutTest,
                         ::testing::Values(Case{"Halloween", kSteps}, Case{"Candy", kSteps}, Case{"UniCorn", kSteps},
                                           Case{"Italian", kSteps},
                                           Case{"PizzaSauceMaking",
                                                {"SaucePanel", "ToppingPanel", "ToppingChoicePanel", "OvenPanel"}},
                                           Case{"CuttingStation", {}}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game::testing
