/*
 * Plays the oven step by the clock, from the panel's start through bake, serving, eating and
 * boxing to the slicing, and checks positions, parents, pictures and logged sounds at each stage.
 * A stage needs the one before it: biting and boxing follow BakeAndServe(), and CutPizza() follows
 * the boxing. Most tests call the scene directly; the last fixture goes through real presses.
 * Waits add up within a test, so changing one shifts the checks after it. Where a moment matters
 * exactly, two looks enclose it, one just before and one just after.
 */
#include <cmath>

#include "game/ads/AnalyticsLogger.h"
#include "game/oven/OvenScene.h"
#include "tests/game/oven/OvenFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class OvenSceneTest : public OvenFixture {};

TEST_F(OvenSceneTest, PanelStartBringsTheBoardAndOpensTheDoor) {
    EXPECT_EQ(os->pizzaNum, kShape);
    EXPECT_EQ(OvenScene::Instance(), os);
    auto* base = PizzaToppingScene::instance->pizzaData.pizzaData[kShape].get();
    EXPECT_EQ(servingSpot->GetComponent<engine::SpriteRenderer>()->sprite.get(), base);
    EXPECT_EQ(ovenSpot->GetComponent<engine::SpriteRenderer>()->sprite.get(), base);
    // SetUp() has already run one frame; this second one lets the removal of the sauce collider
    // and the zero-length move take effect.
    Frames(1);
    EXPECT_EQ(sauce->GetComponent<engine::PolygonCollider2D>(), nullptr) << "the toppings' boundary is gone";
    EXPECT_FLOAT_EQ(X(board), 14) << "a zero-length tween lands at once";
    EXPECT_FALSE(pizza->GetComponent<engine::Collider2D>()->Enabled());

    Seconds(0.3);
    EXPECT_EQ(board->transform()->Parent(), panel->transform());
    EXPECT_FLOAT_EQ(board->transform()->LocalScale().x, 0.7f);
    EXPECT_TRUE(pizza->GetComponent<engine::Collider2D>()->Enabled()) << "the pizza can be picked up";
    EXPECT_EQ(Count("#play gameplayS1 ovenDoorOpen"), 0u);

    // About 1.3 s after the start: board and oven have arrived from opposite sides, and the door
    // has begun to open.
    Seconds(1);
    EXPECT_NEAR(X(board), 3.6f, 1e-3);
    EXPECT_NEAR(X(oven), -3.26f, 1e-3);
    EXPECT_EQ(Count("#play gameplayS1 ovenDoorOpen"), 1u);
    EXPECT_EQ(Count("#play voiceOverS vo_bake"), 1u);
    Seconds(0.5);
    // Turned -115 degrees about x: the door's up now points down and away.
    const Vec3 up = door->transform()->LocalToWorld().MultiplyVector({0, 1, 0});
    // The cosine of 115 degrees is about -0.42. A closed door would give 1, and one opened by just
    // 90 degrees 0.
    EXPECT_NEAR(up.y, std::cos(-115 * 3.14159265f / 180), 1e-3) << "the door hangs open";
}

