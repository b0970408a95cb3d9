#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ScratchCard.h"

using namespace engine;

namespace {

// A 100 x 100 pixel card, one unit wide, centred on the origin: world (0, 0) is mask (50, 50).
class ScratchCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = 100;
        card = world.CreateObject("Card")->AddComponent<ScratchCard>();
        card->SetSurfaceSprite(sprite);
        card->onProgress = [this](float p) { notices.push_back(p); };
        notices.clear();
    }
    int64_t Recount() {
        const auto& m = card->MaskPixels();
        return std::count(m.begin(), m.end(), ScratchCard::kErased);
    }
    World world;
    ScratchCard* card = nullptr;
    std::vector<float> notices;
};

TEST_F(ScratchCardTest, AStampErasesExactlyThePixelsUnderTheBrush) {
    // Pixel centres within the radius of the stamp's centre; hand-counted.
    const struct {
        float brush;
        Vec2 at;
        int64_t pixels;
    } cases[] = {{1, {50, 50}, 4}, {2, {50, 50}, 12}, {2, {0, 0}, 3}, {2, {100, 100}, 3}, {5, {-6, 50}, 0}};
    for (const auto& c : cases) {
        card->Fill();
        card->brushSize = c.brush;
        card->StampMask(c.at);
        EXPECT_EQ(card->ErasedCount(), c.pixels) << c.brush << " at " << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(card->Progress(), c.pixels / 10000.0f);
        EXPECT_EQ(Recount(), c.pixels);
    }
    card->Fill();
    card->brushSize = 2;
    card->EraseAt({0, 0});  // the world centre is the mask's centre
    EXPECT_EQ(card->ErasedCount(), 12);
}

TEST_F(ScratchCardTest, FillClearAndRestoreReportTheErasedFraction) {
    EXPECT_EQ(card->MaskWidth(), 100);
    EXPECT_EQ(card->Progress(), 0);  // an erase card starts covered
    card->Clear();
    card->Fill();
    EXPECT_EQ(notices, (std::vector<float>{1, 0}));

    card->mode = ScratchMode::Restore;
    card->Clear();
    card->brushSize = 2;
    card->StampMask({50, 50});
    EXPECT_EQ(card->ErasedCount(), 10000 - 12);
    card->StampMask({50, 50});  // nothing left to restore there: no notice
    EXPECT_EQ(notices.size(), 4u);
    EXPECT_FLOAT_EQ(notices.back(), (10000 - 12) / 10000.0f);
    card->Complete();
    EXPECT_EQ(card->Progress(), 0);

    // A restore card made from scratch starts erased, so rubbing shows the surface.
    auto* restore = world.CreateObject("Restore")->AddComponent<ScratchCard>();
    restore->mode = ScratchMode::Restore;
    restore->maskWidth = restore->maskHeight = 10;
    EXPECT_EQ(restore->MaskPixels().size(), 100u);
    EXPECT_EQ(restore->Progress(), 1);
}

TEST_F(ScratchCardTest, TheKeptCountMatchesARecountAfterManyRubs) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(-30, 130), brush(0.5f, 25);
    for (int i = 0; i < 2000; ++i) {
        card->mode = rng() % 3 == 0 ? ScratchMode::Restore : ScratchMode::Erase;
        card->brushSize = brush(rng);
        if (rng() % 2) card->StampMask({coord(rng), coord(rng)});
        else card->RubLine({coord(rng) / 100 - 0.5f, coord(rng) / 100 - 0.5f}, {coord(rng) / 100 - 0.5f, 0.3f});
        if (i % 500 == 0) {
            ASSERT_EQ(card->ErasedCount(), Recount()) << "after rub " << i;
        }
    }
    EXPECT_EQ(card->ErasedCount(), Recount());
    EXPECT_GT(card->ErasedCount(), 0);
    EXPECT_LT(card->ErasedCount(), 10000);
}

TEST_F(ScratchCardTest, BrushesPastTheEdgeAreClippedAndBadPointsIgnored) {
    card->brushSize = 40;
    for (Vec2 p : {Vec2{-10, -10}, Vec2{110, 50}, Vec2{50, 130}, Vec2{99.9f, 0.1f}}) card->StampMask(p);
    EXPECT_EQ(card->ErasedCount(), Recount());
    const int64_t before = card->ErasedCount();
    card->brushSize = 1e30f;
    card->StampMask({1e30f, -1e30f});  // huge, but still farther than its radius
    card->brushSize = 3;
    card->RubLine({NAN, 0}, {0, 0});
    card->EraseAt({INFINITY, 0});
    card->RubLine({-1e9f, 0}, {-1e9f, 1e9f});
    EXPECT_EQ(card->ErasedCount(), before);
    card->RubLine({-1e9f, 0}, {1e9f, 0});  // crosses the whole card, costs only the part on it
    EXPECT_EQ(card->ErasedCount(), Recount());
    EXPECT_GT(card->ErasedCount(), before);
}

