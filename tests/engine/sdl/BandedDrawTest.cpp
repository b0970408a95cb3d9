// Pictures about the size of the screen (a scene's background, a loading
// card) are made a band a frame, with a stand-in meanwhile, never whole in
// one frame; and a screen of new controls does not sketch them all at once.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiControl.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Pixels of a settled picture that may differ from the whole made at once
// (see OffFromWhole): a few per slanted edge crossing a band.
constexpr int kEdgePixels = kWidth * kHeight / 400;

// Flat thirds (red, green, blue) to tell what shows where, under a gradient
// strip and shapes off the pixel grid, whose edges would show a band drawn
// a fraction of a pixel off.
std::string ScreenDoc() {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='1280' height='720' viewBox='0 0 1280 720'>"
           "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
           "<stop offset='0' stop-color='#ffff00'/><stop offset='1' stop-color='#ff00ff'/></linearGradient></defs>"
           "<rect width='427' height='720' fill='#ff0000'/><rect x='427' width='426' height='720' fill='#00ff00'/>"
           "<rect x='853' width='427' height='720' fill='#0000ff'/>"
           "<rect x='600.3' y='0' width='80.6' height='720' fill='url(#g)'/>"
           "<circle cx='300.4' cy='359.7' r='201.3' fill='#ffffff' stroke='#000000' stroke-width='3.3'/>"
           "<path d='M700 100.5 L1200 300.2 L900.7 650 Z' fill='#00ffff' opacity='0.7'/></svg>";
}

std::shared_ptr<Sprite> ScreenArt() {
    auto s = std::make_shared<Sprite>();
    s->svg = ScreenDoc();
    s->width = kWidth;
    s->height = kHeight;
    s->pixelsPerUnit = 72;
    return s;
}

// A small card: left half red, right half green.
std::shared_ptr<Sprite> CardArt() {
    auto s = std::make_shared<Sprite>();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
        "<rect width='50' height='50' fill='#ff0000'/><rect x='50' width='50' height='50' fill='#00ff00'/></svg>";
    s->width = 100;
    s->height = 50;
    return s;
}

