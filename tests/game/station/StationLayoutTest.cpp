// The cutting station as content lays it out: a finger plays the pizza line
// (each vegetable onto the board, cut slice by slice, its pieces carried
// into their bowl), and the pieces lie inside their bowl once they have
// settled there and again when the finale gathers the four bowls; every bowl
// stands clear of the screen's edges while a child watches it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

struct Vegetable {
    const char* name;
    const char* pieces;
    int slices;
};
constexpr Vegetable kPizzaLine[] = {{"Tomato", "PieceTomato_Obj", 3},
                                    {"Onion", "PieceOnion_Obj", 4},
                                    {"Chilli", "PieceChilli_Obj", 4},
                                    {"Garlic", "PieceGarlic_Obj", 3}};

class StationLayoutTest : public ::testing::Test {
protected:
    StationLayoutTest() {
        engine::SceneLoader::Install(world, assets);
        world.input().SetScreenSize(1280, 720);
        world.ui().SetScreenSize(1280, 720);
    }
    ~StationLayoutTest() override { ResetGameStatics(); }

    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0 / 60);
    }
    engine::Vec2 Screen(Vec3 w) { return engine::Camera::Main(world)->WorldToScreenPoint(w).xy(); }
    GameObject* Find(const std::string& name) {
        GameObject* go = world.FindAnywhere(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }

    /// A finger that presses at `from` and lets go at `to` (the script's drag).
    void Drag(Vec3 from, Vec3 to, double seconds = 0.5) {
        world.input().MouseDown(Screen(from));
        world.Step(1.0 / 60);
        const int steps = static_cast<int>(seconds * 60);
        for (int i = 1; i <= steps; ++i) {
            world.input().MouseMove(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
            world.Step(1.0 / 60);
        }
        world.input().MouseUp(Screen(to));
        world.Step(1.0 / 60);
    }

    /// Every shown piece of `pieces` lies within the drawn box of its bowl.
    void ExpectInBowl(const Vegetable& v, const char* when) {
        GameObject* pieces = world.FindAnywhere(v.pieces);
        GameObject* bowl = world.FindAnywhere(std::string("Cut") + v.name + "_Bowl");
        ASSERT_TRUE(pieces && bowl);
        const engine::Bounds box = bowl->GetComponent<engine::SpriteRenderer>()->WorldBounds();
        int shown = 0;
        for (auto* piece : pieces->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            ++shown;
            const engine::Bounds b = piece->WorldBounds();
            EXPECT_TRUE(b.Min().x >= box.Min().x && b.Max().x <= box.Max().x && b.Min().y >= box.Min().y &&
                        b.Max().y <= box.Max().y)
                << v.name << " " << when << ": " << piece->gameObject()->Name() << " spans x " << b.Min().x << ".."
                << b.Max().x << ", y " << b.Min().y << ".." << b.Max().y << "; its bowl x " << box.Min().x << ".."
                << box.Max().x << ", y " << box.Min().y << ".." << box.Max().y;
        }
        EXPECT_GT(shown, 2) << v.name << " " << when << ": its pieces are not in the bowl";
    }

    /// `go`'s drawn box lies inside the camera's view, a little in from its edges.
    void ExpectClearOfTheEdges(GameObject* go, const std::string& what) {
        ASSERT_NE(go, nullptr);
        engine::Camera* camera = engine::Camera::Main(world);
        const float halfH = camera->orthographicSize, halfW = halfH * 1280 / 720;
        const Vec3 c = camera->transform()->Position();
        constexpr float kMargin = 0.25f;  // about 18 px at 1280x720
        const engine::Bounds b = go->GetComponent<engine::SpriteRenderer>()->WorldBounds();
        EXPECT_TRUE(b.Min().x >= c.x - halfW + kMargin && b.Max().x <= c.x + halfW - kMargin &&
                    b.Min().y >= c.y - halfH + kMargin && b.Max().y <= c.y + halfH - kMargin)
            << what << " spans x " << b.Min().x << ".." << b.Max().x << ", y " << b.Min().y << ".." << b.Max().y
            << "; the view x " << c.x - halfW << ".." << c.x + halfW << ", y " << c.y - halfH << ".." << c.y + halfH;
    }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_F(StationLayoutTest, EveryVegetablesPiecesLieInsideTheirBowl) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("CuttingStation", &error)) << error;
    Seconds(3);
    for (const Vegetable& v : kPizzaLine) {
        const std::string name = v.name;
        GameObject* whole = Find(name);
        ASSERT_TRUE(whole && whole->ActiveInHierarchy()) << name << " is not there to take";
        ExpectClearOfTheEdges(Find(name + "Bowl"), name + "'s bowl waiting with it");
        Drag(whole->transform()->Position(), Find("Zone_" + name)->transform()->Position());
        Seconds(1.3);
        for (int k = 0; k < v.slices; ++k) {
            GameObject* slice = Find(name + "Slice" + std::to_string(k));
            ASSERT_NE(slice, nullptr);
            Drag(Find("Knife")->transform()->Position(), slice->transform()->Position());
            Seconds(1.2);
        }
        Seconds(2.4);
        ExpectClearOfTheEdges(Find("Cut" + name + "_Bowl"), name + "'s bowl waiting for its pieces");
        // Held at the middle of the group's press box, carried onto the bowl.
        GameObject* pieces = Find(v.pieces);
        auto* press = pieces->GetComponent<engine::BoxCollider>();
        ASSERT_NE(press, nullptr);
        const Vec3 grip = pieces->transform()->TransformPoint(press->center);
        const Vec3 offset = grip - pieces->transform()->Position();
        Drag(grip, Find("Cut" + name + "_Bowl")->transform()->Position() + offset);
        Seconds(0.6);
        ExpectInBowl(v, "settled in its bowl");
        Seconds(1.3);
    }
    // The finale gathers the four bowls (with their pieces) on the counter.
    Seconds(2);
    ASSERT_TRUE(Find("NextBtn_Pizza")->ActiveInHierarchy()) << "the pizza line did not reach its finale";
    for (const Vegetable& v : kPizzaLine) {
        ExpectInBowl(v, "in the finale");
        ExpectClearOfTheEdges(Find(std::string("Cut") + v.name + "_Bowl"),
                              std::string(v.name) + "'s bowl in the finale");
    }
}

}  // namespace
}  // namespace game::testing
