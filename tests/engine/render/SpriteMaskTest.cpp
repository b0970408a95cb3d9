/*
 * Tests the two questions a SpriteMask answers: whether it acts on a given renderer, and whether
 * it covers a world point. The fixture builds a fresh world with one mask and one sprite for each
 * test. The first test varies the sprite's interaction and sorting against the mask's range; the
 * second moves the mask and probes points by alpha, then by outline.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class SpriteMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_shared<Sprite>();
        // 2 x 2 pixels, 1 unit each: the left column opaque, the right one faint.
        s->width = 2;
        s->height = 2;
        s->pixelsPerUnit = 1;
        // RGBA bytes, with both rows the same, so the results do not depend on which row comes
        // first.
        s->pixels = {255, 255, 255, 255, 0, 0, 0, 30, 255, 255, 255, 255, 0, 0, 0, 30};
        mask = world.CreateObject("Mask")->AddComponent<SpriteMask>();
        mask->sprite = s;
        sprite = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
        sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
    World world;
    SpriteMask* mask = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteMaskTest, AppliesGloballyOrWithinItsCustomRange) {
    EXPECT_TRUE(mask->MaskApplies(*sprite));
    sprite->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_TRUE(mask->MaskApplies(*sprite));
    sprite->maskInteraction = SpriteMaskInteraction::None;
    EXPECT_FALSE(mask->MaskApplies(*sprite));
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

    // The range is above back and up to front, layers ranking before orders.
    mask->isCustomRangeActive = true;
    // Back is exclusive and front inclusive: order 0 is out, 1 and 10 are in, 11 is out. Order 5
    // would fit by number, but its layer \"Dragging\" puts it outside.
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 10;
    const struct {
        const char* layer;
        int order;
        bool applies;
    } cases[] = {{"Default", 0, false},
                 {"Default", 1, true},
                 {"Default", 10, true},
                 {"Default", 11, false},
                 {"Dragging", 5, false}};
    for (const auto& c : cases) {
        sprite->sortingLayerName = c.layer;
        sprite->sortingOrder = c.order;
        EXPECT_EQ(mask->MaskApplies(*sprite), c.applies) << c.layer << " " << c.order;
    }

    sprite->sortingLayerName = "Default";
    sprite->sortingOrder = 5;
    // Order 5 on \"Default\" lies inside the range, so only the disabled state can make this
    // false.
    mask->SetEnabled(false);
    EXPECT_FALSE(mask->MaskApplies(*sprite));
}

TEST_F(SpriteMaskTest, CoversWhereAlphaExceedsTheCutoff) {
    // Two units wide and centred on x = 10, the sprite spans 9 to 11, with its columns meeting at
    // 10.
    mask->transform()->SetPosition({10, 0, 0});
    EXPECT_TRUE(mask->Covers({9.5f, 0.5f, 0}));    // opaque column
    EXPECT_FALSE(mask->Covers({10.5f, 0.5f, 0}));  // alpha 30/255 is under 0.2
    // 30/255 is about 0.118, so the faint column now passes.
    mask->alphaCutoff = 0.1f;
    EXPECT_TRUE(mask->Covers({10.5f, 0.5f, 0}));
    EXPECT_FALSE(mask->Covers({11.5f, 0.5f, 0}));  // outside the sprite

    // Art without pixels (SVG) is tested against its outline.
    mask->sprite->pixels.clear();
    // The outline fills local x from -1 to 0, which is 9 to 10 in the world; 10.5 falls outside
    // it.
    mask->sprite->SetOutline({{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}});
    EXPECT_TRUE(mask->Covers({9.5f, 0, 0}));
    EXPECT_FALSE(mask->Covers({10.5f, 0, 0}));
}

}  // namespace
