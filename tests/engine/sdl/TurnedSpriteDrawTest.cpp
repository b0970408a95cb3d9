// Turned and skewed sprites: smooth edges, colours that do not darken at a
// see-through border, and nothing made again frame after frame while a
// turned sprite holds still.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

class TurnedSpriteDrawTest : public DrawFixture {
protected:
    /// The whole frame as RGBA rows.
    std::vector<Rgba> Frame() const {
        std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        std::vector<Rgba> out(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < out.size(); ++i) out[i] = {px[i * 4], px[i * 4 + 1], px[i * 4 + 2], 255};
        return out;
    }
};

// How much of a pixel white covers over the background, 0..1, from its red.
float WhiteCover(Rgba c) { return static_cast<float>(c.r - kBackground.r) / static_cast<float>(255 - kBackground.r); }

TEST_F(TurnedSpriteDrawTest, SlantedEdgesFadeThroughPartlyCoveredPixels) {
    // A white square of 3 x 3 units (54 x 54 pixels) laid on the screen in
    // different ways. Along every slanted edge, pixels the edge crosses are
    // partly covered (SDL's nearest-texel turn gives only all or nothing:
    // steps), and the covered area adds up to the square's.
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&)> place;
        float area;  // in pixels
    };
    const Case cases[] = {
        {"tilted a little",
         [](SpriteRenderer& s) {
             s.transform()->SetLocalEulerAngles({0, 0, 7});
         },
         54 * 54},
        {"turned 30 degrees",
         [](SpriteRenderer& s) {
             s.transform()->SetLocalEulerAngles({0, 0, 30});
         },
         54 * 54},
        {"turned 45 degrees, mirrored",
         [](SpriteRenderer& s) {
             s.transform()->SetLocalEulerAngles({0, 0, 45});
             s.flipX = true;
         },
         54 * 54},
        {"turned and grown by half",
         [](SpriteRenderer& s) {
             s.transform()->SetLocalEulerAngles({0, 0, -20});
             s.transform()->SetLocalScale({1.5f, 1.5f, 1});
         },
         81 * 81},
        {"skewed by a stretched parent",
         [this](SpriteRenderer& s) {
             GameObject* parent = world.CreateObject("parent");
             parent->transform()->SetLocalScale({2, 1, 1});
             s.transform()->SetParent(parent->transform(), false);
             s.transform()->SetLocalEulerAngles({0, 0, 30});
         },
         2 * 54 * 54},
    };
    auto square = SolidSprite(54, 54, kWhite);
    for (const Case& c : cases) {
        SpriteRenderer* s = AddSprite("square", square, {0, 0});
        c.place(*s);
        Draw();
        Shot(std::string("turned-") + c.name);
        const std::vector<Rgba> frame = Frame();
        float area = 0;
        int rowsCrossed = 0, rowsWithPartlyCovered = 0;
        for (int y = 0; y < kHeight; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = frame[static_cast<size_t>(y) * kWidth + x];
                const float cover = WhiteCover(p);
                // Between the background and white, channel by channel:
                // nothing darker or of another hue along an edge.
                ASSERT_TRUE(p.r >= kBackground.r - 1 && p.g >= kBackground.g - 1 && p.b >= kBackground.b - 1)
                    << c.name << " at " << x << ", " << y << ": " << p;
                ASSERT_NEAR(p.g, p.r, 2) << c.name << " at " << x << ", " << y;
                area += cover;
                if (cover > 0.02f) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            // A row well inside the shape's height: its leftmost covered
            // pixels fade in rather than start at full cover.
            if (first < 0 || last - first < 8) continue;
            ++rowsCrossed;
            const float edge = WhiteCover(frame[static_cast<size_t>(y) * kWidth + first]);
            if (edge < 0.9f) ++rowsWithPartlyCovered;
        }
        EXPECT_NEAR(area, c.area, c.area * 0.01f) << c.name;
        ASSERT_GT(rowsCrossed, 40) << c.name;
        // Where the edge crosses a pixel row near its corner (or nearly
        // along a pixel boundary) a row may start fully covered; most do not.
        EXPECT_GT(rowsWithPartlyCovered, rowsCrossed * 3 / 4) << c.name;
        GameObject* root = s->gameObject();
        while (root->Parent()) root = root->Parent();
        root->SetActive(false);
    }
}

