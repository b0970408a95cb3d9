#include <cmath>
#include <string>
#include <vector>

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

// A bitten pizza as the oven shows it: a striped base (what a picture of
// another size would show blurred or blocky) under a parent, and a round
// bite (SVG, like the game's) beside it under the same parent.
class BittenZoomTest : public DrawFixture {
protected:
    static constexpr float kBiteRadius = 16.0f / 18;  // units at scale 1
    static constexpr Vec2 kBiteAt{0.4f, 0.4f};

    static std::shared_ptr<Sprite> Stripes() {
        auto s = SolidSprite(72, 72, kRed);
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 72; ++x)
                if ((x / 3) % 2)
                    s->pixels[(static_cast<size_t>(y) * 72 + x) * 4] = 0, s->pixels[(y * 72 + x) * 4 + 1] = 255;
        return s;
    }
    static std::shared_ptr<Sprite> Bite() {
        auto s = std::make_shared<Sprite>();
        s->svg =
            "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36'><circle cx='18' cy='18' r='16' "
            "fill='#fff'/></svg>";
        s->width = s->height = 36;
        s->pixelsPerUnit = kPixelsPerUnit;
        return s;
    }
    /// A pizza of `layers` striped sprites (one on another) with one bite.
    void MakePizza(int layers = 1) {
        pizza = world.CreateObject("Pizza");
        base = Stripes();
        for (int i = 0; i < layers; ++i) {
            SpriteRenderer* sr = AddSprite("Layer" + std::to_string(i), base, {0, 0}, pizza->transform());
            sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
            sr->sortingOrder = i;
            // Each layer its own art, as a base, sauce and cheese are.
            if (i > 0) sr->sprite = std::make_shared<Sprite>(*base);
            shown.push_back(sr);
        }
        GameObject* b = world.CreateObject("Bite", pizza->transform());
        b->transform()->SetLocalPosition({kBiteAt.x, kBiteAt.y, 0});
        bite = b->AddComponent<SpriteMask>();
        bite->sprite = Bite();
    }
    float PixelsPerUnit() const { return kHeight / (2 * camera->orthographicSize); }
    uint64_t ArtPictures() const { return renderer->Art().RasterCount() - renderer->Masks().MaskPictureCount(); }
    /// The hole is inside the bite's circle and the pizza outside it, a
    /// couple of pixels either side of its edge (at a pixel's width either
    /// way for the pixel At reads, and for a picture drawn scaled).
    void ExpectHoleUnderTheBite(const std::string& when, float pixels = 2) {
        const Vec3 c = bite->transform()->Position();
        const float radius = kBiteRadius * pizza->transform()->LocalScale().x;
        const float px = pixels / PixelsPerUnit();
        for (float deg = 0; deg < 360; deg += 45) {
            const Vec2 dir{std::cos(deg * 3.14159265f / 180), std::sin(deg * 3.14159265f / 180)};
            const Vec2 in = c.xy() + dir * (radius - px), out = c.xy() + dir * (radius + px);
            EXPECT_TRUE(Near(At(in), kBackground, 24)) << when << " at " << deg << ": " << At(in);
            EXPECT_FALSE(Near(At(out), kBackground, 60)) << when << " at " << deg << ": " << At(out);
        }
        EXPECT_EQ(At(c.xy()), kBackground) << when;
    }

    GameObject* pizza = nullptr;
    std::shared_ptr<Sprite> base;
    std::vector<SpriteRenderer*> shown;
    SpriteMask* bite = nullptr;
};

