// Sprites and controls whose size keeps changing (a pop-in, a zoom, a pile
// growing): drawn filtered, so their edges fade through partly covered
// pixels and fine detail is averaged instead of rows being dropped, with
// nothing made again frame after frame.
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/sdl/DrawFixture.h"
#include "tests/engine/ui/UiControl.h"

using namespace engine;
using namespace sdltest;

namespace {

class ScaledSpriteDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // A canvas of one unit per pixel over the window, y up.
        world.ui().SetScreenSize(kWidth, kHeight);
        canvas = world.CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceWidth = kWidth;
        c->referenceHeight = kHeight;
    }
    /// A control showing `sprite` in a size x size rectangle at the screen's centre.
    Image* Control(const std::shared_ptr<Sprite>& sprite, float size) {
        GameObject* go =
            engine::testing::MakeControl(world, canvas, "Card", {0, 0}, {size, size}, {0.5f, 0.5f}, {0.5f, 0.5f});
        auto* image = go->AddComponent<Image>();
        image->sprite = sprite;
        return image;
    }
    static void Resize(Image& image, float size) {
        image.gameObject()->GetComponent<RectTransform>()->sizeDelta = {size, size};
    }
    /// The whole frame as RGB.
    std::vector<Rgba> Frame() const {
        std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        std::vector<Rgba> out(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < out.size(); ++i) out[i] = {px[i * 4], px[i * 4 + 1], px[i * 4 + 2], 255};
        return out;
    }
    GameObject* canvas = nullptr;
};

// How much of a pixel white covers over the background, 0..1, from its red.
float WhiteCover(Rgba c) { return static_cast<float>(c.r - kBackground.r) / static_cast<float>(255 - kBackground.r); }

// Rows of one-pixel stripes, white and black, opaque (or columns of them).
std::shared_ptr<Sprite> Stripes(int side, bool columns) {
    auto s = SolidSprite(side, side, kWhite);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((columns ? x : y) % 2 == 1) {
                uint8_t* p = &s->pixels[(static_cast<size_t>(y) * side + x) * 4];
                p[0] = p[1] = p[2] = 0;
            }
    return s;
}

