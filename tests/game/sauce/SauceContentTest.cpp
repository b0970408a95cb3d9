// The sauce panel as each theme ships it keeps to what Scene2Control counts
// on: enough landing places for the garlic, an end place for every shaker,
// the lighter first and the spices last in the queue, and a bound end.
#include <gtest/gtest.h>

#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/dough/ComponentItem.h"
#include "game/sauce/Scene2Control.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

class SauceContentTest : public ::testing::TestWithParam<const char*> {
protected:
    // World and assets are members, so both already exist when this body hands them to the loader;
    // LoadSceneNow in the test relies on that step.
    SauceContentTest() { engine::SceneLoader::Install(world, assets); }
    // Runs while world is still alive, because members are destroyed only after this body, and
    // keeps one theme's statics from reaching the next.
    ~SauceContentTest() override { ResetGameStatics(); }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_P(SauceContentTest, ThePanelHoldsWhatTheSauceSequencesNeed) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
    engine::GameObject* panel = world.FindAnywhere("SaucePanel");
    ASSERT_NE(panel, nullptr);
    auto* sc = panel->GetComponent<Scene2Control>();
    ASSERT_NE(sc, nullptr);

    // Inactive bodies are counted too, which can only raise the number of places asked for below.
    size_t pieces = sc->garlic->GetComponentsInChildren<engine::Rigidbody2D>(true).size();
    EXPECT_GE(pieces, 5u);
    EXPECT_GE(static_cast<size_t>(sc->bowlGarlicPos->ChildCount()), pieces) << "a landing place for every clove";
    EXPECT_EQ(sc->salt.size(), 4u);
    // The two lists go by the same index: shaker i moves aside to saltEP[i], so a shorter list
    // would leave the last shakers without an end.
    EXPECT_GE(sc->saltEP.size(), sc->salt.size()) << "an end place for every shaker";
    EXPECT_EQ(sc->fireParticle.size(), 2u);
    EXPECT_FALSE(sc->bowl->ActiveSelf()) << "the pan shows once the stove burns";
    EXPECT_FALSE(sc->saltObj->ActiveSelf());

    ComponentController* queue = sc->controller.Get();
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->isSauceScene);
    ASSERT_EQ(queue->components.size(), 5u) << "the lighter, three middle items, the spices";
    EXPECT_EQ(queue->components.front()->gameObject(), sc->burner.Get()) << "the lighter comes first";
    EXPECT_EQ(queue->components.back()->gameObject()->Name(), "Spices");
    for (auto& item : queue->components) {
        ASSERT_TRUE(item->clip) << item->gameObject()->Name();
        // rfind with start 0 can match only at the very front, so this is a prefix test: "name_x"
        // gives 0, "my_name_x" gives npos.
        EXPECT_EQ(item->clip->name.rfind("name_", 0), 0u) << item->gameObject()->Name() << " says its name";
        EXPECT_FALSE(item->gameObject()->ActiveSelf());
    }
    // Exactly one binding: with none the end of the queue would start nothing, and a second would
    // run besides the first.
    EXPECT_EQ(queue->onQueueEnd.Bindings().size(), 1u) << "the salt's end starts the advance";
}

INSTANTIATE_TEST_SUITE_P(Themes, SauceContentTest, ::testing::Values("Halloween", "Candy", "UniCorn", "Italian"));

}  // namespace
}  // namespace game::testing
