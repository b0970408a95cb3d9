#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/WindowFrontend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

TEST(WindowFrontendTest, RunsFramesIntoAnOffscreenWindow) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::WindowFrontend frontend({640, 360, false, "Pizza"});
    std::string error;
    ASSERT_TRUE(frontend.Open(error)) << error;
    EXPECT_TRUE(frontend.Draws());

    World world;
    auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    cam->backgroundColor = {1, 0, 0, 1};
    ASSERT_TRUE(frontend.PumpEvents(world));
    // The frontend hands the world its platform and sound, and the screen size.
    EXPECT_NE(dynamic_cast<SdlPlatform*>(&world.platform()), nullptr);
    EXPECT_NE(dynamic_cast<SdlAudioBackend*>(world.audio().Backend()), nullptr);
    EXPECT_EQ(world.input().ScreenWidth(), 640);
    EXPECT_EQ(world.input().ScreenHeight(), 360);
    world.Step(frontend.FrameDelta());
    frontend.Present(world);

    const std::string file = ::testing::TempDir() + "/frontend-shot.png";
    ASSERT_TRUE(frontend.SaveScreenshot(file, error)) << error;
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 360);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    std::remove(file.c_str());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(frontend.PumpEvents(world));
    EXPECT_LE(frontend.FrameDelta(), 0.1);
}

}  // namespace
