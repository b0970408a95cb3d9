/*
 * Lets RandomInput play a nearly empty world and checks how a run ends and whether it can be
 * repeated. The function handed to RandomInput tells it which step the game is at; the tests drive
 * it by a constant or by the unscaled clock, so they decide when the game seems to move on. Runs
 * are compared by their counts of gestures.
 */
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/RandomInput.h"
#include "engine/render/Camera.h"

using namespace app;

namespace {

struct Host {
    engine::World world;
    HeadlessFrontend frontend;
    Trace trace{world.log()};
    GameHost host{world, frontend, trace, 1.0 / 60, std::nullopt, {}};

    Host() {
        engine::GameObject* go = world.CreateObject("Main Camera");
        go->transform()->SetPosition({0, 0, -10});
        go->AddComponent<engine::Camera>();
    }
};

TEST(RandomInputTest, AGameThatNeverMovesOnIsReportedStuckWithWhereItWas) {
    Host h;
    // The step is "3" for the whole run, so it never counts as progress, and the 20 s of
    // stuckSeconds run out well before the 60 s asked for.
    RandomInput random(h.host, h.world, 1, [] { return std::string("3"); });
    random.boredSeconds = 10;
    random.stuckSeconds = 20;
    RandomInputOutcome r = random.Run(60);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("stuck in  step 3 for 20.0 s"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("touchable: nothing"), std::string::npos) << r.message;
    EXPECT_NEAR(h.world.time().unscaledTime, 20, 1);  // it stops there, not at the end of the run
}

TEST(RandomInputTest, StepChangesKeepItPlayingToTheEndAndASeedRepeatsTheRun) {
    auto play = [](uint64_t seed) {
        // Each play gets a new world, so its clock starts at 0 and nothing carries over from the
        // play before.
        Host h;
        engine::World* w = &h.world;
        // A step every 15 s: never stuck for the 20 s allowed.
        RandomInput random(h.host, h.world, seed,
                           [w] { return std::to_string(static_cast<int>(w->time().unscaledTime / 15)); });
        random.stuckSeconds = 20;
        RandomInputOutcome r = random.Run(90);
        EXPECT_EQ(r.exitCode, 0) << r.message;
        EXPECT_NEAR(h.world.time().unscaledTime, 90, 0.1);
        return r;
    };
    RandomInputOutcome a = play(5), b = play(5);
    EXPECT_GT(a.taps + a.drags + a.holds, 20);
    EXPECT_EQ(a.taps, b.taps);
    EXPECT_EQ(a.drags, b.drags);
    EXPECT_EQ(a.holds, b.holds);
    EXPECT_EQ(a.progress, 6);  // the first place and a change at 15, 30, 45, 60 and 75 s
}

TEST(RandomInputTest, EachStartPlaysItsOwnRunForTheSameSeed) {
    // firstStep shifts the step's number but not the times it changes: from 1 the steps are 1, 2,
    // 3, 4 and from 7 they are 7, 8, 9, 10, both changing every 15 s.
    auto play = [](uint64_t seed, int firstStep) {
        Host h;
        engine::World* w = &h.world;
        RandomInput random(h.host, h.world, seed, [w, firstStep] {
            return std::to_string(firstStep + static_cast<int>(w->time().unscaledTime / 15));
        });
        RandomInputOutcome r = random.Run(60);
        // Only the counts are compared, not where or when each gesture fell.
        return std::vector<int>{r.taps, r.drags, r.holds, r.focusChanges};
    };
    EXPECT_EQ(play(5, 1), play(5, 1));
    EXPECT_NE(play(5, 1), play(5, 7));
    EXPECT_NE(play(5, 7), play(5, 30));
    EXPECT_EQ(RandomInput::StartSeed(5, "Splash step 0"), 5u);  // the splash's runs stay as they were
    EXPECT_NE(RandomInput::StartSeed(5, "Candy step 0"), RandomInput::StartSeed(5, "Italian step 0"));
}

}  // namespace
