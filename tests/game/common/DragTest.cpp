/*
 * Drives Drag through a simulated pointer: a tool is pressed, moved and released, then frames run
 * until its glide is over. A release inside the target's box snaps the tool to the snap point and
 * calls onComplete, and one elsewhere sends it home unless that is turned off. Position, sorting
 * layer, scale and logged sounds are read in between, since much of the behaviour lies in when
 * they change. DragAnswerTest reuses the same stage for the sounds and the lift that answer a
 * press and a release.
 */
#include "engine/anim/TweenComponent.h"
#include "engine/physics/Collider2D.h"
#include "game/common/Drag.h"
#include "game/common/DragSupport.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {
namespace {

class DragTest : public StageFixture {
protected:
    // The bowl covers x from 2 to 4 and y from -1 to 1. The snap point is 0.5 above its middle, so
    // a snapped tool can be told from one left where it was dropped.
    DragTest() {
        bowl = Box("Bowl", {3, 0, 0}, 2, 2);
        snap = Point("Snap", {3, 0.5f, 0});
        home = Point("Home", {-4, 0, 0});
    }

    // Makes a pressable 1 x 1 tool with its target, snap point, home and sounds. The fields are
    // filled in before the frame that runs the set-up, and what a test changes on the returned
    // Drag comes after it.
    Drag* Tool(const std::string& name = "Tool", engine::Vec3 at = {-4, 0, 0}) {
        engine::GameObject* go = Box(name, at, 1, 1, true);
        auto* d = go->AddComponent<Drag>();
        d->boundObj = bowl;
        d->boundPos = snap;
        d->scenePos = home;
        d->downClip = Clip("pick");
        d->boundClip = Clip("drop");
        d->onComplete.AddListener([this] { ++completed; });
        Frames(1);  // set-up
        return d;
    }
    static const std::string& Layer(Drag* d) {
        return d->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingLayerName;
    }
    engine::Vec3 At(Drag* d) const { return d->transform()->Position(); }

    engine::GameObject* bowl = nullptr;
    engine::Transform* snap = nullptr;
    engine::Transform* home = nullptr;
    // Shared by every tool made with Tool(), so a test with several tools reads one total.
    int completed = 0;
};

// A pivot counts only when 2 < x < 4 and -1 < y < 1: (2, 0) is out, (2.001, 0.999) is in. An
// object that draws nothing has no box, so nothing is over it.
TEST_F(DragTest, DropTestIsStrictOnTheEdgesOfTheTargetsBox) {
    struct Case {
        engine::Vec3 pivot;
        bool over;
    } cases[] = {
        {{3, 0, 0}, true},   {{2, 0, 0}, false},          {{4, 0, 0}, false}, {{3, 1, 0}, false},
        {{3, -1, 0}, false}, {{2.001f, 0.999f, 0}, true}, {{3, 0, 40}, true},  // z plays no part
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOverTarget(*bowl, c.pivot), c.over) << c.pivot.x << ", " << c.pivot.y << ", " << c.pivot.z;
    EXPECT_FALSE(IsOverTarget(*world.CreateObject("DrawsNothing"), {0, 0, 0}));
}

TEST_F(DragTest, ReleaseExactlyOnTheEdgeGoesBackAndJustInsideIsPutOn) {
    // x = 0 is the middle of the screen, the one place whose trip to the
    // screen and back is exact: the box's left edge goes there.
    bowl->transform()->SetPosition({1, 0, 0});
    // The bowl now covers x from 0 to 2. The first tool is let go at x = 0, on the edge, and the
    // second at 0.5, inside; each starts at its own height below the bowl.
    struct Case {
        float x, y;
        bool put;
    } cases[] = {{0, -3, false}, {0.5f, -4.5f, true}};
    for (const Case& c : cases) {
        Drag* d = Tool("Tool" + std::to_string(c.y), {0, c.y, 0});
        Press({0, c.y, 0});
        MoveTo({c.x, 0, 0});
        EXPECT_NEAR(At(d).x, c.x, 1e-4);
        if (!c.put) {
            // Compared exactly, since a pivot off by a rounding error could fall on either side of
            // the edge and prove nothing.
            EXPECT_EQ(At(d).x, 0) << "the pivot is exactly on the edge";
        }
        Release();
        Seconds(0.6);
        EXPECT_EQ(d->isComplete, c.put) << "released at x = " << c.x;
    }
    // Both tools report to the same counter, so 1 means that the release on the edge did not call
    // onComplete.
    EXPECT_EQ(completed, 1);
}

TEST_F(DragTest, PutOnTheTargetItSnapsTurnsAndThenCallsOnComplete) {
    snap->SetEulerAngles({0, 0, 90});
    Drag* d = Tool();
    // Set after the set-up frame in Tool(), so the scale Drag has kept is 1 and the drop has to
    // undo the 1.5.
    d->transform()->SetLocalScale({1.5f, 1.5f, 1});
    Press({-4, 0, 0});
    EXPECT_EQ(Layer(d), "Dragging");
    EXPECT_TRUE(snap->gameObject()->ActiveSelf()) << "the marker shows while the tool is held";
    EXPECT_EQ(Count("#play Tool pick"), 1u);
    MoveTo({3, 0, 0});
    EXPECT_TRUE(d->isInBound);
    Release();
    EXPECT_TRUE(d->isComplete);
    EXPECT_EQ(Count("#play Tool drop"), 1u);
    EXPECT_FALSE(snap->gameObject()->ActiveSelf());
    // The collider goes at the release and not at the end of the glide, so the tool cannot be
    // caught on its way.
    EXPECT_EQ(d->gameObject()->GetComponent<engine::Collider2D>(), nullptr);
    // Release has run one frame itself. The glide ends on the 18th frame after that, 0.3 s at 60
    // frames a second, so 17 is the last moment before onComplete.
    Frames(17);
    EXPECT_EQ(completed, 0) << "onComplete waits for the 0.3 s glide";
    EXPECT_EQ(Layer(d), "Dragging");
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Layer(d), "Default");
    EXPECT_TRUE(Near(At(d), {3, 0.5f, 0}));
    EXPECT_TRUE(Near(d->transform()->LocalScale(), {1, 1, 1})) << "back to the scale it had at set-up";
    Seconds(0.2);
    EXPECT_NEAR(d->transform()->EulerAngles().z, 90, 0.1) << "it takes the snap point's rotation";
}

