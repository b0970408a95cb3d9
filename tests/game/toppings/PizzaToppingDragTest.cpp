#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/toppings/PizzaToppingDrag.h"
#include "tests/game/toppings/ToppingFixture.h"

namespace game::testing {
namespace {

// The sauce is a 4 x 4 square around the board at (-2, 0): x -4..0, y -2..2.
class PizzaToppingDragTest : public ToppingFixture {
protected:
    void SetUp() override { Build(); }
    engine::Vec2 At(size_t i) const {
        const engine::Vec3 p = Piece(cheese, i)->transform()->Position();
        return {p.x, p.y};
    }
};

TEST_F(PizzaToppingDragTest, SetUpFindsTheSauceOutlineAndStartsAtLayer21) {
    EXPECT_EQ(drag->layerId, 21);
    ASSERT_TRUE(drag->boundaryCollider.Get());
    EXPECT_EQ(drag->boundaryCollider->gameObject(), sauceObj);
    EXPECT_TRUE(drag->source.Get());
}

TEST_F(PizzaToppingDragTest, NothingFallsWhileScatteringIsNotAllowed) {
    Press({-2, 0});
    Sweep({-2, 0}, {-1, 1}, 20);
    Release();
    EXPECT_EQ(Pieces(cheese), 0u);
    EXPECT_TRUE(hand->ActiveSelf());
}

TEST_F(PizzaToppingDragTest, CheeseFallsAtTheFingerFirstThenUpAndLeftOfIt) {
    drag->canTopping = true;
    Press({-1.5f, -1});
    ASSERT_EQ(Pieces(cheese), 1u);
    EXPECT_FALSE(hand->ActiveSelf()) << "the first piece hides the hint";
    EXPECT_EQ(Count("#play ToppingDrag chesseTopping"), 1u);
    Seconds(0.5);
    EXPECT_NEAR(At(0).x, -1.5f, 1e-4) << "the press drops under the finger itself";
    EXPECT_NEAR(At(0).y, -1, 1e-4);

    // Held still, the next piece falls under the grater's face.
    ASSERT_EQ(Pieces(cheese), 2u);
    EXPECT_NEAR(At(1).x, -2.5f, 1e-4) << "one unit left of the finger";
    EXPECT_NEAR(At(1).y, 0, 1e-4) << "one unit above it";
    Seconds(0.5);
    EXPECT_EQ(Pieces(cheese), 2u) << "and no more while it stays";

    // The finger still on the sauce, but the point up and to the left is off it.
    MoveTo({-3.5f, 1.5f});
    Seconds(0.5);
    EXPECT_EQ(Pieces(cheese), 2u);
}

TEST_F(PizzaToppingDragTest, APieceFallsIntoPlaceFromAboveInAThirdOfASecond) {
    drag->canTopping = true;
    drag->changeLayerId = true;
    Press({-2, 0});
    ASSERT_EQ(Pieces(cheese), 1u);
    EXPECT_NEAR(At(0).y, 0.3f, 1e-4) << "starts 0.3 above its place";
    Frames(9);
    EXPECT_GT(At(0).y, 0.0f);
    Frames(9);
    EXPECT_NEAR(At(0).y, 0, 1e-4);
}

TEST_F(PizzaToppingDragTest, APressOnAScreenControlOverThePizzaDropsNothing) {
    // The parental gate's backdrop covers the whole screen while it asks.
    world.ui().SetScreenSize(1280, 720);
    engine::GameObject* canvas = world.CreateObject("GateCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* backdrop = world.CreateObject("Backdrop", canvas->transform());
    auto* rt = backdrop->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    backdrop->AddComponent<engine::Image>();
    drag->canTopping = true;
    drag->changeLayerId = true;
    Press({-2, 0});
    Sweep({-2, 0}, {-1, 1}, 20);
    Release();
    EXPECT_EQ(Pieces(cheese), 0u);
    backdrop->SetActive(false);
    Press({-2, 0});
    Release();
    EXPECT_EQ(Pieces(cheese), 1u);
}

TEST_F(PizzaToppingDragTest, HoldingStillDropsOnePieceOnly) {
    drag->canTopping = true;
    drag->changeLayerId = true;
    Press({-2, 0});
    Seconds(2);
    EXPECT_EQ(Pieces(cheese), 1u) << "later frames fail the distance test";
}

// Moving right across the sauce in topping mode (drops under the finger) at
// a steady speed: whichever of the two tests is stricter sets the spacing.
TEST_F(PizzaToppingDragTest, DropsAreSpacedInTimeAndInDistance) {
    const struct {
        float interval, threshold, unitsPerSecond;
        size_t pieces;
        const char* why;
    } cases[] = {
        {0.1f, 0.7f, 3.1f, 5, "distance: 3 units in 1 s, one piece every 0.7 units after the first"},
        {0.5f, 0.1f, 3.0f, 2, "time: one piece at the press, one after 0.5 s (1 s of moving ends before the third)"},
        {0.1f, 0.1f, 0.5f, 5, "both small: the distance (0.1 at 0.5 u/s) waits 0.2 s, longer than the interval"},
    };
    for (const auto& c : cases) {
        for (auto& child : cheese->Children()) world.Destroy(child.get());
        Frames(1);
        drag->canTopping = true;
        drag->changeLayerId = true;
        drag->instantiateInterval = c.interval;
        drag->positionThreshold = c.threshold;
        Press({-3.8f, 0});
        const int frames = 59;  // just under a second of moving
        Sweep({-3.8f, 0}, {-3.8f + c.unitsPerSecond * frames / 60.0f, 0}, frames);
        Release();
        EXPECT_EQ(Pieces(cheese), c.pieces) << c.why;
    }
}

TEST_F(PizzaToppingDragTest, APressOffTheSauceStartsADragThatDropsOnEnteringIt) {
    drag->canTopping = true;
    drag->changeLayerId = true;
    Seconds(0.2);  // longer than the interval since the start
    Press({2, 0});
    EXPECT_EQ(Pieces(cheese), 0u);
    EXPECT_TRUE(drag->isDragging);
    EXPECT_TRUE(hand->ActiveSelf());
    MoveTo({0.5f, 0});
    EXPECT_EQ(Pieces(cheese), 0u);
    MoveTo({-1, 0});
    EXPECT_EQ(Pieces(cheese), 1u) << "the first piece falls in the frame the finger enters";
    Release();
    EXPECT_FALSE(drag->isDragging);
}

// Fixed fault: the outline test on the pivot alone let a piece hang over the
// crust. A piece lands only where its whole body lies on the sauce.
TEST_F(PizzaToppingDragTest, APieceLandsOnlyWhereItLiesWhollyOnTheSauce) {
    drag->canTopping = true;
    drag->changeLayerId = true;
    drag->pizzaToppingTemplate = scene->toppings[0];  // 0.5 units wide: a body of 0.2 round its pivot
    Press({-0.1f, 0});
    EXPECT_EQ(Pieces(cheese), 0u) << "the pivot is on the sauce, half the piece is not";
    Release();
    Press({-0.3f, 0});
    EXPECT_EQ(Pieces(cheese), 1u);
}

TEST_F(PizzaToppingDragTest, WithoutAnOutlineNothingFalls) {
    drag->boundaryCollider.Reset();
    drag->canTopping = true;
    Press({-2, 0});
    EXPECT_EQ(Pieces(cheese), 0u);
}

TEST_F(PizzaToppingDragTest, CheeseKeepsItsTemplateOrderAndPiecesTurnAtRandom) {
    drag->canTopping = true;
    drag->changeLayerId = false;
    Press({-2, 0});
    Seconds(0.2);
    ASSERT_EQ(Pieces(cheese), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto* piece = Piece(cheese, i);
        EXPECT_TRUE(piece->ActiveSelf()) << "copies of an inactive template are the pieces";
        EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->sortingOrder, 10);
    }
    EXPECT_NE(Piece(cheese, 0)->transform()->EulerAngles().z, Piece(cheese, 1)->transform()->EulerAngles().z);
}

}  // namespace
}  // namespace game::testing
