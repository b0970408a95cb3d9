/*
 * Steps a cutting station through its timed sequences and checks positions, hints and handlers at
 * chosen moments. Each vegetable passes from OnBoard, which swaps it for its cut form and frees
 * the knife, to CutOk, which brings the bowl for its pieces, to OnBowl, which either brings the
 * next vegetable or starts a finale. The tests call these steps directly instead of dragging and
 * cutting, so they first put objects where the skipped steps would have left them. Many checks
 * come in pairs just before and just after an event, so a changed delay in the station shows up
 * here.
 */
#include "engine/render/Camera.h"
#include "game/station/PizzaVeges_Cut.h"
#include "tests/game/station/StationFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class PizzaVeges_CutTest : public StationFixture {
protected:
    /// Drops the vegetable's pieces into their bowl as the drag handler would.
    void PiecesInBowl(Vege v) {
        st->CutObjOf(v)->SetActive(true);
        // CutOk would have brought the bowl to this place: x -1.6 for the hot dog and the
        // mushroom, x -6.2 for the others. OnBowl is called here without it.
        st->CutBowlOf(v)->transform()->SetPosition({v == Vege::HotDog || v == Vege::Mushroom ? -1.6f : -6.2f, 1.6f, 0});
        st->OnBowl(v);
    }
};

TEST_F(PizzaVeges_CutTest, TheOpeningLeavesOnlyTheTomatoDraggable) {
    Frames(1);
    EXPECT_TRUE(PizzaVeges_Cut::Instance() == st);
    Open();
    EXPECT_FALSE(world.input().multiTouchEnabled);
    EXPECT_NEAR(camera->transform()->Position().y, 3, 1e-4);
    EXPECT_NEAR(At(st->bg.Get()).y, 4.62f, 1e-4);
    EXPECT_NEAR(At(st->Board.Get()).y, 0.28f, 1e-3);
    EXPECT_NEAR(At(st->TomatoBowl.Get()).x, -6.2f, 1e-3);
    EXPECT_NEAR(At(KnifeGo()).x, 6.62f, 1e-3);
    EXPECT_TRUE(Hand(0)->ActiveSelf());
    for (Vege v : kAllVeges) {
        EXPECT_EQ(st->WholeOf(v)->GetComponent<PizzaVege_Drag>() != nullptr, v == Vege::Tomato) << VegeName(v);
        EXPECT_EQ(st->PiecesOf(v)->GetComponent<PizzaVege_Drag>(), nullptr);
    }
    EXPECT_EQ(KnifeGo()->GetComponent<Knife_Drag>(), nullptr) << "the knife waits for a vegetable on the board";
}

TEST_F(PizzaVeges_CutTest, OnBoardTurnsTheVegetableIntoItsCutFormAndFreesTheKnife) {
    struct Case {
        Vege v;
        // Where the emptied source bowl ends up; the garlic's goes further out than the other
        // three.
        float bowlOut;
    } cases[] = {{Vege::Tomato, -10.3f}, {Vege::Onion, -10.3f}, {Vege::Chilli, -10.3f}, {Vege::Garlic, -14}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(VegeName(c.v));
        // Each row starts as if its vegetable had been brought out in turn, with the bowl at its
        // resting place.
        st->SourceBowlOf(c.v)->transform()->SetPosition({-6.2f, 1.6f, 0});
        st->OnBoard(c.v);
        // The change to the cut form is bracketed: not yet made at 0.3 s, done at 0.35 s.
        Seconds(0.3);
        EXPECT_GT(At(st->WholeOf(c.v)).x, -1) << "on its way to the cut form";
        EXPECT_FALSE(st->CutObjOf(c.v)->ActiveSelf());
        Seconds(0.05);
        EXPECT_TRUE(st->CutObjOf(c.v)->ActiveSelf());
        EXPECT_FALSE(st->WholeOf(c.v)->ActiveSelf());
        // The first marker stays off at the change and is on by 1.15 s, when the knife can be
        // dragged as well.
        EXPECT_FALSE(MarkerBox(c.v, 0)->Enabled());
        Seconds(0.8);
        EXPECT_TRUE(MarkerBox(c.v, 0)->Enabled());
        EXPECT_TRUE(Hand(1)->ActiveSelf());
        EXPECT_TRUE(st->CutObjOf(c.v)->Parent()->transform()->GetChild(2)->GetChild(0)->gameObject()->ActiveSelf())
            << "the first cut guide";
        EXPECT_NEAR(At(st->SourceBowlOf(c.v)).x, c.bowlOut, 1e-3);
        EXPECT_FALSE(st->SourceBowlOf(c.v)->ActiveSelf());
        EXPECT_NE(KnifeGo()->GetComponent<Knife_Drag>(), nullptr);
        // The handler is removed, and a frame run, so that the next row proves its own OnBoard
        // adds one.
        world.Destroy(KnifeGo()->GetComponent<Knife_Drag>());
        Frames(1);
    }
}