struct Rgb {
    int r, g, b;
};
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A 1280 x 720 window (the game's own size: the part size is in pixels, so
// a smaller screen would not show it) with a camera at 72 pixels a unit and
// a canvas of one unit a pixel.
class BandedDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.title = "test";
        s.software = true;
        s.vsync = false;
        s.hidden = true;
        std::string error;
        ASSERT_TRUE(window.Open(s, error)) << error;
        Renew();
        world.input().SetScreenSize(kWidth, kHeight);
        world.ui().SetScreenSize(kWidth, kHeight);
        GameObject* cam = world.CreateObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.2f, 0.2f, 0.4f, 1};
        canvas = world.CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceWidth = kWidth;
        c->referenceHeight = kHeight;
    }
    void TearDown() override {
        renderer.reset();
        window.Close();
    }
    void Renew(std::filesystem::path diskCache = {}) {
        SdlRenderer::Options o;
        o.contentRoot = PIZZA_CONTENT_DIR;
        o.artCacheDir = std::move(diskCache);
        renderer.reset();
        renderer = std::make_unique<SdlRenderer>(window.Renderer(), o);
    }
    /// Draws a frame; the pictures made in it.
    uint64_t Draw() {
        const uint64_t before = renderer->Art().NewPictures();
        renderer->Draw(world);
        return renderer->Art().NewPictures() - before;
    }
    Rgb Pixel(int x, int y) const {
        uint8_t px[4] = {};
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(window.Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2]};
    }
    /// Whether the screen shows the art's flat thirds where they are (soft
    /// or sharp).
    bool ShowsThirds() const {
        return Near(Pixel(60, 60), {255, 0, 0}, 12) && Near(Pixel(500, 60), {0, 255, 0}, 12) &&
               Near(Pixel(1240, 60), {0, 0, 255}, 12);
    }
    /// Screen pixels neither within a few levels of the whole picture made at
    /// once nor of a neighbour of it there (an edge a pixel over). A part is
    /// drawn from the document moved by whole pixels, but in floats: along a
    /// slanted edge, about a pixel a row is anti-aliased a little apart.
    int OffFromWhole(const std::string& svg) const {
        RgbaImage whole;
        std::string error;
        EXPECT_TRUE(ImageDecoder::RasterizeSvg(svg, kWidth, kHeight, whole, error)) << error;
        std::vector<uint8_t> screen(size_t{kWidth} * kHeight * 4);
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, screen.data(), kWidth * 4);
        int off = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &screen[(size_t{static_cast<size_t>(y)} * kWidth + x) * 4];
                bool ok = false;
                for (int dy = -1; dy <= 1 && !ok; ++dy)
                    for (int dx = -1; dx <= 1 && !ok; ++dx) {
                        const int wx = x + dx, wy = y + dy;
                        if (wx < 0 || wy < 0 || wx >= whole.width || wy >= whole.height) continue;
                        const uint8_t* q = &whole.pixels[(static_cast<size_t>(wy) * whole.width + wx) * 4];
                        ok = std::abs(p[0] - q[0]) <= 3 && std::abs(p[1] - q[1]) <= 3 && std::abs(p[2] - q[2]) <= 3;
                    }
                if (!ok) ++off;
            }
        return off;
    }
    SpriteRenderer* WorldSprite(const std::shared_ptr<Sprite>& art, GameObject* parent = nullptr) {
        GameObject* go = world.CreateObject("Background", parent ? parent->transform() : nullptr);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = art;
        return sr;
    }
    Image* Control(const std::shared_ptr<Sprite>& art, Vec2 position, Vec2 size) {
        GameObject* go =
            engine::testing::MakeControl(world, canvas, "Card", position, size, {0.5f, 0.5f}, {0.5f, 0.5f});
        auto* image = go->AddComponent<Image>();
        image->sprite = art;
        return image;
    }

    SdlWindow window;
    std::unique_ptr<SdlRenderer> renderer;
    World world;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(BandedDrawTest, AScreenSizedPictureIsMadeInBandsWithAStandInAndSettlesToTheWhole) {
    enum class Path { World, Mirrored, Layer, Control };
    const struct Case {
        const char* name;
        Path path;
    } cases[] = {
        {"a world sprite", Path::World},
        {"a mirrored world sprite", Path::Mirrored},
        {"a sprite in a sprite layer", Path::Layer},
        {"a full-screen control", Path::Control},
    };
    const int64_t bands = (int64_t{kWidth} * kHeight + SpriteCache::kPartPixels - 1) / SpriteCache::kPartPixels;
    ASSERT_GT(bands, 2) << "a screen is several parts";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto art = ScreenArt();
        GameObject* made = nullptr;
        bool flip = false;
        switch (c.path) {
            case Path::World: made = WorldSprite(art)->gameObject(); break;
            case Path::Mirrored: {
                SpriteRenderer* sr = WorldSprite(art);
                sr->flipX = flip = true;
                made = sr->gameObject();
                break;
            }
            case Path::Layer: {
                made = world.CreateObject("Layer");
                made->AddComponent<SpriteLayer>();
                WorldSprite(art, made);
                break;
            }
            case Path::Control: made = Control(art, {0, 0}, {kWidth, kHeight})->gameObject(); break;
        }
        int frames = 0;
        for (; frames < bands + 4 && !renderer->Art().Has(art, kWidth, kHeight, flip); ++frames) {
            EXPECT_LE(Draw(), 1u) << "pictures made in frame " << frames;
            // Not whole before its last band, and something in its place all along.
            if (!renderer->Art().Has(art, kWidth, kHeight, flip)) {
                EXPECT_LE(renderer->Art().BandsMade(art, kWidth, kHeight, flip), frames);
            }
            if (!flip) {
                EXPECT_TRUE(ShowsThirds()) << "frame " << frames;
            }
        }
        EXPECT_EQ(frames, bands + 1) << "a sketch, then a band a frame";
        EXPECT_EQ(Draw(), 0u);
        EXPECT_EQ(Draw(), 0u) << "settled";
        if (flip) {
            EXPECT_TRUE(Near(Pixel(60, 60), {0, 0, 255}, 3));
        } else {
            // The seams between bands may move an anti-aliased edge pixel.
            EXPECT_LE(OffFromWhole(art->svg), kEdgePixels);
        }
        world.Destroy(made);
        world.Step(1.0 / 60);
        renderer->Art().Clear();
    }
}

