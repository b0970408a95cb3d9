/*
 * Plays session scripts against a fake host and checks, frame by frame, what the runner did with
 * the pointer, the trace and the clock. A script's text goes through ParseSessionScript, and the
 * runner then steers the host: it sets the pointer, steps frames, and reads trace lines and object
 * states back. The fake records the pointer at each step and writes trace lines at frames a test
 * picks, so expected results are exact frame counts at 1/60 s a frame. The last tests drive the
 * runner by Start and Advance instead of Run.
 */
#include <map>

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"

using namespace app;
using engine::Vec2;

namespace {

/// Records pointer states per frame; trace lines appear at chosen frames.
struct FakeHost : ScriptHost {
    struct FrameState {
        bool down;
        Vec2 at;
    };
    std::vector<FrameState> frames;
    // Frames count from 1 here, while the frames vector is indexed from 0: the line for 10 appears
    // as frames[9] is recorded.
    std::map<int, std::string> linesAt;  // frame number -> line written in it
    std::vector<std::string> lines;
    // The value is whether the object is active; a path not in the map names nothing.
    std::map<std::string, bool> objects{{"//Panel", true}, {"//Hidden", false}};
    bool down = false;
    Vec2 at;
    // Frames the host will play before StepFrame returns false, which is how a run's time ends.
    int limit = 100000;
    std::vector<bool> focus;

    // World points are scaled by 10, so "1,0" lands at (10, 0) on the screen. Of the object paths
    // only //Button resolves; others fail with an error text, as a missing object would.
    bool ScreenPointOf(const ScriptTarget& t, Vec2& out, std::string& error) override {
        if (t.isPoint) {
            out = {t.x * 10, t.y * 10};
            return true;
        }
        if (t.path == "//Button") {
            out = {100, 200};
            return true;
        }
        error = "\"" + t.path + "\" names nothing";
        return false;
    }
    void SetPointer(bool d, Vec2 p) override {
        down = d;
        at = p;
    }
    void SetFocus(bool f) override { focus.push_back(f); }
    // The pointer is recorded as it stands when the frame is stepped, so a change made by
    // SetPointer shows from the next frame on. The line due at this frame is added after the frame
    // is counted, so the runner can see it as soon as the call returns.
    bool StepFrame() override {
        if (static_cast<int>(frames.size()) >= limit) return false;
        frames.push_back({down, at});
        auto it = linesAt.find(static_cast<int>(frames.size()));
        if (it != linesAt.end()) lines.push_back(it->second);
        return true;
    }
    double FrameStep() const override { return 1.0 / 60; }
    const std::vector<std::string>& TraceLines() const override { return lines; }
    // Three answers, as the script's errors tell them apart: no value gives "names nothing", false
    // gives "is inactive".
    std::optional<bool> IsActive(const std::string& path) override {
        auto it = objects.find(path);
        if (it == objects.end()) return std::nullopt;
        return it->second;
    }
};

ScriptOutcome RunScript(FakeHost& host, const std::string& src) {
    auto parsed = ParseSessionScript(src, "t.txt");
    // An ASSERT cannot be used here, because it returns without a value and this function has an
    // outcome to return.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptRunner runner(host, "t.txt");
    return runner.Run(parsed.commands);
}

TEST(ScriptRunnerTest, PointerCommandsStepFramesAsDocumented) {
    FakeHost h;
    auto out = RunScript(h, "tap //Button 2\nwait 0.5\ndrag 0,0 1,0 0.1\n");
    EXPECT_EQ(out.exitCode, 0) << out.message;
    // tap x2: 4 frames; wait: 30; drag: press 1 + move 6 + release 1.
    ASSERT_EQ(h.frames.size(), 4u + 30 + 8);
    EXPECT_TRUE(h.frames[0].down);
    EXPECT_FALSE(h.frames[1].down);
    EXPECT_TRUE(h.frames[2].down);
    EXPECT_EQ(h.frames[0].at, Vec2(100, 200));
    // The drag begins after the taps' 4 frames and the wait's 30. Its press is frame 34, its six
    // moves are 35 to 40 and its release is 41.
    size_t d = 34;
    EXPECT_TRUE(h.frames[d].down);
    EXPECT_EQ(h.frames[d].at, Vec2(0, 0));
    EXPECT_EQ(h.frames[d + 6].at, Vec2(10, 0)) << "the move ends on its target";
    EXPECT_TRUE(h.frames[d + 6].down);
    EXPECT_FALSE(h.frames[d + 7].down);
}

TEST(ScriptRunnerTest, ADragCountRepeatsTheWholeDragOrPlaysNone) {
    FakeHost h;
    auto out = RunScript(h, "drag 0,0 1,0 0.1 2\ndrag 0,0 1,0 0.1 0\nwait 0.05\n");
    EXPECT_EQ(out.exitCode, 0) << out.message;
    // Two drags of 8 frames each, the one of none nothing, then the wait's 3.
    ASSERT_EQ(h.frames.size(), 2u * 8 + 3);
    for (size_t d : {0u, 8u}) {
        EXPECT_TRUE(h.frames[d].down) << d;
        EXPECT_EQ(h.frames[d].at, Vec2(0, 0)) << "each drag starts again at its start: " << d;
        EXPECT_EQ(h.frames[d + 6].at, Vec2(10, 0)) << d;
        EXPECT_FALSE(h.frames[d + 7].down) << "and lets go before the next: " << d;
    }
    // This is the first frame of the wait; a press by the drag of count 0 would show here.
    EXPECT_FALSE(h.frames[16].down);
}

TEST(ScriptRunnerTest, NoTapsTakeNoFramesAndLeaveThePointerWhereItWas) {
    FakeHost h;
    auto out = RunScript(h, "press 0,0\nrelease\ntap //Button 0\nhold 0.05\n");
    EXPECT_EQ(out.exitCode, 0) << out.message;
    // press 1, release 1, no taps, the hold's 3 where the release left the pointer.
    ASSERT_EQ(h.frames.size(), 2u + 3);
    EXPECT_TRUE(h.frames[2].down);
    // Had the tap of count 0 still aimed the pointer, this would be //Button's (100, 200).
    EXPECT_EQ(h.frames[2].at, Vec2(0, 0));
}

TEST(ScriptRunnerTest, UntilAndExpectWalkTheTraceInOrder) {
    FakeHost h;
    h.linesAt = {{10, "#scene Menu"}, {20, "#play gameplayS2 screenOpen"}, {25, "#scene Candy"}};
    auto out = RunScript(h, "until 1 #scene Menu\nuntil 1 #scene Candy\nexpect #scene Candy\n");
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.message.rfind("t.txt:3:", 0), 0u) << out.message << " (the match was spent by until)";
    EXPECT_EQ(h.frames.size(), 25u) << "until stops at the frame that wrote the line";

