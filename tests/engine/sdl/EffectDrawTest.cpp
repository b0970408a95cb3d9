#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScratchCard.h"
#include "engine/render/ScreenBarsFilter.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

class EffectDrawTest : public DrawFixture {};

// SDL's allocations while counting (surfaces among them).
int g_sdlAllocations = 0;
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;
void* SDLCALL CountingMalloc(size_t n) { return ++g_sdlAllocations, g_malloc(n); }
void* SDLCALL CountingCalloc(size_t n, size_t size) { return ++g_sdlAllocations, g_calloc(n, size); }
void* SDLCALL CountingRealloc(void* p, size_t n) { return ++g_sdlAllocations, g_realloc(p, n); }
void SDLCALL Free(void* p) { g_free(p); }

TEST_F(EffectDrawTest, BarsCloseThePictureFromTheEdges) {
    AddSprite("Backdrop", SolidSprite(400, 200, kWhite), {0, 0});
    auto* bars = camera->gameObject()->AddComponent<ScreenBarsFilter>();
    bars->Smooth = 0.01f;
    const Vec2 centre{160, 90};
    const Vec2 corners[] = {{1, 1}, {318, 1}, {1, 178}, {318, 178}};
    const Vec2 edges[] = {{160, 1}, {1, 90}};
    struct Case {
        float size;
        bool enabled;
        Rgba centre, corners, edges;
    };
    const Case cases[] = {
        {0, true, kBlack, kBlack, kBlack},     // closed
        {0.8f, true, kWhite, kWhite, kWhite},  // open
        {0.4f, true, kWhite, kBlack, kBlack},  // half way: a window in the middle
        {0, false, kWhite, kWhite, kWhite},    // not drawn while disabled
    };
    for (const Case& c : cases) {
        bars->Size = c.size;
        bars->SetEnabled(c.enabled);
        Draw();
        Shot("bars-" + std::to_string(c.size) + (c.enabled ? "" : "-off"));
        EXPECT_EQ(Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), c.centre) << c.size;
        for (Vec2 p : corners) EXPECT_EQ(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), c.corners) << c.size;
        for (Vec2 p : edges)
            EXPECT_TRUE(Near(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), c.edges, 12)) << c.size;
    }
    // The texture is remade only when a value changes.
    bars->SetEnabled(true);
    bars->Size = 0.3f;
    Draw();
    const int remakes = renderer->Bars().Remakes();
    Draw();
    Draw();
    EXPECT_EQ(renderer->Bars().Remakes(), remakes);
    bars->StretchX = 1.5f;
    Draw();
    EXPECT_EQ(renderer->Bars().Remakes(), remakes + 1);
}

TEST_F(EffectDrawTest, BarsDarkenEachPixelAsTheFilterSays) {
    // Every pixel, both halves of the screen and both sides of the middle,
    // as dark as the filter is at its centre (the overlay is spread from a
    // coarser grid, hence the tolerance), for windows stretched either way.
    AddSprite("Backdrop", SolidSprite(400, 200, kWhite), {0, 0});
    auto* bars = camera->gameObject()->AddComponent<ScreenBarsFilter>();
    bars->Smooth = 0.1f;
    struct Case {
        float size, stretchX, stretchY;
    };
    for (const Case c : {Case{0.2f, 1, 1}, Case{0.45f, 1.4f, 1}, Case{0.6f, 1, 1.3f}}) {
        bars->Size = c.size;
        bars->StretchX = c.stretchX;
        bars->StretchY = c.stretchY;
        Draw();
        int worst = 0, worstX = 0, worstY = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Vec2 uv{(static_cast<float>(x) + 0.5f) / kWidth, 1 - (static_cast<float>(y) + 0.5f) / kHeight};
                const int expected = static_cast<int>(std::lround(255 * (1 - bars->DarknessAt(uv))));
                const int off = std::abs(Pixel(x, y).r - expected);
                if (off > worst) worst = off, worstX = x, worstY = y;
            }
        EXPECT_LE(worst, 20) << "size " << c.size << " at " << worstX << ", " << worstY;
    }
}

