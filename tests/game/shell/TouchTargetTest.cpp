// Every control and every object a finger takes hold of is big enough for a
// small child's finger on a 10-inch tablet: about 9 mm, 64 px on a 1280x720
// screen, across its narrowest side (what a finger must land inside).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

constexpr float kMinPixels = 64;

// The behaviours that take the pointer on a world object; a collider
// elsewhere is a drop zone or a physics body, not something a finger holds.
const char* const kPointerTakers[] = {"Drag",       "ComponentDrag",  "ComponentMixer", "DoughClicker",
                                      "Knife_Drag", "PizzaVege_Drag", "ChesseTopping",  "SauceSpoon",
                                      "TapTarget",  "DragFollow"};

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.Name();
    for (engine::Transform* t = go.transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    return path;
}

bool TakesPointer(const engine::GameObject& go) {
    for (const auto& c : go.Components())
        for (const char* name : kPointerTakers)
            if (engine::TypeNameOf(typeid(*c)) == name) return true;
    return false;
}

class TouchTargetTest : public ::testing::TestWithParam<const char*> {
protected:
    TouchTargetTest() {
        engine::SceneLoader::Install(world, assets);
        world.ui().SetScreenSize(1280, 720);
    }
    ~TouchTargetTest() override { ResetGameStatics(); }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_P(TouchTargetTest, EveryTargetTakesAFingertip) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    const float pixelsPerUnit = 720.0f / (2 * camera->orthographicSize);
    std::string small;
    world.ForEachObject([&](engine::GameObject* go) {
        float w = 0, h = 0;
        std::string kind;
        if (auto* control = go->GetComponent<engine::Selectable>()) {
            // A bar that only shows progress takes no finger.
            if (!control->interactable) return;
            auto* rt = go->GetComponent<engine::RectTransform>();
            if (!rt) return;
            engine::Canvas* canvas = nullptr;
            for (engine::Transform* t = go->transform(); t && !canvas; t = t->Parent())
                canvas = t->gameObject()->GetComponent<engine::Canvas>();
            float factor = canvas ? std::min(1280 / canvas->referenceWidth, 720 / canvas->referenceHeight) : 1;
            engine::Vec2 size = rt->RectSize();
            w = size.x * factor;
            h = size.y * factor;
            kind = "control";
        } else if (TakesPointer(*go)) {
            std::vector<engine::Vec2> hull;
            for (auto* collider : go->GetComponents<engine::Collider2D>()) {
                // A box left at no size fits the object's picture when it wakes.
                auto* box = dynamic_cast<engine::BoxCollider2D*>(collider);
                if (box && box->size.x == 0 && box->size.y == 0) {
                    if (auto bounds = engine::FirstRendererBounds(*go)) {
                        hull.push_back({bounds->Min().x, bounds->Min().y});
                        hull.push_back({bounds->Max().x, bounds->Max().y});
                    }
                } else {
                    collider->WorldHull(hull);
                }
            }
            if (hull.empty()) return;
            auto [minX, maxX] = std::minmax_element(hull.begin(), hull.end(), [](auto a, auto b) { return a.x < b.x; });
            auto [minY, maxY] = std::minmax_element(hull.begin(), hull.end(), [](auto a, auto b) { return a.y < b.y; });
            w = (maxX->x - minX->x) * pixelsPerUnit;
            h = (maxY->y - minY->y) * pixelsPerUnit;
            kind = "held";
        } else if (auto* box3 = go->GetComponent<engine::BoxCollider>()) {
            // The cutting station's press boxes: whatever carries one is pressed.
            engine::Vec3 a, b;
            if (box3->size.x == 0 && box3->size.y == 0) {
                auto bounds = engine::FirstRendererBounds(*go);
                if (!bounds) return;
                a = bounds->Min();
                b = bounds->Max();
            } else if (box3->size.x < 0.01f && box3->size.y < 0.01f) {
                // A place holder: the station sizes the cut pieces' box as they
                // become draggable (2.3 units, 166 px, across at the least).
                return;
            } else {
                a = go->transform()->TransformPoint(box3->center - box3->size * 0.5f);
                b = go->transform()->TransformPoint(box3->center + box3->size * 0.5f);
            }
            w = std::abs(b.x - a.x) * pixelsPerUnit;
            h = std::abs(b.y - a.y) * pixelsPerUnit;
            kind = "pressed";
        } else {
            return;
        }
        std::printf("target %s %s %s %.0fx%.0f\n", GetParam(), kind.c_str(), PathOf(*go).c_str(), w, h);
        if (std::min(w, h) < kMinPixels)
            small += "\n  " + PathOf(*go) + " " + std::to_string(int(w)) + "x" + std::to_string(int(h)) + " px";
    });
    EXPECT_TRUE(small.empty()) << "narrower than " << kMinPixels << " px at 1280x720:" << small;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargetTest,
                         ::testing::Values("SelectionScene", "Halloween", "Candy", "UniCorn", "Italian",
                                           "CuttingStation", "PizzaSauceMaking"));

}  // namespace
}  // namespace game::testing
