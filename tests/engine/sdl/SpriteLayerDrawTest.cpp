/*
 * Draws a small scene frame by frame and checks two things: how many draws a frame took and the
 * colour at chosen world points. Build must run first in a test, since it makes the layer that
 * Piece attaches to. The tests then let the pieces rest for three frames, so that the layer's
 * picture stands in for them, and change one thing to see whether the next frame still shows the
 * right pixels. The draw count tells the picture (3) from separate sprites (5).
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLayer.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

// A SpriteLayer over three pieces, a sprite under it and one over it.
class SpriteLayerDrawTest : public DrawFixture {
protected:
    void Build() {
        auto* under = world.CreateObject("Under")->AddComponent<SpriteRenderer>();
        // At the starting zoom 18 pixels make one unit, so this backdrop spans x -5 to 5 and y
        // -2.5 to 2.5. A hole in the layer reads white inside that box, background outside it.
        under->sprite = SolidSprite(180, 90, kWhite);
        under->sortingOrder = 0;
        layerObj = world.CreateObject("Pieces");
        layer = layerObj->AddComponent<SpriteLayer>();
        // Gives red, green, red at x = -3, 0, 3 with orders 5, 6, 7, all between the sprite under
        // (0) and the one over (20). Pieces are 2 units wide, which leaves a 1 unit gap between
        // them.
        for (int i = 0; i < 3; ++i) pieces.push_back(Piece(i == 1 ? kGreen : kRed, {-3.0f + 3 * i, 0}, 5 + i));
        auto* over = world.CreateObject("Over")->AddComponent<SpriteRenderer>();
        over->sprite = SolidSprite(18, 18, kBlue);
        over->sortingOrder = 20;
        over->transform()->SetPosition({3, 0, 0});
    }
    // Parenting to layerObj is what puts the sprite under the layer. The caller keeps the pointer:
    // Build stores it in pieces, a test's late piece stays out of that list.
    SpriteRenderer* Piece(Rgba c, Vec2 at, int order) {
        auto* go = world.CreateObject("Piece", layerObj->transform());
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = SolidSprite(36, 36, c);
        sr->sortingOrder = order;
        return sr;
    }
    GameObject* layerObj = nullptr;
    SpriteLayer* layer = nullptr;
    std::vector<SpriteRenderer*> pieces;
};

TEST_F(SpriteLayerDrawTest, PiecesAtRestAreDrawnOnceAndShownFromThePicture) {
    Build();
    Draw();
    EXPECT_EQ(renderer->LastStats().drawn, 5) << "the first frame draws every sprite";
    Draw();
    // Three pieces into the picture, plus the sprite under, the picture and the sprite over: 3 + 3
    // = 6.
    EXPECT_EQ(renderer->LastStats().drawn, 6) << "pieces still for a frame are drawn into the picture, then it";
    Draw();
    EXPECT_EQ(renderer->LastStats().drawn, 3) << "then: the sprite under, the picture, the sprite over";
    EXPECT_EQ(At({-3, 0}), kRed);
    EXPECT_EQ(At({0, 0}), kGreen);
    EXPECT_EQ(At({3, 0}), kBlue) << "what sorts above the layer stays above it";
    EXPECT_EQ(At({0, 2}), kWhite) << "the picture is clear where no piece is";
    EXPECT_EQ(At({0, 4}), kBackground);
}

TEST_F(SpriteLayerDrawTest, AMovingPieceIsDrawnLiveAndANewOneJoinsWhenItRests) {
    Build();
    for (int i = 0; i < 3; ++i) Draw();
    pieces[2]->transform()->SetPosition({3, 2, 0});
    Draw();
    EXPECT_EQ(At({3, 2}), kRed) << "a piece that moved is drawn where it is now";
    EXPECT_EQ(At({-3, 0}), kRed);
    // Spans y -3 to -1, just below the first piece, so this point reads white again once the late
    // piece fades.
    SpriteRenderer* late = Piece(kGreen, {-3, -2}, 9);
    Draw();
    EXPECT_EQ(At({-3, -2}), kGreen);
    Draw();
    Draw();
    EXPECT_EQ(renderer->LastStats().drawn, 3);
    EXPECT_EQ(At({-3, -2}), kGreen);
    EXPECT_EQ(At({3, 2}), kRed);
    late->color.a = 0;
    Draw();
    EXPECT_EQ(At({-3, -2}), kWhite) << "a piece faded out goes at once";
}

TEST_F(SpriteLayerDrawTest, ARemovedPieceLeavesThePicture) {
    Build();
    for (int i = 0; i < 3; ++i) Draw();
    world.Destroy(pieces[0]->gameObject());
    world.Step(1.0 / 60);
    Draw();
    EXPECT_EQ(At({-3, 0}), kWhite);
    EXPECT_EQ(At({0, 0}), kGreen);
}

TEST_F(SpriteLayerDrawTest, MaskedPiecesAreKeptAsTheirMasksCutThem) {
    Build();
    for (auto* p : pieces) p->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    GameObject* bite = world.CreateObject("Bite");
    bite->transform()->SetPosition({-3, 0, 0});
    // The mask covers x -3.5 to -2.5 of a piece reaching from -4 to -2, so -3.7 is still red.
    bite->AddComponent<SpriteMask>()->sprite = SolidSprite(18, 18, kWhite);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(renderer->LastStats().drawn, 3) << "cut pieces at rest are shown from the picture";
    EXPECT_EQ(At({-3, 0}), kWhite) << "the bite shows what is under the layer";
    EXPECT_EQ(At({-3.7f, 0}), kRed);
    bite->transform()->SetPosition({0, 0, 0});
    Draw();
    EXPECT_EQ(At({-3, 0}), kRed) << "a mask that moves draws the picture again";
    EXPECT_EQ(At({0, 0}), kWhite);
}

TEST_F(SpriteLayerDrawTest, SwitchedOffTheLayerDrawsItsSpritesOneByOne) {
    Build();
    for (int i = 0; i < 3; ++i) Draw();
    layer->SetEnabled(false);
    Draw();
    EXPECT_EQ(renderer->LastStats().drawn, 5);
    EXPECT_EQ(At({0, 0}), kGreen);
}

TEST_F(SpriteLayerDrawTest, PiecesAZoomEndsOnAreKeptSharpNotAsTheZoomDrewThem) {
    // Striped pieces: a picture of another size drawn scaled shows here.
    auto stripes = SolidSprite(36, 36, kRed);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
            if ((x / 2) % 2) stripes->pixels[(static_cast<size_t>(y) * 36 + x) * 4 + 1] = 255;
    struct Case {
        const char* name;
        SpriteMaskInteraction interaction;
        float turn;
    };
    const Case cases[] = {
        {"plain", SpriteMaskInteraction::None, 0},
        {"bitten", SpriteMaskInteraction::VisibleOutsideMask, 0},
        {"bitten and turned", SpriteMaskInteraction::VisibleOutsideMask, 20},
    };
    Build();
    GameObject* bite = world.CreateObject("Bite");
    // Cuts the first piece's top left corner, well above the row compared below, so the masked
    // path runs without the hole entering the samples.
    bite->transform()->SetPosition({-3.8f, 0.8f, 0});
    bite->AddComponent<SpriteMask>()->sprite = SolidSprite(9, 9, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer holds no pictures from the former case. The layer and camera are reset
        // too, as a case ends with the layer off and the zoom at 2.5.
        renderer = std::make_unique<SdlRenderer>(window.Renderer(), RendererOptions());
        layer->SetEnabled(true);
        camera->orthographicSize = 5;
        for (auto* p : pieces) {
            p->sprite = std::make_shared<Sprite>(*stripes);
            p->maskInteraction = c.interaction;
            p->transform()->SetLocalEulerAngles({0, 0, c.turn});
        }
        for (int i = 0; i < 3; ++i) Draw();
        // The camera zooms onto the first piece, then holds.
        for (int i = 1; i <= 20; ++i) {
            // Goes from 4.875 down to 2.5, which doubles the scale to 36 pixels a unit.
            camera->orthographicSize = 5 - 2.5f * static_cast<float>(i) / 20;
            Draw();
        }
        for (int i = 0; i < 3; ++i) Draw();
        auto row = [&] {
            std::vector<Rgba> px;
            // Inside the piece: a turned edge blends another way into a picture.
            for (int x = -28; x <= 28; ++x) px.push_back(At({-3 + x / 36.0f, -0.3f}));
            return px;
        };
        // Copied before the layer goes off, because row reads whatever frame was drawn last.
        const std::vector<Rgba> baked = row();
        EXPECT_EQ(renderer->LastStats().drawn, 3) << "shown from the layer's picture";
        // The same pieces drawn one by one, each from its picture at the shown size.
        layer->SetEnabled(false);
        Draw();
        EXPECT_EQ(baked, row());
    }
}

}  // namespace