TEST_F(EffectDrawTest, LinesHaveTheirWidthAndColours) {
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {4, 0, 0}};
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 1, 0, 1};
    Draw();
    Shot("line-straight");
    EXPECT_TRUE(Near(At({-3.9f, 0}), kRed, 10)) << At({-3.9f, 0});
    EXPECT_TRUE(Near(At({3.9f, 0}), kGreen, 10)) << At({3.9f, 0});
    EXPECT_EQ(At({0, 0.2f}).b, 0);  // inside the width
    EXPECT_EQ(At({0, 0.4f}), kBackground);
    EXPECT_EQ(At({4.3f, 0}), kBackground);

    // A closed square in local space, moved with its object.
    line->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    line->loop = true;
    line->useWorldSpace = false;
    line->startColor = line->endColor = {0, 0, 1, 1};
    line->startWidth = line->endWidth = 0.2f;
    line->transform()->SetPosition({3, 0, 0});
    Draw();
    Shot("line-square");
    for (Vec2 p : {Vec2{3, -1}, Vec2{4, 0}, Vec2{3, 1}, Vec2{2, 0}, Vec2{4, 1}})
        EXPECT_EQ(At(p), kBlue) << p.x << ", " << p.y;
    EXPECT_EQ(At({3, 0}), kBackground);
}

// Points `step` apart from `from` to `to`, as a cutter moving a little each
// frame leaves them.
std::vector<Vec3> Walk(Vec2 from, Vec2 to, float step) {
    std::vector<Vec3> points;
    const float length = Distance(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 0; i <= steps; ++i) {
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        points.push_back({p.x, p.y, 0});
    }
    return points;
}

TEST_F(EffectDrawTest, SeeThroughLinesLayTheirColourOnceAlongTheWholeStroke) {
    auto* line = world.CreateObject("Cut")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = {1, 0, 0, 0.8f};
    // Red at 0.8 over the background, as it should show everywhere inside.
    const Rgba once{214, 10, 20};
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        std::vector<Vec2> inside;  // places under the stroke, some where pieces overlap
    };
    std::vector<Vec3> hairpin = Walk({-6, 0}, {5, 0}, 0.05f);
    for (const Vec3& p : Walk({5, 0.15f}, {-6, 0.15f}, 0.05f)) hairpin.push_back(p);
    std::vector<Vec3> zigzag;
    for (int i = 0; i < 8; ++i) zigzag.push_back({-6 + 1.5f * static_cast<float>(i), i % 2 ? 1.5f : -1.5f, 0});
    std::vector<Vec2> alongX, alongDiagonal, zigzagCorners;
    for (float x = -5.5f; x <= 4.5f; x += 1 / kPixelsPerUnit) alongX.push_back({x, 0.05f});
    for (float s = -3.5f; s <= 3.5f; s += 1 / kPixelsPerUnit) alongDiagonal.push_back({s, s * 0.5f});
    for (const Vec3& p : zigzag) zigzagCorners.push_back(p.xy());
    const Case cases[] = {
        {"steps under a pixel", Walk({-6, 0}, {5, 0}, 0.05f), alongX},
        {"a cutter's steps, slanted", Walk({-4, -2}, {4, 2}, 0.08f), alongDiagonal},
        {"back over itself", hairpin, alongX},
        {"sharp turns", zigzag, zigzagCorners},
    };
    for (const Case& c : cases) {
        line->positions = c.points;
        Draw();
        Shot(std::string("line-") + c.name);
        for (Vec2 p : c.inside)
            ASSERT_TRUE(Near(At(p), once, 2)) << c.name << " at " << p.x << ", " << p.y << ": " << At(p);
    }
}

TEST_F(EffectDrawTest, LinesHaveRoundEndsAndSmoothEdges) {
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {4, 0, 0}};
    line->startWidth = line->endWidth = 2;
    line->startColor = line->endColor = {1, 1, 1, 1};
    Draw();
    EXPECT_EQ(At({4.7f, 0}), kWhite);          // the end goes on half the width past the last point...
    EXPECT_EQ(At({4.8f, 0.8f}), kBackground);  // ...round: not out to the corners
    EXPECT_EQ(At({-4.8f, -0.8f}), kBackground);

    // Across a slanted line's edge the colour goes over in between, not in one step.
    line->positions = {{-4, -2, 0}, {4, 2, 0}};
    line->startWidth = line->endWidth = 0.5f;
    Draw();
    Shot("line-slanted");
    int between = 0;
    for (int y = 60; y < 120; ++y) {
        const Rgba c = Pixel(160, y);
        between += c != kWhite && c != kBackground;
    }
    EXPECT_GE(between, 2);
    EXPECT_LE(between, 4);  // a pixel or so each side, not a blur
}

