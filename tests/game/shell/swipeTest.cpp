/*
 * Builds a four-card carousel around a scrollbar and checks where the bar and the card scales come
 * to rest. While the mouse is held the tests write the bar's value themselves; after the release
 * the carousel takes over and moves the bar towards a card, or leaves it alone. Frames must run
 * between these steps, because the carousel reacts to the bar and the mouse as frames pass.
 */
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/shell/swipe.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

class CarouselTest : public GameFixture {
protected:
    void SetUp() override {
        world.BeginBuild();
        auto* canvas = world.CreateObject("UI");
        canvas->AddComponent<engine::Canvas>();
        auto* barObject = world.CreateObject("Scrollbar", canvas->transform());
        barObject->AddComponent<engine::RectTransform>();
        bar = barObject->AddComponent<engine::Scrollbar>();
        auto* row = world.CreateObject("Cards", canvas->transform());
        carousel = row->AddComponent<swipe>();
        carousel->scrollbar = barObject;
        for (int i = 0; i < 4; ++i) cards.push_back(world.CreateObject("Card" + std::to_string(i), row->transform()));
        world.EndBuild();
        Frames(1);
    }
    void Hold(bool down) {
        if (down) world.input().MouseDown({0, 0});
        else world.input().MouseUp({0, 0});
    }
    float Scale(int i) const { return cards[i]->transform()->LocalScale().x; }

    engine::Scrollbar* bar = nullptr;
    swipe* carousel = nullptr;
    std::vector<engine::GameObject*> cards;
};

TEST_F(CarouselTest, ReleasedBetweenCardsSettlesOnTheNearestAndGrowsIt) {
    // Four cards sit at i / 4, so the last one rests at 0.75 and not at 1.
    EXPECT_EQ(carousel->pos, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    Hold(true);
    // 0.3 is 0.05 from card 1 and 0.2 from card 2, so card 1 wins.
    bar->SetValue(0.3f);
    Frames(2);
    Hold(false);
    Frames(120);
    EXPECT_NEAR(bar->Value(), 0.25f, 1e-3);
    EXPECT_NEAR(Scale(1), 1.0f, 1e-3);
    for (int i : {0, 2, 3}) EXPECT_NEAR(Scale(i), 0.8f, 1e-3);
}

TEST_F(CarouselTest, AValueNoCardHoldsIsLeftAlone) {
    Hold(true);
    // 0.9 is 0.15 past the last card, more than half the 0.25 spacing, so no card claims it.
    bar->SetValue(0.9f);
    Frames(2);
    Hold(false);
    Frames(60);
    EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Scale(i), 0.8f, 1e-3);
}

TEST_F(CarouselTest, TheEndsWrapAroundWithoutFlipping) {
    Hold(true);
    bar->SetValue(1);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value(), 0) << "the far end wraps to the start";
    // Stepping off to 0.1 makes the following 0 a fresh arrival, which wraps.
    bar->SetValue(0.1f);
    Frames(1);
    bar->SetValue(0);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value(), 1) << "pushed onto the start it wraps to the far end";
    Hold(false);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(bar->Value(), 0) << "left at rest on an end it stays there";
    }
}

TEST_F(CarouselTest, TappingACardGlidesToItForAboutASecond) {
    carousel->WhichBtnClicked(cards[2]);
    EXPECT_FLOAT_EQ(carousel->scroll_pos, 0.5f);
    EXPECT_TRUE(carousel->runIt);
    Frames(61);
    EXPECT_FALSE(carousel->runIt);
    Frames(120);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-3);
    EXPECT_NEAR(Scale(2), 1.0f, 1e-3);
}

}  // namespace
}  // namespace game::testing
