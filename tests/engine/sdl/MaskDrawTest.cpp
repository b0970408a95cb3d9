#include "engine/render/SpriteMask.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

class MaskDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // A blue square of 4 x 4 units over the origin; the mask covers its left half (x -2 .. 0).
        sprite = AddSprite("Sprite", SolidSprite(72, 72, kBlue), {0, 0});
        GameObject* m = world.CreateObject("Mask");
        mask = m->AddComponent<SpriteMask>();
        mask->sprite = SolidSprite(36, 72, kWhite, {1, 0.5f});
    }
    SpriteRenderer* sprite = nullptr;
    SpriteMask* mask = nullptr;
};

TEST_F(MaskDrawTest, MaskedSpritesShowInsideOrOutsideTheMasksAlpha) {
    struct Case {
        const char* name;
        SpriteMaskInteraction interaction;
        Rgba left, right;
    };
    const Case cases[] = {
        {"inside", SpriteMaskInteraction::VisibleInsideMask, kBlue, kBackground},
        {"outside", SpriteMaskInteraction::VisibleOutsideMask, kBackground, kBlue},
        {"not masked", SpriteMaskInteraction::None, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        sprite->maskInteraction = c.interaction;
        Draw();
        Shot(std::string("mask-") + c.name);
        // Far from the edge and 3 pixels either side of it.
        EXPECT_EQ(At({-1, 0}), c.left) << c.name;
        EXPECT_EQ(At({1, 0}), c.right) << c.name;
        EXPECT_TRUE(Near(Pixel(160 - 3, 90), c.left)) << c.name << ": " << Pixel(160 - 3, 90);
        EXPECT_TRUE(Near(Pixel(160 + 3, 90), c.right)) << c.name << ": " << Pixel(160 + 3, 90);
        // Nothing outside the sprite itself is touched.
        EXPECT_EQ(At({-2.5f, 0}), kBackground) << c.name;
    }
}

TEST_F(MaskDrawTest, OnlyAlphaAboveTheCutoffCounts) {
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->sprite = SolidSprite(36, 72, {255, 255, 255, 30}, {1, 0.5f});  // 0.12 < 0.2
    Draw();
    EXPECT_EQ(At({-1, 0}), kBackground);
    mask->alphaCutoff = 0.05f;
    Draw();
    EXPECT_EQ(At({-1, 0}), kBlue);
}

TEST_F(MaskDrawTest, SeveralMasksAddUpAndMovingOnesCutAgain) {
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* second = world.CreateObject("Second")->AddComponent<SpriteMask>();
    second->sprite = SolidSprite(18, 18, kWhite);
    second->transform()->SetPosition({1.5f, 1.5f, 0});
    Draw();
    EXPECT_EQ(At({-1, 0}), kBlue);
    EXPECT_EQ(At({1.5f, 1.5f}), kBlue);
    EXPECT_EQ(At({1.5f, -1.5f}), kBackground);
    const uint64_t cuts = renderer->Masks().CutCount();

    // Nothing moved: the cut picture is reused.
    Draw();
    EXPECT_EQ(renderer->Masks().CutCount(), cuts);

    second->transform()->SetPosition({1.5f, -1.5f, 0});
    Draw();
    EXPECT_GT(renderer->Masks().CutCount(), cuts);
    EXPECT_EQ(At({1.5f, 1.5f}), kBackground);
    EXPECT_EQ(At({1.5f, -1.5f}), kBlue);

    second->SetEnabled(false);
    Draw();
    EXPECT_EQ(At({1.5f, -1.5f}), kBackground);
}

TEST_F(MaskDrawTest, ASpriteMovingWithItsMasksIsNotCutAgain) {
    // A pizza with a bite out of it, slid into its box as one.
    GameObject* pizza = world.CreateObject("Pizza");
    sprite->transform()->SetParent(pizza->transform());
    mask->transform()->SetParent(pizza->transform());
    sprite->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Draw();
    const uint64_t cuts = renderer->Masks().CutCount();
    for (int i = 1; i <= 5; ++i) {
        pizza->transform()->SetPosition({0.5f * i, 0, 0});
        Draw();
    }
    EXPECT_EQ(renderer->Masks().CutCount(), cuts);
    EXPECT_EQ(At({2.5f - 1, 0}), kBackground);
    EXPECT_EQ(At({2.5f + 1, 0}), kBlue);
}

TEST_F(MaskDrawTest, ACustomRangeKeepsTheMaskToItsOrders) {
    sprite->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    sprite->sortingOrder = 5;
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 3;
    Draw();
    EXPECT_EQ(At({-1, 0}), kBlue);  // order 5 lies outside the mask's range
    mask->frontSortingOrder = 5;
    Draw();
    EXPECT_EQ(At({-1, 0}), kBackground);
}

}  // namespace
