/*
 * Runs a GameHost over a small world without a window, and checks how it turns script targets into
 * screen points and when it ends a run. The Host fixture supplies the main camera that the
 * expected points are computed with.
 */
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/render/Camera.h"

using namespace app;

namespace {

struct Host {
    // The order of the members matters: trace is built from world's log, and host from the three
    // before it.
    engine::World world;
    HeadlessFrontend frontend;
    Trace trace{world.log()};
    engine::Camera* camera;
    GameHost host;

    explicit Host(std::optional<double> until = std::nullopt) : host(world, frontend, trace, 1.0 / 60, until, {}) {
        engine::GameObject* go = world.CreateObject("Main Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
    }
};

TEST(GameHostTest, AnOffsetTargetIsTheObjectsPivotMovedInWorldUnits) {
    Host h;
    h.world.CreateObject("Dough")->transform()->SetPosition({1, 2, 0});
    auto target = ParseTarget("//Dough@1.5,-0.5");
    ASSERT_TRUE(target);
    engine::Vec2 at;
    std::string error;
    ASSERT_TRUE(h.host.ScreenPointOf(*target, at, error)) << error;
    // The pivot (1, 2) moved by (1.5, -0.5) is (2.5, 1.5).
    engine::Vec3 want = h.camera->WorldToScreenPoint({2.5f, 1.5f, 0});
    EXPECT_FLOAT_EQ(at.x, want.x);
    EXPECT_FLOAT_EQ(at.y, want.y);
    EXPECT_FALSE(h.host.ScreenPointOf(*ParseTarget("//Nothing@1,1"), at, error));
    EXPECT_NE(error.find("names nothing"), std::string::npos);
}

TEST(GameHostTest, UntilCountsTheRunsFramesWhileTheGameClockStandsStill) {
    Host h(1.0);
    h.world.time().timeScale = 0;  // what a full-screen ad card does
    int frames = 0;
    while (h.host.StepFrame() && frames < 1000) ++frames;
    // One second at 1/60 s a frame.
    EXPECT_EQ(frames, 60);
    EXPECT_DOUBLE_EQ(h.world.time().time, 0) << "the clock stood still the whole run";
}

}  // namespace