TEST_F(EffectDrawTest, LinePicturesArePaintedAgainOnlyWhenTheLineChanges) {
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = Walk({-3, 0}, {0, 0}, 0.1f);
    line->startWidth = line->endWidth = 0.5f;
    Draw();
    const ShapeDrawer& shapes = renderer->Shapes();
    const int painted = shapes.StrokesPainted();
    Draw();
    Draw();
    EXPECT_EQ(shapes.StrokesPainted(), painted);
    // A point more, as the cutter goes on: painted again, drawn to the new end.
    line->positions.push_back({1, 0, 0});
    Draw();
    EXPECT_EQ(shapes.StrokesPainted(), painted + 1);
    EXPECT_EQ(At({0.9f, 0}), kWhite);
    line->startColor = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(shapes.StrokesPainted(), painted + 2);
    // The camera moved: the line lies elsewhere on screen.
    camera->transform()->SetPosition({0.5f, 0, -10});
    Draw();
    EXPECT_EQ(shapes.StrokesPainted(), painted + 3);
    // A line no longer drawn lets its picture go.
    EXPECT_EQ(shapes.StrokesKept(), 1);
    line->SetEnabled(false);
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(shapes.StrokesKept(), 0);
}

TEST_F(EffectDrawTest, ParticlesDrawAsSoftDotsOrTheirSprite) {
    auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startSize = 1;
    ps->startColor = {0, 1, 0, 1};
    ps->transform()->SetPosition({-2, 0, 0});
    ps->Emit(1);
    Draw();
    EXPECT_EQ(At({-2, 0}), kGreen);           // the dot's solid core
    EXPECT_EQ(At({-2, 0.55f}), kBackground);  // past its rim
    EXPECT_EQ(renderer->LastStats().particles, 1);

    ps->sprite = SolidSprite(18, 18, kWhite);
    ps->startColor = {1, 0, 0, 1};
    ps->Clear();
    ps->Emit(1);
    Draw();
    Shot("particles-sprite");
    EXPECT_EQ(At({-2.4f, 0.4f}), kRed);  // the square sprite's corner, where a dot would be clear

    // Grown and half past the screen's left edge (confetti falling off it):
    // what shows is drawn, and SDL makes no temporary copy of the whole.
    ps->startSize = 1.7f;
    ps->transform()->SetPosition({-8.9f, 0, 0});
    ps->Clear();
    ps->Emit(1);
    Draw();
    SDL_RenderFlush(window.Renderer());
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    ASSERT_EQ(SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, Free), 0);
    g_sdlAllocations = 0;
    Draw();
    SDL_RenderFlush(window.Renderer());
    const int allocations = g_sdlAllocations;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(Pixel(0, 90), kRed);
    EXPECT_EQ(Pixel(14, 90), kRed);
    EXPECT_EQ(Pixel(17, 90), kBackground);
}

TEST_F(EffectDrawTest, ScratchCardsShowTheirSurfaceWhereTheMaskCoversIt) {
    auto* card = world.CreateObject("Card")->AddComponent<ScratchCard>();
    card->SetSurfaceSprite(SolidSprite(72, 72, kRed));  // 4 x 4 units, mask 72 x 72
    card->brushSize = 9;                                // half a unit
    Draw();
    EXPECT_EQ(At({0, 0}), kRed);
    EXPECT_EQ(renderer->Cards().PixelsWritten(), 72u * 72u);

    card->EraseAt({0, 0});
    Draw();
    Shot("scratch-erased");
    EXPECT_EQ(At({0, 0}), kBackground);
    EXPECT_EQ(At({1.5f, 1.5f}), kRed);
    // The rub's edge is drawn soft: half way between at the brush's radius.
    const auto edge = At({0.5f, 0});
    EXPECT_NE(edge, kRed);
    EXPECT_NE(edge, kBackground);
    // Only the brush's rectangle (and its soft edge) was written again.
    const unsigned again = 20 + 2 * ScratchCardDrawer::kFeather;
    EXPECT_LE(renderer->Cards().PixelsWritten(), 72u * 72u + again * again);

    Draw();  // nothing changed: nothing written
    EXPECT_LE(renderer->Cards().PixelsWritten(), 72u * 72u + again * again);

    card->Clear();
    Draw();
    EXPECT_EQ(At({1.5f, 1.5f}), kBackground);
    card->mode = ScratchMode::Restore;
    card->EraseAt({1.5f, 1.5f});
    Draw();
    EXPECT_EQ(At({1.5f, 1.5f}), kRed);
}

