/*
 * Tests a slider whose value is set by code or by the pointer and shown by a fill and a handle. A
 * new value is clamped and, if asked for, rounded to a whole number; then the fill and handle move
 * and listeners hear of it if it really changed. The fixture records each notification in order,
 * so tests can check both the value and what was announced.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A 400x40 slider at the screen's centre (x 440..840): a fill area and a
// handle area that both stretch over it, a fill, and a 20-wide handle.
class SliderTest : public UiFixture {
protected:
    SliderTest() {
        GameObject* go = Control("Slider", nullptr, {0, 0}, {400, 40});
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        GameObject* fillArea = Control("Fill Area", go, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        fill = Control("Fill", fillArea, {0, 0}, {0, 0})->GetComponent<RectTransform>();
        fill->gameObject()->AddComponent<Image>();
        GameObject* handleArea = Control("Handle Area", go, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        handle = Control("Handle", handleArea, {0, 0}, {20, 0})->GetComponent<RectTransform>();
        handle->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
        // Puts the fill and handle at the start without leaving an entry in seen.
        slider->SetValueWithoutNotify(0);
    }
    // A point at mid-height of the slider, where a share of 0.25 is x 540 and 1 is its right end.
    Vec2 At(float share) { return {440 + 400 * share, 360}; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, ValueIsClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},    {0, 1, false, -1, 0},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 12, 10},
        {-5, 5, false, -7, -5},      {5, -5, false, 7, 5},  // reversed ends still bound the value
    };
    for (auto& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.input);
        EXPECT_EQ(slider->Value(), c.expected) << c.min << ".." << c.max << " <- " << c.input;
    }
    slider->SetValue(NAN);
    // The 5 comes from the last case above, so the order of the cases matters here.
    EXPECT_EQ(slider->Value(), 5) << "a NaN leaves the value alone";
}

TEST_F(SliderTest, ListenersHearOnlyRealChanges) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(3);  // clamps to 1
    slider->SetValue(7);  // still 1
    slider->SetValueWithoutNotify(0.2f);
    // Five calls leave two entries: the repeated 0.5 changes nothing, 7 clamps to the 1 already
    // held, and the last call is silent by design.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(slider->Value(), 0.2f);
}

TEST_F(SliderTest, ContentMaySetTheValueBeforeTheRange) {
    // Scene fields arrive in any order: a value above the default maximum
    // must survive until the maximum is read.
    slider->SetValueWithoutNotify(5);
    slider->maxValue = 10;
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, 1e-6);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.5f);
    // The fill grows by its right anchor, so the width follows the parent: half of 400 is 200.
    EXPECT_EQ(fill->anchorMax, Vec2(0.5f, 1));
    engine::testing::ExpectRect(fill->ScreenRect(), {440, 340, 200, 40}, "half the width, from the left");
    EXPECT_NEAR(Centre(handle).x, 640, 1e-3);

    slider->SetValue(0.25f);
    EXPECT_NEAR(fill->ScreenRect().w, 100, 1e-3);
    EXPECT_NEAR(Centre(handle).x, 540, 1e-3);

    // The direction is a plain field, so the change shows with the value set after it. The fill
    // then starts at x 640 and reaches the right end at 840.
    slider->direction = SlideDirection::RightToLeft;
    slider->SetValue(0.5f);
    engine::testing::ExpectRect(fill->ScreenRect(), {640, 340, 200, 40}, "half the width, from the right");

    // A Filled image shows the value by its fill amount and keeps its rectangle.
    auto* image = fill->gameObject()->GetComponent<Image>();
    image->type = Image::Type::Filled;
    slider->direction = SlideDirection::LeftToRight;
    slider->SetValue(0.75f);
    EXPECT_EQ(image->fillAmount, 0.75f);
    // The fill amount now does the cutting, so the rectangle goes back to the full 400 px;
    // shrinking both would show the value twice over.
    EXPECT_NEAR(fill->ScreenRect().w, 400, 1e-3);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    Down(At(0.25f));
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5) << "a press jumps to the finger";
    Move(At(0.75f));
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5);
    Move({2000, 500});
    EXPECT_EQ(slider->Value(), 1) << "past the end and off the slider";
    Up({2000, 500});
    Up(At(0.1f));
    EXPECT_EQ(slider->Value(), 1) << "moving without a press changes nothing";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1);

    // Grabbing the handle off its centre does not make it jump.
    slider->SetValue(0.5f);
    // At 0.5 the handle's centre is at x 640, so this press is 5 px to its right. The move of 100
    // px then adds 100 / 400 = 0.25, with the 5 px left out.
    Down({645, 360});
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5);
    Move({745, 360});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5);
    Up({745, 360});

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // A share of 0.33 on a range of 0 to 10 is 3.3, which rounds to 3.
    Down(At(0.33f));
    EXPECT_EQ(slider->Value(), 3);
    Up(At(0.33f));

    slider->interactable = false;
    Down(At(0.9f));
    Move(At(0.8f));
    Up(At(0.8f));
    // Had the pointer still counted, the value would be 9 or 8.
    EXPECT_EQ(slider->Value(), 3);
}

}  // namespace