TEST_F(ScaledSpriteDrawTest, ASizeInMotionBetweenPictureStepsHasEdgesThatFade) {
    // A white square held at one size, then moving to a size whose edges fall
    // on half pixels (the last frame still in motion). Each edge pixel is
    // then half covered; the nearest texel gives all or nothing (stairs
    // along a slow growth, a shimmer along a bounce).
    struct Case {
        const char* name;
        std::function<void(float)> size;  // shows the square `px` pixels wide
        float from, to;                   // pixels
    };
    auto square54 = SolidSprite(54, 54, kWhite);
    auto square108 = SolidSprite(108, 108, kWhite);
    SpriteRenderer* grown = nullptr;
    SpriteRenderer* shrunk = nullptr;
    SpriteRenderer* masked = nullptr;
    Image* control = nullptr;
    const Case cases[] = {
        {"grown past its picture",
         [&](float px) {
             if (!grown) grown = AddSprite("grown", square54, {0, 0});
             grown->transform()->SetLocalScale({px / 54, px / 54, 1});
         },
         54, 75},
        {"shrunk from a picture three times its size",
         [&](float px) {
             if (!shrunk) shrunk = AddSprite("shrunk", square108, {0, 0});
             shrunk->transform()->SetLocalScale({px / 108, px / 108, 1});
         },
         108, 37},
        {"grown through a mask",
         [&](float px) {
             if (!masked) {
                 masked = AddSprite("masked", square54, {0, 0});
                 masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
                 GameObject* m = world.CreateObject("Mask");
                 m->AddComponent<SpriteMask>()->sprite = SolidSprite(300, 170, kWhite);
             }
             masked->transform()->SetLocalScale({px / 54, px / 54, 1});
         },
         54, 71},
        {"a control popping in",
         [&](float px) {
             if (!control) control = Control(square54, px);
             Resize(*control, px);
         },
         54, 75},
    };
    for (const Case& c : cases) {
        c.size(c.from);
        Draw();
        Draw();  // held: its picture is made at this size
        for (int i = 1; i <= 6; ++i) {
            c.size(c.from + (c.to - c.from) * static_cast<float>(i) / 6);
            Draw();
        }
        Shot(std::string("scaled-") + c.name);
        const std::vector<Rgba> frame = Frame();
        auto cover = [&](int x, int y) { return WhiteCover(frame[static_cast<size_t>(y) * kWidth + x]); };
        float area = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = frame[static_cast<size_t>(y) * kWidth + x];
                // Between the background and white: no dark rim along an edge.
                ASSERT_TRUE(p.r >= kBackground.r - 1 && p.g >= kBackground.g - 1 && p.b >= kBackground.b - 1)
                    << c.name << " at " << x << ", " << y << ": " << p;
                area += cover(x, y);
            }
        EXPECT_NEAR(area, c.to * c.to, c.to * c.to * 0.01f) << c.name;
        // The edges lie at 160 +- to/2 across and 90 +- to/2 down, on half
        // pixels: the pixels they cross are about half covered, all along.
        const int lo = static_cast<int>(std::floor(160 - c.to / 2)), hi = static_cast<int>(std::floor(160 + c.to / 2));
        const int top = static_cast<int>(std::floor(90 - c.to / 2)),
                  bottom = static_cast<int>(std::floor(90 + c.to / 2));
        int stepped = 0;
        for (int k = -10; k <= 10; ++k) {
            for (float edge : {cover(lo, 90 + k), cover(hi, 90 + k), cover(160 + k, top), cover(160 + k, bottom)})
                if (edge < 0.3f || edge > 0.7f) ++stepped;
        }
        EXPECT_EQ(stepped, 0) << c.name << ": left edge pixel " << cover(lo, 90) << ", inside " << cover(lo + 1, 90)
                              << ", outside " << cover(lo - 1, 90);
        EXPECT_NEAR(cover(160, 90), 1, 0.01f) << c.name;
        // Nothing of it beyond the edge pixels.
        EXPECT_LT(cover(lo - 1, 90), 0.02f) << c.name;
        EXPECT_LT(cover(hi + 1, 90), 0.02f) << c.name;
        if (grown) grown->gameObject()->SetActive(false);
        if (shrunk) shrunk->gameObject()->SetActive(false);
        if (masked) masked->gameObject()->SetActive(false);
        if (control) control->gameObject()->SetActive(false);
    }
}

TEST_F(ScaledSpriteDrawTest, FineStripesShrinkingInMotionAverageInsteadOfDroppingRows) {
    // One-pixel stripes shrunk to 0.6 while moving: every shown pixel covers
    // 1.67 stripes, so between 40 % and 60 % of it is white. The nearest
    // texel shows whole white or black lines, some of them twice and others
    // dropped (a flicker as the size passes).
    struct Case {
        const char* name;
        bool columns, control;
    };
    const Case cases[] = {
        {"rows of a sprite", false, false},
        {"columns of a sprite", true, false},
        {"rows of a control", false, true},
    };
    for (const Case& c : cases) {
        auto art = Stripes(60, c.columns);
        SpriteRenderer* sprite = nullptr;
        Image* image = nullptr;
        auto size = [&](float px) {
            if (c.control) {
                if (!image) image = Control(art, px);
                Resize(*image, px);
            } else {
                if (!sprite) sprite = AddSprite("stripes", art, {0, 0});
                sprite->transform()->SetLocalScale({px / 60, px / 60, 1});
            }
        };
        size(60);
        Draw();
        Draw();
        for (int i = 1; i <= 4; ++i) {
            size(60 - 24 * static_cast<float>(i) / 4);  // to 36 pixels
            Draw();
        }
        Shot(std::string("stripes-") + c.name);
        const std::vector<Rgba> frame = Frame();
        // Along the line across the stripes through the middle, away from the ends.
        for (int k = -15; k <= 15; ++k) {
            const int x = c.columns ? 160 + k : 160, y = c.columns ? 90 : 90 + k;
            const Rgba p = frame[static_cast<size_t>(y) * kWidth + x];
            EXPECT_TRUE(p.r >= 0.38f * 255 && p.r <= 0.62f * 255) << c.name << " at " << x << ", " << y << ": " << p;
        }
        (c.control ? image->gameObject() : sprite->gameObject())->SetActive(false);
    }
}

