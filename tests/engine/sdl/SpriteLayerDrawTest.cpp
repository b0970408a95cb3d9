#include <gtest/gtest.h>

#include "engine/render/SpriteLayer.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

// A SpriteLayer over three pieces, a sprite under it and one over it.
class SpriteLayerDrawTest : public DrawFixture {
protected:
    void Build() {
        auto* under = world.CreateObject("Under")->AddComponent<SpriteRenderer>();
        under->sprite = SolidSprite(180, 90, kWhite);
        under->sortingOrder = 0;
        layerObj = world.CreateObject("Pieces");
        layer = layerObj->AddComponent<SpriteLayer>();
        for (int i = 0; i < 3; ++i) pieces.push_back(Piece(i == 1 ? kGreen : kRed, {-3.0f + 3 * i, 0}, 5 + i));
        auto* over = world.CreateObject("Over")->AddComponent<SpriteRenderer>();
        over->sprite = SolidSprite(18, 18, kBlue);
        over->sortingOrder = 20;
        over->transform()->SetPosition({3, 0, 0});
    }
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

TEST_F(SpriteLayerDrawTest, SwitchedOffTheLayerDrawsItsSpritesOneByOne) {
    Build();
    for (int i = 0; i < 3; ++i) Draw();
    layer->SetEnabled(false);
    Draw();
    EXPECT_EQ(renderer->LastStats().drawn, 5);
    EXPECT_EQ(At({0, 0}), kGreen);
}

}  // namespace
