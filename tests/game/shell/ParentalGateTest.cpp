#include <random>
#include <set>

#include "game/shell/ParentalGate.h"
#include "tests/game/shell/GateFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class ParentalGateTest : public GateFixture {};

TEST_F(ParentalGateTest, TheThreeNumbersHeldInOrderRunWhatItGuardsOnce) {
    Ask();
    ASSERT_TRUE(Open());
    std::vector<int> answer = gate->Answer();
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(std::set<int>(answer.begin(), answer.end()).size(), 3u);
    EXPECT_EQ(gate->questionWords[0]->text, ParentalGate::Words({answer[0]}));
    EXPECT_TRUE(Count("Parental gate opened: " + ParentalGate::Words(answer)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(gate->stepMarks[i]->ActiveSelf());
        Hold(answer[i], 1.05);
        EXPECT_EQ(passed, i == 2 ? 1 : 0) << i;
        EXPECT_TRUE(gate->stepMarks[i]->ActiveSelf() || i == 2);
    }
    EXPECT_FALSE(Open());
    EXPECT_EQ(Count("Parental gate passed"), 1u);
    Frames(120);
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentalGateTest, EveryOtherWayOutRunsNothing) {
    enum class Way { WrongFirst, RightThenWrong, RepeatTheFirst, CloseButton, TapsOnly, LetGoEarly, SlideOff };
    const struct {
        Way way;
        bool staysOpen;
        const char* log;
    } cases[] = {
        {Way::WrongFirst, false, "Parental gate: wrong answer, nothing opened"},
        {Way::RightThenWrong, false, "Parental gate: wrong answer, nothing opened"},
        {Way::RepeatTheFirst, false, "Parental gate: wrong answer, nothing opened"},
        {Way::CloseButton, false, "Parental gate closed, nothing opened"},
        // Taps, short presses and a finger that slides off never count, right or not.
        {Way::TapsOnly, true, nullptr},
        {Way::LetGoEarly, true, nullptr},
        {Way::SlideOff, true, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        world.log().Clear();
        Ask();
        std::vector<int> a = gate->Answer();
        switch (c.way) {
            case Way::WrongFirst: Hold(WrongDigit(), 1.05); break;
            case Way::RightThenWrong:
                Hold(a[0], 1.05);
                Press(KeyCentre(WrongDigit()));  // the press alone ends it
                Release(KeyCentre(WrongDigit()));
                break;
            case Way::RepeatTheFirst:
                Hold(a[0], 1.05);
                Hold(a[0], 1.05);
                break;
            case Way::CloseButton:
                Hold(a[0], 1.05);
                Tap(*world.ui().RectCenterOnScreen(closeButton));
                break;
            case Way::TapsOnly:
                for (int n = 0; n < 60; ++n) Tap(KeyCentre(a[0]));
                break;
            case Way::LetGoEarly:
                for (int n = 0; n < 3; ++n) Hold(a[0], 0.9);
                break;
            case Way::SlideOff: {
                Press(KeyCentre(a[0]));
                Seconds(0.8);
                Press(KeyCentre(a[0]) + Vec2{200, 0});  // onto the backdrop
                Press(KeyCentre(a[0]));
                Seconds(0.5);
                Release(KeyCentre(a[0]));
                break;
            }
        }
        Frames(2);
        EXPECT_EQ(passed, 0);
        EXPECT_EQ(Open(), c.staysOpen);
        if (c.log) {
            EXPECT_EQ(Count(c.log), 1u);
        }
        if (c.staysOpen) {
            EXPECT_FALSE(gate->stepMarks[0]->ActiveSelf());
        }
        if (Open()) gate->Close();
        Frames(1);
        EXPECT_EQ(passed, 0);  // and nothing later either
    }
}

TEST_F(ParentalGateTest, EachOpeningAsksANewOrder) {
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 40; ++i) {
        Ask();
        seen.insert(gate->Answer());
        for (int d : gate->Answer()) EXPECT_TRUE(d >= 1 && d <= 9);
        // A second ask while open replaces the question (and what it guards).
        gate->Close();
    }
    EXPECT_GT(seen.size(), 30u);  // 504 orders: repeats are rare
    EXPECT_EQ(ParentalGate::Words({5, 2, 8}), "FIVE, TWO, EIGHT");
}

TEST_F(ParentalGateTest, OffItRunsAtOnceAndWithoutAGateNothingRuns) {
    SetFamilies(false);
    Ask();
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(world.log().Contains("Parental gate"));

    SetFamilies(true);
    world.Destroy(gate->gameObject());
    Frames(1);
    Ask();
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(Count("Parental gate missing in this scene: the test link not opened"), 1u);
}

TEST_F(ParentalGateTest, TenThousandRandomTapsAndTwoThousandRandomHoldsGetNothingPast) {
    // Half the presses aim at the gate's keys and close button, half land
    // anywhere; the gate is asked again whenever it has shut. Taps can never
    // pass (only holds count); a random hold passes a step about once in 30
    // here (one of ten targets, one hold in three long enough), so an attempt
    // passes about once in 27,000 and the first wrong key ends it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), unit(0, 1);
    auto target = [&] {
        if (unit(random) < 0.5f) return Vec2{x(random), y(random)};
        int k = std::uniform_int_distribution<int>(0, 9)(random);
        Vec2 c = k == 9 ? *world.ui().RectCenterOnScreen(closeButton) : KeyCentre(k + 1);
        return c + Vec2{(unit(random) - 0.5f) * 100, (unit(random) - 0.5f) * 100};
    };
    int opened = 0;
    auto reopen = [&] {
        if (Open()) return;
        Ask();
        ++opened;
    };
    for (int i = 0; i < 10000; ++i) {
        reopen();
        Tap(target());
    }
    for (int i = 0; i < 2000; ++i) {
        reopen();
        Vec2 p = target();
        Press(p);
        Seconds(unit(random) * 1.5);
        Release(p);
    }
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(Count("Parental gate passed"), 0u);
    EXPECT_GT(opened, 1000);  // the gate was really tried, again and again
}

}  // namespace
}  // namespace game::testing