    FakeHost g;
    g.linesAt = {{10, "#scene Menu"}, {20, "#play gameplayS2 screenOpen"}};
    out = RunScript(g, "until 1 screenOpen\nexpect Menu\n");
    EXPECT_EQ(out.exitCode, 1) << "expect only looks after the last match";

    FakeHost f;
    out = RunScript(f, "wait 0.1\nuntil 0.5 never\n");
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.message.find("t.txt:2: no trace line containing \"never\" within 0.5 s"), std::string::npos)
        << out.message;
    // The wait takes 6 frames and the until gives up after its full 0.5 s, 30 more.
    EXPECT_EQ(f.frames.size(), 6u + 30);
}

TEST(ScriptRunnerTest, AbsentLooksAtTheWholeTraceSoFar) {
    FakeHost h;
    h.linesAt = {{10, "#scene Menu"}, {20, "#open https://example.com"}};
    // The wait's 12 frames let the Menu line through but not the #open line of frame 20. The until
    // then accepts the Menu line although it was written before the until began.
    EXPECT_EQ(RunScript(h, "wait 0.2\nabsent #open\nuntil 1 #scene Menu\nabsent #ad\n").exitCode, 0);
    FakeHost g;
    g.linesAt = {{10, "#scene Menu"}, {20, "#open https://example.com"}};
    auto out = RunScript(g, "until 1 #open\nabsent #scene\n");
    EXPECT_EQ(out.exitCode, 1) << "before the last match too";
    EXPECT_EQ(out.message.rfind("t.txt:2: trace line 1 contains \"#scene\"", 0), 0u) << out.message;
}