TEST_F(TurnedSpriteDrawTest, SeeThroughBordersDoNotDarkenTheEdge) {
    // White with a border of see-through black pixels: filtering that mixes
    // colour without weighing it by alpha draws a dark rim.
    auto framed = SolidSprite(60, 60, kWhite);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 3 || y < 3 || x >= 57 || y >= 57) {
                uint8_t* p = &framed->pixels[(static_cast<size_t>(y) * 60 + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 0;
            }
    SpriteRenderer* s = AddSprite("framed", framed, {0, 0});
    s->transform()->SetLocalEulerAngles({0, 0, 33});
    Draw();
    int partly = 0;
    for (const Rgba& p : Frame()) {
        ASSERT_GE(p.r, kBackground.r - 1) << p;
        ASSERT_GE(p.b, kBackground.b - 1) << p;
        const float cover = WhiteCover(p);
        if (cover > 0.05f && cover < 0.95f) ++partly;
    }
    // The white square's edge is 4 x 54 pixels long.
    EXPECT_GT(partly, 150);
    // A tint and a fade still apply to the turned picture.
    s->color = {0, 0, 1, 0.5f};
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {26, 26, 179}, 3)) << At({0, 0});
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

TEST_F(TurnedSpriteDrawTest, TurnedSpritesMakeNoNewSurfaceOrTextureFrameAfterFrame) {
    // A tilted tool that holds still, one turning without end, and one
    // tilted and fading: after the first frames nothing is made again but
    // the turning one's pixels (into the texture it has).
    auto square = SolidSprite(54, 54, kWhite);
    SpriteRenderer* still = AddSprite("still", square, {-5, 0});
    still->transform()->SetLocalEulerAngles({0, 0, 30});
    SpriteRenderer* turning = AddSprite("turning", square, {0, 0});
    SpriteRenderer* fading = AddSprite("fading", square, {5, 0});
    fading->transform()->SetLocalEulerAngles({0, 0, -12});
    float angle = 0;
    auto frame = [&](int i) {
        angle += 7;
        turning->transform()->SetLocalEulerAngles({0, 0, angle});
        // Kept below 1: SDL notes each switch between a modulated and a plain
        // copy of a texture in a list node of its own (16 bytes, no surface).
        fading->color.a = 0.9f - 0.01f * static_cast<float>(i % 50);
        Draw();
    };
    // Long enough for the turning one to pass its widest (45 degrees).
    for (int i = 0; i < 10; ++i) frame(i);
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    ASSERT_EQ(SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, Free), 0);
    g_sdlAllocations = 0;
    for (int i = 10; i < 60; ++i) {
        frame(i);
        const SdlRenderer::Stats& st = renderer->LastStats();
        EXPECT_EQ(st.turned, 3) << "frame " << i;
        EXPECT_EQ(st.turnedAgain, 1) << "frame " << i;  // the turning one alone
        EXPECT_EQ(st.texturesMade, 0) << "frame " << i;
        EXPECT_EQ(st.pictures, 0) << "frame " << i;
        EXPECT_EQ(st.sdlTurns, 0) << "frame " << i;
    }
    const int allocations = g_sdlAllocations;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
    // SDL made no surface (nor anything else) for 50 frames of turned copies.
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(renderer->Turns().Count(), 3u);
}