TEST_F(BandedDrawTest, HiddenScreenSizedPicturesAreMadeAheadABandAtATime) {
    auto background = ScreenArt(), card = ScreenArt();
    SpriteRenderer* sr = WorldSprite(background);
    sr->gameObject()->SetActive(false);
    Image* image = Control(card, {0, 0}, {kWidth, kHeight});
    image->gameObject()->SetActive(false);
    int frames = 0;
    for (; frames < 60 &&
           !(renderer->Art().Has(background, kWidth, kHeight) && renderer->Art().Has(card, kWidth, kHeight));
         ++frames)
        EXPECT_LE(Draw(), 1u) << "frame " << frames;
    EXPECT_LT(frames, 60) << "never made ahead";
    sr->gameObject()->SetActive(true);
    EXPECT_EQ(Draw(), 0u) << "the background's first frame finds it made";
    EXPECT_LE(OffFromWhole(background->svg), kEdgePixels);
    image->gameObject()->SetActive(true);
    EXPECT_EQ(Draw(), 0u) << "so does the card's";
}

TEST_F(BandedDrawTest, APictureMadeInBandsIsKeptWholeOnDiskAndReadBackInOneFrame) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("banded-disk-" + std::to_string(getpid()));
    fs::remove_all(dir);
    Renew(dir);
    auto art = ScreenArt();
    WorldSprite(art);
    for (int i = 0; i < 12 && !renderer->Art().Has(art, kWidth, kHeight); ++i) Draw();
    ASSERT_TRUE(renderer->Art().Has(art, kWidth, kHeight));
    EXPECT_TRUE(fs::exists(renderer->Art().Disk().FileFor(art->svg, kWidth, kHeight)));
    // The next run: the whole comes back from disk at once.
    Renew(dir);
    EXPECT_EQ(Draw(), 1u);
    EXPECT_TRUE(renderer->Art().Has(art, kWidth, kHeight));
    EXPECT_EQ(renderer->Art().Disk().Hits(), 1u);
    EXPECT_LE(OffFromWhole(art->svg), kEdgePixels);
    renderer.reset();
    fs::remove_all(dir);
}

TEST_F(BandedDrawTest, AScreenOfNewControlsSketchesAFewAFrameAndAllShowSoon) {
    std::vector<std::shared_ptr<Sprite>> art;
    std::vector<Image*> images;
    for (int i = 0; i < 12; ++i) {
        art.push_back(CardArt());
        images.push_back(Control(art.back(), {-550.0f + 100 * i, 0}, {90, 45}));
    }
    auto shown = [&](int i) {
        const int x = kWidth / 2 - 550 + 100 * i;
        return Near(Pixel(x - 20, kHeight / 2), {255, 0, 0}, 12) && Near(Pixel(x + 20, kHeight / 2), {0, 255, 0}, 12);
    };
    const uint64_t first = Draw();
    EXPECT_LE(first, 1u + SpriteCache::kSketchesPerFrame) << "one sharp picture and the frame's sketches";
    EXPECT_GE(first, 1u);
    int waiting = 0;
    for (int i = 0; i < 12; ++i) waiting += shown(i) ? 0 : 1;
    EXPECT_GT(waiting, 0) << "past the frame's sketches, a control waits its turn";
    // Each frame: at most the same; soon every card shows, then all are sharp.
    int frames = 1;
    for (; frames < 30; ++frames) {
        bool all = true;
        for (int i = 0; i < 12; ++i) all = all && shown(i);
        if (all) break;
        EXPECT_LE(Draw(), 1u + SpriteCache::kSketchesPerFrame) << "frame " << frames;
    }
    EXPECT_LE(frames, 4) << "frames until every card showed";
    for (int i = 0; i < 20; ++i) Draw();
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(renderer->Art().Has(art[i], 90, 45)) << i;
    EXPECT_EQ(Draw(), 0u);
}
