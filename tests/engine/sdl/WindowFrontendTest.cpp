#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/WindowFrontend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureTaker.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlWindow.h"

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
    world.platform().appIdentifier = "com.vantorel.pizzamaker";
    world.platform().appVersion = "2.5";
    auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    cam->backgroundColor = {1, 0, 0, 1};
    ASSERT_TRUE(frontend.PumpEvents(world));
    // The frontend hands the world its platform and sound, and the screen size.
    EXPECT_NE(dynamic_cast<SdlPlatform*>(&world.platform()), nullptr);
    // What the program told the platform about the app stays (the store link
    // and the ad server's version rules read it).
    EXPECT_EQ(world.platform().appIdentifier, "com.vantorel.pizzamaker");
    EXPECT_EQ(world.platform().appVersion, "2.5");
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

void PressKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// F11 switches full screen, Esc only ever leaves it, and no key ends the run:
// a child hammers the keyboard.
TEST(WindowFrontendTest, FullScreenKeysNeverQuit) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* name;
        bool startFullscreen;
        std::vector<std::vector<SDL_Keycode>> frames;  // the keys pressed before each frame
        bool fullscreenAfter;
    };
    const std::vector<Case> cases = {
        {"F11 goes full screen", false, {{SDLK_F11}}, true},
        {"F11 again comes back", false, {{SDLK_F11}, {SDLK_F11}}, false},
        {"both presses in one frame", false, {{SDLK_F11, SDLK_F11}}, false},
        {"Esc leaves full screen", true, {{SDLK_ESCAPE}}, false},
        {"Esc in a window stays a window", false, {{SDLK_ESCAPE}, {SDLK_ESCAPE}}, false},
        {"Esc then F11 in one frame", true, {{SDLK_ESCAPE, SDLK_F11}}, true},
        {"F11 then Esc in one frame", false, {{SDLK_F11, SDLK_ESCAPE}}, false},
        {"other keys change nothing", true, {{SDLK_q, SDLK_F4, SDLK_RETURN, SDLK_SPACE, SDLK_AC_BACK}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::WindowFrontend frontend({640, 360, c.startFullscreen, "Pizza"});
        std::string error;
        ASSERT_TRUE(frontend.Open(error)) << error;
        World world;
        world.CreateObject("Camera")->AddComponent<Camera>();
        ASSERT_TRUE(frontend.PumpEvents(world));
        ASSERT_EQ(frontend.Window()->IsFullscreen(), c.startFullscreen);
        for (const auto& keys : c.frames) {
            for (SDL_Keycode key : keys) PressKey(key);
            EXPECT_TRUE(frontend.PumpEvents(world)) << "a key ended the run";
            world.Step(1.0 / 60);
            frontend.Present(world);
        }
        EXPECT_EQ(frontend.Window()->IsFullscreen(), c.fullscreenAfter);
    }
}

// A held F11 repeats its key-down: it is still one press.
TEST(WindowFrontendTest, HeldF11SwitchesOnce) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::WindowFrontend frontend({640, 360, false, "Pizza"});
    std::string error;
    ASSERT_TRUE(frontend.Open(error)) << error;
    World world;
    PressKey(SDLK_F11);
    for (int i = 0; i < 5; ++i) PressKey(SDLK_F11, /*repeat=*/true);
    ASSERT_TRUE(frontend.PumpEvents(world));
    EXPECT_TRUE(frontend.Window()->IsFullscreen());
}

// The window carries the game's icon, drawn from the content's picture.
TEST(WindowFrontendTest, WindowHasTheGamesIcon) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::WindowFrontend frontend({640, 360, false, "Pizza"});
    frontend.SetContentRoot(PIZZA_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(frontend.Open(error)) << error;
    EXPECT_EQ(frontend.Window()->IconSize(), 128);

    // Content without the picture still opens its window, with the desktop's default icon.
    app::WindowFrontend bare({640, 360, false, "Pizza"});
    bare.SetContentRoot(::testing::TempDir());
    ASSERT_TRUE(bare.Open(error)) << error;
    EXPECT_EQ(bare.Window()->IconSize(), 0);
}

// A world drawn in the window can take pictures, with the window's renderer;
// a world that outlives the window (the program ends the window first) finds
// its taker failing instead of drawing with a renderer that is gone.
TEST(WindowFrontendTest, WorldsTakePicturesWhileTheWindowLasts) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* pizza = world.CreateObject("Pizza");
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 4;
    sprite->pixels.assign(4 * 4 * 4, 255);
    pizza->AddComponent<SpriteRenderer>()->sprite = sprite;
    const std::string file = ::testing::TempDir() + "/frontend-picture.png";
    std::string error;
    {
        app::WindowFrontend frontend({320, 180, false, "Pizza"});
        EXPECT_EQ(world.pictureTaker(), nullptr);
        ASSERT_TRUE(frontend.Open(world, error)) << error;
        ASSERT_NE(world.pictureTaker(), nullptr);
        world.Step(frontend.FrameDelta());
        frontend.Present(world);
        ASSERT_TRUE(world.pictureTaker()->TakePicture(*pizza, 64, file, error)) << error;
        world.pictureTaker()->WaitForPictures();
        SDL_Surface* picture = IMG_Load(file.c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 64);
        SDL_FreeSurface(picture);
        std::remove(file.c_str());
    }
    ASSERT_NE(world.pictureTaker(), nullptr);
    EXPECT_FALSE(world.pictureTaker()->TakePicture(*pizza, 64, file, error));
    EXPECT_EQ(error, "the window is closed");
}

}  // namespace
