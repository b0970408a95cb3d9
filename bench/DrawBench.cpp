// Frames drawn by the SDL software renderer at 1280 x 720 (offscreen video
// unless SDL_VIDEODRIVER says otherwise). One iteration is one frame: the
// whole World drawn and presented. Run on one core for the figures:
//   taskset -c 2 build/rel/bench/DrawBench
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "bench/CountedAllocations.h"
#include "bench/WholePizza.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenBarsFilter.h"
#include "engine/render/SpriteLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgInfo.h"
#include "engine/scene/Settings.h"
#include "engine/sdl/ScaledSprites.h"
#include "engine/sdl/SdlPictureTaker.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/ui/UiSystem.h"
#include "game/album/Album.h"
#include "game/album/PizzaAlbum.h"
#include "game/common/DropSparkle.h"
#include "game/common/HeldShadow.h"
#include "game/dough/ComponentController.h"
#include "game/dough/ComponentMixer.h"
#include "game/dough/DoughClicker.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/dough/OnBoundContol.h"
#include "game/oven/OvenScene.h"
#include "game/shell/GameController.h"
#include "game/toppings/PizzaToppingDrag.h"
#include "game/toppings/PizzaToppingScene.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = 72;  // 1:1 at orthographic size 5 on 720 rows

// What the whole runs found, for the summary after the benchmarks: by run
// (a theme's pizza, the station), by step, the frames' mean and slowest
// time and how many took longer than a 30 Hz frame.
constexpr double kFrameBudgetMs = 1000.0 / 30;
struct StepFrames {
    double sum = 0, slowest = 0, at = 0;
    double scaledPixels = 0;  // resampled by our filtered scaling (sizes in motion)
    int frames = 0, over = 0;
    uint64_t pictures = 0, cuts = 0;  // sprite pictures made (art rasters), masked pictures cut
};
// A frame over the budget: when, how long, and how much of it was making pictures.
struct SlowFrame {
    std::string step;
    double at = 0, ms = 0, pictureMs = 0;
    uint64_t pictures = 0;
    double drawMs = 0;  // the renderer's Draw and Present; the rest is the step
};
std::map<std::string, std::vector<SlowFrame>> g_slowFrames;
std::map<std::string, std::map<std::string, StepFrames>> g_runs;
bench::RunAllocations g_allocations;  // by run and step, as g_runs
double g_menuFrameMs = 0;

// A window, its renderer and a world with a main camera.
bool LoadScene(World& world, AssetLoader& assets, const std::string& name, std::string& error);

struct Stage {
    SdlWindow window;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    bool ok = false;

    explicit Stage(bool turnsAsGeometry = false, std::filesystem::path artCacheDir = {},
                   bool scaledByRenderer = false) {
        WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.software = true;
        s.vsync = false;
        std::string error;
        if (!window.Open(s, error)) return;
        SdlRenderer::Options o;
        o.turnsAsGeometry = turnsAsGeometry;
        o.scaledByRenderer = scaledByRenderer;
        o.contentRoot = PIZZA_CONTENT_DIR;
        o.artCacheDir = std::move(artCacheDir);
        renderer = std::make_unique<SdlRenderer>(window.Renderer(), o);
        world = std::make_unique<World>();
        world->input().SetScreenSize(kWidth, kHeight);
        world->ui().SetScreenSize(kWidth, kHeight);
        GameObject* cam = world->CreateObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        ok = true;
    }
    void Frame() {
        renderer->Draw(*world);
        renderer->Present();
    }
    /// A fresh world holding the shipped scene `name`, at the bench's screen size.
    bool OpenScene(AssetLoader& assets, const std::string& name, std::string& error) {
        world = std::make_unique<World>();
        world->input().SetScreenSize(kWidth, kHeight);
        world->ui().SetScreenSize(kWidth, kHeight);
        return LoadScene(*world, assets, name, error);
    }
    /// A sprite on an object of its own at `position`.
    SpriteRenderer* Add(const char* name, const std::shared_ptr<Sprite>& sprite, Vec3 position) {
        GameObject* go = world->CreateObject(name);
        go->transform()->SetPosition(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        return sr;
    }
};

// Deterministic spread of positions over the 17.8 x 10 unit view.
struct Spread {
    uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    Vec3 InView() { return {(Next() - 0.5f) * 17, (Next() - 0.5f) * 9.5f, 0}; }
};

// A 64 x 64 ball with a soft rim: every pixel of its edge blends.
std::shared_ptr<Sprite> Ball(int side = 64) {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = side;
    s->pixelsPerUnit = kPixelsPerUnit;
    s->pixels.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &s->pixels[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = 240, p[1] = static_cast<uint8_t>(120 + 100 * dx), p[2] = 60;
            p[3] = static_cast<uint8_t>(std::clamp((1 - r) * 4, 0.0f, 1.0f) * 255);
        }
    return s;
}

std::shared_ptr<Sprite> SvgBadge() {
    auto s = std::make_shared<Sprite>();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<circle cx='50' cy='50' r='46' fill='#f6c945' stroke='#5a3b1c' stroke-width='6'/>"
        "<path d='M30 60 Q50 80 70 60' fill='none' stroke='#5a3b1c' stroke-width='6'/></svg>";
    s->width = s->height = 100;
    s->pixelsPerUnit = kPixelsPerUnit;
    return s;
}

void Report(benchmark::State& state, Stage& stage) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = stage.renderer->LastStats().drawn;
    state.counters["culled"] = stage.renderer->LastStats().culled;
    state.counters["artMB"] = static_cast<double>(stage.renderer->PictureBytes()) / (1 << 20);
}

// 2,000 blended 64 x 64 sprites at 1:1.
void BM_AlphaSpritesAtOneToOne(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    auto ball = Ball();
    Spread spread;
    for (int i = 0; i < state.range(0); ++i) stage.Add("Ball", ball, spread.InView());
    stage.Frame();
    for (auto _ : state) stage.Frame();
    Report(state, stage);
}
BENCHMARK(BM_AlphaSpritesAtOneToOne)->Arg(2000)->Unit(benchmark::kMillisecond);

