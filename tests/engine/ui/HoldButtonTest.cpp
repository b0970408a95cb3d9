/*
 * Drives a button that reports a press at once and a separate held event after the pointer has
 * stayed on it for a set time, with a ring image showing the progress. Simulated pointer calls
 * advance frames of 1/60 s, and listeners count both events. One test follows a full hold, the
 * other breaks holds off and expects each to start from zero.
 */
#include "engine/ui/HoldButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class HoldButtonTest : public UiFixture {
protected:
    HoldButtonTest() {
        GameObject* go = Control("Key", nullptr, {0, 0}, {100, 100});
        go->AddComponent<Image>();
        key = go->AddComponent<HoldButton>();
        key->holdSeconds = 1;
        ring = Picture("Ring", go, {0, 0}, {120, 120});
        ring->type = Image::Type::Filled;
        // The ring is larger than the button and lies over it, so it must not catch the pointer
        // itself.
        ring->raycastTarget = false;
        key->progressImage = ring;
        key->AddPressListener([this] { ++presses; });
        key->AddHeldListener([this] { ++helds; });
        Frame();
    }
    // Each Move passes one frame with the pointer still on the button.
    void HoldFrames(int n) {
        for (int i = 0; i < n; ++i) Move(Centre(key));
    }

    HoldButton* key = nullptr;
    Image* ring = nullptr;
    int presses = 0, helds = 0;
};

TEST_F(HoldButtonTest, HeldForItsTimeItFiresOnceAndTheRingFollows) {
    Down(Centre(key));  // the press frame counts as the first 1/60 s
    EXPECT_EQ(presses, 1);
    // The press frame and these 29 make 30 of 60 frames, so progress is one half.
    HoldFrames(29);
    EXPECT_NEAR(key->Progress(), 0.5f, 1e-4);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-4);
    HoldFrames(29);
    EXPECT_EQ(helds, 0);
    HoldFrames(1);  // 60 frames of 1/60 s: exactly one second
    EXPECT_EQ(helds, 1);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    HoldFrames(120);
    EXPECT_EQ(helds, 1) << "one press, one held";
    Up(Centre(key));
    EXPECT_FLOAT_EQ(ring->fillAmount, 0);
    EXPECT_EQ(presses, 1);
}

TEST_F(HoldButtonTest, LettingGoSlidingOffTappingOrSwitchingOffStartsAgain) {
    enum class Cut { LetGo, SlideOff, SwitchOff };
    for (Cut cut : {Cut::LetGo, Cut::SlideOff, Cut::SwitchOff}) {
        SCOPED_TRACE(static_cast<int>(cut));
        helds = 0;
        Down(Centre(key));
        HoldFrames(50);
        switch (cut) {
            case Cut::LetGo:
                Up(Centre(key));
                Down(Centre(key));
                break;
            case Cut::SlideOff:
                Move(Centre(key) + Vec2{300, 0});
                Move(Centre(key));
                break;
            case Cut::SwitchOff:
                key->SetInteractable(false);
                Move(Centre(key));
                key->SetInteractable(true);
                break;
        }
        // Had the first 50 frames been kept, these would pass 60 and fire. Starting again gives
        // about 51/60 = 0.85, under the bound of 0.9.
        HoldFrames(50);
        EXPECT_EQ(helds, 0);
        EXPECT_LT(key->Progress(), 0.9f);
        Up(Centre(key));
    }
    // A hundred short presses together last longer than a second, but they must not add up.
    for (int i = 0; i < 100; ++i) Tap(Centre(key));
    EXPECT_EQ(helds, 0);
}

}  // namespace
}  // namespace engine::testing
