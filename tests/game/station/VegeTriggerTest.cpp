/*
 * A scripted finger carries the knife onto a vegetable's slice markers, and the tests check what
 * the contact leaves behind. A cut takes the drag handler off the knife, plays one sound, disables
 * the marker's box, arms the next and hands the knife back. After the last slice the knife parks
 * without a handler and the pieces become draggable. Whether Knife_Drag is present thus shows if
 * the child or the cut owns the knife.
 */
#include "game/station/VegeTrigger.h"
#include "tests/game/station/StationFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class VegeTriggerTest : public StationFixture {
protected:
    void SetUp() override { Open(); }
};

TEST_F(VegeTriggerTest, EachVegetableIsDoneAtItsSliceCountAndTheKnifeParks) {
    // Tomato parks the knife at x 8.75, the others at 6.62; the bowls of hot dog and mushroom stop
    // at -1.6 instead of -6.2.
    struct Case {
        Vege v;
        Vec3 parked;
        float bowlX;
    } cases[] = {
        {Vege::Tomato, {8.75f, 1.21f, 0}, -6.2f}, {Vege::Onion, {6.62f, 1.21f, 0}, -6.2f},
        {Vege::Chilli, {6.62f, 1.21f, 0}, -6.2f}, {Vege::Garlic, {6.62f, 1.21f, 0}, -6.2f},
        {Vege::HotDog, {6.62f, 1.21f, 0}, -1.6f}, {Vege::Mushroom, {6.62f, 1.21f, 0}, -1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VegeName(c.v));
        // The log runs on through all the cases, so this count is the base: the second cut of a
        // vegetable must give sounds + 2.
        size_t sounds = Count("#play gameplayS1 objCut");
        OnBoard(c.v);
        ASSERT_TRUE(MarkerBox(c.v, 0)->Enabled()) << "the first slice is armed";
        ASSERT_NE(KnifeGo()->GetComponent<Knife_Drag>(), nullptr);
        for (int k = 0; k < SlicesOf(c.v); ++k) {
            bool last = k + 1 == SlicesOf(c.v);
            // The last cut gets 2.5 s because the parked knife and the bowl are checked straight
            // after the loop.
            Cut(c.v, k, last ? 2.5 : 1.3);
            EXPECT_EQ(st->CounterOf(c.v), k + 1);
            EXPECT_FALSE(MarkerBox(c.v, k)->Enabled());
            EXPECT_EQ(Marker(c.v, k)->GetComponent<engine::Rigidbody2D>(), nullptr);
            EXPECT_EQ(Count("#play gameplayS1 objCut"), sounds + k + 1) << "one cut sound per slice";
            if (!last) {
                EXPECT_TRUE(MarkerBox(c.v, k + 1)->Enabled()) << "slice " << k + 1 << " is due";
                EXPECT_NE(KnifeGo()->GetComponent<Knife_Drag>(), nullptr) << "the knife is free again";
            }
        }
        EXPECT_EQ(KnifeGo()->GetComponent<Knife_Drag>(), nullptr) << "no handler after the last slice";
        EXPECT_TRUE(Near(At(KnifeGo()), c.parked));
        EXPECT_TRUE(Near(KnifeGo()->transform()->LocalScale(), {0.5f, 0.5f, 0}));
        EXPECT_EQ(KnifeGo()->GetComponent<engine::SpriteRenderer>()->sprite->name, "Cooking/Pizza/UpKnife");
        EXPECT_NEAR(At(st->CutBowlOf(c.v)).x, c.bowlX, 1e-3) << "the station heard the vegetable was done";
        EXPECT_NE(st->PiecesOf(c.v)->GetComponent<PizzaVege_Drag>(), nullptr);
        // The knife goes home for the next vegetable, as the bowl sequences would leave it.
        KnifeGo()->transform()->SetPosition({6.62f, 1.21f, 0});
        st->CutObjOf(c.v)->SetActive(false);
    }
}

TEST_F(VegeTriggerTest, TheFreeKnifeComesBackSixTenthsAfterTheSound) {
    OnBoard(Vege::Onion);
    Cut(Vege::Onion, 0, 0);
    Seconds(0.5);  // the contact's first stages
    ASSERT_EQ(Count("#play gameplayS1 objCut"), 1u);
    // The waits add up to 1.05 s here and 1.15 s at the last check, which pins the knife's return
    // to a tenth of a second.
    Seconds(0.55);
    EXPECT_EQ(KnifeGo()->GetComponent<Knife_Drag>(), nullptr);
    Seconds(0.1);
    EXPECT_NE(KnifeGo()->GetComponent<Knife_Drag>(), nullptr);
}

TEST_F(VegeTriggerTest, LettingGoDuringACutLeavesTheKnifeToTheCut) {
    OnBoard(Vege::Tomato);
    Press(At(KnifeGo()));
    MoveTo(At(Marker(Vege::Tomato, 0)));
    Release();  // the handler went with the contact: no rest sprite, no trip home
    EXPECT_EQ(KnifeGo()->GetComponent<engine::SpriteRenderer>()->sprite->name, "Cooking/Pizza/DownKnife");
    EXPECT_TRUE(Near(KnifeGo()->transform()->LocalScale(), {0.63f, 0.63f, 0}));
    Seconds(0.3);
    EXPECT_LT(At(KnifeGo()).x, 3) << "it stays on the vegetable";
}

TEST_F(VegeTriggerTest, OnlyASliceMarkerCuts) {
    OnBoard(Vege::Tomato);
    auto* stray = Box("Stray", {4, 1.5f, 0}, 0.5f, 0.5f, true);
    // A marker loses its Rigidbody2D once cut, so the stray box gets one too and cannot be told
    // from a live marker by lacking a body.
    stray->AddComponent<engine::Rigidbody2D>();
    Press(At(KnifeGo()));
    MoveTo({4, 1.5f, 0});
    EXPECT_NE(KnifeGo()->GetComponent<Knife_Drag>(), nullptr) << "still in the child's hand";
    EXPECT_EQ(Count("Infun"), 0u);
    Release();
}

TEST_F(VegeTriggerTest, AKnifeGivenBackUnderTheFingerDoesNotJump) {
    OnBoard(Vege::Tomato);
    Vec3 grip{0.2f, 1, 0};  // held above its tip
    Press(At(KnifeGo()) + grip);
    // The grip is added at both ends so that the knife's own position reaches the marker while the
    // finger stays 0.2 right of it and 1 above.
    MoveTo(At(Marker(Vege::Tomato, 0)) + grip);
    Seconds(1.3);  // the cut runs and hands the knife back while the finger is still down
    ASSERT_NE(KnifeGo()->GetComponent<Knife_Drag>(), nullptr);
    auto* d = Marker(Vege::Tomato, 0)->GetComponent<VegeCutting_Seq>();
    EXPECT_TRUE(Near(At(KnifeGo()), {d->KnifePosUp.x, d->KnifePosUp.y, 0}, 0.02f))
        << "it stays where the cut lifted it instead of jumping under the finger";
    Release();
}

}  // namespace
}  // namespace game::testing