// SVG sprites at constant scales other than 1: rasterized once at the size shown.
void BM_ScaledSvgSprites(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    auto badge = SvgBadge();
    Spread spread;
    const float scales[] = {0.45f, 0.7f, 0.85f, 1.3f, 1.6f};
    for (int i = 0; i < state.range(0); ++i) {
        const float k = scales[i % 5];
        stage.Add("Badge", badge, spread.InView())->transform()->SetLocalScale({k, k, 1});
    }
    stage.Frame();
    const uint64_t rasters = stage.renderer->Art().RasterCount();
    for (auto _ : state) stage.Frame();
    Report(state, stage);
    state.counters["rastersWhileTimed"] = static_cast<double>(stage.renderer->Art().RasterCount() - rasters);
}
BENCHMARK(BM_ScaledSvgSprites)->Arg(300)->Unit(benchmark::kMillisecond);

// Of 2,000 sprites only `range` are in view; the rest cost a box test each.
void BM_OffScreenCulled(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    auto ball = Ball();
    Spread spread;
    for (int i = 0; i < 2000; ++i) {
        Vec3 p = spread.InView();
        if (i >= state.range(0)) p.x += 40;  // far to the right
        stage.Add("Ball", ball, p);
    }
    stage.Frame();
    for (auto _ : state) stage.Frame();
    Report(state, stage);
}
BENCHMARK(BM_OffScreenCulled)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// Sprites turning every frame: turned copies (0) or textured triangles (1).
void BM_TurningSprites(benchmark::State& state) {
    Stage stage(state.range(1) != 0);
    if (!stage.ok) return state.SkipWithError("no window");
    auto ball = SvgBadge();
    Spread spread;
    std::vector<Transform*> turning;
    for (int i = 0; i < state.range(0); ++i) turning.push_back(stage.Add("Badge", ball, spread.InView())->transform());
    stage.Frame();
    float angle = 0;
    for (auto _ : state) {
        angle += 3;
        for (size_t i = 0; i < turning.size(); ++i)
            turning[i]->SetLocalEulerAngles({0, 0, angle + static_cast<float>(i)});
        stage.Frame();
    }
    Report(state, stage);
}
BENCHMARK(BM_TurningSprites)->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

// Sprites whose size changes every frame (a bounce between 0.8 and 1.2 of
// their size, as things popping in do): filtered by our own scaling (0) or
// scaled by the renderer, to the nearest texel (1).
void BM_BouncingSprites(benchmark::State& state) {
    Stage stage(false, {}, state.range(1) != 0);
    if (!stage.ok) return state.SkipWithError("no window");
    auto badge = SvgBadge();
    Spread spread;
    std::vector<Transform*> bouncing;
    for (int i = 0; i < state.range(0); ++i)
        bouncing.push_back(stage.Add("Badge", badge, spread.InView())->transform());
    stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < bouncing.size(); ++i) {
            const float k = 1 + 0.2f * std::sin(static_cast<float>(frame) * 0.3f + static_cast<float>(i));
            bouncing[i]->SetLocalScale({k, k, 1});
        }
        stage.Frame();
    }
    Report(state, stage);
    state.counters["scaled"] = stage.renderer->LastStats().scaled;
}
BENCHMARK(BM_BouncingSprites)->Args({30, 0})->Args({30, 1})->Unit(benchmark::kMillisecond);

// One blended 256 x 256 picture copied at a size that changes every frame
// (about 150 to 250 pixels): SDL's nearest scaling (0), SDL's linear scaling
// (1, a temporary surface per copy on the software renderer), our own
// filtered scaling into a kept texture (2).
void BM_ScaledCopy(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    SDL_Renderer* r = stage.window.Renderer();
    RgbaImage image{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 256 + x) * 4];
            const float dx = (x + 0.5f) / 128 - 1, dy = (y + 0.5f) / 128 - 1;
            p[0] = 240, p[1] = static_cast<uint8_t>(x), p[2] = static_cast<uint8_t>(y);
            p[3] = static_cast<uint8_t>(std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 8, 0.0f, 1.0f) * 255);
        }
    SDL_Texture* texture = SpriteCache::Upload(r, image);
    SDL_SetTextureScaleMode(texture, state.range(0) == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ScaledSprites scaled(r);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float side = 200 + 50 * std::sin(static_cast<float>(frame) * 0.1f);
        const SDL_FRect dst{640 - side / 2, 360 - side / 2, side, side};
        SDL_SetRenderDrawColor(r, 40, 40, 80, 255);
        SDL_RenderClear(r);
        if (state.range(0) == 2) scaled.DrawTexture(1, texture, 1, 256, 256, dst, Color::White(), kWidth, kHeight);
        else SDL_RenderCopyF(r, texture, nullptr, &dst);
        SDL_RenderPresent(r);
        scaled.EndFrame();
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_ScaledCopy)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Sprites whose alpha changes every frame (texture alpha modulation).
void BM_FadingSprites(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    auto ball = Ball();
    Spread spread;
    std::vector<SpriteRenderer*> fading;
    for (int i = 0; i < state.range(0); ++i) fading.push_back(stage.Add("Ball", ball, spread.InView()));
    stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < fading.size(); ++i)
            fading[i]->color.a = 0.5f + 0.5f * std::sin(static_cast<float>(frame + static_cast<int>(i)) * 0.1f);
        stage.Frame();
    }
    Report(state, stage);
}
BENCHMARK(BM_FadingSprites)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);