// Each stage of the bake, by the time since BakePizza.
TEST_F(OvenSceneTest, BakingStagesFollowTheirTimes) {
    Seconds(1.3);
    DropIntoOven();
    EXPECT_EQ(Count("#play gameplayS1 pizzaPlacingOven"), 1u);
    EXPECT_EQ(doorSprite->sortingLayerName, "Dragging") << "the door covers the pizza while closed";
    EXPECT_EQ(pizza->transform()->Parent(), oven->transform());
    EXPECT_TRUE(os->isPizzaBaked);

    // 0.5 s: the oven has slid to the middle and the door begins to close. By 1 s it is shut, and
    // by 1.5 s the knob has turned.
    Seconds(0.5);
    EXPECT_NEAR(X(oven), 0, 1e-3);
    EXPECT_EQ(Count("#play gameplayS1 ovenDoorClose"), 1u);
    Seconds(0.5);
    EXPECT_NEAR(door->transform()->LocalToWorld().MultiplyVector({0, 1, 0}).y, 1, 1e-3) << "closed";
    Seconds(0.5);
    // Euler angles are reported without a sign, so a turn to -90 reads as 270.
    EXPECT_NEAR(knob->transform()->EulerAngles().z, 270, 0.05) << "the knob turned to -90";
    EXPECT_EQ(baked->sprite, os->pizzaBakedSpirtes[kShape]);
    EXPECT_EQ(bakedTop->sprite, os->pizzaBakedTopSprites[kShape]);
    EXPECT_TRUE(sound->loopS->IsPlaying());
    EXPECT_EQ(Count("#play loopS pizzaBaking"), 1u);
    EXPECT_TRUE(particles->IsEmitting());
    EXPECT_TRUE(hum->GetTween().IsPlaying());

    auto* raw = pizza->GetComponent<engine::SpriteRenderer>();
    // Ten half seconds lead from 1.5 s to 6.5 s, the whole length of the fade. Checking the sum at
    // each step catches a layer that starts late or uses another ease, which the end values alone
    // would not show.
    for (int step = 0; step < 10; ++step) {
        Seconds(0.5);
        // One ease, one length, one start: the raw picture gives way exactly
        // as the baked ones come in.
        EXPECT_NEAR(raw->color.a + baked->color.a, 1, 1e-4) << step;
        EXPECT_NEAR(bakedTop->color.a, baked->color.a, 1e-5) << step;
    }
    EXPECT_FLOAT_EQ(raw->color.a, 0);
    EXPECT_FLOAT_EQ(baked->color.a, 1);
    EXPECT_FLOAT_EQ(bakedTop->color.a, 1);
    EXPECT_FALSE(sound->loopS->IsPlaying()) << "the hum stops at 6.5 s";
    EXPECT_EQ(Count("#stop loopS"), 1u);
    EXPECT_FALSE(hum->GetTween().IsPlaying());
    // The first opening came with the panel's start, the second lets the pizza out.
    EXPECT_EQ(Count("#play gameplayS1 ovenDoorOpen"), 2u);

    // 7 s: the door no longer has to cover the pizza, so it drops back to the normal layer.
    Seconds(0.5);
    EXPECT_EQ(doorSprite->sortingLayerName, "Default");
    EXPECT_TRUE(box->ActiveSelf());
    // 7.7 s: still a child of the oven. The parent must not change before the oven has moved aside
    // at 8.2 s.
    Seconds(0.7);
    EXPECT_EQ(pizza->transform()->Parent(), oven->transform());
    Seconds(0.5);
    EXPECT_NEAR(X(oven), -3.26f, 1e-3);
    EXPECT_NEAR(X(board), 3.11f, 1e-3);
    EXPECT_EQ(pizza->transform()->Parent(), panel->transform()) << "8.2 s: the pizza leaves the oven";
}

TEST_F(OvenSceneTest, ASecondBakeRestartsNothing) {
    Seconds(1.3);
    DropIntoOven();
    Seconds(2);
    // Called again 2 s into the bake. The waits then reach 6.5 s, where the first bake ends its
    // hum; timers begun anew would keep it playing until 8.5 s.
    os->BakePizza();
    os->BakePizza();
    Seconds(4.5);
    EXPECT_EQ(Count("#play gameplayS1 pizzaPlacingOven"), 1u);
    EXPECT_EQ(Count("#play gameplayS1 ovenDoorClose"), 1u);
    EXPECT_EQ(Count("#play loopS pizzaBaking"), 1u);
    EXPECT_FALSE(sound->loopS->IsPlaying()) << "the first bake's 6.5 s still ends the hum";
}

TEST_F(OvenSceneTest, TheHumStopsAtItsTimeWhateverTheSwitchDid) {
    Seconds(1.3);
    DropIntoOven();
    Seconds(2);
    // Effects go off at 2 s and on again at 3 s, in the middle of the hum. The last wait reaches
    // 6.5 s, when the hum must end regardless.
    SoundManager::isStopTheVolume = true;
    Seconds(1);
    SoundManager::isStopTheVolume = false;
    Seconds(3.5);
    EXPECT_FALSE(sound->loopS->IsPlaying());
    EXPECT_EQ(Count("#stop loopS"), 1u);
}

TEST_F(OvenSceneTest, WithEffectsOffTheHumNeverStarts) {
    SoundManager::isStopTheVolume = true;
    Seconds(1.3);
    DropIntoOven();
    Seconds(8);
    // The shorter search text matches whatever clip the loop source might have played, not just
    // the baking one.
    EXPECT_EQ(Count("#play loopS"), 0u);
    EXPECT_FALSE(sound->loopS->IsPlaying());
}

