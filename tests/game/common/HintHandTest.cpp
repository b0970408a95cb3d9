/*
 * Checks when the hint hand appears, where it points and when it speaks, by running simulated time
 * past its idle wait. A test announces an action through HintHand::Due, with the panel as its
 * owner unless told otherwise, and ends it through Done or by hiding the panel. The waits sit just
 * below and just above 3 s, so changing the idle time means changing them as well. The position is
 * read back from the canvas into world units to compare it with the button and the bowl.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/HintHand.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {
namespace {

class HintHandTest : public StageFixture {
protected:
    // The hand is given to the guide before EndBuild, so it is in place when the first frame runs.
    // Button and bowl are children of the panel and vanish with it. The voice-over source is
    // emptied so that a test begins with no line in it.
    HintHandTest() {
        world.BeginBuild();
        engine::GameObject* canvas = world.CreateObject("HintCanvas");
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 20;
        hand = world.CreateObject("Hand", canvas->transform());
        auto* rect = hand->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->sizeDelta = {110, 140};
        // Keeps the hand's picture from catching the pointer over the very thing it points at.
        hand->AddComponent<engine::Image>()->raycastTarget = false;
        guide = canvas->AddComponent<HintHand>();
        guide->hand = hand;
        panel = world.CreateObject("Panel");
        button = Box("Button", {-2, 1, 0}, 1, 1, false, panel->transform());
        bowl = Box("Bowl", {3, -1, 0}, 2, 2, false, panel->transform());
        world.EndBuild();
        sound->voiceOverS->SetClip(nullptr);
        Frames(1);
    }

    bool Shown() const { return hand->ActiveInHierarchy(); }
    /// Where the fingertip is, in world units.
    engine::Vec3 Tip() const {
        auto* canvas = engine::Canvas::RootOf(*hand);
        engine::Vec3 local = hand->transform()->LocalPosition();
        engine::Vec3 w = camera->ScreenToWorldPoint(canvas->CanvasToScreen(engine::Vec2{local.x, local.y}));
        return {w.x, w.y, 0};
    }
    // The panel is the default owner, so a Done for the panel ends an action announced this way.
    void Due(HintAction a, engine::GameObject* owner = nullptr) { HintHand::Due(world, owner ? owner : panel, a); }

    HintHand* guide = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* bowl = nullptr;
};

TEST_F(HintHandTest, ShowsTheDueActionOnlyAfterTheIdleTimeAndSaysSo) {
    EXPECT_FALSE(Shown());
    Due(HintAction::TapOn(button));
    // 2.9 s is still short of the wait; with 0.15 more it is 3.05 s, just past it.
    Seconds(2.9);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(world.log().Contains("#hint"));
    Seconds(0.15);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(world.log().Contains("#hint tap Button"));
    EXPECT_TRUE(Near(Tip(), {-2, 1, 0}, 0.05f)) << "the fingertip is on what is to be tapped";
    // Nothing to show: no hand, however long the child waits.
    HintHand::Done(world);
    Seconds(10);
    EXPECT_FALSE(Shown());
}

TEST_F(HintHandTest, AFingerDownHidesItAtOnceAndTheIdleWaitStartsAfterTheRelease) {
    Due(HintAction::DragTo(button, bowl));
    Seconds(3.1);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(world.log().Contains("#hint drag to Bowl from Button"));
    world.input().MouseDown(Screen({0, 0, 0}));
    Frames(1);
    EXPECT_FALSE(Shown()) << "hidden in the very frame the finger goes down";
    EXPECT_TRUE(world.log().Contains("#hint off press"));
    // The 6 s held do not count towards the wait: after the release, 2.9 s show nothing and 3.1 s
    // bring the hand back.
    Seconds(6);  // held far longer than the idle time
    EXPECT_FALSE(Shown());
    world.input().MouseUp(Screen({0, 0, 0}));
    Seconds(2.9);
    EXPECT_FALSE(Shown());
    Seconds(0.2);
    EXPECT_TRUE(Shown()) << "still due, so it comes back";
}

TEST_F(HintHandTest, GoneForGoodWhenTheActionEndsOrThePanelIsLeft) {
    enum class End { DoneByOwner, DoneByAnyone, PanelLeft };
    struct Case {
        const char* name;
        End end;
    } cases[] = {
        {"done by its owner", End::DoneByOwner},
        {"done by anyone", End::DoneByAnyone},
        {"panel left", End::PanelLeft},
    };
    for (const Case& c : cases) {
        panel->SetActive(true);
        Due(HintAction::TapOn(button));
        Seconds(3.1);
        ASSERT_TRUE(Shown()) << c.name;
        if (c.end == End::DoneByOwner) HintHand::Done(world, panel);
        if (c.end == End::DoneByAnyone) HintHand::Done(world);
        // Hiding the panel takes away the owner and the button together, without a call to Done.
        if (c.end == End::PanelLeft) panel->SetActive(false);
        Frames(1);
        EXPECT_FALSE(Shown()) << c.name;
        EXPECT_FALSE(guide->HasAction()) << c.name;
        // The panel is shown again before the long wait, so the hand stays away because the action
        // was dropped and not because its owner is hidden.
        panel->SetActive(true);
        Seconds(12);
        EXPECT_FALSE(Shown()) << c.name << ": it does not come back";
    }
}

TEST_F(HintHandTest, DoneForAnotherOwnerLeavesTheDueActionAlone) {
    engine::GameObject* other = world.CreateObject("OtherStep");
    Due(HintAction::TapOn(button));
    // A step that ends late must not cancel the hint of the step after it, so Done with an owner
    // acts only on that owner's action.
    HintHand::Done(world, other);
    Seconds(3.1);
    EXPECT_TRUE(Shown());
}

TEST_F(HintHandTest, OneHintAtATimeTheLatestDueWins) {
    Due(HintAction::TapOn(button));
    Seconds(3.1);
    ASSERT_TRUE(Shown());
    Due(HintAction::DragTo(button, bowl));
    // Read with no frame in between: Due itself hides the hand that is showing.
    EXPECT_FALSE(Shown()) << "a new action starts its own idle wait";
    Seconds(3.1);
    EXPECT_TRUE(Shown());
    // Still one line for the tap, so the replaced action did not come up again during the second
    // wait.
    EXPECT_EQ(world.log().Count("#hint tap Button"), 1u);
    EXPECT_EQ(world.log().Count("#hint drag to Bowl from Button"), 1u);
    EXPECT_EQ(world.FindObjectOfType<HintHand>(true), guide);
}

TEST_F(HintHandTest, TheDragPictureTravelsFromTheThingToItsPlace) {
    // The last offset moves the drop place from the bowl's (3, -1) to (3.5, -1).
    Due(HintAction::DragTo(button, bowl, {}, {0.5f, 0, 0}));
    Seconds(3.05);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Near(Tip(), {-2, 1, 0}, 0.1f));
    // The hand appears at 3 s, presses for 0.3 s and travels for 1.1 s, which is 4.4 s in all:
    // 3.05 + 1.35. At 3.05 s it was still pressing, hence the first check at the button.
    Seconds(1.35);  // pressed, then carried the whole way
    EXPECT_TRUE(Near(Tip(), {3.5f, -1, 0}, 0.1f));
}

TEST_F(HintHandTest, ADropPlaceWithoutAnOffsetIsTheMiddleOfWhatItDraws) {
    // A bowl drawn above its pivot (its picture's pivot at the bottom).
    bowl->GetComponent<engine::SpriteRenderer>()->sprite->pivot = {0.5f, 0};
    Due(HintAction::DragTo(button, bowl));
    Seconds(3.0 + 0.3 + 1.1 + 0.05);
    ASSERT_TRUE(Shown());
    // Two units high and standing on its pivot at y = -1, the bowl reaches up to 1, so its middle
    // is at 0 and not at the pivot.
    EXPECT_TRUE(Near(Tip(), {3, 0, 0}, 0.1f));
}

TEST_F(HintHandTest, WhatIsToBeTouchedMustBeOnScreen) {
    Due(HintAction::DragTo(button, bowl));
    // The thing to be picked up has to be visible: 4 s is past the idle wait, and still no hand
    // comes.
    button->SetActive(false);
    Seconds(4);
    EXPECT_FALSE(Shown());
    button->SetActive(true);
    bowl->SetActive(false);  // a drop place may be a hidden marker
    Seconds(3.1);
    EXPECT_TRUE(Shown());
}

TEST_F(HintHandTest, TheVoiceOverComesWithTheHandAtMostEveryTenSeconds) {
    HintAction a = HintAction::TapOn(button);
    a.voice = Clip("name_flour", 1);
    Due(a);
    Seconds(3.1);
    EXPECT_EQ(Count("#play voiceOverS name_flour"), 1u);
    // Shown again and again (a press hides it, 3 s bring it back): quiet
    // until 10 s have passed since it last spoke.
    auto again = [this] {
        // Pressed on an empty spot, away from button and bowl, so the action remains due and the
        // hand returns.
        Press({0, -4, 0});
        Release();
        Seconds(3.1);
        EXPECT_TRUE(Shown());
    };
    for (int i = 0; i < 3; ++i) again();  // shown at about 6.2, 9.3 and 12.4 s
    EXPECT_EQ(Count("#hint tap Button"), 4u);
    // At 12.4 s only about 9.3 s have passed since it spoke at 3.1 s, so the fourth showing is
    // silent too.
    EXPECT_EQ(Count("#play voiceOverS name_flour"), 1u);
    again();  // about 15.5 s: 12.4 s after it last spoke
    EXPECT_EQ(Count("#play voiceOverS name_flour"), 2u);
}

TEST_F(HintHandTest, NeverTalksOverALineStillBeingSaid) {
    HintAction a = HintAction::TapOn(button);
    a.voice = Clip("name_flour", 1);
    // This line lasts 10 s and is still playing when the hand comes at about 3 s. Only the voice
    // gives way; the hand is shown all the same.
    sound->PlaySfx(sound->voiceOverS, Clip("vo_long", 10), true);
    Due(a);
    Seconds(3.1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Count("#play voiceOverS name_flour"), 0u);
}

}  // namespace
}  // namespace game::testing