// Counts what SDL allocates while installed.
std::atomic<int> g_sdlAllocations{0};
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;
void* CountingMalloc(size_t n) {
    ++g_sdlAllocations;
    return g_malloc(n);
}
void* CountingCalloc(size_t n, size_t size) {
    ++g_sdlAllocations;
    return g_calloc(n, size);
}
void* CountingRealloc(void* p, size_t n) {
    ++g_sdlAllocations;
    return g_realloc(p, n);
}
void Free(void* p) { g_free(p); }

TEST_F(ScaledSpriteDrawTest, ScaledSpritesMakeNoNewSurfaceOrTextureFrameAfterFrame) {
    // A sprite and a control bouncing without end, and a sprite held at a
    // size between picture steps: after the first frames the bouncing ones'
    // pixels are made again into the textures they have (not at the slow
    // turns of the bounce, where the size moves less than a pixel), and
    // nothing else is made at all.
    auto square = SolidSprite(54, 54, kWhite);
    SpriteRenderer* bouncing = AddSprite("bouncing", square, {-4, 0});
    SpriteRenderer* held = AddSprite("held", square, {4, 0});
    held->transform()->SetLocalScale({1.37f, 1.37f, 1});
    Image* card = Control(square, 54);
    auto frame = [&](int i) {
        const float k = 1 + 0.1f * std::sin(static_cast<float>(i) * 0.7f);
        bouncing->transform()->SetLocalScale({k, k, 1});
        Resize(*card, 54 * (2 - k));
        Draw();
    };
    for (int i = 0; i < 10; ++i) frame(i);
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    ASSERT_EQ(SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, Free), 0);
    g_sdlAllocations = 0;
    int again = 0;
    for (int i = 10; i < 60; ++i) {
        frame(i);
        const SdlRenderer::Stats& st = renderer->LastStats();
        EXPECT_EQ(st.scaled, 2) << "frame " << i;
        again += st.scaledAgain;
        EXPECT_EQ(st.texturesMade, 0) << "frame " << i;
        EXPECT_EQ(st.pictures, 0) << "frame " << i;
    }
    const int allocations = g_sdlAllocations;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
    EXPECT_GT(again, 60) << "the bounce is made again as it moves";
    // SDL made no surface (nor anything else) for 50 frames of scaled copies.
    EXPECT_EQ(allocations, 0);

    // Once it holds still it is a plain copy of its own sharp picture, and
    // its texture goes.
    Draw();
    Draw();
    EXPECT_EQ(renderer->LastStats().scaled, 0);
    EXPECT_EQ(renderer->Scalings().Count(), 0u);
    EXPECT_EQ(renderer->Controls().Scalings().Count(), 0u);
}

TEST_F(ScaledSpriteDrawTest, ASizeMovingLessThanAPixelKeepsItsLastPictureWithinAPixel) {
    // Growing a third of a pixel a frame, a sprite is filtered again only
    // once its size is a pixel or more from the last picture made; in
    // between that picture is copied 1:1 where the sprite now is, so its
    // edge stays within a pixel of where an exact picture would put it.
    auto square = SolidSprite(54, 54, kWhite);
    SpriteRenderer* growing = AddSprite("growing", square, {0, 0});
    int again = 0;
    for (int i = 0; i < 30; ++i) {
        const float px = 70 + static_cast<float>(i) / 3;  // its width on the screen
        growing->transform()->SetLocalScale({px / 54, px / 54, 1});
        Draw();
        if (i < 3) continue;
        again += renderer->LastStats().scaledAgain;
        EXPECT_EQ(renderer->LastStats().scaled, 1) << i;
        const int edge = static_cast<int>(kWidth / 2.0f + px / 2);
        EXPECT_GT(Pixel(edge - 2, kHeight / 2).r, 200) << i;
        EXPECT_LT(Pixel(edge + 2, kHeight / 2).r, 60) << i;
    }
    EXPECT_GE(again, 6);
    EXPECT_LE(again, 12) << "a picture a pixel of growth, not one a frame";
}

}  // namespace