TEST_F(OvenSceneTest, TheBakedPizzaCannotBeTakenBeforeSevenSeconds) {
    Seconds(1.3);
    DropIntoOven();
    // 6.95 s here and 7.05 s below enclose the moment the pizza can be taken.
    Seconds(6.95);
    EXPECT_EQ(pizza->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_TRUE(drag->isComplete);
    Seconds(0.1);
    EXPECT_NE(pizza->GetComponent<engine::PolygonCollider2D>(), nullptr) << "re-armed with a new collider";
    EXPECT_FALSE(drag->isComplete);
    EXPECT_FALSE(drag->isInBound);
    // The drag now points the other way round: the serving spot is the goal, and the spot in the
    // oven is where a missed drop returns to.
    EXPECT_EQ(drag->boundObj.Get(), servingSpot);
    EXPECT_EQ(drag->boundPos.Get(), servingSpot->transform());
    EXPECT_EQ(drag->scenePos.Get(), ovenSpot->transform());
    EXPECT_EQ(drag->startScale, (Vec3{0.56f, 0.56f, 0}));
    // One listener, the serving. A bake still bound here would run again on the second drop.
    EXPECT_EQ(drag->onComplete.ListenerCount(), 1u);
}

TEST_F(OvenSceneTest, ServingBringsTheBoardToTheMiddleThenEatingBegins) {
    Seconds(1.3);
    DropIntoOven();
    Seconds(8.2);
    // Serving is started by its event, just as a finished drag would. The checks that follow are
    // at about 0.5, 1, 1.5 and 2 s.
    drag->onComplete.Invoke();
    EXPECT_EQ(Count("#play gameplayS1 pizzaPlacingBox"), 1u);
    Seconds(0.5);
    EXPECT_FALSE(particles->IsEmitting());
    EXPECT_EQ(pizza->transform()->Parent(), board->transform());
    // The removal of the drag shows one frame later.
    Frames(1);
    EXPECT_EQ(pizza->GetComponent<Drag>(), nullptr) << "it can no longer be dragged";
    Seconds(0.5);
    EXPECT_NEAR(X(oven), -15, 1e-3);
    EXPECT_TRUE(pizzaAnimation->IsPlaying());
    EXPECT_EQ(Count("#play gameplayS2 pizzaBoxZoom"), 1u);
    Seconds(0.5);
    EXPECT_NEAR(X(board), 0, 1e-3);
    EXPECT_NEAR(board->transform()->LocalScale().x, 1, 1e-4);
    // The board is in place and at full size after 1.5 s, but taps must wait another half second,
    // until the controls appear as well.
    EXPECT_FALSE(os->canEat);
    EXPECT_FALSE(ui->ActiveSelf());
    Seconds(0.5);
    EXPECT_TRUE(os->canEat);
    EXPECT_TRUE(ui->ActiveSelf());
    EXPECT_FALSE(completeBtn->ActiveSelf()) << "serving never shows the finish button";
}

TEST_F(OvenSceneTest, TapsBiteOnlyOnceEatingHasBegun) {
    const engine::Vec2 onPizza = ScreenOf({0.5f, -1.5f, 0});
    // The same tap is tried before and after serving, so the difference can come only from the
    // state of the scene.
    MouseTap(onPizza);
    EXPECT_EQ(Bites(), 0);
    BakeAndServe();
    MouseTap(onPizza);
    MouseTap(ScreenOf({7, 4, 0}));  // anywhere on the screen
    ASSERT_EQ(Bites(), 2);
    const engine::GameObject* bite = bites->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(bite->ActiveSelf());
    EXPECT_TRUE(NearlyEqual(bite->transform()->Position(), Vec3{0.5f, -1.5f, 0}, 1e-3));
    EXPECT_FALSE(biteTemplate->ActiveSelf()) << "the template stays hidden";
    // The tap off the pizza bit its edge (radius 1.8), on the line from its centre to the finger.
    const Vec3 edge = bites->transform()->GetChild(1)->transform()->Position();
    const Vec3 centre = pizza->transform()->Position();
    const float dx = edge.x - centre.x, dy = edge.y - centre.y;
    EXPECT_NEAR(std::hypot(dx, dy), 1.8f, 0.05f);
    // The cross product of centre to bite and centre to finger, which is 0 when both lie on one
    // line. With a centre at (0, -1.5), for example, the finger is (7, 5.5) away, the bite at
    // radius 1.8 is about (1.415, 1.112) away, and 1.415 * 5.5 - 1.112 * 7 is nearly 0.
    EXPECT_NEAR(dx * (4 - centre.y) - dy * (7 - centre.x), 0, 1e-2);
}

// A press on a control works the control and leaves no bite, whether the
// finger or a mouse pressed it; a press on the cutter in the world neither.
TEST_F(OvenSceneTest, NoBiteOnAControl) {
    BakeAndServe();
    // Asked for after serving, because the controls are hidden until then.
    const engine::Vec2 button = world.ui().RectCenterOnScreen(boxButton).value();
    TouchTap(button);
    EXPECT_EQ(Bites(), 0) << "touch over a control";
    MouseTap(button);
    EXPECT_EQ(Bites(), 0) << "mouse over a control";
    TouchTap(ScreenOf({-2, 1, 0}));
    EXPECT_EQ(Bites(), 1) << "a touch beside it bites";

    // Shown by hand, since boxing, which normally brings the cutter in, has not run.
    cutter->SetActive(true);
    cutter->transform()->SetPosition({5, 0, 0});
    MouseTap(ScreenOf({5, 0, 0}));
    EXPECT_EQ(Bites(), 1) << "the cutter is a tool";
    cutterTap->interactable = false;
    MouseTap(ScreenOf({5, 0, 0}));
    EXPECT_EQ(Bites(), 2) << "once used up it is just a picture";
}

TEST_F(OvenSceneTest, ClearEatingEmptiesTheBitesAndLeavesThePizza) {
    // First with no bites at all: clearing must cope with an empty parent.
    os->ClearEating();
    Frames(1);
    EXPECT_EQ(Bites(), 0) << "nothing to clear is fine";
    BakeAndServe();
    for (float x : {-1.f, 0.f, 1.f}) MouseTap(ScreenOf({x, -1.5f, 0}));
    ASSERT_EQ(Bites(), 3);
    const Vec3 at = pizza->transform()->Position();
    os->ClearEating();
    // Cleared bites leave the parent's child count by the next frame.
    Frames(1);
    EXPECT_EQ(Bites(), 0);
    EXPECT_TRUE(pizza->ActiveSelf());
    EXPECT_EQ(pizza->transform()->Position(), at);
    EXPECT_NE(pizza->GetComponent<engine::SpriteRenderer>(), nullptr);
}

TEST_F(OvenSceneTest, BoxingZoomsInAndRollsTheCutterIn) {
    BakeAndServe();
    os->PizzaCuttingInBox();
    // The second of these sounds: serving played the first. The zoom sound below is at 2 for the
    // same reason.
    EXPECT_EQ(Count("#play gameplayS1 pizzaPlacingBox"), 2u);
    Seconds(0.5);
    EXPECT_EQ(pizza->transform()->Parent(), box->transform());
    // 1.8 s after boxing began. The camera has come to rest by 2.8 s and the cutter by 3.3 s.
    Seconds(1.3);
    EXPECT_EQ(Count("#play gameplayS2 pizzaBoxZoom"), 2u);
    Seconds(1);
    EXPECT_NEAR(camera->orthographicSize, 2.65f, 1e-4);
    EXPECT_TRUE(NearlyEqual(camera->transform()->Position(), Vec3{0, -1.55f, -10}, 1e-4));
    EXPECT_TRUE(cutter->ActiveSelf());
    Seconds(0.5);
    EXPECT_NEAR(X(cutter), 2.52f, 1e-3);
    EXPECT_EQ(Count("#play voiceOverS vo_box"), 1u);
    // Long enough to rule out a finish button that is merely late: without a cut it must not come
    // at all.
    Seconds(5);
    EXPECT_FALSE(completeBtn->ActiveSelf()) << "boxing alone never shows the finish button";
    EXPECT_NEAR(camera->orthographicSize, 2.65f, 1e-4) << "the camera stays zoomed until the slicing";
}

class SlicingTest : public OvenFixture {
protected:
    void SetUp() override {
        // Set ahead of the base set-up, so analytics are ready from the panel's first frame on.
        AnalyticsLogger::isReady = true;
        OvenFixture::SetUp();
        BakeAndServe();
        os->PizzaCuttingInBox();
        // The boxing takes 3.3 s until the cutter has rolled in, and the slicing starts from
        // there.
        Seconds(3.3);
    }
    // The pizza's outline as the slicing gave it its collider.
    bool Inside(Vec3 p) const { return pizza->GetComponent<engine::PolygonCollider2D>()->OverlapPoint(p.xy()); }
};

TEST_F(SlicingTest, TwoCutsInsideThePizzaThenTheBoxClosesAndTheFinishShows) {
    // The checks below fall at 1, 2 and 4.5 s, then at 6.45 and 6.55 s around the finish, and at
    // 7.55 s when the camera is back.
    os->CutPizza();
    Seconds(1);
    EXPECT_TRUE(lines[0]->gameObject()->ActiveSelf());
    EXPECT_EQ(Count("#play gameplayS1 pizzaCutting"), 1u);
    Seconds(1);
    ASSERT_GT(lines[0]->PositionCount(), 10);
    for (int i = 0; i < lines[0]->PositionCount(); ++i) {
        EXPECT_TRUE(Inside(lines[0]->GetPosition(i))) << i;
        EXPECT_NEAR(lines[0]->GetPosition(i).x, 0, 1e-4) << "the first cut runs down x = 0";
    }
    // Kept to compare after the second cut: the same cutter moves on, and a drawer still alive
    // would lengthen the first line.
    const int first = lines[0]->PositionCount();
    Seconds(2.5);
    EXPECT_EQ(lines[0]->PositionCount(), first) << "its drawer is gone; the line stays";
    ASSERT_GT(lines[1]->PositionCount(), 10);
    for (int i = 0; i < lines[1]->PositionCount(); ++i) EXPECT_TRUE(Inside(lines[1]->GetPosition(i))) << i;
    EXPECT_LT(lines[1]->GetPosition(lines[1]->PositionCount() - 1).x, lines[1]->GetPosition(0).x)
        << "the second cut runs from right to left";
    // Each logged point must be in one of the two lines. A stroke that left the pizza and went on
    // in a child segment would log points that these counts miss.
    EXPECT_EQ(Count("New Line Point Position: "), static_cast<size_t>(first + lines[1]->PositionCount()));

    Seconds(1.95);
    EXPECT_FALSE(completeBtn->ActiveSelf());
    Seconds(0.1);
    EXPECT_TRUE(completeBtn->ActiveSelf()) << "shown 6.5 s after the cut";
    EXPECT_EQ(lid->sortingOrder, 120);
    EXPECT_EQ(lid->sprite, os->pizzaBoxCloseSprite);
    Seconds(1);
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-4);
    EXPECT_TRUE(NearlyEqual(camera->transform()->Position(), Vec3{0, 0, -10}, 1e-4));
}

