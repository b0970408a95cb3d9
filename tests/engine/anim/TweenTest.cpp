/*
 * Pins down the timing and lifetime rules of the tween engine, frame by frame. A World is stepped
 * at 1/60 s; tweens are created on plain floats, through getter and setter pairs or on transforms,
 * and the tests compare values, callback counts and frame numbers with exact expectations. Each
 * tween belongs to an owner and is reached by a handle or an id, so the tests also cover owners
 * that die, handles that outlive their tween and callbacks that change tweens in the middle of an
 * update.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// At this step 0.5 s is 30 frames, which most expected frame numbers below build on.
constexpr double kStep = 1.0 / 60;

// Owner for the tweens, with floats to animate and a hook that lets a test run code inside the
// Update phase.
struct Holder : Cloneable<Holder, Behaviour> {
    float value = 0;
    float other = 0;
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    uint64_t Frame() const { return world.time().frameCount; }

    World world;
    // The members below are initialised in order of declaration, each from one above it, so world
    // has to stay first and go ahead of tr and h.
    TweenEngine& tweens = world.tweens();
    GameObject* go = world.CreateObject("T");
    Transform* tr = go->transform();
    Holder* h = go->AddComponent<Holder>();
};

TEST_F(TweenTest, ATweenStartedInFrameNEndsInFrameNPlus30) {
    uint64_t completed = 0;
    // Creates the tween from within Update, where it still gets its first update in the same
    // frame. The frame check keeps it to a single tween.
    h->onUpdate = [&] {
        if (Frame() == 5)
            Tweens::Value(&h->value, h, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed = Frame(); });
    };
    h->value = 0.25f;
    Frames(5);
    EXPECT_EQ(h->value, 0.25f) << "first update in frame 5 with delta 0 writes the start value";
    // Frames 6 to 34 add 29 of the 30 steps, so the value is 0.25 + 0.75 * 29 / 30 = 0.975 and
    // completion is one frame away.
    Frames(29);
    EXPECT_EQ(completed, 0u);
    EXPECT_NEAR(h->value, 0.25f + 0.75f * 29 / 30, 1e-5);
    Frames(1);
    EXPECT_EQ(completed, 35u);
    EXPECT_EQ(h->value, 1);

    // Made between frames, it adds its first delta in the next frame.
    float v = 0;
    uint64_t done = 0;
    tweens.Value(&v, h, 1, 0.5f).OnComplete([&] { done = Frame(); });
    // Created after frame 35, it counts frames 36 to 65.
    Frames(30);
    EXPECT_EQ(done, 65u);
}

TEST_F(TweenTest, TheDefaultEaseIsTakenAtCreation) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    tweens.Value(&h->value, h, 1, 0.5f);
    tweens.SetDefaultEase(Ease::Linear);
    tweens.Value(&h->other, h, 1, 0.5f);
    // Halfway, OutQuad gives 0.75 and Linear 0.5, so the first tween kept the ease it was made
    // with.
    Frames(15);
    EXPECT_NEAR(h->value, 0.75f, 1e-5);
    EXPECT_NEAR(h->other, 0.5f, 1e-5);
}

TEST_F(TweenTest, LoopsOfEachKindEndOnExactFrames) {
    // A loop takes 30 frames. Restart at frame 45 is halfway through its second loop (0.5); Yoyo
    // at 40 is a third of the way back (2/3), and at 75 halfway through its third leg (0.5);
    // Incremental at 45 has 1 from the first loop plus 0.5.
    struct Case {
        LoopType type;
        int loops;
        int probeFrame;
        float probe;
        int endFrame;
        float end;
    } cases[] = {
        {LoopType::Restart, 2, 45, 0.5f, 60, 1},
        {LoopType::Yoyo, 2, 40, 2 / 3.0f, 60, 0},
        {LoopType::Yoyo, 3, 75, 0.5f, 90, 1},
        {LoopType::Incremental, 3, 45, 1.5f, 90, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumNames<LoopType>::names[static_cast<int>(c.type)]) + " x" +
                     std::to_string(c.loops));
        float v = 0;
        int steps = 0, frame = 0, completedAt = -1;
        Tween t = tweens.Value(&v, h, 1, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completedAt = frame; });
        // Counts in the variable that OnComplete captured by reference; a new loop variable would
        // leave completedAt at 0.
        for (frame = 1; frame <= c.endFrame; ++frame) {
            world.Step(kStep);
            if (frame == c.probeFrame) {
                EXPECT_NEAR(v, c.probe, 1e-4);
            }
            // One frame before the end nothing may have completed, so a tween that ends early
            // fails here.
            if (frame == c.endFrame - 1) {
                EXPECT_EQ(completedAt, -1);
            }
        }
        EXPECT_EQ(completedAt, c.endFrame);
        EXPECT_FLOAT_EQ(v, c.end);
        // The last loop reports a step as well as the completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(t.IsActive());
    }

    float v = 0;
    int steps = 0;
    Tween endless = tweens.Value(&v, h, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 300 frames are 5 s, or ten legs of 0.5 s.
    Frames(300);
    EXPECT_EQ(steps, 10);
    EXPECT_FLOAT_EQ(v, 0) << "ten directions: back at the start";
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextLoop) {
    float v = 0;
    uint64_t done = 0;
    // A loop is barely longer than a frame. After two frames 0.0333 s have passed, so the second
    // loop is already 0.0133 s in and v is 0.667; dropping the remainder would put v at 0 and end
    // the tween later.
    tweens.Value(&v, h, 1, 0.02f).SetEase(Ease::Linear).SetLoops(5).OnComplete([&] { done = Frame(); });
    Frames(1);
    EXPECT_NEAR(v, (1 / 60.0) / 0.02, 1e-4);
    Frames(1);
    EXPECT_NEAR(v, (2 / 60.0 - 0.02) / 0.02, 1e-4);
    Frames(4);
    EXPECT_EQ(done, 6u) << "five loops of 0.02 s end after 0.1 s";
}

TEST_F(TweenTest, OperationsByIdTouchEveryCarrier) {
    float a = 0, b = 0, c = 0, d = 0;
    Tween ta = tweens.Value(&a, h, 1, 1).SetEase(Ease::Linear).SetId("IndHand");
    Tween tb = tweens.Value(&b, h, 1, 1).SetEase(Ease::Linear).SetId("IndHand").Pause();
    tweens.Value(&c, h, 1, 1).SetEase(Ease::Linear).SetId("KnifeHand");
    Frames(30);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    EXPECT_EQ(b, 0) << "created paused";
    // Only ta is counted, since tb is already paused; the Play that follows resumes both.
    EXPECT_EQ(tweens.PauseById("IndHand"), 1);
    EXPECT_EQ(tweens.PlayById("IndHand"), 2);
    EXPECT_EQ(tweens.PlayById("Nobody"), 0);
    Frames(6);
    EXPECT_NEAR(a, 0.6f, 1e-5);
    EXPECT_NEAR(b, 0.1f, 1e-5);
    EXPECT_EQ(tweens.RestartById("IndHand"), 2);
    EXPECT_EQ(a, 0) << "rewound at once";
    EXPECT_EQ(b, 0);
    Frames(30);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    EXPECT_NEAR(b, 0.5f, 1e-5);
    // This one has another id and was left alone: 30 + 6 + 30 frames exceed its 60.
    EXPECT_EQ(c, 1);
    EXPECT_EQ(tweens.KillById("IndHand"), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    Frames(5);
    EXPECT_NEAR(a, 0.5f, 1e-5);

    int completes = 0;
    // Two tweens share both the id and the target, and each must complete and call back.
    tweens.Value(&d, h, 4, 1).SetId("Congx_ID").OnComplete([&] { ++completes; });
    tweens.Value(&d, h, 4, 1).SetId("Congx_ID").OnComplete([&] { ++completes; });
    EXPECT_EQ(tweens.CompleteById("Congx_ID"), 2);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(tweens.CompleteById("Congx_ID"), 0) << "completed tweens are killed";
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
    // From 350 to 10 is 20 degrees through 0 or 340 the other way, so angles between 10 and 350
    // mean the wrong direction.
    tr->SetEulerAngles({0, 0, 350});
    Tweens::Rotate(tr, {0, 0, 10}, 1).SetEase(Ease::Linear);
    for (int f = 1; f <= 60; ++f) {
        world.Step(kStep);
        float z = tr->EulerAngles().z;
        EXPECT_TRUE(z >= 349.99f || z <= 10.01f) << "frame " << f << ": " << z;
        // Angles near 0 can read as just above 0 or just below 360, so both are accepted.
        if (f == 30) {
            EXPECT_TRUE(z < 0.01f || z > 359.99f) << "halfway through 0, got " << z;
        }
    }
    EXPECT_NEAR(tr->EulerAngles().z, 10, 1e-3);

    // Local and world targets under a turned parent.
    GameObject* parent = world.CreateObject("Parent");
    parent->transform()->SetEulerAngles({0, 0, 90});
    Transform* a = world.CreateObject("A", parent->transform())->transform();
    Transform* b = world.CreateObject("B", parent->transform())->transform();
    // The parent is turned by 90: a local 45 gives 135 in the world, while the world target of 45
    // is reached in spite of the parent.
    Tweens::RotateLocal(a, {0, 0, 45}, 0.5f);
    Tweens::Rotate(b, {0, 0, 45}, 0.5f);
    Frames(30);
    EXPECT_NEAR(a->LocalEulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(a->EulerAngles().z, 135, 1e-3);
    EXPECT_NEAR(b->EulerAngles().z, 45, 1e-3);
}

TEST_F(TweenTest, EulerModeTurnsThroughTheAnglesThemselves) {
    // 720 degrees in 2 s are 6 degrees a frame. Taken the short way, start and end would be the
    // same rotation and nothing would move.
    Tweens::Rotate(tr, {0, 0, 720}, 2, RotateMode::Euler).SetEase(Ease::Linear);
    float turned = 0, last = 0;
    for (int f = 1; f <= 120; ++f) {
        world.Step(kStep);
        float z = tr->EulerAngles().z;
        float d = z - last;
        // A wrap from 354 to 0 shows up as -354; adding 360 recovers the real step of 6.
        if (d < -180) d += 360;
        turned += d;
        last = z;
        if (f == 45) {
            EXPECT_NEAR(z, 270, 1e-2);
        }
        // 75 frames turn 450 degrees, which reads as 90 after one full turn.
        if (f == 75) {
            EXPECT_NEAR(z, 90, 1e-2);
        }
    }
    EXPECT_NEAR(turned, 720, 0.1f) << "two full turns, not none";
}

TEST_F(TweenTest, ZeroDurationTweensEndOnTheNextUpdate) {
    int completes = 0;
    Tweens::Move(tr, {3, 4, 0}, 0).OnComplete([&] { ++completes; });
    EXPECT_EQ(tr->Position(), Vec3(0, 0, 0)) << "not at once";
    Frames(1);
    EXPECT_EQ(tr->Position(), Vec3(3, 4, 0));
    EXPECT_EQ(completes, 1);

    float v = 0;
    int steps = 0, endlessSteps = 0;
    // Incremental loops add up: three times 2 gives 6, all within one frame.
    tweens.Value(&v, h, 2, 0).SetLoops(3, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    // Running all loops of an endless tween without duration would never return, so it is limited
    // to one loop per update.
    Tween endless = tweens.Value(&h->other, h, 1, 0).SetLoops(-1).OnStepComplete([&] { ++endlessSteps; });
    Frames(1);
    EXPECT_EQ(v, 6) << "finite loops all end in one update";
    EXPECT_EQ(steps, 3);
    Frames(2);
    EXPECT_EQ(endlessSteps, 3) << "endless ones end one loop per update";
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsOwner) {
    float v = 0;
    int calls = 0;
    GameObject* other = world.CreateObject("Other");
    auto* owner = other->AddComponent<Holder>();
    Tween value = tweens.Value(&v, owner, 1, 0.5f).OnComplete([&] { ++calls; }).OnStepComplete([&] { ++calls; });
    Tween move = Tweens::Move(other->transform(), {5, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    // Paused, so it never runs; it must still go away with its owner.
    Tween waiting = tweens.Value(&v, owner, 9, 0.5f).Pause();
    Frames(15);
    world.Destroy(other);
    Frames(1);  // destroyed at the end of this frame
    // Taken after the step in which the owner went, since that step may still have moved v.
    const float atDestroy = v;
    Frames(30);
    EXPECT_EQ(v, atDestroy);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Asking for completion through a dead handle must not bring the callbacks back.
    value.Kill(true);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
    float v = 0;
    Tween old = tweens.Value(&v, h, 1, 0.1f);
    old.Kill();
    Frames(1);  // the slot is recycled
    // May occupy the slot that old pointed to; the calls on old below must not reach it.
    Tween fresh = tweens.Value(&v, h, 1, 0.1f);
    old.Pause();
    old.Complete();
    old.Kill();
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());

    // Declared outside the block so that the handle outlives the World its tween lived in.
    Tween outlived;
    {
        World other;
        GameObject* g = other.CreateObject("G");
        outlived = Tweens::Move(g->transform(), {1, 0, 0}, 1);
        EXPECT_TRUE(outlived.IsActive());
    }
    outlived.Kill();
    EXPECT_FALSE(outlived.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    // Scaled time stands still while frames go on counting, so the real-time tween still completes
    // in frame 30.
    world.time().timeScale = 0;
    float scaled = 0, real = 0;
    uint64_t done = 0;
    tweens.Value(&scaled, h, 1, 0.5f);
    tweens.Value(&real, h, 1, 0.5f).SetUpdate(true).OnComplete([&] { done = Frame(); });
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(done, 30u);
}

TEST_F(TweenTest, CallbacksMayKillMakeAndRestartTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0;
    // Declared ahead of the first tween because that tween's callback refers to it.
    Tween tb;
    tweens.Value(&a, h, 1, 0.5f).OnComplete([&] {
        tb.Kill();                  // later in the order: it writes no more this frame
        tweens.Value(&c, h, 7, 0);  // made now: updated later in this same phase
    });
    tb = tweens.Value(&b, h, 1, 1).SetEase(Ease::Linear);
    // Stops one frame before a completes, so the next step alone shows whether tb still writes
    // after being killed.
    Frames(29);
    const float bBefore = b;
    Frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, bBefore);
    EXPECT_EQ(c, 7);
    EXPECT_FALSE(tb.IsActive());

    int steps = 0, completes = 0;
    float d = 0;
    Tween self;
    // The handle is assigned to a variable the callback captures, so the tween can kill itself
    // after the first of three loops. Neither the other steps nor OnComplete may follow.
    self = tweens.Value(&d, h, 1, 0.1f)
               .SetLoops(3)
               .OnStepComplete([&] {
                   ++steps;
                   self.Kill();
               })
               .OnComplete([&] { ++completes; });
    int rounds = 0;
    uint64_t lastRound = 0;
    float e = 0;
    Tween again;
    // Restarting inside OnComplete keeps the tween from being killed as finished. The third round
    // does not restart, so it ends there.
    again = tweens.Value(&e, h, 1, 0.25f).OnComplete([&] {
        lastRound = Frame();
        if (++rounds < 3) again.Restart();
    });
    const uint64_t start = Frame();
    Frames(60);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(lastRound, start + 45) << "each restart runs a full 15 frames";
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, TheLaterTweenWinsEvenInARecycledSlot) {
    float v = 0;
    Tween first = tweens.Value(&v, h, 10, 1).SetEase(Ease::Linear);
    // Both tweens write v in every frame and the one made later writes last: -5 at half time, not
    // 5.
    tweens.Value(&v, h, -10, 1).From(0).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(v, -5, 1e-4);
    first.Kill();
    Frames(1);  // the first slot is free again; a new tween takes it but runs last
    // Rivals the -10 tween, which is still running. Updating in slot order would let that one
    // write last and leave v near -10.
    tweens.Value(&v, h, 100, 1).From(0).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(v, 50, 1e-3);
}

TEST_F(TweenTest, JumpArcsEndOnTheTargetAndPeakAtTheHeight) {
    // One arc of height 1.5 over 0.8 s, or 48 frames; the top falls on frame 24, so the sampled
    // peak is exact enough.
    Tweens::Jump(tr, {4, 0, 0}, 1.5f, 1, 0.8f).SetEase(Ease::Linear);
    float peak = 0;
    for (int f = 1; f <= 48; ++f) {
        world.Step(kStep);
        peak = std::max(peak, tr->Position().y);
        EXPECT_NEAR(tr->Position().x, 4.0f * f / 48, 1e-4);
    }
    EXPECT_NEAR(peak, 1.5f, 1e-3);
    EXPECT_EQ(tr->Position(), Vec3(4, 0, 0));

    Transform* piece = world.CreateObject("Piece")->transform();
    // Two arcs over 60 frames along a straight path that climbs to y = 1. At frame 15 the path is
    // at 0.25 and the arc adds its full height of 1; at frame 30 the arc adds nothing.
    Tweens::Jump(piece, {2, 1, 0}, 1, 2, 1).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(piece->Position().y, 0.25f + 1, 1e-3) << "top of the first arc";
    Frames(15);
    EXPECT_NEAR(piece->Position().y, 0.5f, 1e-3) << "between the arcs, on the straight path";
    Frames(30);
    EXPECT_EQ(piece->Position(), Vec3(2, 1, 0));
}

TEST_F(TweenTest, TheStartIsReadWhenTheDelayEnds) {
    float v = 0;
    // The delay and the run take 30 frames each.
    Tween t = tweens.Value(&v, h, 20, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(v, 0);
    // Changed during the delay, so the tween has to run from 10 to 20 and reach 15 halfway.
    v = 10;
    Frames(15);
    EXPECT_EQ(v, 10);
    Frames(15);
    EXPECT_NEAR(v, 15, 1e-3);
    // Goes back to the start value already read, not to the current v.
    t.Restart();
    EXPECT_EQ(v, 10) << "back at the start at once";
    Frames(30);
    EXPECT_EQ(v, 10) << "the delay runs again";
    Frames(15);
    EXPECT_NEAR(v, 15, 1e-3);
}

TEST_F(TweenTest, PauseRelativeFromCompleteAndKill) {
    float a = 1;
    // Relative makes 2 a distance, so the end is 1 + 2 = 3. Paused frames use up none of the
    // duration.
    Tween ta = tweens.Value(&a, h, 2, 0.5f).SetRelative().Pause();
    Frames(60);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(ta.IsActive());
    EXPECT_FALSE(ta.IsPlaying());
    ta.Play();
    Frames(30);
    EXPECT_EQ(a, 3);

    float b = 0;
    // From replaces the current value as the start: halfway from 5 to 1 is 3.
    tweens.Value(&b, h, 1, 0.5f).From(5).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(b, 3, 1e-4);

    float c = 0;
    int completes = 0;
    Tween tc = tweens.Value(&c, h, 4, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(10);
    // Complete counts the remaining loops: an odd number of Yoyo legs ends at the target, an even
    // one would end at the start.
    tc.Complete();
    EXPECT_EQ(c, 4) << "three directions end at the far end";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tc.IsActive());

    float d = 0;
    int killed = 0;
    Tween td = tweens.Value(&d, h, 4, 1).OnComplete([&] { ++killed; });
    Frames(10);
    const float at = d;
    // A plain Kill leaves the value where it is and does not call OnComplete.
    td.Kill();
    Frames(60);
    EXPECT_EQ(d, at);
    EXPECT_EQ(killed, 0);

    float e = 0;
    int kept = 0;
    // Without auto kill a finished tween stays valid but idle, so Restart can play it again and
    // OnComplete fires a second time.
    Tween te = tweens.Value(&e, h, 1, 0.5f).SetAutoKill(false).OnComplete([&] { ++kept; });
    Frames(30);
    EXPECT_TRUE(te.IsActive()) << "kept after finishing";
    EXPECT_FALSE(te.IsPlaying());
    te.Restart();
    EXPECT_EQ(e, 0);
    Frames(30);
    EXPECT_EQ(kept, 2);
    te.Kill(true);
    EXPECT_EQ(kept, 2) << "already finished: nothing to complete";
    EXPECT_FALSE(te.IsActive());
}

TEST_F(TweenTest, GetterSetterColourAlphaAndAxisTargets) {
    float slider = 0.2f;
    Color tint = Color::White();
    Color faded{1, 0.5f, 0.25f, 1};
    tweens
        .Value(
            h, [&] { return slider; }, [&](float x) { slider = x; }, 1, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Tint(
        h, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 0, 0.5f}, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Fade(
        h, [&] { return faded; }, [&](Color c) { faded = c; }, 0, 0.5f)
        .SetEase(Ease::Linear);
    tr->SetLocalPosition({1, 2, 3});
    // The single-axis tweens must leave the other components as they are, hence the distinct 1, 2,
    // 3 set above.
    Tweens::MoveLocalY(tr, 5, 0.5f);
    Tweens::ScaleX(tr, 2, 0.5f);
    // Halfway values: slider 0.2 + 0.4 = 0.6, tint red 0.5 and alpha 0.75 on its way to 0.5, faded
    // alpha 0.5.
    Frames(15);
    EXPECT_NEAR(slider, 0.6f, 1e-5);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5);
    EXPECT_NEAR(tint.a, 0.75f, 1e-5);
    EXPECT_NEAR(faded.a, 0.5f, 1e-5);
    EXPECT_EQ(faded.g, 0.5f) << "a fade leaves the colour alone";
    Frames(15);
    EXPECT_EQ(slider, 1);
    EXPECT_EQ(tint, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(faded, (Color{1, 0.5f, 0.25f, 0}));
    EXPECT_EQ(tr->LocalPosition(), Vec3(1, 5, 3));
    EXPECT_EQ(tr->LocalScale(), Vec3(2, 1, 1));

    // A setter that starts more getter/setter tweens while it runs (the pools grow under it).
    float x = 0, y = 0;
    int made = 0;
    tweens.Value(
        h, [&] { return x; },
        [&](float v) {
            x = v;
            // The counter lives outside the setter, so the 50 tweens are made in the first call
            // only and not again in each frame.
            for (; made < 50; ++made)
                tweens.Value(
                    h, [&] { return y; }, [&](float w) { y = w; }, 1, 0.5f);
        },
        1, 0.5f);
    Frames(31);  // the inner ones start in frame 1
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

}  // namespace
