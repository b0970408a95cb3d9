/*
 * Runs ingredient pours and tool drags in the scene DoughFixture builds, and checks angles,
 * scales, positions, colliders and logged sounds at fixed moments. A test first sets the optional
 * parts on its ingredients, then opens the queue, then starts the pour by a drop on the bowl or by
 * calling OnBound directly. From there passing time drives everything, so each wait adds to the
 * ones before it. The glide-back test needs no queue and wakes its items itself.
 */
#include "engine/physics/Collider2D.h"
#include "game/dough/OnBoundContol.h"
#include "tests/game/dough/DoughFixture.h"

namespace game::testing {
namespace {

class OnBoundContolTest : public DoughFixture {
protected:
    /// Frames from now until `go` is active, or -1 after `limit` seconds.
    int FramesUntilShown(engine::GameObject* go, double limit = 20) {
        // The limit becomes frames at 60 a second, so the default of 20 gives up after 1200. A
        // frame is stepped before the look, so an object that is already active gives 1, not 0.
        for (int f = 1; f <= limit * 60; ++f) {
            Frames(1);
            if (go->ActiveSelf()) return f;
        }
        return -1;
    }
    static float ZAngle(engine::GameObject* go) {
        // Angles above 180 fold to negative ones: 359.8 becomes -0.2, so a check near 0 holds on
        // both sides of upright.
        float z = go->transform()->EulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    engine::SpriteRenderer* Content(const std::string& name, engine::Vec3 scale, engine::Transform* parent) {
        engine::GameObject* go = Box(name, {0, 0, 0}, 1, 1, false, parent);
        go->transform()->SetLocalScale(scale);
        return go->GetComponent<engine::SpriteRenderer>();
    }
};

TEST_F(OnBoundContolTest, APourWithoutCapOrStreamTiltsAtOnceThenPoursTurnsUprightLeavesAndShowsTheNext) {
    engine::GameObject* flour = Ingredient("Flour");
    engine::GameObject* sugar = Ingredient("Sugar");
    auto* pour = flour->GetComponent<OnBoundContol>();
    // The two start at opposite ends: the pile flat at zero on X and Y, the bag's contents at full
    // size. Half way through the pour both must read 0.5.
    engine::SpriteRenderer* pile = Content("Pile", {0, 0, 1}, bowl->transform());
    engine::SpriteRenderer* inBag = Content("InBag", {1, 1, 1}, flour->transform());
    pour->scaleUp = {pile};
    pour->scaleDown = {inBag};
    queue->isSauceScene = true;  // keeps Flour first and Sugar last: the order is not what this test is about
    Open();
    ASSERT_TRUE(flour->ActiveSelf());
    DropOnBowl(flour);
    EXPECT_EQ(flour->GetComponent<engine::Collider2D>(), nullptr) << "a dropped ingredient is never picked up again";
    Seconds(0.3);  // the glide into the pouring place
    EXPECT_TRUE(Near(flour->transform()->Position(), pourAt->Position()));
    // 0.8 s after the drop: 0.3 s of glide and half of the tilt. A 90 degree turn in 60 frames
    // averages 1.5 degrees a frame, so the tolerance of 3 is about two frames.
    Seconds(0.5);
    EXPECT_NEAR(ZAngle(flour), 45, 3) << "half way through the 1 s tilt";
    EXPECT_EQ(Count("#play Flour pour"), 0u);
    Seconds(0.5);
    EXPECT_EQ(Count("#play Flour pour"), 1u) << "the pour starts when the tilt ends";
    // One second into a pour of two, hence the halves below.
    Seconds(1);
    EXPECT_NEAR(pile->transform()->LocalScale().x, 0.5f, 0.02f);
    EXPECT_NEAR(inBag->transform()->LocalScale().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(inBag->transform()->LocalScale().x, 1) << "the contents empty on Y only";
    Seconds(1);
    EXPECT_TRUE(Near(pile->transform()->LocalScale(), {1, 1, 1}));
    EXPECT_NEAR(ZAngle(flour), 90, 0.5);
    Seconds(0.5);
    EXPECT_NEAR(ZAngle(flour), 0, 0.5) << "upright again after 0.5 s";
    EXPECT_FALSE(sugar->ActiveSelf());
    EXPECT_EQ(Count("#play gameplayS1 objDisappear"), 1u);
    // Leaving takes 0.5 s, which is 30 frames. The disappearing sound was logged while the next
    // ingredient was still hidden, so the count starts with the exit.
    int f = FramesUntilShown(sugar);
    EXPECT_NEAR(f, 30, 1) << "the next ingredient comes as the first leaves the screen";
    EXPECT_NEAR(flour->transform()->Position().x, -12, 1e-3);
}

TEST_F(OnBoundContolTest, EveryOptionalPartAddsItsTimeToThePour) {
    engine::GameObject* oil = Ingredient("Oil");
    engine::GameObject* next = Ingredient("Next");
    auto* pour = oil->GetComponent<OnBoundContol>();
    engine::GameObject* cap = Box("Cap", {0, 1, 0}, 0.4f, 0.3f, false, oil->transform());
    engine::GameObject* stream = world.CreateObject("Stream", oil->transform());
    // The stream has no height until it flows, and must be drawn back to 0 before the bottle turns
    // upright.
    stream->transform()->SetLocalScale({1, 0, 1});
    pour->capObj = cap;
    pour->flowingLayer = stream->transform();
    queue->isSauceScene = true;
    Open();
    // A direct call leaves out the 0.3 s glide of a real drop, so the count begins with the cap.
    oil->GetComponent<OnBoundContol>()->OnBound();
    // cap 0.5 + tilt 1 + stream 0.5 + pour 2 + stream back 0.3 + upright 0.5 + leave 0.5
    int f = FramesUntilShown(next);
    // 5.3 s is 318 frames. The shortest stage is 0.3 s, or 18 frames, so a skipped stage falls far
    // outside the tolerance of 1.
    EXPECT_NEAR(f, 5.3 * 60, 1);
    EXPECT_NE(cap->Parent(), oil) << "the cap came off the bottle";
    EXPECT_NEAR(cap->GetComponent<engine::SpriteRenderer>()->color.a, 0, 1e-3);
    EXPECT_FLOAT_EQ(stream->transform()->LocalScale().y, 0);
}

TEST_F(OnBoundContolTest, WithACompleteFunctionTheEventRunsInsteadOfTheQueue) {
    engine::GameObject* jug = Ingredient("Jug");
    engine::GameObject* after = Ingredient("After");
    auto* pour = jug->GetComponent<OnBoundContol>();
    pour->haveCompleteFunction = true;
    int done = 0;
    pour->onComplete.AddListener([&] { ++done; });
    queue->isSauceScene = true;
    Open();
    pour->OnBound();
    // This pour has no cap or stream and needs about 4 s: tilt 1, pour 2, upright 0.5, leave 0.5.
    // After 5 s a hidden second ingredient means it was not called, not that it is late.
    Seconds(5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(after->ActiveSelf());
}

TEST_F(OnBoundContolTest, OnlyTheLatestCompletionEffectKeepsPlaying) {
    engine::GameObject* a = Ingredient("A");
    engine::GameObject* b = Ingredient("B");
    auto effect = [&](const char* name) {
        auto* p = world.CreateObject(name)->AddComponent<engine::ParticleSystem>();
        // Neither effect may start on its own, and a looping one does not run out, so what is
        // emitting depends on the completions alone.
        p->playOnAwake = false;
        p->looping = true;
        return p;
    };
    engine::ParticleSystem* first = effect("SparkleA");
    engine::ParticleSystem* second = effect("SparkleB");
    a->GetComponent<OnBoundContol>()->onCompleteParticle = first;
    b->GetComponent<OnBoundContol>()->onCompleteParticle = second;
    queue->isSauceScene = true;
    Open();
    a->GetComponent<OnBoundContol>()->OnBound();
    Seconds(4.5);
    EXPECT_TRUE(first->IsEmitting());
    b->GetComponent<OnBoundContol>()->OnBound();
    Seconds(4.5);
    EXPECT_FALSE(first->IsEmitting());
    EXPECT_TRUE(second->IsEmitting());
    EXPECT_EQ(OnBoundContol::lastParticle.Get(), second);
}

// Where the item ends depends on mouseUpStartPos alone; haveStartAnimation decides whether holding
// it stops the idle tween. At home both of the first two cases have a tween again, but for
// different reasons: the first restarted it, the second never lost it.
TEST_F(OnBoundContolTest, ReleasedAwayFromTheBowlItGlidesBackOrStaysWhereLeft) {
    struct Case {
        bool mouseUpStartPos, haveStartAnimation;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    int i = 0;
    for (const Case& c : cases) {
        engine::GameObject* go = Ingredient("Item" + std::to_string(i++));
        auto* drag = go->GetComponent<ComponentDrag>();
        auto* item = go->GetComponent<ComponentItem>();
        drag->mouseUpStartPos = c.mouseUpStartPos;
        item->haveStartAnimation = c.haveStartAnimation;
        // Endless loops keep the tween from finishing by itself, so an empty list while held means
        // the press stopped it.
        item->startAnimation->animaitons = {AnimationComponent{
            TweenKind::Scale, false, 0, {1.1f, 1.1f, 1}, 0.5f, engine::Ease::Linear, -1, engine::LoopType::Yoyo}};
        go->SetActive(true);
        Frames(1);
        Press(restAt->Position());
        EXPECT_EQ(item->startAnimation->anim.empty(), c.haveStartAnimation)
            << "only an item that has an idle animation stops it while held";
        MoveTo({-4, 2, 0});
        Release();
        auto layer = go->GetComponent<engine::SpriteRenderer>()->sortingLayerName;
        // Checked one frame after the release, while the item is still on its way and must stay
        // drawn in front.
        EXPECT_EQ(layer, "Dragging");
        Seconds(0.5);
        layer = go->GetComponent<engine::SpriteRenderer>()->sortingLayerName;
        if (c.mouseUpStartPos) {
            EXPECT_TRUE(Near(go->transform()->Position(), restAt->Position()));
            EXPECT_EQ(layer, "Default");
            EXPECT_FALSE(item->startAnimation->anim.empty()) << "idle again once home";
        } else {
            EXPECT_TRUE(Near(go->transform()->Position(), {-4, 2, 0}));
            EXPECT_EQ(layer, "Dragging") << "left where it was dropped, it can be picked up again";
        }
        EXPECT_FALSE(drag->isComplete);
        // Put away before the next round, because each item starts at the same resting place and
        // the next press there must hit the new one.
        go->SetActive(false);
    }
}

TEST_F(OnBoundContolTest, AMixingToolHandsOverToItsMixerWithoutTheBoundEvent) {
    engine::GameObject* whisk = Ingredient("Whisk", ComponentType::Mixing);
    auto* mixer = whisk->AddComponent<ComponentMixer>();
    // Switched off beforehand, so finding it enabled later proves that the drop turned it on.
    mixer->SetEnabled(false);
    int bound = 0;
    whisk->GetComponent<ComponentItem>()->boundEvent.AddListener([&] { ++bound; });
    Open();
    DropOnBowl(whisk);
    Seconds(0.3);
    Frames(1);
    EXPECT_TRUE(mixer->Enabled());
    EXPECT_EQ(whisk->GetComponent<ComponentDrag>(), nullptr);
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(mixer->isStartMixing);
}

}  // namespace
}  // namespace game::testing
