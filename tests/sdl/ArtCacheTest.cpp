#include "DrawFixture.h"
#include "ImageResize.h"
#include "SpriteCache.h"

using namespace engine;
using namespace sdltest;

namespace {

// 10 x 10 pixels at 10 per unit: one unit, drawn 18 pixels wide at scale 1.
std::shared_ptr<Sprite> SvgSquare() {
    auto s = std::make_shared<Sprite>();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='5' height='10' fill='#ff0000'/><rect x='5' width='5' height='10' fill='#00ff00'/></svg>";
    s->width = s->height = 10;
    s->pixelsPerUnit = 10;
    return s;
}

class ArtCacheTest : public DrawFixture {};

TEST_F(ArtCacheTest, SvgArtIsRasterizedOnceAtTheSizeItIsShown) {
    auto svg = SvgSquare();
    SpriteRenderer* s = AddSprite("svg", svg, {0, 0});
    s->transform()->SetLocalScale({3, 3, 1});  // 54 pixels on screen
    for (int i = 0; i < 5; ++i) Draw();
    Shot("svg-scaled");
    EXPECT_EQ(renderer->Art().RasterCount(), 1u);
    EXPECT_EQ(At({-1.2f, 1.2f}), kRed);
    EXPECT_EQ(At({1.2f, -1.2f}), kGreen);
    EXPECT_EQ(Pixel(160 - 28, 90), kBackground);  // 54 pixels wide: 27 either side
    // The picture in the cache is the shown size: asking for it makes nothing new.
    EXPECT_EQ(renderer->Art().Get(svg, 54, 54).width, 54);
    EXPECT_EQ(renderer->Art().RasterCount(), 1u);
}

TEST_F(ArtCacheTest, AScaleTweenReusesAFewSteppedSizesThenSettlesOnItsOwn) {
    auto svg = SvgSquare();
    SpriteRenderer* s = AddSprite("svg", svg, {0, 0});
    Draw();
    const uint64_t start = renderer->Art().RasterCount();
    // 60 frames from scale 1 to 2.5 (45 pixels, a size between two steps):
    // a new exact size nearly every frame.
    for (int i = 1; i <= 60; ++i) {
        const float k = 1 + 1.5f * static_cast<float>(i) / 60;
        s->transform()->SetLocalScale({k, k, 1});
        Draw();
    }
    const uint64_t during = renderer->Art().RasterCount() - start;
    // log2(2.5) octaves in steps of 1/16: about 21 pictures, not 60.
    EXPECT_LE(during, 23u);
    Draw();  // holding still
    EXPECT_EQ(renderer->Art().RasterCount() - start, during + 1);
    EXPECT_EQ(renderer->Art().Get(svg, 45, 45).width, 45);
    EXPECT_EQ(renderer->Art().RasterCount() - start, during + 1);
}

TEST_F(ArtCacheTest, LeastRecentlyUsedArtGoesBeyondTheBudgetButNotWhatIsOnScreen) {
    renderer->Art().SetBudget(1);
    SpriteRenderer* a = AddSprite("a", SolidSprite(40, 40, kRed), {-2, 0});
    SpriteRenderer* b = AddSprite("b", SolidSprite(40, 40, kGreen), {2, 0});
    Draw();
    EXPECT_EQ(renderer->Art().EntryCount(), 2u);  // both on screen: both kept
    b->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(renderer->Art().EntryCount(), 1u);
    EXPECT_EQ(At({-2, 0}), kRed);
    EXPECT_EQ(renderer->Art().Bytes(), 40u * 40u * 4u);
    a->sprite.reset();
    b->gameObject()->SetActive(true);
    b->sprite.reset();
    Draw();
    EXPECT_EQ(renderer->Art().EntryCount(), 0u);
}

TEST_F(ArtCacheTest, PngArtIsResampledSmoothlyToItsShownSize) {
    // A 4 x 4 checkerboard shrunk to 2 x 2 averages each 2 x 2 block; grown
    // to 8 x 8 it keeps its corners.
    RgbaImage board{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t v = ((x + y) % 2) ? 255 : 0;
            board.pixels.insert(board.pixels.end(), {v, v, v, 255});
        }
    const RgbaImage half = ImageResize::Resize(board, 2, 2);
    for (size_t i = 0; i < half.pixels.size(); i += 4) EXPECT_NEAR(half.pixels[i], 128, 20) << i;
    const RgbaImage twice = ImageResize::Resize(board, 8, 8);
    EXPECT_EQ(twice.pixels[0], 0);
    EXPECT_EQ(twice.pixels[(7 * 8 + 7) * 4], 0);
    EXPECT_EQ(twice.pixels[7 * 4], 255);

    // Transparent pixels lend no colour to their neighbours.
    RgbaImage edge{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}};
    const RgbaImage wide = ImageResize::Resize(edge, 4, 1);
    EXPECT_EQ(wide.pixels[4 + 0], 255);
    EXPECT_GT(wide.pixels[4 + 3], 0);
    EXPECT_EQ(wide.pixels[8 + 0], 255);  // fading out, but still red
}

}  // namespace
