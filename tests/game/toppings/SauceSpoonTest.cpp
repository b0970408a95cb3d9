/*
 * Calls the spoon's pointer handlers directly and checks what follows: the sprite shown, the
 * card's rubbing flag and the hint's visibility. The fixture wires these objects together and runs
 * one frame, so each test begins with the spoon set up and at rest. Time then moves only through
 * the fixture's Seconds.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/toppings/SauceSpoon.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

class SauceSpoonTest : public GameFixture {
protected:
    void SetUp() override {
        world.BeginBuild();
        auto* go = world.CreateObject("SauceSpoon");
        sr = go->AddComponent<engine::SpriteRenderer>();
        up = std::make_shared<engine::Sprite>();
        down = std::make_shared<engine::Sprite>();
        sr->sprite = up;
        spoon = go->AddComponent<SauceSpoon>();
        spoon->upSprite = up;
        spoon->downSprite = down;
        hint = world.CreateObject("SpoonHint");
        // Starts hidden, so the opening check of the first test shows that the spoon's own set-up
        // turned the hint on.
        hint->SetActive(false);
        spoon->handIndication = hint;
        card = world.CreateObject("SauceCard")->AddComponent<engine::ScratchCard>();
        spoon->scratchCard = card;
        world.EndBuild();
        Frames(1);
    }
    engine::SpriteRenderer* sr = nullptr;
    engine::SpritePtr up, down;
    SauceSpoon* spoon = nullptr;
    engine::GameObject* hint = nullptr;
    engine::ScratchCard* card = nullptr;
};

TEST_F(SauceSpoonTest, TheHintShowsUntilTheFirstPress) {
    EXPECT_TRUE(hint->ActiveSelf());
    spoon->OnPointerDown();
    EXPECT_FALSE(hint->ActiveSelf());
    spoon->OnPointerUp();
    Seconds(1);
    EXPECT_FALSE(hint->ActiveSelf()) << "hidden for good";
}

TEST_F(SauceSpoonTest, HeldItShowsSauceAndRubsLetGoItRestsHalfASecondLater) {
    spoon->OnPointerDown();
    EXPECT_EQ(sr->sprite, down);
    EXPECT_TRUE(card->isRubbing);
    spoon->OnPointerUp();
    EXPECT_FALSE(card->isRubbing);
    // 0.45 s falls just short of the half second and 0.1 s more makes 0.55 s, so the two checks
    // bracket the return.
    Seconds(0.45);
    EXPECT_EQ(sr->sprite, down);
    Seconds(0.1);
    EXPECT_EQ(sr->sprite, up);
}

TEST_F(SauceSpoonTest, PressedAgainWithinHalfASecondItStaysDown) {
    spoon->OnPointerDown();
    spoon->OnPointerUp();
    Seconds(0.3);
    spoon->OnPointerDown();
    // By now 0.8 s have passed since the first release, well beyond the 0.5 s at which its return
    // was due.
    Seconds(0.5);
    EXPECT_EQ(sr->sprite, down) << "the pending return was cancelled";
    spoon->OnPointerUp();
    Seconds(0.55);
    EXPECT_EQ(sr->sprite, up);
}

}  // namespace
}  // namespace game::testing
