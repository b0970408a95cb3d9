#pragma once
// A small offscreen window drawn by the software renderer, a camera that
// shows 10 units of height at 18 pixels per unit (320 x 180 pixels: x -8.9
// .. 8.9, y -5 .. 5), and helpers that make sprites in code and read pixels.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace sdltest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
/// Colours within a few steps of each other (filtering and rounding).
inline bool Near(Rgba a, Rgba b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
// The camera clears to this, so "nothing drawn here" is easy to tell from black bars.
constexpr Rgba kBackground{51, 51, 102};
constexpr float kPixelsPerUnit = 18;

/// A sprite of solid colour, `w` x `h` pixels at 18 pixels per unit (1:1 on screen).
inline std::shared_ptr<engine::Sprite> SolidSprite(int w, int h, Rgba c, engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->pivot = pivot;
    s->pixelsPerUnit = kPixelsPerUnit;
    s->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < s->pixels.size(); i += 4) {
        s->pixels[i] = static_cast<uint8_t>(c.r);
        s->pixels[i + 1] = static_cast<uint8_t>(c.g);
        s->pixels[i + 2] = static_cast<uint8_t>(c.b);
        s->pixels[i + 3] = static_cast<uint8_t>(c.a);
    }
    return s;
}

/// Left half one colour, right half another (shows mirroring and turns).
inline std::shared_ptr<engine::Sprite> TwoToneSprite(int w, int h, Rgba left, Rgba right) {
    auto s = SolidSprite(w, h, left);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) {
            uint8_t* p = &s->pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(right.r), p[1] = static_cast<uint8_t>(right.g),
            p[2] = static_cast<uint8_t>(right.b);
            p[3] = static_cast<uint8_t>(right.a);
        }
    return s;
}

class DrawFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.title = "test";
        s.software = true;
        s.vsync = false;
        s.hidden = true;
        std::string error;
        ASSERT_TRUE(window.Open(s, error)) << error;
        renderer = std::make_unique<engine::SdlRenderer>(window.Renderer(), RendererOptions());
        world.input().SetScreenSize(kWidth, kHeight);
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->backgroundColor = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1};
    }
    void TearDown() override {
        renderer.reset();
        window.Close();
    }
    virtual engine::SdlRenderer::Options RendererOptions() const {
        engine::SdlRenderer::Options o;
        o.contentRoot = PIZZA_CONTENT_DIR;
        return o;
    }

    void Draw() { renderer->Draw(world); }
    /// The colour drawn at a screen pixel.
    Rgba Pixel(int x, int y) const {
        uint8_t px[4] = {};
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(window.Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
    /// The colour at the screen pixel over a world point.
    Rgba At(engine::Vec2 p) const {
        const engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    /// With PIZZA_TEST_SHOTS set, keeps the frame as PNG there for looking at.
    void Shot(const std::string& name) const {
        const char* dir = std::getenv("PIZZA_TEST_SHOTS");
        if (!dir) return;
        std::string error;
        renderer->SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
    }
    engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vec2 at,
                                      engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateObject(name, parent);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = std::move(sprite);
        return sr;
    }

    engine::World world;
    engine::SdlWindow window;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Camera* camera = nullptr;
};

}  // namespace sdltest
