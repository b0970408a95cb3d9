#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> MakeSprite(int w, int h, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->pivot = pivot;
    return s;
}

struct BoundsCase {
    const char* name;
    float rotationZ;
    bool flipX, flipY;
    Vec3 min, max;
};

TEST(SpriteRendererTest, WorldBoundsFollowPivotScaleRotationAndFlip) {
    // 2 x 1 units, pivot a quarter in from the left on the bottom edge: local x -0.5..1.5, y 0..1.
    const BoundsCase cases[] = {
        {"plain", 0, false, false, {9, 5, 0}, {13, 8, 0}},
        {"flipX mirrors around the pivot", 0, true, false, {7, 5, 0}, {11, 8, 0}},
        {"flipY mirrors around the pivot", 0, false, true, {9, 2, 0}, {13, 5, 0}},
        {"quarter turn", 90, false, false, {7, 4, 0}, {10, 8, 0}},
        {"quarter turn flipped", 90, true, false, {7, 2, 0}, {10, 6, 0}},
    };
    World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = world.CreateObject("S");
        go->transform()->SetPosition({10, 5, 0});
        go->transform()->SetLocalScale({2, 3, 1});
        go->transform()->SetLocalEulerAngles({0, 0, c.rotationZ});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = MakeSprite(200, 100, {0.25f, 0});
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        Bounds b = sr->WorldBounds();
        EXPECT_TRUE(NearlyEqual(b.Min(), c.min)) << b.Min().x << "," << b.Min().y;
        EXPECT_TRUE(NearlyEqual(b.Max(), c.max)) << b.Max().x << "," << b.Max().y;
    }
}

TEST(SpriteRendererTest, WithoutSpriteTheBoxIsAPointAtTheObject) {
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->transform()->SetPosition({1, 2, 0});
    GameObject* go = world.CreateObject("S", parent->transform());
    go->transform()->SetLocalPosition({3, 0, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    Bounds b = sr->WorldBounds();
    EXPECT_EQ(b.center, Vec3(4, 2, 0));
    EXPECT_EQ(b.extents, Vec3());

    // Colliders fit their outline to whatever the renderer shows, through the base class.
    sr->sprite = MakeSprite(10, 10, {0.5f, 0.5f});
    const Renderer& asRenderer = *sr;
    EXPECT_EQ(asRenderer.OutlineSprite(), sr->sprite);
    sr->SetAlpha(0.25f);
    EXPECT_EQ(sr->color, (Color{1, 1, 1, 0.25f}));
}

}  // namespace

// Covers answers on the picture's outline, not its box, through the object's
// placement (a parent flat in depth, as served pictures have), with holes
// left open and flips mirrored; WorldOutline gives the same points out.
TEST(SpriteRendererTest, CoversFollowsTheOutlineThroughPlacementHolesAndFlips) {
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->transform()->SetPosition({4, 1, 0});
    parent->transform()->SetLocalScale({2, 2, 0});
    GameObject* go = world.CreateObject("S", parent->transform());
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite(400, 400, {0.5f, 0.5f});
    // A right triangle in the box's lower left, with a square hole in it.
    sr->sprite->SetOutline(
        {{{-2, -2}, {2, -2}, {-2, 2}}, {{-1.5f, -1.5f}, {-0.5f, -1.5f}, {-0.5f, -0.5f}, {-1.5f, -0.5f}}});
    struct Case {
        const char* name;
        bool flipX;
        Vec2 local;  // in the picture's units, before the turn and the parent's scale
        bool covered;
    };
    const Case cases[] = {
        {"inside the triangle", false, {0.5f, -1.5f}, true},
        {"in the box but past the slope", false, {1.5f, 1.5f}, false},
        {"in the hole", false, {-1, -1}, false},
        {"outside the box", false, {3, 0}, false},
        {"mirrored: the far left is past the slope now", true, {-1.9f, -1}, false},
        {"mirrored: the triangle is on the right", true, {1.9f, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sr->flipX = c.flipX;
        // Turned a quarter and doubled: local (x, y) lies at (-2y, 2x) from the parent.
        const Vec2 world{4 - 2 * c.local.y, 1 + 2 * c.local.x};
        EXPECT_EQ(sr->Covers(world), c.covered);
    }
    sr->flipX = false;
    const std::vector<Vec2> outline = sr->WorldOutline();
    ASSERT_EQ(outline.size(), 7u);
    EXPECT_NEAR(outline[1].x, 4 + 4, 1e-4);  // (2, -2) turned and doubled: (4, 4) from the parent
    EXPECT_NEAR(outline[1].y, 1 + 4, 1e-4);
    sr->sprite = nullptr;
    EXPECT_FALSE(sr->Covers({4, 1}));
    EXPECT_TRUE(sr->WorldOutline().empty());
}