// A 540-pixel pizza with 20 bites out of it (masks showing it outside them),
// standing still (0), sliding with its bites (1), with one bite moving
// across it every frame (2), or growing and shrinking with its bites (3, a
// zoom onto it and back: its size changes every frame).
void BM_BittenPizza(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    GameObject* pizza = stage.world->CreateObject("Pizza");
    auto* sr = stage.world->CreateObject("Base", pizza->transform())->AddComponent<SpriteRenderer>();
    sr->sprite = Ball(540);
    sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    auto bite = Ball(90);
    Spread spread;
    std::vector<Transform*> bites;
    for (int i = 0; i < 20; ++i) {
        auto* m = stage.world->CreateObject("Bite", pizza->transform())->AddComponent<SpriteMask>();
        m->sprite = bite;
        m->transform()->SetLocalPosition({(spread.Next() - 0.5f) * 6, (spread.Next() - 0.5f) * 6, 0});
        bites.push_back(m->transform());
    }
    stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (state.range(0) == 1) pizza->transform()->SetPosition({std::sin(frame * 0.05f), 0, 0});
        if (state.range(0) == 2) bites[0]->SetLocalPosition({std::sin(frame * 0.05f) * 3, 0, 0});
        if (state.range(0) == 3) {
            const float k = 1 + 0.4f * std::sin(static_cast<float>(frame) * 0.05f);
            pizza->transform()->SetLocalScale({k, k, 1});
        }
        stage.Frame();
    }
    Report(state, stage);
    state.counters["cuts"] = static_cast<double>(stage.renderer->Masks().CutCount());
    state.counters["rasters"] = static_cast<double>(stage.renderer->Art().RasterCount());
}
BENCHMARK(BM_BittenPizza)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The screen transition: a full-screen picture under the bars filter, its
// Size changing every frame (1) or held half closed (0).
void BM_BarsTransition(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    auto back = std::make_shared<Sprite>(*Ball(16));
    back->pixels.assign(static_cast<size_t>(16) * 16 * 4, 200);
    auto* bg = stage.world->CreateObject("Back")->AddComponent<SpriteRenderer>();
    bg->sprite = back;
    bg->transform()->SetLocalScale({80, 45, 1});
    auto* bars = stage.camera->gameObject()->AddComponent<ScreenBarsFilter>();
    bars->Size = 0.4f;
    stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        if (state.range(0)) bars->Size = 0.8f * static_cast<float>(++frame % 30) / 30;
        stage.Frame();
    }
    Report(state, stage);
}
BENCHMARK(BM_BarsTransition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A screen-sized picture (the menu's background at 1280 x 720) made whole,
// in full-width bands of `parts` rows' share, or in 256 px tiles (0), each
// part from the document reframed to it: the cost of one frame's part is
// what a frame that makes it pays, the sum what the parts cost together.
void BM_ScreenPictureMade(benchmark::State& state) {
    std::string svg;
    if (!bench::ReadText(std::string(PIZZA_CONTENT_DIR) + "/art/ui/menuBackground.svg", svg))
        return state.SkipWithError("no menu background");
    const int parts = static_cast<int>(state.range(0));
    std::vector<SDL_Rect> rects;
    if (parts == 0) {
        for (int y = 0; y < kHeight; y += 256)
            for (int x = 0; x < kWidth; x += 256)
                rects.push_back({x, y, std::min(256, kWidth - x), std::min(256, kHeight - y)});
    } else {
        const int rows = (kHeight + parts - 1) / parts;
        for (int y = 0; y < kHeight; y += rows) rects.push_back({0, y, kWidth, std::min(rows, kHeight - y)});
    }
    double slowest = 0;
    for (auto _ : state) {
        for (const SDL_Rect& r : rects) {
            const auto start = std::chrono::steady_clock::now();
            RgbaImage out;
            std::string error;
            const std::string part =
                rects.size() == 1 ? svg : SvgInfo::Cropped(svg, kWidth, kHeight, r.x, r.y, r.w, r.h);
            if (!ImageDecoder::RasterizeSvg(part, r.w, r.h, out, error)) return state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(out.pixels.data());
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["parts"] = static_cast<double>(rects.size());
    state.counters["slowestPartMs"] = slowest;
}
BENCHMARK(BM_ScreenPictureMade)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Arg(0)->Unit(benchmark::kMillisecond);

// Drawing that picture every frame once it is made: one texture of the
// whole (0), or its 256 px tiles (1), copied onto the window as a scene's
// opaque background is, then shown.
void BM_ScreenPictureDrawn(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    std::string svg, error;
    RgbaImage whole;
    if (!bench::ReadText(std::string(PIZZA_CONTENT_DIR) + "/art/ui/menuBackground.svg", svg) ||
        !ImageDecoder::RasterizeSvg(svg, kWidth, kHeight, whole, error))
        return state.SkipWithError("no menu background");
    SDL_Renderer* r = stage.renderer->Sdl();
    const bool opaque = SpriteCache::IsOpaque(whole);
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> parts;
    if (state.range(0) == 0) {
        parts.push_back({SpriteCache::Upload(r, whole, SDL_TEXTUREACCESS_STATIC, opaque), {0, 0, kWidth, kHeight}});
    } else {
        for (int y = 0; y < kHeight; y += 256)
            for (int x = 0; x < kWidth; x += 256) {
                const int w = std::min(256, kWidth - x), h = std::min(256, kHeight - y);
                RgbaImage tile{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
                for (int row = 0; row < h; ++row)
                    std::copy_n(whole.pixels.begin() + (static_cast<ptrdiff_t>(y + row) * kWidth + x) * 4, w * 4,
                                tile.pixels.begin() + static_cast<ptrdiff_t>(row) * w * 4);
                parts.push_back({SpriteCache::Upload(r, tile, SDL_TEXTUREACCESS_STATIC, opaque), {x, y, w, h}});
            }
    }
    for (auto& [texture, rect] : parts)
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        for (const auto& [texture, rect] : parts) SDL_RenderCopy(r, texture, nullptr, &rect);
        SDL_RenderPresent(r);
    }
    for (auto& [texture, rect] : parts) SDL_DestroyTexture(texture);
    state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_ScreenPictureDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The real scenes: a frame of each, and the memory of its cached art.
bool LoadScene(World& world, AssetLoader& assets, const std::string& name, std::string& error) {
    try {
        world.SetSettings(
            std::make_shared<Settings>(Settings::Load(std::string(PIZZA_CONTENT_DIR) + "/settings.json")));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    SceneLoader::Install(world, assets);
    if (!world.LoadSceneNow(name, &error)) return false;
    world.Step(0);
    return true;
}

void BM_SceneFrame(benchmark::State& state, const char* scene) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    AssetLoader assets(PIZZA_CONTENT_DIR);
    std::string error;
    if (!stage.OpenScene(assets, scene, error)) return state.SkipWithError(error.c_str());
    // Settled first: a picture of about a screen is made over several frames
    // (in bands), and those frames are the first frames' cost, not a frame's.
    for (int frame = 0, still = 0; frame < 1000 && still < 30; ++frame) {
        const double before = stage.renderer->Art().RasterSeconds();
        stage.Frame();
        still = stage.renderer->Art().RasterSeconds() == before ? still + 1 : 0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) stage.Frame();
    if (std::string(scene) == "SelectionScene" && state.iterations() > 0)
        g_menuFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    Report(state, stage);
}
BENCHMARK_CAPTURE(BM_SceneFrame, Splash, "Splash")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrame, SelectionScene, "SelectionScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrame, Candy, "Candy")->Unit(benchmark::kMillisecond);

// Two cut lines of a pizza (the oven's width and see-through brown, a point
// every 0.08 units as the cutter leaves them): none (0), both done and still
// (1), or the second one growing a point a frame as while the child cuts
// (2); over the menu (second argument 1) or over nothing but the clear (0),
// which shows the lines' own cost. Compare with BM_SceneFrame/SelectionScene.
void BM_CutLines(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    AssetLoader assets(PIZZA_CONTENT_DIR);
    std::string error;
    if (state.range(1) == 1 && !stage.OpenScene(assets, "SelectionScene", error))
        return state.SkipWithError(error.c_str());
    if (state.range(1) == 0) {
        GameObject* cam = stage.world->CreateObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    auto cut = [&](const char* name) {
        auto* line = stage.world->CreateObject(name)->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = 0.07f;
        line->startColor = line->endColor = {0x3b / 255.0f, 0x23 / 255.0f, 0x14 / 255.0f, 0xd0 / 255.0f};
        line->sortingOrder = 100;
        return line;
    };
    constexpr int kPoints = 50;
    constexpr float kStep = 0.08f;
    LineRenderer* down = nullptr;
    LineRenderer* across = nullptr;
    if (state.range(0) > 0) {
        down = cut("CutDown");
        across = cut("CutAcross");
        for (int i = 0; i < kPoints; ++i) {
            const float s = -2 + kStep * static_cast<float>(i);
            down->positions.push_back({0, -s, 0});
            across->positions.push_back({s, 0, 0});
        }
    }
    const bool growing = state.range(0) == 2;
    // The menu's first frames make its pictures, some a band a frame: timed
    // from the first, the still frame would look slower than it is.
    for (int i = 0; i < 120; ++i) stage.Frame();
    int at = 0;
    for (auto _ : state) {
        if (growing) {
            at = (at + 1) % kPoints;
            across->SetPositionCount(at + 1);
            across->SetPosition(at, {-2 + kStep * static_cast<float>(at), 0, 0});
        }
        stage.Frame();
    }
    Report(state, stage);
}
BENCHMARK(BM_CutLines)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// The menu's album holding its 60 pizzas (the most it keeps): a page of
// thumbnails (0) or one pizza shown big (1), the popup open over the menu.
// Pictures stand in for the window's: the baked pizza of each shape, drawn
// at the album's sizes and written as PNG like the taker's. Compare with
// BM_SceneFrame/SelectionScene, the menu's frame, in the same run.
bool WriteAlbumPicture(const std::string& svg, int size, const std::filesystem::path& file) {
    RgbaImage image;
    std::string error;
    if (!ImageDecoder::RasterizeSvg(svg, size, size, image, error)) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool FillAlbum(const std::filesystem::path& data) {
    namespace fs = std::filesystem;
    fs::remove_all(data);
    fs::create_directories(data / "album");
    const char* shapes[] = {"circle", "square", "heart", "star"};
    const char* themes[] = {"Halloween", "Candy", "UniCorn", "Italian", "Station"};
    std::string json = "{\"version\": 1, \"pizzas\": [";
    for (int id = static_cast<int>(game::PizzaAlbum::kMaxPizzas); id >= 1; --id) {
        const int shape = id % 4;
        std::string svg;
        {
            std::FILE* f = std::fopen(
                (std::string(PIZZA_CONTENT_DIR) + "/art/oven/baked_" + shapes[shape] + ".svg").c_str(), "rb");
            if (!f) return false;
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) svg.append(buffer, n);
            std::fclose(f);
        }
        const std::string base = "pizza-" + std::to_string(id);
        if (!WriteAlbumPicture(svg, game::PizzaAlbum::kPictureSize, data / "album" / (base + ".png")) ||
            !WriteAlbumPicture(svg, game::PizzaAlbum::kThumbnailSize, data / "album" / (base + "-small.png")))
            return false;
        json += std::string(id == static_cast<int>(game::PizzaAlbum::kMaxPizzas) ? "" : ",") +
                "{\"id\": " + std::to_string(id) + ", \"theme\": \"" + themes[id % 5] +
                "\", \"shape\": " + std::to_string(shape) + ", \"date\": " + std::to_string(1780308000 + id * 86400) +
                ", \"picture\": \"" + base + ".png\", \"thumbnail\": \"" + base + "-small.png\"}";
    }
    json += "]}";
    std::FILE* f = std::fopen((data / "album" / "index.json").c_str(), "wb");
    if (!f) return false;
    std::fwrite(json.data(), 1, json.size(), f);
    return std::fclose(f) == 0;
}

void BM_AlbumFrame(benchmark::State& state) {
    const std::filesystem::path data = "/tmp/pizza-drawbench-album";
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    if (!FillAlbum(data)) return state.SkipWithError("could not write the album's pictures");
    WorldOptions options;
    options.dataDir = data;
    stage.world = std::make_unique<World>(options);
    World& w = *stage.world;
    w.input().SetScreenSize(kWidth, kHeight);
    w.ui().SetScreenSize(kWidth, kHeight);
    AssetLoader assets(PIZZA_CONTENT_DIR);
    std::string error;
    if (!LoadScene(w, assets, "SelectionScene", error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 72; ++i) w.Step(1.0 / 60);  // the menu has opened
    auto* album = w.FindObjectOfType<game::Album>(true);
    if (!album) return state.SkipWithError("no album in the menu");
    album->Open();
    if (album->Entries().size() != game::PizzaAlbum::kMaxPizzas) return state.SkipWithError("the album is not full");
    if (state.range(0) == 1) album->ShowItem(0);
    for (int i = 0; i < 45; ++i) w.Step(1.0 / 60);  // the popup has grown
    stage.Frame();
    for (auto _ : state) {
        w.Step(1.0 / 60);
        stage.Frame();
    }
    Report(state, stage);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AlbumFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The touch answers at their busiest, in the real Candy scene: a drop's ring
// of stars burst every `n`-th frame (a child dropping things as fast as the
// drags allow is one burst in 30 frames; 1 is far past it) while the held
// thing's shadow follows the pointer. Compare with BM_SceneFrame/SelectionScene,
// the menu's frame, in the same run: no frame may pass 33 ms.
void BM_TouchAnswersFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    AssetLoader assets(PIZZA_CONTENT_DIR);
    std::string error;
    if (!stage.OpenScene(assets, "Candy", error)) return state.SkipWithError(error.c_str());
    World& world = *stage.world;
    GameObject* held = world.FindAnywhere("Bowl");
    if (held) game::HeldShadow::Under(world, *held);
    stage.Frame();
    const int every = static_cast<int>(state.range(0));
    int frame = 0;
    double slowest = 0;
    for (auto _ : state) {
        if (frame++ % every == 0) game::DropSparkle::At(world, {std::sin(frame * 0.1f) * 4, 0, 0});
        const auto start = std::chrono::steady_clock::now();
        stage.Frame();
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["max_ms"] = slowest;
    Report(state, stage);
}
BENCHMARK(BM_TouchAnswersFrame)->Arg(30)->Arg(1)->Unit(benchmark::kMillisecond);

// The topping panel of the real Candy scene with `n` toppings scattered on
// the pizza (the scatter tool's own drops, fallen into place), ten kinds in
// turn as a child picks them: a frame is the world's step and its drawing.
// Compare with BM_SceneFrame/SelectionScene, the menu's frame, in the same run.
// The second argument 0 switches the pieces' SpriteLayer off (every piece
// drawn every frame), to show what the layer saves.
void BM_ToppingScatterFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    AssetLoader assets(PIZZA_CONTENT_DIR);
    std::string error;
    if (!stage.OpenScene(assets, "Candy", error)) return state.SkipWithError(error.c_str());
    World& w = *stage.world;
    GameObject* panel = w.Find("UI/Panels/ToppingPanel");
    if (!panel) return state.SkipWithError("no ToppingPanel");
    panel->SetActive(true);
    for (int i = 0; i < 3; ++i) w.Step(1.0 / 60);  // set-ups: the pizza dressed, the outline found
    auto* scene = game::PizzaToppingScene::Instance();
    auto* drag = scene ? scene->toppingDrag.Get() : nullptr;
    if (!drag || !drag->boundaryCollider.Get()) return state.SkipWithError("no scatter tool");
    const Vec3 centre = scene->pizza.pizzaRenderer->transform()->Position();
    Spread spread;
    const int pieces = static_cast<int>(state.range(0));
    for (int placed = 0, kind = 0; placed < pieces;) {
        if (placed % (pieces / 10) == 0) scene->SelectTopping(kind++ % static_cast<int>(scene->toppings.size()));
        const Vec2 p{centre.x + (spread.Next() - 0.5f) * 4, centre.y + (spread.Next() - 0.5f) * 4};
        if (!drag->Fits(p)) continue;
        drag->DropPiece(p);
        ++placed;
    }
    if (state.range(1) == 0)
        if (GameObject* layer = w.Find("UI/Panels/ToppingPanel/PizzaBoard/Pizza/Pieces"))
            if (auto* l = layer->GetComponent<SpriteLayer>()) l->SetEnabled(false);
    for (int i = 0; i < 30; ++i) w.Step(1.0 / 60);  // every piece has fallen into place
    stage.Frame();
    for (auto _ : state) {
        w.Step(1.0 / 60);
        stage.Frame();
    }
    Report(state, stage);
}
BENCHMARK(BM_ToppingScatterFrame)->Args({2000, 1})->Args({2000, 0})->Unit(benchmark::kMillisecond);

// The dough step in a theme scene, driven by the game's own calls to the
// moments a child sees: an ingredient pouring (0), the mixer half way (1),
// the dough half kneaded (2), the shape buttons (3) and the cut base on the
// board (4). One iteration is one frame of that moment; compare with
// BM_SceneFrame/SelectionScene, the menu, in the same run.
struct DoughStage {
    Stage stage;
    AssetLoader assets{PIZZA_CONTENT_DIR};
    std::string error;

    bool Open(const char* scene) {
        if (!stage.ok) {
            error = "no window";
            return false;
        }
        if (!stage.OpenScene(assets, scene, error)) return false;
        Seconds(1);
        return true;
    }
    World& world() { return *stage.world; }
    void Seconds(double s, bool draw = false) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            world().Step(1.0 / 60);
            if (draw) stage.Frame();
        }
    }
    GameObject* Find(const char* path) {
        GameObject* go = world().Find(path);
        if (!go) error = std::string("no object ") + path;
        return go;
    }
    /// The panel at `path` alone on screen.
    GameObject* Show(const char* path) {
        // The others go; the one asked for stays as it is if already shown
        // (the dough panel is, since the scene's opening): a panel starts once.
        for (const char* p : {"DoughPanel", "MixPanel", "KneadPanel"})
            if (GameObject* go = world().Find(p); go && std::string(p) != path) go->SetActive(false);
        GameObject* go = Find(path);
        if (go) go->SetActive(true);
        return go;
    }
    /// Starts the pour of the first ingredient, sitting at the pouring place.
    bool Pour() {
        if (!Show("DoughPanel")) return false;
        Seconds(4);
        GameObject* ingredients = Find("DoughPanel/Ingredients");
        auto* queue = ingredients ? ingredients->GetComponent<game::ComponentController>() : nullptr;
        GameObject* spot = Find("DoughPanel/PourSpot");
        if (!queue || !queue->current || !spot) return false;
        GameObject* item = queue->current->gameObject();
        item->transform()->SetPosition(spot->transform()->Position());
        item->GetComponent<game::OnBoundContol>()->OnBound();
        return true;
    }
    bool Moment(int moment) {
        switch (moment) {
            case 0:
                if (!Pour()) return false;
                Seconds(1.5);
                return true;
            case 1: {
                if (!Show("MixPanel")) return false;
                Seconds(2);
                GameObject* whisk = Find("MixPanel/Tools/Whisk");
                GameObject* spot = Find("MixPanel/WhiskSpot");
                if (!whisk || !spot) return false;
                whisk->transform()->SetPosition(spot->transform()->Position());
                whisk->GetComponent<game::ComponentMixer>()->SetEnabled(true);
                Seconds(0.1);
                world().input().MouseDown({200, 200});
                Seconds(2.5);
                return true;
            }
            default: {
                if (!Show("KneadPanel")) return false;
                Seconds(2.5);
                GameObject* tap = Find("KneadPanel/Board/DoughClicker");
                if (!tap) return false;
                auto* clicker = tap->GetComponent<game::DoughClicker>();
                for (int i = 0; i < (moment == 2 ? 8 : 16); ++i) clicker->OnPointerDown();
                Seconds(1.5);
                if (moment < 4) return true;
                auto* scene = game::DoughCuttingScene::Instance();
                scene->SelectShape(2);
                Seconds(1);
                GameObject* cut = Find("KneadPanel/Board/CutSpot");
                if (!cut) return false;
                scene->shape->transform()->SetPosition(cut->transform()->Position());
                scene->SetShape();
                Seconds(1.6);
                return true;
            }
        }
    }
};

void BM_DoughStepFrame(benchmark::State& state, const char* scene) {
    DoughStage d;
    if (!d.Open(scene) || !d.Moment(static_cast<int>(state.range(0))))
        return state.SkipWithError(d.error.empty() ? "the panel did not get there" : d.error.c_str());
    d.stage.Frame();
    const uint64_t rasters = d.stage.renderer->Art().RasterCount();
    for (auto _ : state) d.stage.Frame();
    Report(state, d.stage);
    state.counters["rastersWhileTimed"] = static_cast<double>(d.stage.renderer->Art().RasterCount() - rasters);
}
BENCHMARK_CAPTURE(BM_DoughStepFrame, Candy, "Candy")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DoughStepFrame, Halloween, "Halloween")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A step's busiest stretch played frame by frame: a whole pour (the cap,
// the tilt, the stream, the contents growing and emptying, the container
// leaving; 0), the second half of the stirring (1), and the 4.4 s cut (2). One iteration
// is one game step and its frame. Counts the SVG rasters after the first
// frame and reports the slowest frame.
void BM_DoughStepPlayed(benchmark::State& state) {
    DoughStage d;
    bool ready = d.Open("Candy");
    const int64_t what = state.range(0);
    if (ready && what == 0) ready = d.Pour();
    if (ready && what == 1) {
        ready = d.Moment(1);  // half way, the finger still down
    }
    if (ready && what == 2) {
        ready = d.Moment(3);
        if (ready) {
            auto* scene = game::DoughCuttingScene::Instance();
            scene->SelectShape(3);
            d.Seconds(1);
            GameObject* cut = d.Find("KneadPanel/Board/CutSpot");
            ready = cut != nullptr;
            if (ready) {
                scene->shape->transform()->SetPosition(cut->transform()->Position());
                scene->SetShape();
            }
        }
    }
    if (!ready) return state.SkipWithError(d.error.empty() ? "the step did not get there" : d.error.c_str());
    d.stage.Frame();
    const uint64_t rasters = d.stage.renderer->Art().RasterCount();
    double slowest = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d.world().Step(1.0 / 60);
        d.stage.Frame();
        slowest =
            std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, d.stage);
    state.counters["rastersWhileTimed"] = static_cast<double>(d.stage.renderer->Art().RasterCount() - rasters);
    state.counters["slowestMs"] = slowest;
}
// 5.5 s: the pour and the next ingredient's arrival; 3 s: stirring to the end and
// the whisk leaving (the advance that follows is the sequencer's); 4.4 s: the cut.
BENCHMARK(BM_DoughStepPlayed)->Arg(0)->Iterations(330)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoughStepPlayed)->Arg(1)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoughStepPlayed)->Arg(2)->Iterations(264)->Unit(benchmark::kMillisecond);

// A whole pizza of a theme (or the cutting station) as its e2e session script
// plays it, from the splash and the menu card to the finish and back to the
// menu, every frame stepped and drawn. Counters by step panel (and the
// menu, the splash): mean_, max_ and the frames over 1/30 s, slow_; compare
// them with BM_SceneFrame/SelectionScene of the same run (the summary
// printed at the end does, and the program fails when a frame is over). A
// per-theme script plays with its theme's line of tests/e2e/themes.list.
void BM_WholePizza(benchmark::State& state, const char* script, const char* theme) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    const std::string file = std::string(PIZZA_E2E_DIR) + "/" + script + ".txt";
    const app::ScriptDefines defines = bench::ThemeDefines(std::string(PIZZA_E2E_DIR) + "/themes.list", theme);
    const std::string name = *theme ? std::string(script) + "_" + theme : std::string(script);
    for (auto _ : state) {
        bench::ScriptedRun run(PIZZA_CONTENT_DIR, file, "/tmp/pizza-drawbench-whole-pizza", defines);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        std::map<std::string, StepFrames> steps;
        std::vector<SlowFrame> slow;
        auto last = std::chrono::steady_clock::now();
        // Camera zooms (the oven's onto the box and back) and the half second
        // after each, when what it showed gets sharp: a row of their own too.
        float lastZoom = 0;
        int zoomFrames = 0;
        // A frame's allocations: its step and its drawing, the bench's own
        // bookkeeping left out.
        std::map<std::string, bench::StepAllocations> allocations;
        bench::FrameAllocations frameAllocations;
        run.hook.onFrame = [&](World& world) {
            const uint64_t picturesBefore = stage.renderer->Art().RasterCount();
            const uint64_t cutsBefore = stage.renderer->Masks().CutCount();
            const double pictureSecondsBefore = stage.renderer->Art().RasterSeconds();
            const auto drawStart = std::chrono::steady_clock::now();
            stage.renderer->Draw(world);
            stage.renderer->Present();
            const auto now = std::chrono::steady_clock::now();
            const bench::AllocationCounts allocated = frameAllocations.Take();
            const double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            std::string where = world.ActiveSceneName();
            if (auto* gc = game::GameController::Instance(); gc && world.ActiveSceneName() != "SelectionScene") {
                const auto& panels = gc->pizzaScenes;
                if (gc->currentScene >= 0 && gc->currentScene < static_cast<int>(panels.size()) &&
                    panels[gc->currentScene])
                    where = panels[gc->currentScene]->Name();
            }
            const Camera* cam = Camera::Main(world);
            const float zoom = cam ? cam->orthographicSize : 0;
            if (zoom != lastZoom && lastZoom != 0) zoomFrames = 30;
            lastZoom = zoom;
            auto count = [&](StepFrames& f) {
                if (ms > f.slowest) {
                    f.slowest = ms;
                    f.at = world.time().time;
                }
                f.sum += ms;
                f.scaledPixels += static_cast<double>(stage.renderer->LastStats().scaledPixels);
                ++f.frames;
                f.pictures += stage.renderer->Art().RasterCount() - picturesBefore;
                f.cuts += stage.renderer->Masks().CutCount() - cutsBefore;
            };
            if (zoomFrames > 0) {
                --zoomFrames;
                StepFrames& z = steps[where + "Zoom"];
                count(z);
                allocations[where + "Zoom"].Add(allocated);
                if (ms > kFrameBudgetMs) ++z.over;
            }
            StepFrames& f = steps[where];
            count(f);
            allocations[where].Add(allocated);
            if (ms > kFrameBudgetMs) {
                ++f.over;
                slow.push_back({where, world.time().time, ms,
                                (stage.renderer->Art().RasterSeconds() - pictureSecondsBefore) * 1000,
                                stage.renderer->Art().RasterCount() - picturesBefore,
                                std::chrono::duration<double, std::milli>(now - drawStart).count()});
            }
            frameAllocations.Restart();
        };
        app::ScriptOutcome outcome = run.Play(run.commands);
        if (outcome.exitCode != 0) return state.SkipWithError(outcome.message.c_str());
        for (auto& [where, f] : steps) {
            state.counters["mean_" + where] = f.sum / std::max(1, f.frames);
            state.counters["max_" + where] = f.slowest;
            state.counters["slow_" + where] = f.over;
            state.counters["scaledkpx_" + where] = f.scaledPixels / 1000 / std::max(1, f.frames);
            state.counters["pictures_" + where] = static_cast<double>(f.pictures);
            state.counters["cuts_" + where] = static_cast<double>(f.cuts);
        }
        state.counters["rasters"] = static_cast<double>(stage.renderer->Art().RasterCount());
        // Game time of the oven's slowest frame, to find what it was doing.
        if (steps.count("OvenPanel")) state.counters["at_OvenPanel"] = steps["OvenPanel"].at;
        g_runs[name] = std::move(steps);
        g_allocations[name] = std::move(allocations);
        g_slowFrames[name] = std::move(slow);
    }
}
BENCHMARK_CAPTURE(BM_WholePizza, Candy, "whole_pizza", "Candy")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WholePizza, Halloween, "whole_pizza", "Halloween")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WholePizza, UniCorn, "whole_pizza", "UniCorn")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WholePizza, Italian, "whole_pizza", "Italian")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WholePizza, Station, "station_cuts_four_vegetables", "")->Iterations(1)->Unit(benchmark::kSecond);