TEST_F(BittenZoomTest, AZoomIsCutFromAFewPicturesWithTheHoleUnderTheBiteAndHeldStillItIsSharp) {
    struct Case {
        const char* name;
        float orthoFrom, orthoTo;  // the camera's zoom
        float scaleFrom, scaleTo;  // the pizza's
        Vec2 moveTo;
        float turn;  // degrees, turned sprites go their own way
    };
    const Case cases[] = {
        {"the camera zooms in", 5, 2, 1, 1, {0, 0}, 0},
        {"the pizza grows", 5, 5, 1, 2, {-1, -1}, 0},
        {"the pizza shrinks into its box", 5, 5, 1, 0.4f, {3, -2}, 0},
        {"a turned pizza zooms", 5, 2.5f, 1, 1, {0, 0}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = std::make_unique<SdlRenderer>(window.Renderer(), RendererOptions());
        if (pizza) world.Destroy(pizza);
        shown.clear();
        MakePizza();
        pizza->transform()->SetLocalEulerAngles({0, 0, c.turn});
        camera->orthographicSize = c.orthoFrom;
        pizza->transform()->SetLocalScale({c.scaleFrom, c.scaleFrom, 1});
        Draw();
        Draw();
        ExpectHoleUnderTheBite("at rest");
        const uint64_t pictures = ArtPictures(), masks = renderer->Masks().MaskPictureCount();
        const uint64_t cuts = renderer->Masks().CutCount();
        constexpr int kFrames = 30;
        for (int i = 1; i <= kFrames; ++i) {
            const float t = static_cast<float>(i) / kFrames;
            camera->orthographicSize = c.orthoFrom + (c.orthoTo - c.orthoFrom) * t;
            const float k = c.scaleFrom + (c.scaleTo - c.scaleFrom) * t;
            pizza->transform()->SetLocalScale({k, k, 1});
            pizza->transform()->SetLocalPosition({c.moveTo.x * t, c.moveTo.y * t, 0});
            Draw();
            ExpectHoleUnderTheBite("frame " + std::to_string(i), 3);
        }
        // Each frame used to draw a picture at a new step and the bite at a
        // new size, and cut again.
        EXPECT_LE(ArtPictures() - pictures, 2u);
        EXPECT_LE(renderer->Masks().MaskPictureCount() - masks, 2u);
        EXPECT_LE(renderer->Masks().CutCount() - cuts, 2u);

        // Held still, it gets its picture at the shown size and keeps it.
        Draw();
        Draw();
        ExpectHoleUnderTheBite("held");
        const float ppu = PixelsPerUnit() * c.scaleTo;
        const int exact = static_cast<int>(std::lround(4 * ppu));
        EXPECT_TRUE(renderer->Art().HasImage(base, exact, exact)) << exact;
        const uint64_t held = renderer->Art().RasterCount(), heldCuts = renderer->Masks().CutCount();
        Draw();
        EXPECT_EQ(renderer->Art().RasterCount(), held) << "a held frame makes nothing";
        EXPECT_EQ(renderer->Masks().CutCount(), heldCuts) << "nor cuts again";
        if (c.turn != 0) continue;
        // Away from the bite, the cut pizza shows as the same sprite unmasked
        // does (drawn from its picture at the shown size).
        std::vector<Rgba> cut, plain;
        const Vec3 centre = pizza->transform()->Position();
        for (int i = -12; i <= 12; ++i) cut.push_back(At({centre.x + 0.15f * i * c.scaleTo, centre.y - c.scaleTo}));
        shown[0]->maskInteraction = SpriteMaskInteraction::None;
        Draw();
        for (int i = -12; i <= 12; ++i) plain.push_back(At({centre.x + 0.15f * i * c.scaleTo, centre.y - c.scaleTo}));
        EXPECT_EQ(cut, plain);
    }
}

TEST_F(BittenZoomTest, BittenLayersThatStopZoomingSharpenOneAFrameAndThenHold) {
    MakePizza(4);
    Draw();
    for (int i = 1; i <= 20; ++i) {
        camera->orthographicSize = 5 - 2.5f * static_cast<float>(i) / 20;
        Draw();
    }
    // 36 pixels a unit now: each layer's picture at the shown size is 144.
    int frames = 0;
    auto sharp = [&] {
        int n = 0;
        for (SpriteRenderer* sr : shown) n += renderer->Art().HasImage(sr->sprite, 144, 144) ? 1 : 0;
        return n;
    };
    for (; frames < 10 && sharp() < 4; ++frames) {
        const uint64_t made = ArtPictures();
        Draw();
        EXPECT_LE(ArtPictures() - made, 1u) << "frame " << frames;
        ExpectHoleUnderTheBite("frame " + std::to_string(frames));
    }
    EXPECT_EQ(sharp(), 4);
    EXPECT_EQ(frames, 4);
    const uint64_t pictures = renderer->Art().RasterCount(), cuts = renderer->Masks().CutCount();
    Draw();
    EXPECT_EQ(renderer->Art().RasterCount(), pictures);
    EXPECT_EQ(renderer->Masks().CutCount(), cuts);
}

}  // namespace