TEST_F(ScratchCardTest, DirtyRectCoversWhatChangedSinceTheLastRead) {
    EXPECT_EQ(card->TakeDirtyRect(), (MaskRect{0, 0, 100, 100}));  // a new mask
    EXPECT_TRUE(card->TakeDirtyRect().Empty());
    card->brushSize = 2;
    card->StampMask({50, 50});
    card->StampMask({10, 20});
    EXPECT_EQ(card->TakeDirtyRect(), (MaskRect{8, 18, 44, 34}));
    card->StampMask({50, 50});  // already erased: nothing to redraw
    EXPECT_TRUE(card->TakeDirtyRect().Empty());
}

TEST_F(ScratchCardTest, StrokesFromThePointerAndTheFollowerHaveNoGaps) {
    card->brushSize = 3;
    card->RubAtWorldPoint({-0.4f, 0});
    world.Step(1.0 / 60);
    card->RubAtWorldPoint({0.4f, 0});
    const auto& m = card->MaskPixels();
    for (int x = 10; x <= 89; ++x) ASSERT_EQ(m[50 * 100 + x], ScratchCard::kErased) << x;

    card->Fill();
    card->inputEnabled = false;
    card->RubAtWorldPoint({0, 0});
    EXPECT_EQ(card->ErasedCount(), 0);
    card->inputEnabled = true;

    GameObject* spoon = world.CreateObject("Spoon");
    spoon->transform()->SetPosition({0, -0.4f, 0});
    card->follower = spoon;
    world.Step(1.0 / 60);
    EXPECT_EQ(card->ErasedCount(), 0);  // not rubbing
    card->isRubbing = true;
    for (int i = 0; i <= 8; ++i) {
        spoon->transform()->SetPosition({0, -0.4f + 0.1f * i, 0});
        world.Step(1.0 / 60);
    }
    for (int y = 10; y <= 89; ++y) ASSERT_EQ(m[y * 100 + 50], ScratchCard::kErased) << y;
    card->isRubbing = false;
    const int64_t erased = card->ErasedCount();
    spoon->transform()->SetPosition({0.3f, 0.3f, 0});
    world.Step(1.0 / 60);
    EXPECT_EQ(card->ErasedCount(), erased);
}

TEST_F(ScratchCardTest, AListenerMayCompleteTheCardFromItsNotice) {
    int completions = 0;
    int id = card->AddProgressListener([&](float p) {
        if (p >= 0.95f && completions++ == 0) card->Complete();
    });
    card->brushSize = 80;
    card->StampMask({50, 50});
    EXPECT_EQ(completions, 2);  // the first notice completes, the nested one only reports
    EXPECT_EQ(card->Progress(), 1);
    EXPECT_EQ(notices.back(), 1);

    // Copies of the card keep its picture but none of its listeners.
    card->RemoveProgressListener(id);
    GameObject* copy = world.Instantiate(card->gameObject());
    auto* other = copy->GetComponent<ScratchCard>();
    EXPECT_EQ(other->Progress(), 1);
    size_t seen = notices.size();
    other->Fill();
    EXPECT_EQ(notices.size(), seen);
    EXPECT_EQ(completions, 2);
}

}  // namespace

// A diamond outline in the same 100 x 100 card: half its box is outside the
// surface, and with countOpaqueOnly only the inside counts.
TEST_F(ScratchCardTest, CountingTheOpaqueOutlineLeavesTheEmptyCornersOut) {
    auto diamond = std::make_shared<Sprite>();
    diamond->width = diamond->height = 100;
    diamond->SetOutline({{{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}}});
    card->countOpaqueOnly = true;
    card->mode = ScratchMode::Restore;
    card->SetSurfaceSprite(diamond);
    card->Clear();
    EXPECT_FLOAT_EQ(card->Progress(), 1) << "bare: all of the diamond to do";

    // A corner lies outside the diamond: rubbing it changes the picture, not the count.
    card->brushSize = 10;
    const float before = card->Progress();
    card->StampMask({3, 3});
    EXPECT_FLOAT_EQ(card->Progress(), before);
    EXPECT_FALSE(card->TakeDirtyRect().Empty());

    // The centre is inside: the count falls by the brush's pixels there.
    card->StampMask({50, 50});
    EXPECT_LT(card->Progress(), before);

    // A big brush over the middle of the diamond alone finishes it.
    card->brushSize = 60;
    card->StampMask({50, 50});
    EXPECT_FLOAT_EQ(card->Progress(), 0);

    card->Clear();
    EXPECT_FLOAT_EQ(card->Progress(), 1);
    card->Fill();
    EXPECT_FLOAT_EQ(card->Progress(), 0);

    // Another surface of the same size recounts its own outline.
    auto square = std::make_shared<Sprite>();
    square->width = square->height = 100;
    card->SetSurfaceSprite(square);
    card->Clear();
    card->brushSize = 10;
    card->StampMask({3, 3});
    EXPECT_LT(card->Progress(), 1) << "the corner is part of a square";
}