TEST_F(DragTest, ReleasedAwayItGlidesHomeAndTurnsBackToItsOwnAngle) {
    // Home is moved 2 units above the tool's start, so gliding home differs from returning to
    // where it was picked up.
    home->SetPosition({-4, 2, 0});
    engine::GameObject* go = Box("Tool", {-4, 0, 0}, 1, 1, true);
    go->transform()->SetEulerAngles({0, 0, 30});
    auto* idle = go->AddComponent<engine::TweenComponent>();
    idle->targetProperty = engine::TweenProperty::LocalScale;
    idle->to = {1.2f, 1.2f, 1};
    // Endless, so a stop while held and a new start at home can only come from Drag.
    idle->loops = -1;
    idle->loopType = engine::LoopType::Yoyo;
    auto* d = go->AddComponent<Drag>();
    d->boundObj = bowl;
    d->scenePos = home;
    d->isMouseDownRotate = true;
    d->roationZ = -20;
    d->anim = idle;
    Frames(1);
    Press({-4, 0, 0});
    EXPECT_FALSE(idle->GetTween().IsPlaying()) << "the idle tween rests while the tool is held";
    MoveTo({0, -3, 0});
    Seconds(0.5);
    // A turn to -20 degrees reads as 340, because Euler angles come back between 0 and 360.
    EXPECT_NEAR(d->transform()->EulerAngles().z, 340, 0.1);
    Release();
    EXPECT_FALSE(d->isComplete);
    Seconds(0.25);
    EXPECT_EQ(Layer(d), "Dragging") << "it stays above the others until it is home";
    Seconds(0.25);
    EXPECT_TRUE(Near(At(d), {-4, 2, 0}));
    EXPECT_EQ(Layer(d), "Default");
    EXPECT_NEAR(d->transform()->EulerAngles().z, 30, 0.1);
    EXPECT_TRUE(idle->GetTween().IsPlaying());
    EXPECT_EQ(completed, 0);
}

