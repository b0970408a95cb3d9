/*
 * Feeds mouse and touch events to Input between frames and checks what each frame then reports.
 * Events wait until BeginFrame, which turns them into pointer edges, positions and touch phases,
 * so a test feeds first, calls BeginFrame, then reads. The tests cover quick taps, which source
 * owns the primary pointer, the life of a touch, the multi-touch switch and the screen size.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"

using namespace engine;

namespace {

// One frame's primary pointer as "D" (down), "H" (held), "U" (up), joined.
std::string Edges(const Input& in) {
    std::string s;
    // Down and held are both true in the frame of a press, giving "DH", while the frame of a
    // release gives "U" without "H".
    if (in.GetPointerDown()) s += "D";
    if (in.GetPointer()) s += "H";
    if (in.GetPointerUp()) s += "U";
    return s.empty() ? "-" : s;
}

std::vector<std::string> RunFrames(Input& in, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        // BeginFrame comes before the reading, so events fed before the call to RunFrames show up
        // in its first entry.
        in.BeginFrame();
        out.push_back(Edges(in));
    }
    return out;
}

TEST(InputTest, QuickTapsSpreadOverFramesSoNoEdgeIsLost) {
    struct Case {
        const char* name;
        void (*feed)(Input&);
        std::vector<std::string> frames;
    };
    // A press and a release that arrive together are spread over two frames, so two taps need four
    // frames before the pointer is idle. The trailing "-" checks that nothing is left over.
    const Case cases[] = {
        {"mouse press and release",
         [](Input& in) {
             in.MouseDown({10, 10});
             in.MouseUp({12, 10});
         },
         {"DH", "U", "-"}},
        {"touch began and ended",
         [](Input& in) {
             in.TouchBegan(3, {10, 10});
             in.TouchEnded(3, {10, 10});
         },
         {"DH", "U", "-"}},
        {"two taps in one frame",
         [](Input& in) {
             in.MouseDown({1, 1});
             in.MouseUp({1, 1});
             in.MouseDown({2, 2});
             in.MouseUp({2, 2});
         },
         {"DH", "U", "DH", "U", "-"}},
        {"held across frames",
         [](Input& in) {
             in.MouseDown({5, 5});
         },
         {"DH", "H", "H"}},
        {"finger lifts, mouse presses",
         [](Input& in) {
             in.TouchBegan(1, {0, 0});
             // This frame takes in the finger's press, so the recorded frames begin with its
             // release. The mouse press fed alongside has to wait one frame, or the release would
             // be lost.
             in.BeginFrame();
             in.TouchEnded(1, {0, 0});
             in.MouseDown({4, 4});
         },
         {"U", "DH", "H"}},
    };
    for (const Case& c : cases) {
        Input in;
        c.feed(in);
        EXPECT_EQ(RunFrames(in, static_cast<int>(c.frames.size())), c.frames) << c.name;
    }
}

TEST(InputTest, PointerPositionFollowsThePressingSource) {
    Input in;
    in.MouseMove({100, 50});
    in.BeginFrame();
    EXPECT_EQ(in.PointerPosition(), Vec2(100, 50));  // hovering moves it too
    in.MouseDown({110, 60});
    // The press at (110, 60) and this move fall into one frame, and the later position is the one
    // reported.
    in.MouseMove({120, 70});
    in.BeginFrame();
    EXPECT_EQ(in.PointerPosition(), Vec2(120, 70));
    // A finger that touches while the mouse holds the pointer does not take it.
    in.TouchBegan(1, {500, 500});
    in.MouseUp({130, 80});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_EQ(in.PointerPosition(), Vec2(130, 80));
    // The finger is still down after the mouse let go, but moving it neither starts a press nor
    // shifts the pointer.
    in.TouchMoved(1, {510, 510});
    in.BeginFrame();
    EXPECT_EQ(Edges(in), "-");
    EXPECT_EQ(in.PointerPosition(), Vec2(130, 80));  // the position stays where the pointer was released
}

TEST(InputTest, TouchPhasesRunBeganMovedStationaryEnded) {
    Input in;
    in.TouchBegan(7, {10, 20});
    in.TouchMoved(7, {11, 20});  // a move in the began frame keeps Began
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(11, 20));
    in.TouchMoved(7, {15, 25});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    in.TouchMoved(7, {15, 25});  // no change of place
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.TouchEnded(7, {16, 26});
    in.BeginFrame();
    // A lifted finger stays listed for one more frame so that its Ended phase can be read, and is
    // gone in the next.
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // An index past the last touch is allowed and gives a touch with fingerId -1.
    EXPECT_EQ(in.GetTouch(0).fingerId, -1);
}

TEST(InputTest, WithMultiTouchOnTheFirstFingerKeepsThePointer) {
    Input in;
    in.TouchBegan(1, {10, 10});
    in.TouchBegan(2, {300, 300});
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.PointerPosition(), Vec2(10, 10));
    in.TouchMoved(2, {310, 310});
    // The second finger moves while the first lifts; the pointer must report the release and not
    // jump to the finger that remains.
    in.TouchEnded(1, {12, 12});
    in.BeginFrame();
    EXPECT_EQ(Edges(in), "U");
    in.BeginFrame();
    // The second finger was down before the pointer was free: it does not become a new press.
    EXPECT_EQ(Edges(in), "-");
    EXPECT_EQ(in.TouchCount(), 1);
}

TEST(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    Input in;
    in.multiTouchEnabled = false;
    in.TouchBegan(1, {10, 10});
    in.TouchBegan(2, {300, 300});
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    in.TouchEnded(1, {10, 10});
    // Finger 1 is gone, yet finger 2 is not promoted: having gone down while another finger was
    // active, it stays ignored until it lifts.
    in.TouchMoved(2, {320, 320});
    in.BeginFrame();
    EXPECT_EQ(Edges(in), "U");
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);  // finger 2 is still down but never counts
    EXPECT_EQ(Edges(in), "-");
    in.TouchEnded(2, {320, 320});
    in.TouchBegan(2, {50, 50});  // a fresh touch of the same finger counts again
    in.BeginFrame();
    EXPECT_EQ(Edges(in), "DH");
    EXPECT_EQ(in.PointerPosition(), Vec2(50, 50));
}

TEST(InputTest, SwitchingMultiTouchOffDropsTheLaterFingers) {
    Input in;
    in.TouchBegan(1, {10, 10});
    in.TouchBegan(2, {20, 20});
    in.BeginFrame();
    // The switch is applied at the next BeginFrame. The first finger stays held without a new
    // edge, so the drag goes on undisturbed.
    in.multiTouchEnabled = false;
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    EXPECT_EQ(Edges(in), "H");
}

TEST(InputTest, ScreenSizeIgnoresAZeroSizedWindow) {
    Input in;
    EXPECT_EQ(in.ScreenWidth(), 1280);
    EXPECT_EQ(in.ScreenHeight(), 720);
    in.SetScreenSize(800, 600);
    // A size of zero is ignored and the last valid one, 800 by 600, stays in force, so code that
    // divides by the screen size does not meet a zero here.
    in.SetScreenSize(0, 0);
    EXPECT_EQ(in.ScreenWidth(), 800);
    EXPECT_EQ(in.ScreenHeight(), 600);
}

}  // namespace