TEST_F(SlicingTest, TheLastCutStartsThePayoffWithoutMovingTheFinish) {
    os->payoffCheer = Clip("cheer", 1.2);
    os->payoffVoice = Clip("vo_yummyPizza", 2.5);
    double payoffAt = -1;
    // -1 means not yet. The state is checked inside the listener because the lid and the camera
    // change soon afterwards.
    os->onPayoff.AddListener([&] {
        payoffAt = world.time().time;
        // The picture's moment: the pizza is in the open box, the camera on it.
        EXPECT_NE(lid->sprite, os->pizzaBoxCloseSprite);
        EXPECT_LT(camera->orthographicSize, 3);
    });
    const double cutAt = world.time().time;
    os->CutPizza();
    // 4.4 s, then 4.6 s, on either side of the payoff at 4.5 s.
    Seconds(4.4);
    EXPECT_LT(payoffAt, 0) << "not before the second cut is done";
    Seconds(0.2);
    EXPECT_NEAR(payoffAt - cutAt, 4.5, 0.05);
    EXPECT_TRUE(world.log().Contains("#play gameplayS2 cheer"));
    EXPECT_TRUE(world.log().Contains("#play voiceOverS vo_yummyPizza"));
    // 6.45 s after the cut, then 6.55 s. The 2.5 s voice begins at 4.5 s and runs past the finish,
    // which must not wait for it.
    Seconds(1.85);
    EXPECT_FALSE(completeBtn->ActiveSelf());
    Seconds(0.1);
    EXPECT_TRUE(completeBtn->ActiveSelf()) << "still 6.5 s after the cut";
}

