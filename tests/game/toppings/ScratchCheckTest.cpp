/*
 * Feeds progress values to a watcher on a scratch card and checks when it reports completion, what
 * its bar shows and how the card ends up. Progress arrives in two ways: by calling OnEraseProg
 * directly, or by changing the card and letting its own notice reach the watcher. A listener
 * counts completions, so a repeated event shows as a count above one.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/toppings/ScratchCheck.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

class ScratchCheckTest : public GameFixture {
protected:
    // May run several times in one test: card, check and bar then point at the newest objects,
    // while the listeners of earlier watchers still add to the same counter. Without a bar,
    // percentageBar is left unset.
    void Build(engine::ScratchMode mode, bool withBar = true) {
        world.BeginBuild();
        auto* go = world.CreateObject("SauceCard");
        card = go->AddComponent<engine::ScratchCard>();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = sprite->height = 100;
        card->surfaceSprite = sprite;
        card->mode = mode;
        check = go->AddComponent<ScratchCheck>();
        check->scratchCard = card;
        check->onComplete.AddListener([this] { ++completions; });
        if (withBar) {
            auto* canvas = world.CreateObject("UI");
            canvas->AddComponent<engine::Canvas>();
            auto* barObj = world.CreateObject("SauceBar", canvas->transform());
            barObj->AddComponent<engine::RectTransform>();
            bar = barObj->AddComponent<engine::Slider>();
            // Half full and hidden beforehand, so the set-up test passes only if the watcher both
            // empties the bar and shows it.
            bar->SetValueWithoutNotify(0.5f);
            barObj->SetActive(false);
            check->percentageBar = bar;
        }
        world.EndBuild();
        Frames(1);
    }
    engine::ScratchCard* card = nullptr;
    ScratchCheck* check = nullptr;
    engine::Slider* bar = nullptr;
    int completions = 0;
};

TEST_F(ScratchCheckTest, SetUpShowsAnEmptyBar) {
    Build(engine::ScratchMode::Restore);
    EXPECT_TRUE(bar->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Value(), 0);
}

// The threshold in each mode, its neighbours, and what the bar shows.
TEST_F(ScratchCheckTest, TheSauceCompletesAtExactlyNinetyFivePercent) {
    // Erase counts up to 1 and Restore counts down to 0, so the bar shows p in one and 1 - p in
    // the other. Restore at 0.06 gives 0.94 and stays open; at 0.05 it gives 0.95, completes, and
    // the bar jumps to 1.
    const struct {
        engine::ScratchMode mode;
        float progress;
        bool completes;
        float bar;
    } cases[] = {
        {engine::ScratchMode::Erase, 0.94f, false, 0.94f}, {engine::ScratchMode::Erase, 0.95f, true, 1},
        {engine::ScratchMode::Erase, 1.0f, true, 1},       {engine::ScratchMode::Restore, 0.06f, false, 0.94f},
        {engine::ScratchMode::Restore, 0.05f, true, 1},    {engine::ScratchMode::Restore, 0.0f, true, 1},
    };
    for (const auto& c : cases) {
        completions = 0;  // a fresh card and watcher for each case
        Build(c.mode);
        check->OnEraseProg(c.progress);
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.progress;
        EXPECT_EQ(check->isCompleted, c.completes);
        EXPECT_NEAR(bar->Value(), c.bar, 1e-5) << c.progress;
        if (c.completes) {
            EXPECT_FLOAT_EQ(card->Progress(), c.mode == engine::ScratchMode::Erase ? 1 : 0)
                << "the picture is finished at once";
        }
    }
}

TEST_F(ScratchCheckTest, RubbingOnAfterCompletionRaisesNoSecondEvent) {
    Build(engine::ScratchMode::Restore);
    card->Fill();  // through the card's own notice: 0 left to rub
    EXPECT_EQ(completions, 1);
    // Clearing and filling again reaches the finished state a second time, and the direct call
    // then reports it once more. Neither may raise the count.
    card->Clear();
    card->Fill();
    check->OnEraseProg(0);
    EXPECT_EQ(completions, 1);
}

TEST_F(ScratchCheckTest, TheBarGoesOneSecondAfterCompletion) {
    Build(engine::ScratchMode::Erase);
    check->OnEraseProg(0.97f);
    // Checks at 0.95 s and 1.05 s bracket the one-second delay.
    Seconds(0.95);
    EXPECT_TRUE(bar->gameObject()->ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());
}

TEST_F(ScratchCheckTest, WithoutABarTheSauceStillCompletes) {
    Build(engine::ScratchMode::Erase, false);
    check->OnEraseProg(0.95f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ScratchCheckTest, CallCompleteFinishesThePictureOnly) {
    Build(engine::ScratchMode::Erase);
    check->CallComplete();
    EXPECT_FLOAT_EQ(card->Progress(), 1);
    EXPECT_EQ(completions, 1) << "the card's own notice still reaches the watcher";
}

}  // namespace
}  // namespace game::testing
