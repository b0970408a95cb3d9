/*
 * Plays finger drags on whole vegetables and on groups of cut pieces, and checks when a drag ends
 * in a drop and when it ends in a glide home. The first tests call the static bounds checks
 * directly; the others press, move and release on a built station. A drop happens during a move,
 * as soon as the position is inside the target, and takes the drag handler away. A release before
 * that restores the resting look, the hint hand and the start position. Tests that loop over
 * vegetables clear each one away before the next, since they share the same places.
 */
#include "game/station/PizzaVege_Drag.h"
#include "tests/game/station/StationFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class PizzaVege_DragTest : public StationFixture {
protected:
    /// The whole vegetable brought to `at` with a drag handler of its own.
    engine::GameObject* Ready(Vege v, Vec3 at) {
        engine::GameObject* whole = st->WholeOf(v);
        whole->transform()->SetPosition(at);
        // The opening already gives the tomato a handler, so one is added only where it is absent
        // and no object carries two.
        if (!whole->GetComponent<PizzaVege_Drag>()) whole->AddComponent<PizzaVege_Drag>();
        return whole;
    }
};

TEST_F(PizzaVege_DragTest, DropTestIsStrictlyInsideTheDrawnArea) {
    engine::GameObject* zone = st->ZoneOf(Vege::Tomato);  // 3.8 x 2.8 around the board's middle
    // The edges come to x -1.23 and 2.57, y 0.45 and 3.25. A point on an edge counts as outside,
    // while 0.01 inwards from the left or the top counts as inside.
    const float l = kBoardMiddle.x - 1.9f, r = kBoardMiddle.x + 1.9f, b = kBoardMiddle.y - 1.4f,
                t = kBoardMiddle.y + 1.4f;
    struct Case {
        Vec3 p;
        bool inside;
    } cases[] = {
        {kBoardMiddle, true},
        {{l + 0.01f, kBoardMiddle.y, 0}, true},
        {{l, kBoardMiddle.y, 0}, false},
        {{r, kBoardMiddle.y, 0}, false},
        {{kBoardMiddle.x, b, 0}, false},
        {{kBoardMiddle.x, t, 0}, false},
        {{kBoardMiddle.x, t - 0.01f, 5}, true},  // z plays no part
        {{r + 0.01f, t + 0.01f, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PizzaVege_Drag::CheckBound(c.p, zone), c.inside) << c.p.x << ", " << c.p.y;
    // A zone that draws nothing and a null zone contain no point, not even the board's middle.
    EXPECT_FALSE(PizzaVege_Drag::CheckBound(kBoardMiddle, world.CreateObject("DrawsNothing")));
    EXPECT_FALSE(PizzaVege_Drag::CheckBound(kBoardMiddle, nullptr));
}

TEST_F(PizzaVege_DragTest, SecondLineRectanglesCompareTheWidenedPositionWithTheDecimals) {
    // The float nearest each edge lies on one side of its decimal: 3.28f and
    // -3.59f fall inside, -1.95f, 0.02f, 2.98f, 0.46f, -3.33f and -7.11f outside.
    struct Case {
        // The rows place the board at x -1.95 to 3.28 and y 0.02 to 2.98, and the bowl at x -3.59
        // to 0.46 and y -7.11 to -3.33. Comparing in float instead would turn 3.28f into the edge
        // itself and change its result.
        Vec3 p;
        bool board, bowl;
    } cases[] = {
        {{0.5f, 1.5f, 0}, true, false},     {{3.28f, 1.5f, 0}, true, false},    {{-1.95f, 1.5f, 0}, false, false},
        {{0.5f, 0.02f, 0}, false, false},   {{0.5f, 2.98f, 0}, false, false},   {{0.5f, 2.97f, 0}, true, false},
        {{-1.5f, -5.0f, 0}, false, true},   {{0.46f, -5.0f, 0}, false, false},  {{-3.59f, -5.0f, 0}, false, true},
        {{-1.5f, -3.33f, 0}, false, false}, {{-1.5f, -7.11f, 0}, false, false}, {{-1.5f, -7.1f, 0}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PizzaVege_Drag::InHotDogBoardRect(c.p), c.board) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(PizzaVege_Drag::InHotDogBowlRect(c.p), c.bowl) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(PizzaVege_DragTest, AVegetableDropsDuringTheDragNotOnRelease) {
    Open();
    engine::GameObject* tomato = st->Tomato.Get();
    ASSERT_NE(tomato->GetComponent<PizzaVege_Drag>(), nullptr) << "the opening makes the tomato draggable";
    Press(At(tomato));
    EXPECT_TRUE(st->ZoneOf(Vege::Tomato)->ActiveSelf()) << "the zone shows while the vegetable is held";
    EXPECT_FALSE(Hand(0)->ActiveSelf());
    EXPECT_EQ(tomato->GetComponent<engine::SpriteRenderer>()->sortingOrder, 30);
    // x -2 is 0.77 left of the zone's edge at -1.23, while y 1.8 is already within its height, so
    // x alone holds the drop back.
    MoveTo({-2, 1.8f, 0});
    EXPECT_NE(tomato->GetComponent<PizzaVege_Drag>(), nullptr) << "still short of the zone";
    MoveTo(kBoardMiddle);  // the finger is still down
    EXPECT_EQ(tomato->GetComponent<PizzaVege_Drag>(), nullptr);
    // With both the handler and its box gone, the tomato cannot be picked up again while its
    // sequence runs.
    EXPECT_EQ(tomato->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(st->ZoneOf(Vege::Tomato)->ActiveSelf());
    Vec3 dropped = At(tomato);
    Release();
    EXPECT_TRUE(Near(At(tomato), dropped, 0.2f)) << "the release does not send it back";
    // Long enough to pass the change to the cut form, which comes between 0.3 and 0.35 s after the
    // drop.
    Seconds(0.4);
    EXPECT_TRUE(st->CutTomato_obj->ActiveSelf()) << "the OnBoard sequence ran";
    EXPECT_FALSE(tomato->ActiveSelf());
}

TEST_F(PizzaVege_DragTest, ReleasedShortAVegetableGlidesBackWithItsHintsAndZ) {
    sound->boing = Clip("boing", 0.4);
    struct Case {
        Vege v;
        Vec3 scaleAfter;
    } cases[] = {
        {Vege::Tomato, {0.753558f, 0.753558f, 0}},   {Vege::Onion, {0.753558f, 0.753558f, 0}},
        {Vege::Chilli, {0.753558f, 0.753558f, 0}},   {Vege::Garlic, {0.753558f, 0.753558f, 0}},
        {Vege::HotDog, {0.5823977f, 0.6479174f, 0}}, {Vege::Mushroom, {0.753558f, 0.753558f, 0}},
    };
    Open();
    for (const Case& c : cases) {
        // The z of 0.75 matters: dragging sets z to 0, so the glide has to bring back the
        // remembered z as well as x and y.
        Vec3 start{-5, 5, 0.75f};
        engine::GameObject* whole = Ready(c.v, start);
        Press(At(whole));
        // The hot dog alone has a held scale that differs from its resting one, so it needs its
        // own expectation here and its own scaleAfter.
        if (c.v == Vege::HotDog) EXPECT_TRUE(Near(whole->transform()->LocalScale(), {0.7735988f, 0.83f, 0}));
        else EXPECT_TRUE(Near(whole->transform()->LocalScale(), {0.753558f, 0.753558f, 0}));
        MoveTo({-4, 6, 0});
        EXPECT_FLOAT_EQ(At(whole).z, 0) << VegeName(c.v) << ": z is 0 while dragged";
        Release();
        EXPECT_FALSE(Near(At(whole), start, 0.05f)) << VegeName(c.v) << ": it glides, it does not jump";
        EXPECT_TRUE(world.log().Contains(std::string("#play ") + VegeName(c.v) + " boing")) << VegeName(c.v);
        Seconds(0.55);
        EXPECT_TRUE(Near(At(whole), start)) << VegeName(c.v);
        EXPECT_TRUE(Near(whole->transform()->LocalScale(), c.scaleAfter)) << VegeName(c.v);
        EXPECT_EQ(whole->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
        EXPECT_TRUE(Hand(0)->ActiveSelf());
        EXPECT_FALSE(st->ZoneOf(c.v)->ActiveSelf());
        EXPECT_NE(whole->GetComponent<PizzaVege_Drag>(), nullptr) << "it can be picked up again";
        whole->transform()->SetPosition({-12, 5, 0});  // out of the next one's way
    }
}

TEST_F(PizzaVege_DragTest, PieceGroupsTakeTheirHeldLayoutThenTheirRestingOne) {
    struct Case {
        Vege v;
        // Index of the hint hand under Ind_Obj: the onion's pieces have hand 3 to themselves, the
        // other groups share hand 2.
        int hand;
        Vec3 held0, held3, rest0, rest3;
    } cases[] = {
        {Vege::Tomato, 2, {0.86f, -0.36f, 0}, {-1.1f, 0.04f, 0}, {1.26f, -0.1244907f, 0}, {-1.53f, 0.42f, 0}},
        {Vege::Onion, 3, {1.07f, -0.35f, 0}, {-1.03f, 0.1f, 0}, {1.17f, 0.19f, 0}, {-1.1f, -0.91f, 0}},
        {Vege::Chilli, 2, {1.59f, -0.3f, 0}, {0.23f, 0.06f, 0}, {1.78f, 0.25f, 0}, {-0.56f, -0.27f, 0}},
        {Vege::Garlic, 2, {1.212f, 0.02f, 0}, {-0.007f, -0.017f, 0}, {1.221f, 0.006f, 0}, {-1.149f, -0.454f, 0}},
        {Vege::HotDog, 2, {2.51f, 0.45f, 0}, {1.15f, 0.55f, 0}, {2.6f, 0.61f, 0}, {0.42f, -0.75f, 0}},
        {Vege::Mushroom, 2, {1.97f, 0.65f, 0}, {0.4999999f, -0.5900001f, 0}, {2.01f, 0.18f, 0}, {-0.87f, 0.68f, 0}},
    };
    Open();
    for (const Case& c : cases) {
        engine::GameObject* group = st->PiecesOf(c.v);
        // The pieces hang under the cut form, which starts inactive, so a press could not reach
        // them without this.
        st->CutObjOf(c.v)->SetActive(true);
        // The fixture leaves this box at 0.001 units until CutOk sizes it. CutOk is not called
        // here, so the test gives it a size a press can hit.
        group->GetComponent<engine::BoxCollider>()->size = {4, 3, 0};
        group->AddComponent<PizzaVege_Drag>();
        Vec3 start = At(group);
        // Shown first so that the press can be seen to hide it and the release to bring it back.
        Hand(c.hand)->SetActive(true);
        Press(start);
        EXPECT_TRUE(Near(PieceChild(c.v, 0)->transform()->LocalPosition(), c.held0)) << VegeName(c.v);
        EXPECT_TRUE(Near(PieceChild(c.v, 3)->transform()->LocalPosition(), c.held3)) << VegeName(c.v);
        EXPECT_TRUE(st->CutBowlOf(c.v)->transform()->GetChild(1)->gameObject()->ActiveSelf()) << "the highlight";
        EXPECT_FALSE(Hand(c.hand)->ActiveSelf());
        // One unit up stays clear of the cut bowls at x -12 and of the hot dog's bowl rectangle,
        // whose top is at y -3.33, so the release counts as short.
        MoveTo(start + Vec3{0, 1, 0});
        Release();
        EXPECT_TRUE(Near(PieceChild(c.v, 0)->transform()->LocalPosition(), c.rest0)) << VegeName(c.v);
        EXPECT_TRUE(Near(PieceChild(c.v, 3)->transform()->LocalPosition(), c.rest3)) << VegeName(c.v);
        EXPECT_FALSE(st->CutBowlOf(c.v)->transform()->GetChild(1)->gameObject()->ActiveSelf());
        EXPECT_TRUE(Hand(c.hand)->ActiveSelf());
        Seconds(0.55);  // its glide home
        EXPECT_TRUE(Near(At(group), start));
        // The cut forms all lie on the board's middle; one left active would be in the way of the
        // next press.
        st->CutObjOf(c.v)->SetActive(false);
        Hand(c.hand)->SetActive(false);
    }
}

TEST_F(PizzaVege_DragTest, TheHotDogDropsByItsFixedRectangleNotByItsZone) {
    Open();
    engine::GameObject* dog = Ready(Vege::HotDog, {-5, 5, 0});
    Press(At(dog));
    // y 3.1 is below the zone's top at 3.25 but above the rectangle's top at 2.98.
    MoveTo({0.67f, 3.1f, 0});  // inside the zone's drawn area, above the rectangle
    EXPECT_NE(dog->GetComponent<PizzaVege_Drag>(), nullptr);
    // x -1.5 is left of the zone's edge at -1.23 but right of the rectangle's at -1.95.
    MoveTo({-1.5f, 1.5f, 0});  // inside the rectangle, left of the zone
    EXPECT_EQ(dog->GetComponent<PizzaVege_Drag>(), nullptr);
    Release();
    Seconds(0.4);
    // This is a local position, measured from the hot dog's bowl, which is its parent.
    EXPECT_TRUE(Near(dog->transform()->LocalPosition(), {2.37f, 6.77f, 0}));
}

}  // namespace
}  // namespace game::testing
