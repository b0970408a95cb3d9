/*
 * Checks that the renderer can draw one object and its children into an RGBA image in memory,
 * fitted and centred on clear pixels, without disturbing the screen's frame. The fixture builds a
 * small scene; a test changes it, may draw screen frames, then takes a picture and probes its
 * pixels. World y points up while image rows run down, so probes flip the sign of y. Expected
 * positions rest on the margin and scale worked out in the first test.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLayer.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

// A "Pizza" of 4 x 2 units right of the middle (a blue base, a green topping
// in its upper right), and a red sprite beside it that is no part of it.
class PictureDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // Spans x from -7 to -5, clear of the pizza's 0 to 4. Were it counted in the fit, the
        // pizza would come out smaller and off centre.
        AddSprite("Other", SolidSprite(36, 36, kRed), {-6, 0});
        pizza = world.CreateObject("Pizza");
        pizza->transform()->SetPosition({2, 0, 0});
        base = AddSprite("Base", SolidSprite(72, 36, kBlue), {0, 0}, pizza->transform());
        top = AddSprite("Top", SolidSprite(18, 18, kGreen), {1, 0.5f}, pizza->transform());
        top->sortingOrder = 1;
    }
    // EXPECT rather than ASSERT, which cannot leave a function that returns a value. After a
    // failure the caller still gets `out` as it stands, so check its size before probing.
    RgbaImage Picture(const GameObject& root, int size) {
        RgbaImage out;
        std::string error;
        EXPECT_TRUE(renderer->DrawPicture(root, size, out, error)) << error;
        return out;
    }
    // No bounds check: x and y must lie inside the image. Rows are packed from the top, four bytes
    // a pixel: at width 64, (17, 39) starts at byte (39 * 64 + 17) * 4 = 10052.
    static Rgba PixelOf(const RgbaImage& img, int x, int y) {
        const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Smallest box holding every pixel that is not clear: x0, y0, x1, y1.
    static std::vector<int> ShownBox(const RgbaImage& img) {
        // Starts inside out, so the first shown pixel sets all four sides. A wholly clear image
        // gives width, height, -1, -1.
        int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (PixelOf(img, x, y).a > 0)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        return {x0, y0, x1, y1};
    }
    // Reads the render target bound at the time, so a picture that left another one bound would
    // show up here as a changed frame.
    std::vector<uint8_t> Screen() const {
        std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        return px;
    }
    GameObject* pizza = nullptr;
    SpriteRenderer* base = nullptr;
    SpriteRenderer* top = nullptr;
};

TEST_F(PictureDrawTest, OnlyTheSubtreeIsDrawnFittedAndCentredWithClearPixelsAround) {
    // Smaller than on the screen and larger, before and after a frame.
    const struct {
        int size;
        bool frameFirst;
    } cases[] = {{64, true}, {256, true}, {100, false}};
    for (const auto& c : cases) {
        if (c.frameFirst) Draw();
        const RgbaImage img = Picture(*pizza, c.size);
        ASSERT_EQ(img.width, c.size);
        ASSERT_EQ(img.height, c.size);
        // Size 64 gives margin 2 and scale 60 / 4 = 15; 256 gives 8 and 60; 100 gives 3 and 23.5.
        const int margin = std::max(2, c.size / 32);
        const float scale = static_cast<float>(c.size - 2 * margin) / 4;  // the base's 4 units fill the width
        const std::vector<int> box = ShownBox(img);
        SCOPED_TRACE(c.size);
        EXPECT_NEAR(box[0], margin, 1);
        EXPECT_NEAR(box[2], c.size - 1 - margin, 1);
        // At 64 the base fills rows 17 to 46, the last one inclusive, hence the -1 below. At 100
        // its top falls at 26.5, between two rows, so the tolerance is wider here.
        EXPECT_NEAR(box[1], (c.size - 2 * scale) / 2, 1.5);
        EXPECT_NEAR(box[3], (c.size + 2 * scale) / 2 - 1, 1.5);
        const float mid = c.size / 2.0f;
        EXPECT_EQ(PixelOf(img, 0, 0).a, 0);
        EXPECT_EQ(PixelOf(img, c.size - 1, c.size - 1).a, 0);
        // The base, the topping over it (1, 0.5 from the middle), no background.
        EXPECT_EQ(PixelOf(img, static_cast<int>(mid - scale), static_cast<int>(mid + scale * 0.5f)),
                  (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(PixelOf(img, static_cast<int>(mid + scale), static_cast<int>(mid - scale * 0.5f)),
                  (Rgba{0, 255, 0, 255}));
        // Neither blue nor green has a red part, so a single pixel with some red is enough to give
        // the neighbour away.
        bool red = false;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) red = red || PixelOf(img, x, y).r > 0;
        EXPECT_FALSE(red) << "what lies beside the subtree stays out";
    }
}

TEST_F(PictureDrawTest, ABittenSpriteItsCutLineAndSpriteLayerPiecesAreDrawn) {
    // A bite lying outside the subtree (as bites do, beside the pizza) cuts it
    // as on the screen; a cut line and cheese in a SpriteLayer lie over it.
    base->sprite = SolidSprite(72, 72, kBlue);
    base->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // The topping would overlap the lower half of the bite, and it is not masked, so it would fill
    // part of the hole.
    top->gameObject()->SetActive(false);
    auto* bite = world.CreateObject("Bite")->AddComponent<SpriteMask>();
    bite->sprite = SolidSprite(18, 18, kWhite);
    bite->transform()->SetPosition({3, 1, 0});  // 1, 1 from the pizza's middle
    auto* cut = world.CreateObject("Cut", pizza->transform())->AddComponent<LineRenderer>();
    // The points are relative to the pizza, so the line runs from x 0.5 to 3.5 in the world.
    cut->useWorldSpace = false;
    cut->positions = {{-1.5f, -1, 0}, {1.5f, -1, 0}};
    cut->startWidth = cut->endWidth = 0.25f;
    cut->sortingOrder = 3;
    GameObject* cheese = world.CreateObject("Cheese", pizza->transform());
    cheese->AddComponent<SpriteLayer>();
    AddSprite("Piece", SolidSprite(9, 9, {255, 255, 0}), {-1, 1}, cheese->transform())->sortingOrder = 2;
    Draw();
    Draw();

    const RgbaImage img = Picture(*pizza, 64);  // 15 pixels a unit, the middle at 32, 32
    EXPECT_EQ(PixelOf(img, 32 + 15, 32 - 15).a, 0) << "the bite is a hole";
    EXPECT_EQ(PixelOf(img, 32 - 15, 32 + 8), (Rgba{0, 0, 255, 255}));
    // The cut line, a quarter unit wide (about 4 pixels), a unit below the middle.
    int white = 0;
    // Seven rows around row 47 allow for rounding. Only fully white ones count, as the line's
    // outer rows may be blended with the blue.
    for (int y = 32 + 15 - 3; y <= 32 + 15 + 3; ++y) white += PixelOf(img, 32, y) == Rgba{255, 255, 255, 255};
    EXPECT_GE(white, 2) << "the cut line";
    EXPECT_EQ(PixelOf(img, 32 - 15, 32 - 15), (Rgba{255, 255, 0, 255})) << "the cheese";
    // Semi-clear edges keep their colour: nothing darkens where alpha is partial.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba p = PixelOf(img, x, y);
            // Looks at blue edge pixels only. Blue blended with clear black would sink with its
            // alpha, to about 128 at half cover, and fail the bound.
            if (p.a > 0 && p.a < 255 && p.r == 0 && p.g == 0) {
                EXPECT_GT(p.b, 200) << x << ", " << y;
            }
        }
}

TEST_F(PictureDrawTest, TheScreensFrameAndTheNextFrameStayAsTheyWere) {
    base->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    auto* bite = world.CreateObject("Bite")->AddComponent<SpriteMask>();
    bite->sprite = SolidSprite(18, 18, kWhite);
    // Lies within the base, one unit left of its middle, so the screen's frame has a cut to keep.
    bite->transform()->SetPosition({1, 0, 0});
    GameObject* cheese = world.CreateObject("Cheese", pizza->transform());
    cheese->AddComponent<SpriteLayer>();
    AddSprite("Piece", SolidSprite(18, 18, {255, 255, 0}), {1.5f, -0.5f}, cheese->transform())->sortingOrder = 2;
    // Several frames, so that what the scene needs is already made before the counts below are
    // taken.
    for (int i = 0; i < 3; ++i) Draw();
    const std::vector<uint8_t> frame = Screen();
    const uint64_t cuts = renderer->Masks().CutCount();
    const int drawn = renderer->LastStats().drawn;
    const float ppu = renderer->View().pixelsPerUnit;

    // Scales of 9 and 70.5 pixels a unit, both unlike the screen's, so state left over from a
    // picture would show.
    for (int size : {40, 300}) Picture(*pizza, size);
    EXPECT_TRUE(Screen() == frame) << "the frame on the screen is untouched";
    EXPECT_EQ(renderer->LastStats().drawn, drawn);
    EXPECT_EQ(renderer->View().pixelsPerUnit, ppu);
    EXPECT_EQ(renderer->Masks().CutCount(), cuts) << "the screen's cut pictures are not the picture's";

    // Taken after the pictures, which may rasterize at their own sizes; it is the next screen
    // frame that must add none.
    const uint64_t rasters = renderer->Art().RasterCount();
    Draw();
    EXPECT_TRUE(Screen() == frame) << "the next frame draws the same";
    EXPECT_EQ(renderer->LastStats().drawn, drawn) << "from the same pictures, the layer's kept one among them";
    EXPECT_EQ(renderer->Masks().CutCount(), cuts);
    EXPECT_EQ(renderer->Art().RasterCount(), rasters);
}

TEST_F(PictureDrawTest, NothingToDrawIsAFailureWithItsReason) {
    GameObject* empty = world.CreateObject("Empty");
    GameObject* off = world.CreateObject("Off");
    AddSprite("Hidden", SolidSprite(18, 18, kRed), {0, 0}, off->transform());
    // The sprite's own object is not switched off, only its parent: the picture has to respect
    // inactivity from above.
    off->SetActive(false);
    for (const GameObject* root : {static_cast<const GameObject*>(empty), static_cast<const GameObject*>(off)}) {
        RgbaImage out;
        std::string error;
        EXPECT_FALSE(renderer->DrawPicture(*root, 64, out, error)) << root->Name();
        // Matches part of the message only, so the wording around it may change.
        EXPECT_NE(error.find("nothing to draw"), std::string::npos) << error;
    }
}

}  // namespace