TEST_F(SlicingTest, ThePayoffPutsBothCutsOnThePizzaForItsPicture) {
    os->CutPizza();
    // Just before the payoff the lines are not yet the pizza's children, so the payoff itself must
    // move them.
    Seconds(4.4);
    EXPECT_NE(lines[0]->transform()->Parent(), pizza->transform());
    Seconds(0.2);
    // The album draws the pizza's object alone: both lines must be under it,
    // the first although its drawer went two seconds before.
    for (auto* line : {lines[0], lines[1]}) {
        EXPECT_EQ(line->transform()->Parent(), pizza->transform());
        EXPECT_TRUE(line->gameObject()->ActiveInHierarchy());
    }
    EXPECT_GT(lines[0]->PositionCount(), 10) << "the lines keep their points (world points)";
}

TEST_F(SlicingTest, BitesGoOnAfterTheSlicingAndTheFinishClearsThem) {
    os->CutPizza();
    // Past the finish at 6.5 s, with eating still allowed.
    Seconds(7);
    MouseTap(ScreenOf({-1, -2, 0}));
    EXPECT_EQ(Bites(), 1);
    gc->Home(true);
    Frames(1);
    EXPECT_EQ(Bites(), 0);
    EXPECT_TRUE(world.log().Contains("_seconds=_complete"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The whole way through the drag tool, as a finger does it: into the oven,
// nothing to pick up while it bakes, then onto the serving spot.
class OvenDragTest : public OvenFixture {
protected:
    void Press(Vec3 w) {
        world.input().MouseDown(ScreenOf(w));
        Frames(1);
    }
    // The pointer jumps to its target and rests there for ten frames, which gives the dragged
    // pizza time to follow.
    void MoveTo(Vec3 w) {
        for (int i = 1; i <= 10; ++i) {
            world.input().MouseMove(ScreenOf(w));
            Frames(1);
        }
    }
    void Release() {
        // Lets go wherever the pointer was last, so no second position has to be kept in step with
        // MoveTo.
        world.input().MouseUp(world.input().PointerPosition());
        Frames(1);
    }
    void DragTo(Vec3 from, Vec3 to) {
        Press(from);
        MoveTo(to);
        Release();
    }
};

TEST_F(OvenDragTest, IntoTheOvenThenOntoTheServingSpot) {
    engine::Ref<OvenScene> scene(os);
    // The scene must have replaced this binding by the time the pizza is served, or the second
    // drop would bake again. The sound count near the end checks that.
    drag->onComplete.AddListener([scene] { scene->BakePizza(); });  // the content's binding
    Seconds(1.3);
    DragTo(pizza->transform()->Position(), ovenSpot->transform()->Position());
    // Time for the pizza to settle on its spot and for the drag to report that it is complete.
    Seconds(0.4);
    ASSERT_TRUE(os->isPizzaBaked) << "the drop started the bake";
    EXPECT_EQ(pizza->transform()->Parent(), oven->transform());
    EXPECT_TRUE(drag->isComplete);
    EXPECT_EQ(pizza->GetComponent<engine::Collider2D>(), nullptr);

    Seconds(3);
    // The oven stands still at this stage, so a changed position could come only from the drag.
    const Vec3 inOven = pizza->transform()->Position();
    DragTo(pizza->transform()->Position(), {5, 3, 0});
    EXPECT_TRUE(NearlyEqual(pizza->transform()->Position(), inOven, 1e-3)) << "baking: nothing to pick up";

    Seconds(5);  // past 8.2 s of the bake
    EXPECT_EQ(pizza->transform()->Parent(), panel->transform());
    DragTo(pizza->transform()->Position(), servingSpot->transform()->Position());
    Seconds(0.4);
    EXPECT_TRUE(NearlyEqual(pizza->transform()->Position(), servingSpot->transform()->Position(), 1e-3));
    EXPECT_NEAR(pizza->transform()->LocalScale().x, 0.56f, 1e-3);
    EXPECT_EQ(Count("#play gameplayS1 pizzaPlacingBox"), 1u) << "serving began";
    EXPECT_EQ(Count("#play gameplayS1 pizzaPlacingOven"), 1u) << "the second drop did not bake again";
    // Serving lasts 2 s from the drop, after which taps may bite, just as when the event is
    // invoked directly.
    Seconds(2);
    EXPECT_TRUE(os->canEat);
}

}  // namespace
}  // namespace game::testing
