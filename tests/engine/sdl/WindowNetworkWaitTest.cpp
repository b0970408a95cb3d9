// The configuration fetch in a window: a server that takes the request and
// never answers keeps the start-up waiting its 4 s, and the frames go on.

#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/WindowFrontend.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "game/ads/VantorelAds.h"
#include "tools/adconfig-server/AdConfigServer.h"

namespace {

TEST(WindowNetworkWaitTest, FramesKeepComingWhileTheServerNeverAnswers) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    tools::AdConfigServer server;
    server.SetDocument("{}");
    ASSERT_GT(server.Start(), 0);
    server.SetFault(tools::AdConfigServer::Fault::Silent);

    engine::World world;
    engine::Json settings = {{"appIdentifier", "com.example.pizza"},
                             {"appVersion", "1.0"},
                             {"rateUsAddress", ""},
                             {"privacyPolicyAddress", ""},
                             {"moreGamesAddress", ""},
                             {"adConfigServer", server.BaseAddress()},
                             {"adUnits", engine::Json::object()},
                             {"adKitSimulation", engine::Json::object()},
                             {"defaultEase", "OutQuad"}};
    world.SetSettings(std::make_shared<engine::Settings>(engine::Settings::FromJson(settings, "test settings")));
    app::WindowFrontend frontend({320, 180, false, "Pizza"});
    std::string error;
    ASSERT_TRUE(frontend.Open(world, error)) << error;

    world.BeginBuild();
    auto* ads = world.CreateObject("VantorelAds")->AddComponent<VantorelStudio::VantorelAds>();
    ads->scenes.resize(1);
    ads->scenes[0].bannerAd = VantorelStudio::BannerAdNetwork::Admob;
    world.EndBuild();
    ASSERT_TRUE(ads->FetchingConfiguration());

    // The window's own clock: each frame steps by the real time since the last.
    int frames = 0;
    double seconds = 0;
    while (ads->FetchingConfiguration() && frontend.PumpEvents(world)) {
        double dt = frontend.FrameDelta();
        world.Step(dt);
        frontend.Present(world);
        seconds += dt;
        ++frames;
        ASSERT_LT(seconds, 10) << "the fetch outlived its time-out";
    }
    EXPECT_TRUE(world.log().Contains("========== TIME OUT FETCHING JSON =========="));
    // About four seconds of frames passed, many of them: the frame loop never
    // waited on the network (it took over 4 s in one frame before).
    EXPECT_GT(seconds, 3.5);
    EXPECT_GT(frames, 40);
    EXPECT_FALSE(ads->adNetworks.empty());  // the content's networks start after the time-out
    server.Stop();
}

}  // namespace
