/*
 * Builds small scenes, draws them and reads single pixels back to check placement, stacking order,
 * tint, culling, zoom, screenshots and the skipped clear. The view is 320 x 180 pixels at 18
 * pixels per unit, with the world's origin at its middle, so expected pixels can be worked out by
 * hand. At takes a position in world units and Pixel one in screen pixels; both read what the last
 * Draw left, so a change to the scene shows only after another Draw. Tests that loop over cases
 * switch the objects of one case off before the next.
 */
#include <cstdio>
#include <functional>
#include <vector>

#include <SDL_image.h>

#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SpriteDrawTest : public DrawFixture {};

TEST_F(SpriteDrawTest, SpritesLandWhereTheirTransformsPutThem) {
    // 2 x 1 units: red on the left, green on the right.
    auto twoTone = TwoToneSprite(36, 18, kRed, kGreen);
    auto cornered = TwoToneSprite(36, 18, kRed, kGreen);
    // Position now means the bottom-left corner: at (2, 1) the sprite covers x 2 to 4 and y 1 to
    // 2.
    cornered->pivot = {0, 0};
    struct Probe {
        Vec2 at;
        Rgba colour;
    };
    struct Case {
        const char* name;
        // Called when its case comes up, so that objects of later cases are not yet in the
        // picture. It returns the renderer, from which the loop finds what to switch off.
        std::function<SpriteRenderer*()> build;
        std::vector<Probe> probes;
    };
    // Sine and cosine of 45 degrees.
    const float c45 = 0.70710678f;
    // Probes are in world units and stay clear of edges, where blending could blur the colour. In
    // the plain case the sprite covers x 1 to 3 and y 0.5 to 1.5, so 1.5 is the middle of the red
    // half and 3.3 is just outside.
    const Case cases[] = {
        {"plain",
         [&] {
             return AddSprite("s", twoTone, {2, 1});
         },
         {{{1.5f, 1}, kRed}, {{2.5f, 1}, kGreen}, {{2, 1.7f}, kBackground}, {{3.3f, 1}, kBackground}}},
        {"flipX mirrors about the pivot",
         [&] {
             auto* s = AddSprite("s", twoTone, {2, 1});
             s->flipX = true;
             return s;
         },
         {{{1.5f, 1}, kGreen}, {{2.5f, 1}, kRed}}},
        {"pivot at the bottom-left corner",
         [&] {
             return AddSprite("s", cornered, {2, 1});
         },
         {{{2.5f, 1.5f}, kRed}, {{3.5f, 1.5f}, kGreen}, {{1.5f, 1.5f}, kBackground}, {{2.5f, 0.7f}, kBackground}}},
        {"a quarter turn counter-clockwise",
         [&] {
             // The middle of the red half lies 0.5 left of the pivot; a quarter turn
             // counter-clockwise takes it to 0.5 below, which is (2, 0.5).
             auto* s = AddSprite("s", twoTone, {2, 1});
             s->transform()->SetLocalEulerAngles({0, 0, 90});
             return s;
         },
         {{{2, 0.5f}, kRed}, {{2, 1.5f}, kGreen}, {{2.7f, 1}, kBackground}}},
        {"mirrored by a negative scale",
         [&] {
             auto* s = AddSprite("s", twoTone, {2, 1});
             s->transform()->SetLocalScale({-1, 1, 1});
             return s;
         },
         {{{1.5f, 1}, kGreen}, {{2.5f, 1}, kRed}}},
        {"scaled twice",
         [&] {
             auto* s = AddSprite("s", twoTone, {2, 1});
             s->transform()->SetLocalScale({2, 2, 1});
             return s;
         },
         {{{0.3f, 1.8f}, kRed}, {{3.7f, 0.2f}, kGreen}, {{-0.3f, 1}, kBackground}}},
        {"under a parent turned half",
         [&] {
             // The half turn takes (2, 1) to (-2, -1) and also swaps the halves, so red is now on
             // the right, at -1.5.
             GameObject* parent = world.CreateObject("parent");
             parent->transform()->SetLocalEulerAngles({0, 0, 180});
             return AddSprite("s", twoTone, {2, 1}, parent->transform());
         },
         {{{-1.5f, -1}, kRed}, {{-2.5f, -1}, kGreen}}},
        {"skewed by a stretched parent",
         [&] {
             // The child turns first and the parent then doubles x, which makes a slanted shape no
             // rotated rectangle can match. The red middle (-0.5, 0) turns to (-0.354, -0.354) and
             // stretches to (-0.707, -0.354). The third probe traces back to (-0.25, 0.3) in the
             // sprite, still red but away from its centre line.
             GameObject* parent = world.CreateObject("parent");
             parent->transform()->SetLocalScale({2, 1, 1});
             auto* s = AddSprite("s", twoTone, {0, 0}, parent->transform());
             s->transform()->SetLocalEulerAngles({0, 0, 45});
             return s;
         },
         {{{-2 * 0.5f * c45, -0.5f * c45}, kRed}, {{2 * 0.5f * c45, 0.5f * c45}, kGreen}, {{-0.778f, 0.035f}, kRed}}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* s = c.build();
        Draw();
        Shot(std::string("placement-") + c.name);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(p.at), p.colour)) << c.name << " at " << p.at.x << ", " << p.at.y << ": " << At(p.at);
        // Climbs to the topmost object, so that a case with a parent is switched off whole and the
        // next is drawn alone.
        GameObject* root = s->gameObject();
        while (root->Parent()) root = root->Parent();
        root->SetActive(false);
    }
}

