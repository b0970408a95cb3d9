/*
 * Moves a cutter over a U-shaped collider and checks which points LineDrawer adds to its line. The
 * drawer samples the cutter as frames pass, so a test places or tweens the pen, steps the world
 * and then reads the points. A stroke that leaves the shape and comes back continues in a child
 * line, which is why Segments() gathers the whole family in world space.
 */
#include "engine/anim/Tween.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/oven/LineDrawer.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// A U: two prongs 1 wide (x -2..-1 and 1..2) joined below y = -1, so a
// stroke across y = 0 leaves the outline between them and comes back.
class LineDrawerTest : public GameFixture {
protected:
    void SetUp() override {
        world.BeginBuild();
        bound = world.CreateObject("Pizza");
        bound->AddComponent<engine::PolygonCollider2D>()->points = {{-2, -2}, {2, -2},  {2, 1},  {1, 1},
                                                                    {1, -1},  {-1, -1}, {-1, 1}, {-2, 1}};
        pen = world.CreateObject("Cutter");
        // Left of the shape, whose edge is at x = -2, so the set-up frame adds no point and tests
        // start with an empty line.
        pen->transform()->SetPosition({-3, 0, 0});
        lineObject = world.CreateObject("CutLine");
        line = lineObject->AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = 0.07f;
        // An unusual order, so a new segment showing 105 must have taken its look from this line.
        line->sortingOrder = 105;
        drawer = lineObject->AddComponent<LineDrawer>();
        drawer->referenceObject = pen->transform();
        drawer->polygonCollider = bound;
        world.EndBuild();
        Frames(1);
    }

    /// Every point of the line and of the segments it went on in.
    std::vector<std::vector<Vec3>> Segments() const {
        std::vector<std::vector<Vec3>> out;
        // The search takes in the object itself first, so entry 0 is the original line and later
        // entries are its child segments.
        for (auto* l : lineObject->GetComponentsInChildren<engine::LineRenderer>()) {
            out.emplace_back();
            for (int i = 0; i < l->PositionCount(); ++i) out.back().push_back(l->WorldPosition(i));
        }
        return out;
    }
    bool Inside(Vec3 p) const { return bound->GetComponent<engine::PolygonCollider2D>()->OverlapPoint(p.xy()); }

    engine::GameObject *bound = nullptr, *pen = nullptr, *lineObject = nullptr;
    engine::LineRenderer* line = nullptr;
    LineDrawer* drawer = nullptr;
};

TEST_F(LineDrawerTest, PointsOnlyInsideTheOutlineAndNoStrokeAcrossAGap) {
    // Six units in a second is 0.1 a frame. A prong 1 wide therefore gets about ten points, well
    // over the five asked for.
    engine::Tweens::Move(pen->transform(), {3, 0, 0}, 1).SetEase(engine::Ease::Linear);
    Seconds(1.1);
    auto segments = Segments();
    ASSERT_EQ(segments.size(), 2u) << "the stroke went on in a new segment after the gap";
    for (auto& segment : segments) {
        ASSERT_GT(segment.size(), 5u);
        for (size_t i = 0; i < segment.size(); ++i) {
            EXPECT_TRUE(Inside(segment[i])) << i;
            if (i > 0) {
                // Two ends inside are not enough: a stroke from x = -1 to x = 1 has both on the
                // outline, but its middle at 0 lies in the gap.
                EXPECT_TRUE(Inside((segment[i] + segment[i - 1]) * 0.5f)) << "stroke " << i;
            }
        }
    }
    EXPECT_LE(segments[0].back().x, -1);
    EXPECT_GE(segments[1].front().x, 1);
    EXPECT_EQ(lineObject->transform()->GetChild(0)->gameObject()->GetComponent<engine::LineRenderer>()->sortingOrder,
              105)
        << "the new segment looks like the line";
    EXPECT_EQ(drawer->lastPosition, segments[1].back());
}

TEST_F(LineDrawerTest, AStillCutterAddsNothing) {
    pen->transform()->SetPosition({-1.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(line->PositionCount(), 1);
    Seconds(1);
    EXPECT_EQ(line->PositionCount(), 1);
    // The log is counted too, since repeated points would show there even if the line dropped
    // them.
    EXPECT_EQ(Count("New Line Point Position: "), 1u);
}

TEST_F(LineDrawerTest, OutsideTheOutlineTheLastPointStays) {
    pen->transform()->SetPosition({-1.5f, 0, 0});
    Frames(1);
    pen->transform()->SetPosition({0, 0, 0});  // in the gap
    Frames(3);
    EXPECT_EQ(line->PositionCount(), 1);
    EXPECT_EQ(drawer->lastPosition, (Vec3{-1.5f, 0, 0}));
}

TEST_F(LineDrawerTest, LogsEachPointAsAVector) {
    pen->transform()->SetPosition({-1.5f, 0.25f, 0});
    Frames(1);
    EXPECT_EQ(Count("Reference Object Position: (-1.50, 0.25, 0.00)"), 1u);
    EXPECT_EQ(Count("New Line Point Position: (-1.50, 0.25, 0.00)"), 1u);
}

TEST_F(LineDrawerTest, ALineKeepingLocalPointsStillDrawsWhereTheCutterWas) {
    // With the line's object at (0.5, 0.5), the cutter's (-1.5, -1.5) is (-2, -2) in local terms.
    // Reading it back through WorldPosition must give the cutter's place, or the stroke would
    // appear shifted.
    line->useWorldSpace = false;
    lineObject->transform()->SetPosition({0.5f, 0.5f, 0});
    pen->transform()->SetPosition({-1.5f, -1.5f, 0});
    Frames(1);
    ASSERT_EQ(line->PositionCount(), 1);
    EXPECT_TRUE(NearlyEqual(line->WorldPosition(0), Vec3{-1.5f, -1.5f, 0}, 1e-5));
}

TEST_F(LineDrawerTest, DestroyedDrawerLeavesTheLine) {
    engine::Tweens::Move(pen->transform(), {-1.2f, 0, 0}, 0.5f);
    Seconds(0.6);
    const int n = line->PositionCount();
    ASSERT_GT(n, 0);
    world.Destroy(drawer);
    // The way from -1.2 to -1.8 stays inside the left prong, so a living drawer would have added
    // points here.
    engine::Tweens::Move(pen->transform(), {-1.8f, 0, 0}, 0.5f);
    Seconds(0.6);
    EXPECT_EQ(line->PositionCount(), n);
    EXPECT_TRUE(lineObject->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