TEST(ScriptRunnerTest, ActiveChecksAndMissingTargetsFailWithTheirLine) {
    FakeHost h;
    EXPECT_EQ(RunScript(h, "active //Panel\ninactive //Hidden\n").exitCode, 0);
    auto out = RunScript(h, "active //Hidden\n");
    EXPECT_EQ(out.message, "t.txt:1: \"//Hidden\" is inactive");
    out = RunScript(h, "wait 0\n\ninactive //Gone\n");
    EXPECT_EQ(out.message, "t.txt:3: \"//Gone\" names nothing");
    out = RunScript(h, "tap //Nowhere\n");
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.message.find("t.txt:1:"), std::string::npos);
}

TEST(ScriptRunnerTest, EndOfRunTimeStopsTheScriptWithoutFailing) {
    FakeHost h;
    h.limit = 10;
    // The wait asks for 300 frames and the host stops after 10. The script ends there with exit
    // code 0, so the expect, which would have failed, is never reached.
    auto out = RunScript(h, "wait 5\nexpect never\n");
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(h.frames.size(), 10u);
    // The limit is compared with the number of recorded frames, so the ten from the script before
    // are dropped.
    h.frames.clear();
    h.limit = 100;
    auto f = RunScript(h, "focus lost\nfocus gained\n");
    EXPECT_EQ(h.focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.exitCode, 0);
}

}  // namespace

// The browser owns its frame loop: Start() and one Advance() per frame must
// play a script frame for frame as Run() does, and say when it is over.
TEST(ScriptRunnerTest, AdvancingFrameByFramePlaysAsRunDoes) {
    const std::string src = "tap //Button\nhold 0.05\nmove 1,1 0.05\nrelease\nuntil 1 ready\nwait 0.05\n";
    auto parsed = ParseSessionScript(src, "t.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    FakeHost whole, stepped;
    // The tap, hold, move and release take 2 + 3 + 3 + 1 = 9 frames, so a line at frame 12 arrives
    // while the until is waiting.
    whole.linesAt[12] = stepped.linesAt[12] = "ready";
    EXPECT_EQ(RunScript(whole, src).exitCode, 0);

    ScriptRunner runner(stepped, "t.txt");
    runner.Start(parsed.commands);
    EXPECT_TRUE(stepped.frames.empty()) << "Start plays no frame";
    int advances = 0;
    while (runner.Advance()) {
        ++advances;
        EXPECT_EQ(stepped.frames.size(), static_cast<size_t>(advances)) << "one frame per Advance";
    }
    EXPECT_EQ(runner.Outcome().exitCode, 0) << runner.Outcome().message;
    // The sizes must match before the loop below indexes both vectors.
    ASSERT_EQ(stepped.frames.size(), whole.frames.size());
    for (size_t i = 0; i < whole.frames.size(); ++i) {
        EXPECT_EQ(stepped.frames[i].down, whole.frames[i].down) << "frame " << i;
        EXPECT_EQ(stepped.frames[i].at.x, whole.frames[i].at.x) << "frame " << i;
    }
    EXPECT_FALSE(runner.Advance()) << "an ended script stays ended";
}

// A failure ends the script at its line, stepping no frame further.
TEST(ScriptRunnerTest, AdvancingStopsAtAFailedLine) {
    auto parsed = ParseSessionScript("wait 0.05\nactive //Hidden\nwait 1\n", "t.txt");
    ASSERT_TRUE(parsed.ok());
    FakeHost h;
    ScriptRunner runner(h, "t.txt");
    runner.Start(parsed.commands);
    while (runner.Advance()) {}
    EXPECT_EQ(runner.Outcome().exitCode, 1);
    EXPECT_EQ(runner.Outcome().message, "t.txt:2: \"//Hidden\" is inactive");
    // The three frames of the first wait; the second would have added 60.
    EXPECT_EQ(h.frames.size(), 3u);
}