TEST_F(TurnedSpriteDrawTest, ATurnedSpriteHiddenForAWhileIsShownAgainFromWhatItHad) {
    // A sprite layer bakes its turned pieces and draws them live again when
    // its picture is drawn anew (a bite, a zoom); a piece hidden and shown
    // the same way keeps its texture and pixels for a while, and only long
    // hidden lets them go.
    auto square = SolidSprite(54, 54, kWhite);
    SpriteRenderer* tilted = AddSprite("tilted", square, {0, 0});
    tilted->transform()->SetLocalEulerAngles({0, 0, 30});
    Draw();
    Draw();
    ASSERT_EQ(renderer->Turns().Count(), 1u);
    struct Case {
        int hiddenFrames;
        int texturesMade, turnedAgain;
    };
    const Case cases[] = {{1, 0, 0}, {10, 0, 0}, {60, 1, 1}};
    for (const Case& c : cases) {
        tilted->gameObject()->SetActive(false);
        for (int i = 0; i < c.hiddenFrames; ++i) Draw();
        tilted->gameObject()->SetActive(true);
        Draw();
        EXPECT_EQ(renderer->LastStats().turned, 1) << c.hiddenFrames;
        EXPECT_EQ(renderer->LastStats().texturesMade, c.texturesMade) << c.hiddenFrames;
        EXPECT_EQ(renderer->LastStats().turnedAgain, c.turnedAgain) << c.hiddenFrames;
        EXPECT_EQ(At({0, 0}), kWhite) << c.hiddenFrames;
    }
}

}  // namespace

TEST_F(TurnedSpriteDrawTest, ATurnedSpriteThatMovesOrChangesByLessThanAPixelKeepsItsPixels) {
    // A topping lying askew on a pizza that is carried, or that hums with
    // its oven, keeps the pixels it has, moved by whole pixels: every corner
    // stays within a pixel of where it should be. Growing or turning by more
    // makes them again.
    auto square = SolidSprite(54, 54, kWhite);
    struct Case {
        const char* name;
        float pixelsPerFrame;  // carried to the right
        float growth;          // of its size a frame
        float turn;            // degrees a frame
        int atMost, atLeast;   // times made again in 30 frames
    };
    const Case cases[] = {
        {"carried", 0.37f, 0, 0, 0, 0},
        {"humming", 0.2f, 0.004f, 0, 4, 0},
        {"growing", 0, 0.03f, 0, 30, 30},
        {"turning", 0, 0, 2, 30, 30},
    };
    for (const Case& c : cases) {
        SpriteRenderer* piece = AddSprite(c.name, square, {0, 0});
        piece->transform()->SetLocalEulerAngles({0, 0, 30});
        Draw();
        int again = 0;
        for (int i = 1; i <= 30; ++i) {
            const float x = c.pixelsPerFrame * static_cast<float>(i) / kPixelsPerUnit;
            // A hum goes back and forth: up for five frames, down for five.
            const float size = c.name == std::string("humming")
                                   ? 1 + c.growth * static_cast<float>(std::min(i % 10, 10 - i % 10))
                                   : 1 + c.growth * static_cast<float>(i);
            piece->transform()->SetLocalPosition({x, 0, 0});
            piece->transform()->SetLocalScale({size, size, 1});
            piece->transform()->SetLocalEulerAngles({0, 0, 30 + c.turn * static_cast<float>(i)});
            Draw();
            again += renderer->LastStats().turnedAgain;
            ASSERT_EQ(renderer->LastStats().turned, 1) << c.name << " " << i;
            // Its middle is white, and just past the tip of its widest
            // corner (the half diagonal, 38 pixels at 45 degrees; less at 30)
            // is still background.
            EXPECT_EQ(At({x, 0}), kWhite) << c.name << " " << i;
            const float reach = 27 * size * 1.42f / kPixelsPerUnit;
            EXPECT_EQ(At({x + reach + 2 / kPixelsPerUnit, 0}), kBackground) << c.name << " " << i;
        }
        EXPECT_LE(again, c.atMost) << c.name;
        EXPECT_GE(again, c.atLeast) << c.name;
        piece->gameObject()->SetActive(false);
        Draw();
    }
}