TEST_F(SpriteDrawTest, LayerThenOrderThenHierarchyDecideWhatIsOnTop) {
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool aOnTop;  // A is made first, so it comes first in the hierarchy
    };
    // The first two rows show that the layer beats a higher order. The fourth ties on both, so B
    // wins for coming later in the hierarchy. The last has a negative order, which lies below 0
    // and above no lower one.
    const Case cases[] = {
        {"Default", 5, "Dragging", 0, false}, {"Dragging", 0, "Default", 5, true},   {"Default", 2, "Default", 1, true},
        {"Default", 1, "Default", 1, false},  {"Dragging", 3, "Dragging", -1, true},
    };
    for (const Case& c : cases) {
        SpriteRenderer* a = AddSprite("A", SolidSprite(18, 18, kRed), {0, 0});
        SpriteRenderer* b = AddSprite("B", SolidSprite(18, 18, kGreen), {0, 0});
        a->sortingLayerName = c.layerA, a->sortingOrder = c.orderA;
        b->sortingLayerName = c.layerB, b->sortingOrder = c.orderB;
        Draw();
        EXPECT_EQ(At({0, 0}), c.aOnTop ? kRed : kGreen)
            << c.layerA << " " << c.orderA << " against " << c.layerB << " " << c.orderB;
        // Both stay in the world but are no longer drawn, so they cannot cover the next pair at
        // the same spot.
        a->gameObject()->SetActive(false);
        b->gameObject()->SetActive(false);
    }
    // A child comes after its parent in the hierarchy.
    SpriteRenderer* parent = AddSprite("Parent", SolidSprite(18, 18, kRed), {0, 0});
    AddSprite("Child", SolidSprite(18, 18, kBlue), {0, 0}, parent->transform());
    Draw();
    EXPECT_EQ(At({0, 0}), kBlue);
}