// The finished pizza's pictures as the album takes them at the payoff (one
// of 512 and one of 128 pixels) through the window's picture taker, the
// whole pizza of a theme played up to there: the frames from the payoff until
// both pictures are drawn (a frame's Poll, its step and its drawing), their
// slowest, and the time until both are written (off the frame, on the
// taker's writer thread). Compare with the same frames before the payoff and
// with BM_SceneFrame/SelectionScene in the same run.
void BM_PayoffPicture(benchmark::State& state, const char* theme, bool pictures) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no window");
    const std::string file = std::string(PIZZA_E2E_DIR) + "/whole_pizza.txt";
    const app::ScriptDefines defines = bench::ThemeDefines(std::string(PIZZA_E2E_DIR) + "/themes.list", theme);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "drawbench-pictures";
    std::filesystem::create_directories(dir);
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    // The stage owns its renderer; the taker only borrows it.
    const std::shared_ptr<SdlRenderer> borrowed(stage.renderer.get(), [](SdlRenderer*) {});
    for (auto _ : state) {
        bench::ScriptedRun run(PIZZA_CONTENT_DIR, file, "/tmp/pizza-drawbench-payoff", defines);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        SdlPictureTaker taker(borrowed);
        bool hooked = false, asked = false, drawn = false;
        std::string failure;
        std::vector<double> before;  // the frames before the payoff
        double slowest = 0, askMs = 0, writtenAfter = 0;
        int frames = 0;
        Clock::time_point askedAt, last = Clock::now();
        run.hook.onFrame = [&](World& world) {
            if (!hooked && game::OvenScene::Instance()) {
                game::OvenScene::Instance()->onPayoff.AddListener([&] {
                    // The album asks in the payoff's frame, in its step.
                    GameObject* pizza = game::OvenScene::Instance()->pizza.Get();
                    if (!pizza) return void(failure = "no pizza at the payoff");
                    const auto t = Clock::now();
                    for (int size : {512, 128})
                        if (std::string error;
                            pictures &&
                            !taker.TakePicture(*pizza, size, dir / ("pizza-" + std::to_string(size) + ".png"), error))
                            failure = error;
                    askMs = ms(t, Clock::now());
                    askedAt = t;
                    asked = true;
                });
                hooked = true;
            }
            stage.renderer->Draw(world);
            stage.renderer->Present();
            // A frame runs from one drawing's end to the next: the taker's
            // Poll (as the window's pump calls it), the step, the drawing.
            const auto now = Clock::now();
            const double frame = ms(last, now);
            if (!asked && game::OvenScene::Instance()) {
                before.push_back(frame);
                if (before.size() > 60) before.erase(before.begin());
            } else if (asked && !drawn) {
                slowest = std::max(slowest, frame);
                ++frames;
            }
            last = Clock::now();
            taker.Poll(world.log());
            if (asked && !drawn && ((pictures && taker.Pending() == 0) || frames > 60)) {
                drawn = true;
                writtenAfter = ms(askedAt, Clock::now());
            }
        };
        app::ScriptOutcome outcome = run.Play(run.commands);
        if (outcome.exitCode != 0) return state.SkipWithError(outcome.message.c_str());
        if (!asked) return state.SkipWithError("the payoff never came");
        if (!failure.empty()) return state.SkipWithError(failure.c_str());
        taker.WaitForPictures();
        double mean = 0, worst = 0;
        for (double f : before) mean += f, worst = std::max(worst, f);
        mean /= std::max<size_t>(1, before.size());
        state.counters["ask_ms"] = askMs;
        state.counters["frames_to_written"] = frames;
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["before_mean_ms"] = mean;
        state.counters["before_slowest_ms"] = worst;
        state.counters["written_after_ms"] = writtenAfter;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_PayoffPicture, Candy, "Candy", true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PayoffPicture, Italian, "Italian", true)->Iterations(1)->Unit(benchmark::kSecond);
