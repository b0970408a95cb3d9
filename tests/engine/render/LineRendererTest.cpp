/*
 * Checks the point list of a line renderer and the world-space geometry derived from it. The first
 * test grows, shrinks and misindexes the list through its accessors. The second fills the list
 * directly and compares world and local interpretation of the same points, then the bounds that
 * include the line's width.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

TEST(LineRendererTest, PositionsGrowShrinkAndIgnoreOutOfRangeIndices) {
    World world;
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 0);
    // Appending point by point, as the cut line does.
    for (int i = 0; i < 3; ++i) {
        line->SetPositionCount(line->PositionCount() + 1);
        line->SetPosition(line->PositionCount() - 1, {static_cast<float>(i), 1, 0});
    }
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vec3(2, 1, 0));

    // Writes past either end are dropped without growing the list, and a read past the end gives a
    // zero vector.
    line->SetPosition(3, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(3), Vec3());
    EXPECT_EQ(line->PositionCount(), 3);

    // Shrinking drops points from the back, so the first one survives; a negative count below acts
    // as zero.
    line->SetPositionCount(1);
    EXPECT_EQ(line->PositionCount(), 1);
    EXPECT_EQ(line->GetPosition(0), Vec3(0, 1, 0));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST(LineRendererTest, LocalLinesMoveWithTheirObject) {
    World world;
    GameObject* go = world.CreateObject("Line");
    go->transform()->SetPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {2, 1, 0}};
    line->startWidth = 0.2f;
    line->endWidth = 0.4f;

    EXPECT_EQ(line->WorldPosition(1), Vec3(2, 1, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(1), Vec3(12, 1, 0));
    // The local points land at (10, 0) and (12, 1). Half the wider end, 0.4 / 2 = 0.2, pads them
    // in x and y but not in z.
    Bounds b = line->WorldBounds();
    EXPECT_TRUE(NearlyEqual(b.Min(), {9.8f, -0.2f, 0}));
    EXPECT_TRUE(NearlyEqual(b.Max(), {12.2f, 1.2f, 0}));
}