TEST_F(SpriteDrawTest, ColourTintsAndAlphaBlends) {
    SpriteRenderer* s = AddSprite("s", SolidSprite(18, 18, kWhite), {0, 0});
    s->color = {1, 0, 0, 0.5f};
    Draw();
    // Half of 255 red gives about 128, and half of the background adds about 25, 26 and 51. The
    // tolerance of 3 takes up rounding in the blend.
    EXPECT_TRUE(Near(At({0, 0}), {153, 26, 51}, 3)) << At({0, 0});
    s->color = {0, 1, 0, 0};
    Draw();
    EXPECT_EQ(At({0, 0}), kBackground);
    // White at full alpha would show at once, so the background below proves that the disabled
    // renderer is left out.
    s->SetEnabled(false);
    s->color = Color::White();
    Draw();
    EXPECT_EQ(At({0, 0}), kBackground);
}

TEST_F(SpriteDrawTest, ObjectsOutsideTheViewAreSkipped) {
    // The view reaches 160 / 18, about 8.9 units, to either side, so x 40 is far outside.
    AddSprite("far", SolidSprite(18, 18, kRed), {40, 0});
    // It spans x -10.5 to -8.5 and the view begins at about -8.9, so the leftmost pixel column
    // lies on it. Culling by the centre alone would lose it.
    AddSprite("edge", SolidSprite(36, 36, kRed), {-9.5f, 0});  // half of it shows at the left edge
    AddSprite("in", SolidSprite(18, 18, kRed), {0, 0});
    Draw();
    // Counts the culled ones too: 3 is 1 culled and 2 drawn.
    EXPECT_EQ(renderer->LastStats().renderers, 3);
    EXPECT_EQ(renderer->LastStats().culled, 1);
    EXPECT_EQ(renderer->LastStats().drawn, 2);
    EXPECT_EQ(Pixel(0, 90), kRed);
    // The camera follows: now the far one shows and the others are out.
    camera->transform()->SetPosition({40, 0, -10});
    Draw();
    // The view now spans about x 31 to 49, which leaves out the two sprites near the origin.
    EXPECT_EQ(renderer->LastStats().culled, 2);
    EXPECT_EQ(At({40, 0}), kRed);
}

TEST_F(SpriteDrawTest, WiderScreensShowMoreWidthAndTheSameHeight) {
    // A sprite 10 units tall fills the view's height whatever the aspect.
    AddSprite("tall", SolidSprite(18, 180, kRed), {0, 0});
    AddSprite("right", SolidSprite(18, 18, kGreen), {8, 0});
    Draw();
    // The sprite is 10 units, or 180 pixels, tall. Rows 1 and 178 are one pixel inside the top and
    // bottom edges.
    EXPECT_EQ(Pixel(160, 1), kRed);
    EXPECT_EQ(Pixel(160, 178), kRed);
    EXPECT_EQ(Pixel(160 + 8 * 18, 90), kGreen);
    // This is half the view's height: 2.5 shows 5 units in 180 pixels, where the 10 units before
    // gave 18 pixels each.
    camera->orthographicSize = 2.5f;  // zoomed in twice: 36 pixels per unit
    Draw();
    EXPECT_EQ(Pixel(160, 1), kRed);
    // Two units right of the middle is column 232, past the tall sprite, which now ends at 178.
    // The green one has moved off the screen.
    EXPECT_EQ(Pixel(160 + 2 * 36, 90), kBackground);
}

TEST_F(SpriteDrawTest, ScreenshotsHoldTheFrameLastDrawn) {
    AddSprite("s", TwoToneSprite(36, 18, kRed, kGreen), {0, 0});
    Draw();
    // The screenshot is taken after the frame was presented, so it must not depend on a back
    // buffer still holding it.
    renderer->Present();
    const std::string file = ::testing::TempDir() + "/pizza-shot.png";
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Brings the file's pixels into a known byte order, whatever layout the PNG loaded with.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kWidth);
    EXPECT_EQ(rgba->h, kHeight);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgba{p[0], p[1], p[2]};
    };
    // Nine pixels are half a unit, the middle of either half of the sprite.
    EXPECT_EQ(pixel(160 - 9, 90), kRed);
    EXPECT_EQ(pixel(160 + 9, 90), kGreen);
    EXPECT_EQ(pixel(5, 5), kBackground);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::remove(file.c_str());

    // The folder does not exist, so the save must return false and say why, not just leave no
    // file.
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