// The same frames without pictures (60 of them): what the payoff costs alone.
BENCHMARK_CAPTURE(BM_PayoffPicture, CandyWithout, "Candy", false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PayoffPicture, ItalianWithout, "Italian", false)->Iterations(1)->Unit(benchmark::kSecond);

// The whole runs' frames by step, against the menu's frame of this run;
// false when a frame took longer than 1/30 s.
bool Summarize() {
    if (g_runs.empty()) return true;
    bool within = true;
    std::printf("\nFrames by step (ms; menu frame BM_SceneFrame/SelectionScene %.2f ms in this run)\n", g_menuFrameMs);
    std::printf("%-30s %-22s %7s %8s %8s %6s %9s %8s %6s\n", "run", "step", "frames", "mean", "slowest", ">33ms",
                "mean/menu", "pictures", "cuts");
    for (const auto& [run, steps] : g_runs)
        for (const auto& [step, f] : steps) {
            const double mean = f.sum / std::max(1, f.frames);
            std::printf("%-30s %-22s %7d %8.2f %8.2f %6d %9.2f %8llu %6llu\n", run.c_str(), step.c_str(), f.frames,
                        mean, f.slowest, f.over, g_menuFrameMs > 0 ? mean / g_menuFrameMs : 0.0,
                        static_cast<unsigned long long>(f.pictures), static_cast<unsigned long long>(f.cuts));
            within = within && f.over == 0;
        }
    for (const auto& [run, frames] : g_slowFrames) {
        if (frames.empty()) continue;
        std::printf("\nFrames over %.1f ms in %s (game time, step, ms, pictures made in it and their ms, ms drawing)\n",
                    kFrameBudgetMs, run.c_str());
        for (const SlowFrame& f : frames)
            std::printf("  %9.3f  %-22s %8.2f %4llu %8.2f %8.2f\n", f.at, f.step.c_str(), f.ms,
                        static_cast<unsigned long long>(f.pictures), f.pictureMs, f.drawMs);
    }
    bench::PrintAllocations(g_allocations);
    if (!within) std::printf("A frame took longer than %.1f ms.\n", kFrameBudgetMs);
    return within;
}

