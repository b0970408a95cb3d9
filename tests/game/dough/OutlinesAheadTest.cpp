// The topping step fits its sauce card, colliders and mask to the chosen
// shape's outlines. Traced in that step's first frame they made it a slow
// one, so the dough step traces them while the cutter comes in.
#include <gtest/gtest.h>

#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/scene/Registry.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/toppings/PizzaToppingScene.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

class OutlinesAheadTest : public ::testing::TestWithParam<const char*> {
protected:
    OutlinesAheadTest() { engine::SceneLoader::Install(world, assets); }
    ~OutlinesAheadTest() override { ResetGameStatics(); }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_P(OutlinesAheadTest, AChosenShapesOutlinesAreTracedBeforeTheToppingStep) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
    world.Step(1.0 / 60);
    auto* dough = world.FindObjectOfType<DoughCuttingScene>(true);
    auto* toppings = world.FindObjectOfType<PizzaToppingScene>(true);
    ASSERT_NE(dough, nullptr);
    ASSERT_NE(toppings, nullptr);
    dough->gameObject()->SetActive(true);
    world.Step(1.0 / 60);
    constexpr int kShape = 3;
    const std::vector<engine::SpritePtr> sprites = toppings->OutlinedFor(kShape);
    ASSERT_EQ(sprites.size(), 3u) << "the card's first picture, the shape's sauce and base";
    for (const auto& s : sprites) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->OutlineReady()) << s->path << " was traced before any shape was chosen";
    }
    dough->SelectShape(kShape);
    for (int frame = 0; frame < 5; ++frame) world.Step(1.0 / 60);
    for (const auto& s : sprites) EXPECT_TRUE(s->OutlineReady()) << s->path;
}

INSTANTIATE_TEST_SUITE_P(Themes, OutlinesAheadTest, ::testing::Values("Candy", "Halloween", "Italian", "UniCorn"));

}  // namespace
}  // namespace game::testing