TEST_F(DragTest, WithoutGlidingHomeItStaysWhereLeftAndCanBeHeldAgain) {
    Drag* d = Tool();
    // With no glide there is no arrival, and it is the arrival that puts the layer back; the tool
    // therefore stays on "Dragging" while it lies there.
    d->mouseUpStartPos = false;
    Press({-4, 0, 0});
    MoveTo({0, -2, 0});
    Release();
    Seconds(1);
    EXPECT_TRUE(Near(At(d), {0, -2, 0}));
    EXPECT_EQ(Layer(d), "Dragging");
    // The second hold starts from where it was left, which shows that a miss, unlike a drop, keeps
    // the collider.
    Press({0, -2, 0});
    MoveTo({3, 0, 0});
    Release();
    Seconds(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(DragTest, AfterADropItIgnoresThePointerUntilItsOwnerReArmsIt) {
    Drag* d = Tool();
    Press({-4, 0, 0});
    MoveTo({3, 0, 0});
    Release();
    Seconds(0.5);
    ASSERT_EQ(completed, 1);
    Press({3, 0.5f, 0});
    MoveTo({0, -3, 0});
    Release();
    Seconds(0.6);
    EXPECT_TRUE(Near(At(d), {3, 0.5f, 0})) << "a done drag does not move";

    engine::GameObject* plate = Box("Plate", {-3, -3, 0}, 2, 2);
    int second = 0;
    // Arming it again takes both flags cleared, a new collider for the one removed by the drop,
    // and a new target with its snap point. The frame before the press lets these settle.
    d->isComplete = false;
    d->isInBound = false;
    d->gameObject()->AddComponent<engine::BoxCollider2D>();
    d->boundObj = plate;
    d->boundPos = Point("PlateSnap", {-3, -3, 0});
    d->onComplete.AddListener([&] { ++second; });
    Frames(1);
    Press({3, 0.5f, 0});
    MoveTo({-3, -3, 0});
    Release();
    Seconds(0.5);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Near(At(d), {-3, -3, 0}));
}

TEST_F(DragTest, InputGapHoldsItAboveTheFinger) {
    Drag* d = Tool();
    d->inputGap = {0, 1, 0};
    Press({-4, 0, 0});
    MoveTo({0, -2, 0});
    // The pointer at (0, -2) plus the gap (0, 1) puts the tool at (0, -1).
    EXPECT_TRUE(Near(At(d), {0, -1, 0}));
}

TEST_F(DragTest, OverTheTargetTheLoopSoundKeepsOnWithoutRestarting) {
    Drag* d = Tool();
    d->boundLoopClip = Clip("hover", 10);
    Press({-4, 0, 0});
    MoveTo({0, 0, 0});
    EXPECT_EQ(Count("#play Tool hover"), 0u);
    // Four moves, all inside the box from 2 to 4. The clip is 10 s long, so a second play could
    // only be a restart and not a repeat after its end.
    for (float x : {2.5f, 2.8f, 3.1f, 3.4f}) MoveTo({x, 0, 0});
    EXPECT_EQ(Count("#play Tool hover"), 1u);
    Release();
    EXPECT_EQ(Count("#play Tool drop"), 1u);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class DragAnswerTest : public DragTest {};

TEST_F(DragAnswerTest, AHeldToolLiftsAndEveryReleaseIsAnswered) {
    sound->sparkle = Clip("sparkle", 0.6);
    sound->boing = Clip("boing", 0.4);
    struct Case {
        const char* name;
        engine::Vec3 releaseAt;
        const char* answer;   // heard on the tool's own source
        const char* silent;   // never heard
        engine::Vec3 endsAt;  // after the glide
    } cases[] = {
        {"a drop that counts", {3, 0, 0}, "#play Counted sparkle", "#play Counted boing", {3, 0.5f, 0}},
        {"a drop that misses", {0, 3, 0}, "#play Missed boing", "#play Missed sparkle", {-4, 0, 0}},
    };
    for (const Case& c : cases) {
        // The sound lines in the log carry the tool's name, so each round needs its own name to
        // keep its answer apart from the other's.
        Drag* d = Tool(std::string(c.name).find("counts") != std::string::npos ? "Counted" : "Missed");
        const engine::Vec3 rest = d->transform()->LocalScale();
        Press({-4, 0, 0});
        Frames(12);
        // After 12 held frames the tool must have grown by more than 5 %. `rest` was read before
        // the press and so is free of the lift.
        EXPECT_GT(d->transform()->LocalScale().x, rest.x * 1.05f) << c.name << ": lifted while held";
        MoveTo(c.releaseAt);
        Release();
        // Long enough for the glide and for the scale to come back, as both are compared with
        // their final values.
        Frames(40);
        EXPECT_TRUE(world.log().Contains(c.answer)) << c.name;
        EXPECT_FALSE(world.log().Contains(c.silent)) << c.name;
        EXPECT_TRUE(Near(At(d), c.endsAt, 0.01f)) << c.name << ": not left where the finger let go";
        EXPECT_TRUE(Near(d->transform()->LocalScale(), rest, 0.01f)) << c.name << ": settled to its size";
    }
}

TEST_F(DragAnswerTest, AToolFinishedWhileHeldStillSettles) {
    Drag* d = Tool();
    const engine::Vec3 rest = d->transform()->LocalScale();
    Press({-4, 0, 0});
    Frames(12);
    // Set from outside during the hold, so the release is neither a drop nor a miss. The lift
    // still has to be undone, or the tool would stay enlarged.
    d->isComplete = true;  // its step is done with it (the spoon when the sauce is on)
    Release();
    Frames(20);
    EXPECT_TRUE(Near(d->transform()->LocalScale(), rest, 0.01f));
}

}  // namespace
}  // namespace game::testing