// From nothing to the first presented frame of the splash: SDL video, the
// window and renderer, the scene loaded, its art rasterized (or, with a warm
// disk cache, read back as an earlier run left it), drawn, shown. (Process
// start and dynamic linking come on top; see the report.)
void StartupToFirstFrame(benchmark::State& state, const std::filesystem::path& artCacheDir) {
    for (auto _ : state) {
        {
            Stage stage(false, artCacheDir);
            if (!stage.ok) return state.SkipWithError("no window");
            AssetLoader assets(PIZZA_CONTENT_DIR);
            std::string error;
            if (!stage.OpenScene(assets, "Splash", error)) return state.SkipWithError(error.c_str());
            stage.Frame();
            state.PauseTiming();
            state.counters["rasterized"] = static_cast<double>(stage.renderer->Art().RasterCount());
            state.counters["readBack"] = static_cast<double>(stage.renderer->Art().Disk().Hits());
        }
        state.ResumeTiming();
    }
}

void BM_StartupToFirstFrame(benchmark::State& state) { StartupToFirstFrame(state, {}); }
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with the art of an earlier run on disk.
void BM_StartupToFirstFrameWarmArtCache(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "drawbench-art-cache";
    std::filesystem::remove_all(dir);
    {
        Stage warm(false, dir);  // the earlier run
        if (!warm.ok) return state.SkipWithError("no window");
        AssetLoader assets(PIZZA_CONTENT_DIR);
        std::string error;
        if (!LoadScene(*warm.world, assets, "Splash", error)) return state.SkipWithError(error.c_str());
        warm.Frame();
    }
    StartupToFirstFrame(state, dir);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrameWarmArtCache)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Before SDL's first allocation (SDL_setenv makes one).
    if (!bench::CountSdlAllocations()) std::fprintf(stderr, "SDL's allocations are not counted\n");
    // A display may be chosen from outside (SDL_VIDEODRIVER=x11 under Xvfb).
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Summarize() ? 0 : 1;
}
