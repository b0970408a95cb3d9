/*
 * Checks the darkness a ScreenBarsFilter computes for points on a unit-square screen. The first
 * two tests call the static formula over a grid of points and several edge and stretch settings,
 * so no world is needed. The last one goes through a component on an object, where its own fields
 * and its enabled state also count.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ScreenBarsFilter.h"

using namespace engine;

namespace {

std::vector<Vec2> Grid() {
    std::vector<Vec2> points;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) points.push_back({i / 10.0f, j / 10.0f});
    return points;
}

struct Shape {
    float smooth, stretchX, stretchY;
};
// The second shape has a smooth of 0, which leaves no width to fade across; results there must
// still be exactly 1 or 0 at the two ends.
const Shape kShapes[] = {{0.01f, 1, 1}, {0, 1, 1}, {0.2f, 1, 1}, {0.01f, 2, 0.5f}};

TEST(ScreenBarsFilterTest, ClosedIsBlackAndOpenIsClearEverywhere) {
    for (const auto& s : kShapes)
        for (Vec2 p : Grid()) {
            EXPECT_EQ(ScreenBarsFilter::Darkness(p, 0, s.smooth, s.stretchX, s.stretchY), 1) << p.x << "," << p.y;
            EXPECT_EQ(ScreenBarsFilter::Darkness(p, 0.8f, s.smooth, s.stretchX, s.stretchY), 0) << p.x << "," << p.y;
        }
    // Half way the middle still shows and the corners are black.
    EXPECT_EQ(ScreenBarsFilter::Darkness({0.5f, 0.5f}, 0.4f, 0.01f, 1, 1), 0);
    EXPECT_EQ(ScreenBarsFilter::Darkness({0, 0}, 0.4f, 0.01f, 1, 1), 1);
}

TEST(ScreenBarsFilterTest, DarknessNeverGrowsAsSizeOpens) {
    for (const auto& s : kShapes)
        for (Vec2 p : Grid()) {
            // Starting at 1 makes the first step, size 0, also check that darkness does not exceed
            // 1.
            float previous = 1;
            for (int k = 0; k <= 80; ++k) {
                float d = ScreenBarsFilter::Darkness(p, k / 100.0f, s.smooth, s.stretchX, s.stretchY);
                ASSERT_LE(d, previous + 1e-6f) << p.x << "," << p.y << " size " << k / 100.0f;
                ASSERT_GE(d, 0);
                previous = d;
            }
        }
}

TEST(ScreenBarsFilterTest, DrawsOnlyWhileEnabled) {
    World world;
    auto* filter = world.CreateObject("Camera")->AddComponent<ScreenBarsFilter>();
    EXPECT_EQ(filter->Size, 0.55f);
    EXPECT_EQ(filter->Smooth, 0.01f);
    filter->Size = 0;
    EXPECT_EQ(filter->DarknessAt({0.5f, 0.5f}), 1);
    // Size is still 0, which gave 1 just above, so the 0 below can come only from disabling.
    filter->SetEnabled(false);
    EXPECT_EQ(filter->DarknessAt({0.5f, 0.5f}), 0);
}

}  // namespace