TEST_F(PizzaVeges_CutTest, EachBowlSequenceBringsTheNextVegetable) {
    // Garlic and mushroom have no row because they end their lines: what follows them is a finale
    // or, after the garlic, the second line.
    struct Case {
        Vege v, next;
        float bowlOut, nextBowlX;
    } cases[] = {{Vege::Tomato, Vege::Onion, -14, -6.2f},
                 {Vege::Onion, Vege::Chilli, -14, -6.2f},
                 {Vege::Chilli, Vege::Garlic, -14, -6.2f},
                 {Vege::HotDog, Vege::Mushroom, -10.3f, -1.6f}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(VegeName(c.v));
        // 8.75 is away from the knife's resting 6.62, so a return can be told from a knife left
        // alone.
        KnifeGo()->transform()->SetPosition({8.75f, 1.21f, 0});
        PiecesInBowl(c.v);
        Frames(1);
        EXPECT_EQ(st->PiecesOf(c.v)->Parent(), st->CutBowlOf(c.v)) << "the pieces ride in their bowl";
        // At 1.1 s the full bowl has left but the next vegetable must not be draggable yet; at 1.6
        // s it is.
        Seconds(1.1);
        EXPECT_NEAR(At(st->CutBowlOf(c.v)).x, c.bowlOut, 1e-3);
        EXPECT_EQ(st->WholeOf(c.next)->GetComponent<PizzaVege_Drag>(), nullptr);
        Seconds(0.5);
        EXPECT_NEAR(At(st->SourceBowlOf(c.next)).x, c.nextBowlX, 1e-3);
        EXPECT_TRUE(Hand(0)->ActiveSelf());
        EXPECT_NE(st->WholeOf(c.next)->GetComponent<PizzaVege_Drag>(), nullptr);
        // Only the tomato's sequence brings the knife back from where its last slice parked it.
        EXPECT_NEAR(At(KnifeGo()).x, c.v == Vege::Tomato ? 6.62f : 8.75f, 1e-3);
    }
    // The tomato and onion pieces take the place and scale of their bowl's child 1.
    EXPECT_TRUE(Near(st->PiecesOf(Vege::Tomato)->transform()->LocalScale(), {0.42f, 0.42f, 1}));
    EXPECT_TRUE(Near(st->PiecesOf(Vege::Tomato)->transform()->LocalPosition(), {0, 0.55f, 0}));
    // The chilli's pieces get a place of their own, not the one at (0, 0.55) that the tomato's
    // take.
    EXPECT_TRUE(Near(st->PiecesOf(Vege::Chilli)->transform()->LocalPosition(), {-1.62f, 0.07f, 0}));
    EXPECT_TRUE(Near(st->PiecesOf(Vege::HotDog)->transform()->LocalScale(), {0.8943492f, 0.8943492f, 0}));
}

TEST_F(PizzaVeges_CutTest, CutOkBringsThePieceBowlAndTheRightHand) {
    struct Case {
        Vege v;
        int hand;
        Vec3 centre, size;
        // Added to the pieces' sorting order: the fixture's 5 becomes 40 for the hot dog and the
        // mushroom and stays 5 for the rest.
        int orderRaise;
    } cases[] = {
        {Vege::Tomato, 2, {0.9150472f, 0.3034962f, 0}, {5.40194f, 3.400987f, 0}, 0},
        {Vege::Onion, 3, {1.177289f, -0.3389976f, 0}, {4.667661f, 3.816431f, 0}, 0},
        {Vege::Chilli, 2, {1.486127f, -0.09909133f, 0}, {2.758134f, 2.487476f, 0}, 0},
        {Vege::Garlic, 2, {1.294265f, -0.02133053f, 0}, {2.638573f, 2.306835f, 0}, 0},
        {Vege::HotDog, 2, {0.6361564f, -0.1147169f, 0}, {5.067227f, 2.772894f, 0}, 35},
        {Vege::Mushroom, 2, {0.510241f, 0.4737951f, 0}, {4.8997f, 2.020482f, 0}, 35},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(VegeName(c.v));
        // Hides both piece hands, since the one shown for the previous row would spoil the checks
        // below.
        for (int i = 2; i < 4; ++i) Hand(i)->SetActive(false);
        int order = PieceChild(c.v, 0)->GetComponent<engine::SpriteRenderer>()->sortingOrder;
        st->CutOk(c.v);
        Seconds(0.6);
        EXPECT_FALSE(Hand(c.hand)->ActiveSelf());
        EXPECT_NEAR(At(st->CutBowlOf(c.v)).x, SecondLine(c.v) ? -1.6f : -6.2f, 1e-3);
        Seconds(0.1);
        EXPECT_TRUE(Hand(c.hand)->ActiveSelf());
        // 5 - hand turns 2 into 3 and 3 into 2, which picks the other piece hand.
        EXPECT_FALSE(Hand(5 - c.hand)->ActiveSelf()) << "only the vegetable's own hand";
        auto* box = st->PiecesOf(c.v)->GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(Near(box->center, c.centre, 1e-6f));
        EXPECT_TRUE(Near(box->size, c.size, 1e-6f));
        EXPECT_NE(st->PiecesOf(c.v)->GetComponent<PizzaVege_Drag>(), nullptr);
        EXPECT_EQ(PieceChild(c.v, 0)->GetComponent<engine::SpriteRenderer>()->sortingOrder, order + c.orderRaise);
    }
}