TEST_F(SpriteDrawTest, AnOpaqueBackgroundOverTheWholeScreenSavesTheClear) {
    // 320 x 180 pixels is the whole view.
    struct Case {
        const char* what;
        int w, h;
        Vec2 at;
        Rgba colour;
        float alpha;
        // How many clears the frame should need: 0 only when one opaque sprite hides every pixel.
        int clears;
        Vec2 probe;  // a screen pixel
        Rgba seen;
    };
    // At 318 pixels the sprite covers columns 1 to 318, so column 0 needs the clear. Moved by 3
    // units, or 54 pixels, it leaves the left strip bare. The larger one is moved by 18 but runs
    // from -22 to 378 and still covers. Alpha in the sprite's pixels and alpha in its tint each
    // let the background through, so either one brings the clear back.
    const Case cases[] = {
        {"covers", 320, 180, {0, 0}, kGreen, 1, 0, {0, 0}, kGreen},
        {"larger", 400, 220, {1, 0}, kGreen, 1, 0, {319, 179}, kGreen},
        {"a pixel short", 318, 180, {0, 0}, kGreen, 1, 1, {0, 90}, kBackground},
        {"see-through", 320, 180, {0, 0}, {0, 255, 0, 128}, 1, 1, {160, 90}, {25, 153, 51}},
        {"faded", 320, 180, {0, 0}, kGreen, 0.5f, 1, {160, 90}, {25, 153, 51}},
        {"off to the side", 320, 180, {3, 0}, kGreen, 1, 1, {10, 90}, kBackground},
    };
    for (const Case& c : cases) {
        SpriteRenderer* s = AddSprite("Back", SolidSprite(c.w, c.h, c.colour), c.at);
        s->color.a = c.alpha;
        // A second sprite in front, to see that skipping the clear does not disturb what is drawn
        // after the background.
        SpriteRenderer* front = AddSprite("Front", SolidSprite(18, 18, kRed), {5, 2});
        Draw();
        EXPECT_EQ(renderer->LastStats().clears, c.clears) << c.what;
        EXPECT_TRUE(Near(Pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.seen, 3))
            << c.what << " " << Pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
        EXPECT_EQ(At({5, 2}), kRed) << c.what;
        s->gameObject()->SetActive(false);
        front->gameObject()->SetActive(false);
    }
}

TEST_F(SpriteDrawTest, OpaquePicturesStillTurnTintAndFade) {
    // 54 pixels are 3 units, so each side lies 1.5 from the middle.
    SpriteRenderer* s = AddSprite("s", SolidSprite(54, 54, kWhite), {0, 0});
    s->transform()->SetLocalEulerAngles({0, 0, 45});
    Draw();
    // Turned, its corners stick out along the axes; beside them is the background.
    EXPECT_EQ(At({0, 0}), kWhite);
    // Turned by 45 degrees the corners reach 1.5 * 1.414, about 2.12, along the axes, so (2, 0) is
    // inside. The point (1.4, 1.4) is 1.98 from the middle, straight through a side that is 1.5
    // away, so it is outside. Unturned, both would be the other way round.
    EXPECT_EQ(At({2, 0}), kWhite);
    EXPECT_EQ(At({1.4f, 1.4f}), kBackground);
    s->transform()->SetLocalEulerAngles({0, 0, 0});
    // White multiplied by the tint gives the tint itself, so the result is exactly blue.
    s->color = {0, 0, 1, 1};
    Draw();
    EXPECT_EQ(At({0, 0}), kBlue);
    // A fade on a picture with no transparent pixels still has to blend: half white plus half
    // background gives about 153, 153, 179.
    s->color = {1, 1, 1, 0.5f};
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {153, 153, 179}, 3)) << At({0, 0});
}

}  // namespace