TEST_F(EffectDrawTest, AScaledScratchCardIsFilteredWhenItChangesAndCopiedAsItIsBetween) {
    // Shown at one and a half times its mask's size on the software renderer
    // (which scales to the nearest texel): drawn from a filtered copy made
    // again only when the card changes. SDL's own linear copy went through a
    // temporary surface of the whole card every frame.
    auto* card = world.CreateObject("Card")->AddComponent<ScratchCard>();
    card->SetSurfaceSprite(SolidSprite(72, 72, kRed));  // 4 x 4 units, shown 6 x 6
    card->transform()->SetLocalScale({1.5f, 1.5f, 1});
    card->brushSize = 9;
    Draw();
    EXPECT_EQ(At({0, 0}), kRed);
    EXPECT_EQ(At({2.8f, -2.8f}), kRed);
    EXPECT_EQ(At({3.2f, -3.2f}), kBackground);
    EXPECT_EQ(renderer->LastStats().scaled, 1);
    EXPECT_EQ(renderer->LastStats().scaledAgain, 1);

    Draw();  // nothing changed: the filtered copy is copied as it is
    EXPECT_EQ(renderer->LastStats().scaled, 1);
    EXPECT_EQ(renderer->LastStats().scaledAgain, 0);
    EXPECT_EQ(renderer->LastStats().texturesMade, 0);
    EXPECT_EQ(At({0, 0}), kRed);

    const size_t bytes = renderer->PictureBytes();
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    ASSERT_EQ(SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, Free), 0);
    g_sdlAllocations = 0;
    for (int i = 0; i < 6; ++i) {  // a rub across the middle, a change a frame
        card->EraseAt({-1.5f + 0.6f * static_cast<float>(i), 0});
        Draw();
        SDL_RenderFlush(window.Renderer());  // the software renderer's copies run here
        EXPECT_EQ(renderer->LastStats().scaledAgain, 1) << i;
        EXPECT_EQ(renderer->LastStats().texturesMade, 0) << i;
    }
    for (int i = 0; i < 3; ++i) {  // and held still
        Draw();
        SDL_RenderFlush(window.Renderer());
    }
    const int allocations = g_sdlAllocations;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
    EXPECT_EQ(allocations, 0);  // no temporary surface, nor anything else of SDL's
    Shot("scratch-scaled-rubbed");
    EXPECT_EQ(At({0, 0}), kBackground);
    EXPECT_EQ(At({0, 2.5f}), kRed);
    // Each change was filtered into the card's copy of before: none piled up.
    EXPECT_EQ(renderer->PictureBytes(), bytes);
}

TEST_F(EffectDrawTest, DotsAreDrawnAtTheSizeTheyShowWithoutTemporaryCopies) {
    // The software renderer scales to the nearest texel, and its linear mode
    // went through a temporary surface for every particle: dots come from a
    // picture of each whole size instead, made the first time it shows.
    auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startColor = {0, 1, 0, 1};
    const float sizes[] = {0.5f, 0.8f, 1.3f, 2.2f};  // 9 to 40 pixels across
    auto show = [&](float size) {
        ps->Clear();
        ps->startSize = size;
        ps->Emit(1);
        Draw();
        SDL_RenderFlush(window.Renderer());
    };
    for (float size : sizes) {
        show(size);
        EXPECT_EQ(At({0, 0}), kGreen) << size;                     // the solid core
        EXPECT_EQ(At({size / 2 + 0.1f, 0}), kBackground) << size;  // past the rim
        EXPECT_NE(At({size * 0.4f, 0}), kGreen) << size;           // the rim fades
    }
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    ASSERT_EQ(SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, Free), 0);
    g_sdlAllocations = 0;
    for (float size : sizes) show(size);
    const int allocations = g_sdlAllocations;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(renderer->LastStats().particles, 1);
}

}  // namespace