TEST_F(PizzaVeges_CutTest, ThePizzaFinaleGathersTheBowlsAndLoadsThePizza) {
    Open();
    // With secondLine left at its default, the garlic's bowl leads to the pizza finale. The button
    // appears between 3.3 and 3.5 s after it.
    PiecesInBowl(Vege::Garlic);
    Seconds(3.3);
    EXPECT_FALSE(st->NextBtn_Pizza->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(st->NextBtn_Pizza->ActiveSelf());
    EXPECT_FALSE(st->NextBtn_Burger->ActiveSelf());
    // The four bowls end in pairs mirrored about x 0, at 2.27 and at 5.4 to either side.
    EXPECT_TRUE(Near(At(st->CutTomato_Bowl.Get()), {-2.27f, 2.46f, 0}));
    EXPECT_TRUE(Near(At(st->CutOnion_Bowl.Get()), {2.27f, 2.46f, 0}));
    EXPECT_TRUE(Near(At(st->CutChilli_Bowl.Get()), {-5.4f, 0.5f, 0}));
    EXPECT_TRUE(Near(At(st->CutGarlic_Bowl.Get()), {5.4f, 0.5f, 0}));
    EXPECT_NEAR(At(st->Board.Get()).x, -16.4f, 1e-3);
    EXPECT_NEAR(At(KnifeGo()).x, 14, 1e-3);
    EXPECT_TRUE(Near(st->CongxTxt->transform()->LocalScale(), {0.6240718f, 0.5f, 0}));
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(st->HotDogVal + st->MushroomVal, 0);
    st->NextBtn_Pizza_fun();
    // The load comes between 0.15 and 0.25 s after the button, so an immediate load would fail
    // here.
    Seconds(0.15);
    EXPECT_TRUE(loads.empty());
    Seconds(0.1);
    EXPECT_EQ(loads, std::vector<std::string>{"PizzaSauceMaking"});
}

TEST_F(PizzaVeges_CutTest, TheSecondLineOptionFollowsTheGarlicWithTheHotDog) {
    st->secondLine = true;
    Open();
    PiecesInBowl(Vege::Garlic);
    Seconds(1.7);
    EXPECT_NE(st->HotDog->GetComponent<PizzaVege_Drag>(), nullptr);
    EXPECT_TRUE(st->HotDogBowl->ActiveSelf());
    EXPECT_NEAR(At(st->HotDogBowl.Get()).x, -1.6f, 1e-3);
    EXPECT_NEAR(camera->transform()->Position().y, st->secondLineCameraY, 1e-3) << "its bowls are below the board";
    // 4.7 s in all, well past the 3.5 s by which the pizza finale would have shown its button.
    Seconds(3);
    EXPECT_FALSE(st->NextBtn_Pizza->ActiveSelf()) << "no pizza finale";
    // The garlic's bowl has gone out to the left instead of taking its finale place at (5.4, 0.5).
    EXPECT_TRUE(Near(At(st->CutGarlic_Bowl.Get()), {-10.3f, 1.6f, 0}));
}

TEST_F(PizzaVeges_CutTest, TheSecondFinaleShowsNextBtn_BurgerWhichLeadsToTheMenu) {
    st->secondLine = true;
    Open();
    // The mushroom's bowl sequence starts the finale by itself; none of the other vegetables has
    // been cut in this test.
    PiecesInBowl(Vege::Mushroom);
    Seconds(3.5);
    EXPECT_TRUE(st->NextBtn_Burger->ActiveSelf());
    EXPECT_FALSE(st->NextBtn_Pizza->ActiveSelf());
    EXPECT_TRUE(Near(At(st->CutHotDog_Bowl.Get()), {-2.27f, -2.45f, 0}));
    EXPECT_TRUE(Near(At(st->CutMushroom_Bowl.Get()), {2.27f, -2.45f, 0}));
    EXPECT_NEAR(At(st->Board.Get()).x, -13, 1e-3);
    EXPECT_TRUE(Near(st->PiecesOf(Vege::Mushroom)->transform()->LocalScale(), {0.8003125f, 0.8003125f, 0}));
    st->NextBtn_Burger_fun();
    Seconds(0.25);
    EXPECT_EQ(loads, std::vector<std::string>{"SelectionScene"}) << "without a sequencer, straight to the menu";
}

}  // namespace
}  // namespace game::testing
