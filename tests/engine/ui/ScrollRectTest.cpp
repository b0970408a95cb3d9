/*
 * Tests a scrolling view, the scrollbar linked to it and the content that both move. A change may
 * enter through the bar's value, the view's normalized position, a drag or the content's own
 * position, and the tests check that the other sides follow. Changes made through the bar or the
 * view show at once, while content moved from outside needs a frame. With 800 px hidden, a scroll
 * of d pixels is d / 800 in normalized terms.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A 400x200 view at the screen's centre (x 440..840) over a row of three
// 400-wide cards (1200 wide, so 800 hidden), with a horizontal scrollbar below.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        GameObject* view = Control("View", nullptr, {0, 0}, {400, 200});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        // Anchored to the view's left edge and stretched to its height. With the pivot on its own
        // left edge, an anchored x of 0 lines both edges up, and scrolling makes x negative.
        GameObject* row = Control("Row", view, {0, 0}, {1200, 0}, {0, 0}, {0, 1});
        row->GetComponent<RectTransform>()->pivot = {0, 0.5f};
        content = row->GetComponent<RectTransform>();
        scroll->content = content;
        for (int i = 0; i < 3; ++i) {
            Button* card = MakeButton("Card", row, {200.0f + 400 * i, 0}, {400, 200}, &clicks[i]);
            auto* rt = card->gameObject()->GetComponent<RectTransform>();
            // Measured from the row's left edge, the offsets 200, 600 and 1000 are the centres of
            // three cards that touch each other.
            rt->anchorMin = rt->anchorMax = {0, 0.5f};
            cards[i] = card;
        }
        GameObject* barObject = Control("Bar", nullptr, {0, -150}, {400, 20});
        barObject->AddComponent<Image>();
        bar = barObject->AddComponent<Scrollbar>();
        GameObject* area = Control("Sliding Area", barObject, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        // The handle has no size of its own; the scrollbar gives it its width and place through
        // the anchors.
        handle = Control("Handle", area, {0, 0}, {0, 0})->GetComponent<RectTransform>();
        handle->gameObject()->AddComponent<Image>();
        bar->handleRect = handle;
        scroll->horizontalScrollbar = bar;
        scroll->onValueChanged.AddListener([this](Vec2 p) { positions.push_back(p.x); });
        // The first frame links view and bar, so that the tests find the bar's size already set.
        Frame();
    }
    // Runs from 440 at the start to 440 - 800 = -360 at the end.
    float ContentLeft() { return content->ScreenRect().x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;
    Button* cards[3] = {};
    int clicks[3] = {};
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, ScrollbarValueAndNormalizedPositionMoveTogether) {
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_NEAR(bar->size, 1.0f / 3, 1e-6) << "the view shows a third of the row";
    EXPECT_NEAR(handle->anchorMax.x, 1.0f / 3, 1e-6);

    bar->SetValue(0.5f);
    EXPECT_NEAR(ContentLeft(), 440 - 400, 1e-3) << "half the hidden width scrolled out";
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-5);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.5f, 1e-5);

    // Ends stay exact through the round trip, frame after frame: scripts
    // compare the value with 0 and 1.
    bar->SetValue(1);
    EXPECT_NEAR(ContentLeft(), 440 - 800, 1e-3);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 1);
    Frame();
    Frame();
    EXPECT_EQ(bar->Value(), 1);

    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(bar->Value(), 0.25f, 1e-5);
    EXPECT_NEAR(ContentLeft(), 440 - 200, 1e-3);
    // The handle covers a third of the bar, so its left anchor travels over the other two thirds:
    // 0.25 * 2/3 is about 0.167.
    EXPECT_NEAR(handle->anchorMin.x, 0.25f * (2.0f / 3), 1e-5);

    // What a script writes reads back unchanged in later frames.
    for (float v : {0.3f, 0.1234567f, 0.7f, 0.999f}) {
        // The comparison below is exact, so a value worked out again from the content's position,
        // with its rounding, would not do.
        bar->SetValue(v);
        Frame();
        EXPECT_EQ(bar->Value(), v);
    }

    // Content moved by someone else (a tween) shows on the bar next frame.
    content->SetAnchoredPosition({-600, 0});
    // The content stands at -600 of its 800 px, which gives 0.75.
    Frame();
    EXPECT_NEAR(bar->Value(), 0.75f, 1e-5);
}

TEST_F(ScrollRectTest, EndsStayExactWithAwkwardSizesAndScales) {
    // Sizes where the float round trip from value to position and back
    // would land a hair off 0 or off 1.
    struct Case {
        int w, h;
        Vec2 viewPosition;
        float viewWidth, viewScale, contentWidth;
    } cases[] = {
        {1000, 600, {0, 1.7f}, 401.3f, 0.73f, 1234.567f},
        {1999, 951, {89.1f, 1.7f}, 428.3f, 1.0f, 1426.267f},
    };
    for (auto& c : cases) {
        ui().SetScreenSize(c.w, c.h);
        GameObject* view = Control("Odd View", nullptr, c.viewPosition, {c.viewWidth, 200});
        // Scales on both view and row bring more rounding into the sizes. In the view's own units
        // the first row is 1234.567 * 1.1, about 1358 wide, which leaves about 957 hidden.
        view->transform()->SetLocalScale({c.viewScale, 1, 1});
        auto* oddScroll = view->AddComponent<ScrollRect>();
        GameObject* row = Control("Odd Row", view, {0, 0}, {c.contentWidth, 0}, {0, 0}, {0, 1});
        row->transform()->SetLocalScale({1.1f, 1, 1});
        oddScroll->content = row->GetComponent<RectTransform>();
        auto* oddBar = Control("Odd Bar", nullptr, {0, -150}, {400, 20})->AddComponent<Scrollbar>();
        oddScroll->horizontalScrollbar = oddBar;
        Frame();
        for (float end : {1.0f, 0.0f}) {
            // Going to the middle first makes sure that each end is really reached by a move and
            // not just kept from before.
            oddBar->SetValue(0.5f);
            Frame();
            oddBar->SetValue(end);
            Frame();
            // A second frame shows that syncing bar and content again does not drift off the end.
            Frame();
            EXPECT_EQ(oddBar->Value(), end) << c.w << "x" << c.h;
            EXPECT_EQ(oddScroll->HorizontalNormalizedPosition(), end) << c.w << "x" << c.h;
        }
    }
}

TEST_F(ScrollRectTest, DraggingScrollsWithoutClickingTheCardUnderTheFinger) {
    Vec2 start = Centre(cards[0]);
    // DragTo leaves the pointer down, so the state during the drag can be checked before Up. 200
    // of 800 hidden pixels give 0.25.
    DragTo(start, start - Vec2(200, 0));
    EXPECT_FALSE(cards[0]->IsPressed()) << "the drag called the press off";
    Up(start - Vec2(200, 0));
    EXPECT_NEAR(bar->Value(), 0.25f, 1e-4);
    EXPECT_EQ(clicks[0], 0);

    // A tap (or a wobble under the drag threshold) still clicks.
    Vec2 card = Centre(cards[1]) - Vec2(100, 0);  // its centre is on the view's edge
    Down(card);
    // The wobble is 5 px long, too short to become a drag.
    Move(card + Vec2(4, 3));
    Up(card + Vec2(4, 3));
    EXPECT_EQ(clicks[1], 1);

    // Clamped at the end, exactly.
    DragTo(card, card - Vec2(3000, 0));
    Up(card - Vec2(3000, 0));
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_NEAR(ContentLeft(), 440 - 800, 1e-3);
    DragTo(Centre(scroll), Centre(scroll) + Vec2(3000, 0));
    Up(Centre(scroll) + Vec2(3000, 0));
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsDown) {
    scroll->inertia = true;
    bar->SetValue(0.5f);
    Vec2 p = Centre(scroll);
    // The drag moves the view by 100 / 800, from 0.5 to about 0.625. Gliding at no more than 20 /
    // 800 = 0.025 per frame, ten frames end before 0.875, so the end of the row cannot cut the
    // steps short.
    DragTo(p, p - Vec2(100, 0), 5);  // 20 px per frame, 1200 px/s
    Up(p - Vec2(100, 0));
    float released = scroll->HorizontalNormalizedPosition();
    // The first step is compared with 1, the whole range, so only the later steps are really held
    // against the one before.
    float before = released, lastStep = 1;
    for (int i = 0; i < 10; ++i) {
        Frame();
        float now = scroll->HorizontalNormalizedPosition();
        float step = now - before;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LT(step, lastStep) << "slowing down, frame " << i;
        lastStep = step;
        before = now;
    }
    // The cap of 600 frames turns a glide that never stops into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 600 && scroll->velocity.x != 0; ++i) Frame();
    EXPECT_EQ(scroll->velocity.x, 0);
    EXPECT_LE(scroll->HorizontalNormalizedPosition(), 1);

    // A press stops the glide at once.
    bar->SetValue(0.2f);
    DragTo(p, p - Vec2(100, 0), 5);
    Up(p - Vec2(100, 0));
    // One frame of gliding passes first, so that the press has a moving view to stop.
    Frame();
    Down(p);
    float held = bar->Value();
    Frame();
    EXPECT_EQ(bar->Value(), held);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, ScriptMovingTheBarDuringADragKeepsTheDragFromThere) {
    // A carousel wraps round by setting the bar while the finger still drags.
    Vec2 p = Centre(scroll);
    DragTo(p, p - Vec2(300, 0));
    EXPECT_NEAR(bar->Value(), 300.0f / 800, 1e-4);
    bar->SetValue(0);
    Move(p - Vec2(350, 0));
    // Only the 50 px dragged since the script's change count. Measured from the start of the drag
    // it would be 350 / 800, about 0.44.
    EXPECT_NEAR(bar->Value(), 50.0f / 800, 1e-4) << "not pulled back to where the drag began";
    Up(p - Vec2(350, 0));
}

TEST_F(ScrollRectTest, CardsOutsideTheViewCannotBeTapped) {
    Vec2 third = Centre(cards[2]);  // on screen, right of the view
    EXPECT_GT(third.x, 840);
    EXPECT_FALSE(ui().IsPointerOverControl(third));
    Tap(third);
    EXPECT_EQ(clicks[2], 0);
    // Scrolled to the end, the third card's centre moves 800 px left to x 640, the middle of the
    // view.
    bar->SetValue(1);
    Tap(Centre(cards[2]));
    EXPECT_EQ(clicks[2], 1);
}

TEST_F(ScrollRectTest, DraggingTheScrollbarHandleScrollsTheView) {
    // The handle is a third of the 400-px bar; its centre travels 266.7 px.
    Vec2 grab = Centre(handle) + Vec2(10, 0);
    // 400 / 3 is half of the 266.7 px that the handle can travel, hence 0.5.
    DragTo(grab, grab + Vec2(400.0f / 3, 0));
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4);
    Move(grab + Vec2(1000, 0));
    EXPECT_EQ(bar->Value(), 1);
    Up(grab + Vec2(1000, 0));
}

TEST_F(ScrollRectTest, CopiesAndDestroyedScrollbarsDoNotKeepOldLinks) {
    GameObject* copy = world.Instantiate(scroll->gameObject(), root->transform());
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->onValueChanged.ListenerCount(), 0u);
    // The copied view links itself to the same bar, so the bar has two listeners, while the
    // listener that the test added to the original is not copied.
    EXPECT_EQ(bar->onValueChanged.ListenerCount(), 2u) << "the original and its copy, each once";
    world.Destroy(copy);
    // The destroyed copy takes its link along only once a frame has passed.
    Frame();
    EXPECT_EQ(bar->onValueChanged.ListenerCount(), 1u);
    world.Destroy(bar->gameObject());
    Frame();
    Frame();
    // The view still points at a bar that is gone, and scrolling has to work without it.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentLeft(), 40, 1e-3);
}

}  // namespace
