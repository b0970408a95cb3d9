/*
 * Drives the topping step through its stages: dressing the pizza for a shape, putting the spoon
 * and bowl away, bringing the grater, then choosing, scattering and clearing toppings. Most tests
 * call the scene's button methods directly and step time to just before and just after a moment in
 * its sequence. Sounds and messages are checked by counting log lines, which add up within a test.
 * SelectTopping sets up the drag tool that later presses use, so it has to come before the presses
 * that should drop toppings.
 */
#include "engine/physics/PolygonCollider2D.h"
#include "game/toppings/CallToppingScene.h"
#include "game/toppings/PizzaToppingScene.h"
#include "tests/game/toppings/ToppingFixture.h"

namespace game::testing {
namespace {

class PizzaToppingSceneTest : public ToppingFixture {};

// The two constants belong together: shape 2 is the one whose pictures end in "heart", so change
// both or neither.
constexpr int kShape = 2;
const std::string kShapeName = "heart";

TEST_F(PizzaToppingSceneTest, SetUpDressesThePizzaForTheChosenShape) {
    Build(kShape);
    EXPECT_EQ(PizzaToppingScene::Instance(), scene);
    EXPECT_EQ(scene->Shape(), kShape);
    EXPECT_EQ(scene->pizza.woodRenderer->sprite->name, "wood_" + kShapeName);
    EXPECT_EQ(scene->pizza.pizzaRenderer->sprite->name, "base_" + kShapeName);
    EXPECT_EQ(card->surfaceSprite->name, "sauce_" + kShapeName);
    EXPECT_EQ(sauce->sprite->name, "sauce_" + kShapeName);
    EXPECT_EQ(mask->sprite->name, "sauce_" + kShapeName);

    auto* outline = sauceObj->GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->Enabled());
    // The board's middle is (-2, 0) and the sauce ends at x 0, so the second point lies half a
    // unit outside.
    EXPECT_TRUE(outline->OverlapPoint({-2, 0}));
    EXPECT_FALSE(outline->OverlapPoint({0.5f, 0}));
    auto* carry = pizzaObj->GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(carry);
    EXPECT_FALSE(carry->Enabled()) << "the baking step switches it on";
}

// Fixed fault: nothing checked the shape against the pictures; content that
// lacks one now leaves that picture empty with a line instead of crashing.
TEST_F(PizzaToppingSceneTest, AShapeWithoutPicturesIsLoggedNotFatal) {
    // Shape 7 has no sauce picture in the fixture; set-up must still finish, leave the sprite
    // empty and log the gap once.
    Build(7);
    EXPECT_EQ(Count("PizzaToppingScene: no sauce picture for shape 7"), 1u);
    EXPECT_FALSE(sauce->sprite);
}

TEST_F(PizzaToppingSceneTest, SetUpAsksForTheSpreadVoiceOver) {
    Build();
    EXPECT_EQ(Count("#play voiceOverS vo0"), 1u);
}

TEST_F(PizzaToppingSceneTest, SauceDoneSendsTheSpoonHomeTheBowlAwayAndBringsTheGrater) {
    Build();
    // The spoon starts away from its home and on the dragging layer, so that both the trip and the
    // change back to Default can be seen.
    spoonObj->transform()->SetPosition({-2, 1, 0});
    spoon->SetLayer("Dragging", -1);
    auto* spoonArt = spoonObj->GetComponent<engine::SpriteRenderer>();
    scene->SauceComplete();
    EXPECT_EQ(sauce->material, "Sprites-Default");
    EXPECT_FLOAT_EQ(sauce->color.a, 1) << "the whole sauce layer shows from now on";
    // Times from here count from SauceComplete: the spoon is home at 0.5 s, the bowl starts at 1 s
    // and is gone at 1.5 s, the grater stands ready at 2 s and the button shows at 6.5 s. The
    // short waits of 0.05 s bracket a moment from both sides, so a changed delay in the sequence
    // shifts the later checks too.
    Seconds(0.45);
    EXPECT_EQ(spoonArt->sortingLayerName, "Dragging");
    Seconds(0.05);
    EXPECT_NEAR(spoonObj->transform()->Position().x, 5.7f, 1e-4);
    EXPECT_NEAR(spoonObj->transform()->Position().y, -0.4f, 1e-4);
    EXPECT_EQ(spoonArt->sortingLayerName, "Default");
    Seconds(0.5);
    EXPECT_NEAR(bowl->transform()->Position().x, 5.7f, 1e-4) << "the bowl leaves at 1 s";
    Seconds(0.5);
    EXPECT_NEAR(bowl->transform()->Position().x, 14.5f, 1e-4);
    EXPECT_EQ(Count("#play voiceOverS vo1"), 1u) << "the cheese voice-over at 1.5 s";
    Seconds(0.5);
    EXPECT_NEAR(grater->transform()->Position().x, 5.3f, 1e-4);
    Seconds(4.45);
    EXPECT_FALSE(buttons["CheeseDoneButton"]->ActiveSelf());
    Seconds(0.05);
    EXPECT_TRUE(buttons["CheeseDoneButton"]->ActiveSelf()) << "6.5 s after the sauce was done";
}

// Fixed fault: the sauce may be done while the finger still holds the spoon,
// whose drag then kept it under the finger instead of letting it go home.
TEST_F(PizzaToppingSceneTest, ASpoonStillHeldWhenTheSauceIsDoneGoesHomeAndStaysThere) {
    Build();
    Press({5.7f, -0.4f});
    MoveTo({-2, 0});
    ASSERT_NEAR(spoonObj->transform()->Position().x, -2, 1e-3);
    scene->SauceComplete();
    // The finger keeps moving, up to x -1.61, during the whole trip home; a drag that was still
    // alive would pull the spoon back to it.
    for (int i = 0; i < 40; ++i) MoveTo({-2.0f + i * 0.01f, 0});
    EXPECT_NEAR(spoonObj->transform()->Position().x, 5.7f, 1e-4);
    Release();
    // A new press at the spoon's home must not pick it up again, which a drag merely interrupted
    // by SauceComplete would allow.
    Press({5.7f, -0.4f});
    MoveTo({0, 0});
    Release();
    EXPECT_NEAR(spoonObj->transform()->Position().x, 5.7f, 1e-4) << "the spoon is put away for good";
}

TEST_F(PizzaToppingSceneTest, EveryPressOfCheeseDoneAdvancesTheSequencer) {
    Build();
    // The confetti sound is the trace of each advance: two calls two frames apart give two sounds.
    // Ignoring repeated calls would change this count.
    scene->CheeseComplete();
    Frames(2);
    scene->CheeseComplete();
    EXPECT_EQ(Count("#play gameplayS2 confetti"), 2u) << "nothing guards a second press";
}

TEST_F(PizzaToppingSceneTest, TheChoicePanelSendsTheGraterOffThenShowsTheButtons) {
    Build();
    buttons["CheeseDoneButton"]->SetActive(true);
    // This is where the grater stands after the sauce sequence, so its way off to x 14.5 starts
    // from a real position.
    grater->transform()->SetPosition({5.3f, 0, 0});
    world.BeginBuild();
    auto* choice = world.CreateObject("ToppingChoicePanel")->AddComponent<CallToppingScene>();
    world.EndBuild();
    Frames(1);
    // The test never assigns toppingScene; the panel has to find the scene by itself within its
    // first frame.
    EXPECT_EQ(choice->toppingScene.Get(), scene);
    EXPECT_FALSE(buttons["CheeseDoneButton"]->ActiveSelf()) << "hidden at once";
    // Hidden by hand so that the later check proves the sequence shows the hint again, together
    // with the buttons and not before.
    hand->SetActive(false);
    Seconds(0.45);
    EXPECT_FALSE(buttons["ToppingSelection"]->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.1);
    EXPECT_NEAR(grater->transform()->Position().x, 14.5f, 1e-4);
    for (auto* name : {"ToppingSelection", "ToppingsDoneButton", "ClearButton"})
        EXPECT_TRUE(buttons[name]->ActiveSelf()) << name;
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(Count("#play voiceOverS vo1"), 1u) << "the toppings voice-over when the grater is gone";
}

TEST_F(PizzaToppingSceneTest, EachChoiceSwitchesToToppingsAndDrawsAboveTheLast) {
    Build();
    // This choice drops nothing but still uses up an order: layerId goes from 21 to 22.
    scene->SelectTopping(1);
    EXPECT_TRUE(drag->canTopping);
    EXPECT_TRUE(drag->changeLayerId);
    EXPECT_FLOAT_EQ(drag->instantiateInterval, 0.1f);
    EXPECT_FLOAT_EQ(drag->positionThreshold, 0.7f);
    EXPECT_EQ(drag->parentObj.Get(), toppingsParent->transform());
    EXPECT_EQ(drag->pizzaToppingTemplate.Get(), scene->toppings[1].Get());

    // Orders 22, 23, then 24 for the same topping chosen again.
    const int choices[] = {0, 1, 1};
    // The three choices then draw at 23, 24 and 25, so choosing topping 1 twice still raises the
    // order. The presses are 0.9 apart, more than the 0.7 threshold, so the distance test holds
    // none of them back.
    for (int i = 0; i < 3; ++i) {
        scene->SelectTopping(choices[i]);
        Press({-3 + i * 0.9f, 0});
        Release();
        ASSERT_EQ(Pieces(toppingsParent), static_cast<size_t>(i + 1));
        EXPECT_EQ(Piece(toppingsParent, i)->GetComponent<engine::SpriteRenderer>()->sortingOrder, 23 + i)
            << "the first choice above was order 22";
        EXPECT_EQ(Count("#play ToppingDrag otherTopping"), static_cast<size_t>(i + 1));
    }
}

TEST_F(PizzaToppingSceneTest, ClearRemovesTheToppingsOnlyAndTheOrderCarriesOn) {
    Build();
    scene->ClearTopping();  // nothing to clear
    // The cheese piece is dropped before any choice and so lands under the cheese parent, which
    // ClearTopping must leave alone.
    drag->canTopping = true;
    Press({-2, 0});  // a cheese piece
    Release();
    scene->SelectTopping(0);
    Press({-3, 1});
    Release();
    Press({-1, -1});
    Release();
    ASSERT_EQ(Pieces(toppingsParent), 2u);
    scene->ClearTopping();
    Frames(1);
    EXPECT_EQ(Pieces(toppingsParent), 0u);
    EXPECT_EQ(Pieces(cheese), 1u);
    // One choice raised the order from 21 to 22. Clearing neither resets nor raises it, and pieces
    // of the same choice share it, so the next piece is 22 again.
    EXPECT_EQ(drag->layerId, 22);
    Press({-2, 1});
    Release();
    ASSERT_EQ(Pieces(toppingsParent), 1u);
    EXPECT_EQ(Piece(toppingsParent, 0)->GetComponent<engine::SpriteRenderer>()->sortingOrder, 22);
}

TEST_F(PizzaToppingSceneTest, ToppingsDoneStopsTheScatterAndHidesTheButtons) {
    Build();
    // Shown first, since a button that was hidden from the start would pass the checks below
    // without ToppingComplete doing anything.
    for (auto& [name, go] : buttons) go->SetActive(true);
    scene->SelectTopping(0);
    scene->ToppingComplete();
    EXPECT_FALSE(drag->canTopping);
    for (auto* name : {"ToppingSelection", "ToppingsDoneButton", "ClearButton"})
        EXPECT_FALSE(buttons[name]->ActiveSelf()) << name;
    Press({-2, 0});
    EXPECT_EQ(Pieces(toppingsParent), 0u);
}

// An unknown topping id from content chooses nothing instead of reading past the list.
TEST_F(PizzaToppingSceneTest, AnUnknownToppingDropsNothing) {
    Build();
    scene->SelectTopping(5);
    EXPECT_EQ(Count("PizzaToppingScene: no topping 5"), 1u);
    // A press on the middle of the sauce, where a valid choice would drop a piece, shows that the
    // refused one armed nothing.
    Press({-2, 0});
    EXPECT_EQ(Pieces(toppingsParent), 0u);
}

}  // namespace
}  // namespace game::testing
