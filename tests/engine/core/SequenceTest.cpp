/*
 * Runs coroutine sequences owned by a behaviour and checks on which frame a wait resumes and what
 * stops a sequence. A sequence runs inside StartSequence up to its first pause, then goes on as
 * the fixture steps the world by 1/60 s. Stepper's coroutines note a stage and a frame number as
 * they go, and the timing tests compare those notes. The handles from StartSequence are used to
 * ask the world what still runs after a stop, a disable or a normal end.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Stepper : Cloneable<Stepper, Behaviour> {
    std::vector<std::pair<int, uint64_t>> marks;  // stage, frame
    void Mark(int stage) { marks.push_back({stage, world().time().frameCount}); }

    // Passes through scaled, next-frame, real-time and nested waits in turn. Stage 4 is marked by
    // Inner, so a 5 after it shows that the outer coroutine resumed once the inner one had
    // finished.
    Sequence Stages() {
        Mark(0);
        co_await Wait(0.5);
        Mark(1);
        co_await NextFrame();
        Mark(2);
        co_await WaitReal(0.25);
        Mark(3);
        co_await Inner();
        Mark(5);
    }
    Sequence Inner() {
        co_await Wait(1.0 / 60);
        Mark(4);
    }
    Sequence EndOfFrameMark() {
        co_await EndOfFrame();
        Mark(9);
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // Declared first because the initialisers of go and s below use it.
    World world;
    GameObject* go = world.CreateObject("S");
    Stepper* s = go->AddComponent<Stepper>();
};

TEST_F(SequenceTest, WaitsResumeOnTheExpectedFrames) {
    world.time().timeScale = 2;  // scaled waits go twice as fast, real ones do not
    // At scale 2 a 1/60 s step adds 1/30 s of scaled time, hence 0.5 / (1/30) = 15 frames. Stages
    // 4 and 5 share frame 32: the outer sequence goes on in the frame its inner one ends.
    s->StartSequence(s->Stages());
    Frames(100);
    using M = std::vector<std::pair<int, uint64_t>>;
    // 0.5 s scaled at scale 2 = 15 frames; real 0.25 s = 15 frames; inner 1/60 s scaled: 1 frame.
    EXPECT_EQ(s->marks, (M{{0, 0}, {1, 15}, {2, 16}, {3, 31}, {4, 32}, {5, 32}}));
}

TEST_F(SequenceTest, ThirtyFrameWaitLandsExactlyWithSixtiethSteps) {
    world.time().timeScale = 1;
    // Starting at frame 7 shows that the wait counts from its own start. Thirty steps of 1/60 s
    // must add up to 0.5 s without rounding pushing the resume to a 31st frame.
    Frames(7);
    s->StartSequence(s->Stages());
    Frames(30);
    ASSERT_GE(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[1].second - s->marks[0].second, 30u);
}

TEST_F(SequenceTest, EndOfFrameResumesInTheSameFrame) {
    Frames(3);
    s->StartSequence(s->EndOfFrameMark());
    EXPECT_TRUE(s->marks.empty());
    Frames(1);
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0].second, 4u);
}

TEST_F(SequenceTest, DisablingOrDestroyingTheOwnerStopsItsSequences) {
    SequenceHandle h = s->StartSequence(s->Stages());
    EXPECT_TRUE(world.sequences().IsRunning(h));
    s->SetEnabled(false);
    EXPECT_FALSE(world.sequences().IsRunning(h));
    s->SetEnabled(true);
    s->StartSequence(s->Stages());
    go->SetActive(false);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
    go->SetActive(true);
    s->StartSequence(s->Stages());
    world.Destroy(go);
    Frames(1);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, HandleStopsOneSequenceOnly) {
    SequenceHandle a = s->StartSequence(s->Stages());
    SequenceHandle b = s->StartSequence(s->Stages());
    s->StopSequence(a);
    EXPECT_FALSE(world.sequences().IsRunning(a));
    EXPECT_TRUE(world.sequences().IsRunning(b));
    Frames(100);
    EXPECT_FALSE(world.sequences().IsRunning(b)) << "finished sequences read as not running";
}

Sequence WaitFrames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
}

TEST_F(SequenceTest, HandlesStayExactAmongManyStartedStoppedAndFinishedOnes) {
    // Handles are looked up in a table that sweeping compacts; stopped and
    // finished neighbours must not make a lookup find the wrong entry.
    std::vector<SequenceHandle> handles;
    // Every fifth sequence has no frames to wait and ends inside StartSequence; the others wait 1
    // to 7 frames.
    for (int i = 0; i < 60; ++i) handles.push_back(s->StartSequence(WaitFrames(i % 5 == 0 ? 0 : 1 + i % 7)));
    for (int i = 0; i < 60; i += 3) s->StopSequence(handles[i]);
    for (int frame = 0; frame <= 7; ++frame) {
        for (int i = 0; i < 60; ++i) {
            // For i = 8 the wait is 1 + 1 = 2 frames, so it runs at frames 0 and 1 and is gone at
            // 2. Frame 7 is the last one checked because no wait is longer.
            bool running = i % 3 != 0 && i % 5 != 0 && frame < 1 + i % 7;
            EXPECT_EQ(world.sequences().IsRunning(handles[i]), running) << "sequence " << i << " frame " << frame;
        }
        Frames(1);
    }
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

// Runs a callback when the coroutine frame holding it is destroyed.
struct OnDestroy {
    std::function<void()> f;
    ~OnDestroy() {
        // Calling an empty std::function throws, which inside a destructor would end the program.
        if (f) f();
    }
};

// The loop has no end, so the guard in the coroutine frame goes only when the sequence is stopped.
Sequence Holding(std::function<void()> onDestroy) {
    OnDestroy guard{std::move(onDestroy)};
    for (;;) co_await NextFrame();
}

TEST_F(SequenceTest, StoppingAnOwnerReachesOnlyItsOwnSequencesAmongMany) {
    // Owners that started and finished many sequences, and a frame whose
    // destruction stops another owner's sequence while the first are swept.
    Stepper* other = world.CreateObject("Other")->AddComponent<Stepper>();
    for (int i = 0; i < 40; ++i) {
        s->StartSequence(WaitFrames(1));
        other->StartSequence(WaitFrames(1));
        Frames(2);
    }
    SequenceHandle kept = other->StartSequence(WaitFrames(1000));
    SequenceHandle stoppedFromADestructor = other->StartSequence(WaitFrames(1000));
    int destroyed = 0;
    for (int i = 0; i < 30; ++i)
        s->StartSequence(Holding([&, i] {
            ++destroyed;
            if (i == 0) other->StopSequence(stoppedFromADestructor);
        }));
    // 30 from s plus the 2 long waits of other; the 80 one-frame sequences have ended.
    EXPECT_EQ(world.sequences().RunningCount(), 32u);
    s->SetEnabled(false);
    EXPECT_EQ(destroyed, 30) << "frames go when their owner stops them, not later";
    EXPECT_FALSE(world.sequences().IsRunning(stoppedFromADestructor));
    EXPECT_TRUE(world.sequences().IsRunning(kept));
    EXPECT_EQ(world.sequences().RunningCount(), 1u);
    Frames(3);
    EXPECT_TRUE(world.sequences().IsRunning(kept));
}

struct SelfDisabler : Cloneable<SelfDisabler, Behaviour> {
    int after = 0;
    Sequence Run() {
        co_await Wait(0.1);
        gameObject()->SetActive(false);  // stops this very sequence at its next pause
        // Still runs: disabling the owner does not cut off code between pauses, so after ends at 1
        // and not 0.
        ++after;
        co_await Wait(0.1);
        ++after;
    }
};

TEST_F(SequenceTest, ASequenceThatDisablesItsOwnerEndsAtItsNextPause) {
    auto* d = world.CreateObject("D")->AddComponent<SelfDisabler>();
    d->StartSequence(d->Run());
    Frames(30);
    EXPECT_EQ(d->after, 1);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ADisabledBehaviourCannotStartOne) {
    s->SetEnabled(false);
    EXPECT_FALSE(s->StartSequence(s->Stages()).IsValid());
}

}  // namespace
