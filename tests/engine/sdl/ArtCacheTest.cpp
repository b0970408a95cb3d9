#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/sdl/ArtDiskCache.h"
#include "engine/sdl/ImageResize.h"
#include "engine/sdl/SpriteCache.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

// 10 x 10 pixels at 10 per unit: one unit, drawn 18 pixels wide at scale 1.
std::shared_ptr<Sprite> SvgSquare() {
    auto s = std::make_shared<Sprite>();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='5' height='10' fill='#ff0000'/><rect x='5' width='5' height='10' fill='#00ff00'/></svg>";
    s->width = s->height = 10;
    s->pixelsPerUnit = 10;
    return s;
}

// The same halves at 40 x 40 pixels and 40 per unit: still one unit, but its
// art's own size (40) is above the 18 pixels it is shown at.
std::shared_ptr<Sprite> LargeSvgSquare() {
    auto s = SvgSquare();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='20' height='40' "
        "fill='#ff0000'/><rect x='20' width='20' height='40' fill='#00ff00'/></svg>";
    s->width = s->height = 40;
    s->pixelsPerUnit = 40;
    return s;
}

class ArtCacheTest : public DrawFixture {};

TEST_F(ArtCacheTest, SvgArtIsRasterizedOnceAtTheSizeItIsShown) {
    auto svg = SvgSquare();
    SpriteRenderer* s = AddSprite("svg", svg, {0, 0});
    s->transform()->SetLocalScale({3, 3, 1});  // 54 pixels on screen
    for (int i = 0; i < 5; ++i) Draw();
    Shot("svg-scaled");
    EXPECT_EQ(renderer->Art().RasterCount(), 1u);
    EXPECT_EQ(At({-1.2f, 1.2f}), kRed);
    EXPECT_EQ(At({1.2f, -1.2f}), kGreen);
    EXPECT_EQ(Pixel(160 - 28, 90), kBackground);  // 54 pixels wide: 27 either side
    // The picture in the cache is the shown size: asking for it makes nothing new.
    EXPECT_EQ(renderer->Art().Get(svg, 54, 54).width, 54);
    EXPECT_EQ(renderer->Art().RasterCount(), 1u);
}

TEST_F(ArtCacheTest, AGrowthPastTheArtsOwnSizeDrawsFromThePictureItHadThenSettlesSharp) {
    auto svg = SvgSquare();
    SpriteRenderer* s = AddSprite("svg", svg, {0, 0});
    Draw();
    const uint64_t start = renderer->Art().RasterCount();
    // 60 frames from scale 1 to 2.5 (45 pixels, a size between two steps):
    // a new exact size nearly every frame.
    for (int i = 1; i <= 60; ++i) {
        const float k = 1 + 1.5f * static_cast<float>(i) / 60;
        s->transform()->SetLocalScale({k, k, 1});
        Draw();
    }
    const uint64_t during = renderer->Art().RasterCount() - start;
    // Drawn a little soft from the settled picture while it is at least 0.45
    // of the shown size (up to scale 2.2), then from one stepped picture:
    // a zoom must not rasterize on every step of its way.
    EXPECT_LE(during, 1u);
    Draw();  // holding still
    EXPECT_EQ(renderer->Art().RasterCount() - start, during + 1);
    EXPECT_EQ(renderer->Art().Get(svg, 45, 45).width, 45);
    EXPECT_EQ(renderer->Art().RasterCount() - start, during + 1);
}

TEST_F(ArtCacheTest, AZoomThatStopsSharpensOnePictureAFrame) {
    // Three pictures growing with the camera's zoom, then held: each wants a
    // sharp picture on the frame the zoom stops.
    std::vector<std::shared_ptr<Sprite>> art;
    for (int i = 0; i < 3; ++i) {
        art.push_back(SvgSquare());
        AddSprite("svg" + std::to_string(i), art.back(), {static_cast<float>(i) * 2 - 2, 0});
    }
    Draw();
    for (int i = 1; i <= 20; ++i) {
        camera->orthographicSize = 5 - 2.5f * static_cast<float>(i) / 20;  // to twice the size
        Draw();
    }
    // 18 px per unit at size 5, 36 at 2.5: each square is 36 pixels now.
    auto sharp = [&] {
        int n = 0;
        for (const auto& a : art) n += renderer->Art().Has(a, 36, 36) ? 1 : 0;
        return n;
    };
    const int before = sharp();
    for (int frame = 1; frame <= 4; ++frame) {
        const uint64_t made = renderer->Art().NewPictures();
        Draw();
        EXPECT_LE(renderer->Art().NewPictures() - made, 1u) << "frame " << frame;
        // Every picture shows, sharp or standing in, in its place.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(At({static_cast<float>(i) * 2 - 2 - 0.25f, 0}), kRed) << "frame " << frame;
            EXPECT_EQ(At({static_cast<float>(i) * 2 - 2 + 0.25f, 0}), kGreen) << "frame " << frame;
        }
    }
    EXPECT_EQ(sharp(), 3) << "all sharp after a frame each (" << before << " were before)";
}

TEST_F(ArtCacheTest, APanelStillHiddenHasItsPicturesMadeAheadOneAFrame) {
    GameObject* panel = world.CreateObject("Panel");
    panel->SetActive(false);
    std::vector<std::shared_ptr<Sprite>> art;
    for (int i = 0; i < 3; ++i) {
        art.push_back(SvgSquare());
        AddSprite("piece" + std::to_string(i), art.back(), {static_cast<float>(i) * 2, 0}, panel->transform())
            ->transform()
            ->SetLocalScale({2, 2, 1});  // 36 pixels on screen
    }
    AddSprite("shown", SvgSquare(), {-4, 0});
    Draw();  // the shown one's own picture: nothing ahead in this frame
    for (const auto& a : art) EXPECT_FALSE(renderer->Art().Has(a, 36, 36));
    for (int frame = 0; frame < 16; ++frame) {
        const uint64_t made = renderer->Art().NewPictures();
        Draw();
        EXPECT_LE(renderer->Art().NewPictures() - made, 1u);
    }
    for (const auto& a : art) EXPECT_TRUE(renderer->Art().Has(a, 36, 36));
    // Shown, the panel's first frame makes nothing.
    panel->SetActive(true);
    const uint64_t made = renderer->Art().NewPictures();
    Draw();
    EXPECT_EQ(renderer->Art().NewPictures(), made);
    EXPECT_EQ(At({0 - 0.5f, 0}), kRed);

    // Nothing is made ahead that would push out pictures in use.
    panel->SetActive(false);
    renderer->Art().Clear();
    renderer->Art().SetBudget(1);
    for (int frame = 0; frame < 16; ++frame) Draw();
    for (const auto& a : art) EXPECT_FALSE(renderer->Art().Has(a, 36, 36));
}

TEST_F(ArtCacheTest, ANewPictureTakesThePlaceOfOldOnesAtOnce) {
    // With the budget full, a picture made now lets the least recently used
    // go before it is kept, not at the frame's end: the cache never holds
    // both (a screen-sized picture made at the end of a pizza was the run's
    // peak memory). What was drawn in the last frame may be drawn again in
    // this one, so it stays until the frame ends.
    constexpr size_t kPicture = size_t{36} * 36 * 4;
    SpriteCache& art = renderer->Art();
    art.SetBudget(2 * kPicture);
    auto a = SvgSquare(), b = SvgSquare(), c = SvgSquare(), d = SvgSquare();
    art.Get(a, 36, 36);
    art.Get(b, 36, 36);
    Draw();
    Draw();
    art.Get(c, 36, 36);
    EXPECT_LE(art.Bytes(), 2 * kPicture);
    art.Get(d, 36, 36);
    EXPECT_LE(art.Bytes(), 2 * kPicture);
    EXPECT_FALSE(art.Has(a, 36, 36));
    EXPECT_FALSE(art.Has(b, 36, 36));
    EXPECT_TRUE(art.Has(c, 36, 36));
    EXPECT_TRUE(art.Has(d, 36, 36));

    Draw();  // c and d were last drawn in the frame before this one
    auto e = SvgSquare();
    art.Get(e, 36, 36);
    EXPECT_TRUE(art.Has(c, 36, 36));
    EXPECT_TRUE(art.Has(d, 36, 36));
    Draw();
    EXPECT_LE(art.Bytes(), 2 * kPicture) << "the budget holds at the frame's end";
    EXPECT_TRUE(art.Has(e, 36, 36));
}

TEST_F(ArtCacheTest, AShrinkOrAGrowthBelowTheArtsOwnSizeMakesAtMostOnePictureInMotion) {
    // Its own size covers any growth up to scale 2.
    auto svg = LargeSvgSquare();
    SpriteRenderer* s = AddSprite("svg", svg, {0, 0});
    Draw();
    uint64_t start = renderer->Art().RasterCount();
    for (int i = 1; i <= 30; ++i) {  // shrinking: the settled picture covers every step
        const float k = 1 - 0.9f * static_cast<float>(i) / 30;
        s->transform()->SetLocalScale({k, k, 1});
        Draw();
    }
    EXPECT_EQ(renderer->Art().RasterCount() - start, 0u);
    for (int i = 1; i <= 30; ++i) {  // growing from there to scale 1.8: one picture at the art's own size
        const float k = 0.1f + 1.7f * static_cast<float>(i) / 30;
        s->transform()->SetLocalScale({k, k, 1});
        Draw();
    }
    EXPECT_EQ(renderer->Art().RasterCount() - start, 1u);
    EXPECT_EQ(At({0.5f, 0}), kGreen) << "drawn from the larger picture, right side still green";
    Draw();  // holding still: a picture of the exact size
    EXPECT_EQ(renderer->Art().RasterCount() - start, 2u);
}

TEST_F(ArtCacheTest, ThingsPoppingInTogetherMakeTheirPicturesOneAFrameWithSketchesStandingIn) {
    // Three pictures appear small and grow together (a scene's first
    // frames): each motion wants its art's own size, 40 pixels.
    std::vector<std::shared_ptr<Sprite>> art;
    std::vector<SpriteRenderer*> shown;
    for (int i = 0; i < 3; ++i) {
        art.push_back(LargeSvgSquare());
        shown.push_back(AddSprite("pop" + std::to_string(i), art.back(), {static_cast<float>(i) * 3 - 3, 0}));
        shown.back()->transform()->SetLocalScale({0.5f, 0.5f, 1});
    }
    Draw();
    auto own = [&] {
        int n = 0;
        for (const auto& a : art) n += renderer->Art().Has(a, 40, 40) ? 1 : 0;
        return n;
    };
    int before = own();
    for (int i = 1; i <= 6; ++i) {
        const float k = 0.5f + 0.1f * static_cast<float>(i);
        for (auto* s : shown) s->transform()->SetLocalScale({k, k, 1});
        Draw();
        EXPECT_LE(own() - before, 1) << "frame " << i;
        before = own();
        // Sharp or sketched (soft where its halves meet), each shows in its place.
        for (int j = 0; j < 3; ++j) {
            const Rgba left = At({static_cast<float>(j) * 3 - 3 - 0.3f * k, 0});
            const Rgba right = At({static_cast<float>(j) * 3 - 3 + 0.3f * k, 0});
            EXPECT_TRUE(left.r > 128 && left.g < 128 && left.b < 64) << "frame " << i << " " << left;
            EXPECT_TRUE(right.g > 128 && right.r < 128 && right.b < 64) << "frame " << i << " " << right;
        }
    }
}

TEST_F(ArtCacheTest, ASketchIsSmoothedOnlyWhileItStandsIn) {
    // A sketch is drawn smoothed for the frame or two it stands in; the same
    // small picture taken again for itself (a particle, a size in motion)
    // scales to the nearest texel once more: smooth scaling of a blended copy
    // costs the software renderer a temporary surface every time.
    auto art = LargeSvgSquare();
    SpriteCache& cache = renderer->Art();
    const SpriteCache::Texture sketch = cache.Sketch(art, 36, 36);
    ASSERT_TRUE(sketch);
    ASSERT_EQ(sketch.width, 36 / SpriteCache::kSketchDivisor);
    SDL_ScaleMode mode{};
    SDL_GetTextureScaleMode(sketch.texture, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    const SpriteCache::Texture again = cache.Get(art, sketch.width, sketch.height);
    ASSERT_EQ(again.texture, sketch.texture);
    SDL_GetTextureScaleMode(again.texture, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
}

TEST_F(ArtCacheTest, AGrowthFromNothingIsDrawnFromAPictureMadeWhileItWasNothing) {
    auto svg = LargeSvgSquare();
    SpriteRenderer* s = AddSprite("svg", svg, {0, 0});
    s->transform()->SetLocalScale({0, 0, 1});
    Draw();  // the panel's first frame: nothing shows, the picture is made
    EXPECT_EQ(renderer->Art().RasterCount(), 1u);
    for (int i = 1; i <= 30; ++i) {
        const float k = static_cast<float>(i) / 30;
        s->transform()->SetLocalScale({k, k, 1});
        Draw();
    }
    EXPECT_EQ(renderer->Art().RasterCount(), 1u) << "the whole growth came from that one picture";
    EXPECT_EQ(At({-0.3f, 0}), kRed);
    EXPECT_EQ(At({0.3f, 0}), kGreen);
}

TEST_F(ArtCacheTest, LeastRecentlyUsedArtGoesBeyondTheBudgetButNotWhatIsOnScreen) {
    renderer->Art().SetBudget(1);
    SpriteRenderer* a = AddSprite("a", SolidSprite(40, 40, kRed), {-2, 0});
    SpriteRenderer* b = AddSprite("b", SolidSprite(40, 40, kGreen), {2, 0});
    Draw();
    EXPECT_EQ(renderer->Art().EntryCount(), 2u);  // both on screen: both kept
    b->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(renderer->Art().EntryCount(), 1u);
    EXPECT_EQ(At({-2, 0}), kRed);
    EXPECT_EQ(renderer->Art().Bytes(), 40u * 40u * 4u);
    a->sprite.reset();
    b->gameObject()->SetActive(true);
    b->sprite.reset();
    Draw();
    EXPECT_EQ(renderer->Art().EntryCount(), 0u);
}

TEST_F(ArtCacheTest, PngArtIsResampledSmoothlyToItsShownSize) {
    // A 4 x 4 checkerboard shrunk to 2 x 2 averages each 2 x 2 block; grown
    // to 8 x 8 it keeps its corners.
    RgbaImage board{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t v = ((x + y) % 2) ? 255 : 0;
            board.pixels.insert(board.pixels.end(), {v, v, v, 255});
        }
    const RgbaImage half = ImageResize::Resize(board, 2, 2);
    for (size_t i = 0; i < half.pixels.size(); i += 4) EXPECT_NEAR(half.pixels[i], 128, 20) << i;
    const RgbaImage twice = ImageResize::Resize(board, 8, 8);
    EXPECT_EQ(twice.pixels[0], 0);
    EXPECT_EQ(twice.pixels[(7 * 8 + 7) * 4], 0);
    EXPECT_EQ(twice.pixels[7 * 4], 255);

    // Transparent pixels lend no colour to their neighbours.
    RgbaImage edge{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}};
    const RgbaImage wide = ImageResize::Resize(edge, 4, 1);
    EXPECT_EQ(wide.pixels[4 + 0], 255);
    EXPECT_GT(wide.pixels[4 + 3], 0);
    EXPECT_EQ(wide.pixels[8 + 0], 255);  // fading out, but still red
}

namespace fs = std::filesystem;

// A directory of its own for each test, removed after it.
struct TempDir {
    fs::path path;
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() / (std::string("art-disk-") + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Soft round edges: a picture with many in-between pixels, not just flat colour.
std::shared_ptr<Sprite> SvgBadge() {
    auto s = std::make_shared<Sprite>();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
        "<circle cx='5' cy='5' r='4.3' fill='#f6c945' stroke='#5a3b1c' stroke-width='1.2'/>"
        "<rect x='11' y='1' width='8' height='8' rx='2' fill='#2060d0' fill-opacity='0.6'/></svg>";
    s->width = 20;
    s->height = 10;
    s->pixelsPerUnit = 10;
    return s;
}

void Poke(const fs::path& file, std::streamoff at, char byte) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(byte);
}

std::vector<uint8_t> Screen(SDL_Renderer* r, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    return px;
}

class ArtDiskCacheTest : public DrawFixture {
protected:
    TempDir dir;
    std::shared_ptr<Sprite> badge = SvgBadge();

    // A renderer of its own, as the next run would have, on the same directory.
    std::unique_ptr<SdlRenderer> NextRun() {
        SdlRenderer::Options o = RendererOptions();
        o.artCacheDir = dir.path;
        return std::make_unique<SdlRenderer>(window.Renderer(), o);
    }
};

TEST_F(ArtDiskCacheTest, ArtReadBackOnTheNextRunIsTheSamePicture) {
    SpriteRenderer* mirrored = AddSprite("mirrored", badge, {-4, 0});
    mirrored->flipX = true;
    mirrored->transform()->SetLocalScale({2.3f, 2.3f, 1});
    AddSprite("plain", badge, {4, 0})->transform()->SetLocalScale({1.7f, 1.7f, 1});

    renderer = NextRun();
    Draw();
    const std::vector<uint8_t> first = Screen(window.Renderer(), kWidth, kHeight);
    EXPECT_NE(At({3.15f, 0}), kBackground);  // the badge's circle
    const RgbaImage drawn = *renderer->Art().Image(badge, 33, 17);
    EXPECT_EQ(renderer->Art().RasterCount(), 3u);
    EXPECT_EQ(renderer->Art().Disk().Misses(), 3u);

    renderer = NextRun();
    Draw();
    EXPECT_EQ(Screen(window.Renderer(), kWidth, kHeight), first);
    const RgbaImage* again = renderer->Art().Image(badge, 33, 17);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width, drawn.width);
    EXPECT_EQ(again->height, drawn.height);
    EXPECT_EQ(again->pixels, drawn.pixels);
    EXPECT_EQ(renderer->Art().RasterCount(), 0u);
    EXPECT_EQ(renderer->Art().Disk().Hits(), 3u);
    // Kept packed: smaller than its pixels.
    const fs::path file = renderer->Art().Disk().FileFor(badge->svg, 33, 17);
    EXPECT_LT(fs::file_size(file), static_cast<uintmax_t>(drawn.width) * drawn.height * 4);

    // Without a directory nothing is kept or read.
    renderer = std::make_unique<SdlRenderer>(window.Renderer(), RendererOptions());
    Draw();
    EXPECT_EQ(renderer->Art().RasterCount(), 2u);
}

TEST_F(ArtDiskCacheTest, ADamagedFileIsDrawnAgainAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"longer", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xyz"; }},
        {"bad magic", [](const fs::path& f) { Poke(f, 0, 'x'); }},
        {"other width", [](const fs::path& f) { Poke(f, 12, 7); }},
        {"other clip", [](const fs::path& f) { Poke(f, 32, 1); }},
        {"pixels changed", [](const fs::path& f) { Poke(f, static_cast<std::streamoff>(fs::file_size(f)) - 9, 'q'); }},
    };
    renderer = NextRun();
    const RgbaImage good = *renderer->Art().Image(badge, 40, 20);
    const fs::path file = renderer->Art().Disk().FileFor(badge->svg, 40, 20);
    ASSERT_TRUE(fs::exists(file));
    const uintmax_t size = fs::file_size(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(file);
        renderer = NextRun();
        const RgbaImage* image = renderer->Art().Image(badge, 40, 20);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixels, good.pixels);
        EXPECT_EQ(renderer->Art().Disk().Rejected(), 1u);
        EXPECT_EQ(renderer->Art().RasterCount(), 1u);
        EXPECT_EQ(fs::file_size(file), size);  // made again, whole
        renderer = NextRun();
        EXPECT_EQ(renderer->Art().Image(badge, 40, 20)->pixels, good.pixels);
        EXPECT_EQ(renderer->Art().Disk().Hits(), 1u);
    }
}

TEST(ArtDiskCacheBudget, LeastRecentlyUsedFilesGoBeyondTheBudget) {
    TempDir dir;
    const RgbaImage image{16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)};
    const std::string art[] = {"<svg a/>", "<svg b/>", "<svg c/>", "<svg d/>"};
    ArtDiskCache cache(dir.path, 1);
    EXPECT_FALSE(cache.Store(art[0], 16, 16, image));  // larger than the whole budget: not kept
    cache.SetBudget(1 << 20);
    ASSERT_TRUE(cache.Store(art[0], 16, 16, image));
    const uint64_t fileBytes = fs::file_size(cache.FileFor(art[0], 16, 16));  // all four are alike
    cache.SetBudget(3 * fileBytes + fileBytes / 2);
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cache.Store(art[i], 16, 16, image));
        fs::last_write_time(cache.FileFor(art[i], 16, 16), past + std::chrono::seconds(i));
    }
    RgbaImage out;
    ASSERT_TRUE(cache.Load(art[0], 16, 16, out));  // a is used again: b is now the oldest
    ASSERT_TRUE(cache.Store(art[3], 16, 16, image));
    EXPECT_LE(cache.DiskBytes(), 3 * fileBytes + fileBytes / 2);
    for (int i : {0, 2, 3}) EXPECT_TRUE(fs::exists(cache.FileFor(art[i], 16, 16))) << art[i];
    EXPECT_FALSE(fs::exists(cache.FileFor(art[1], 16, 16)));
    EXPECT_FALSE(cache.Load(art[1], 16, 16, out));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 3);  // no temporary files left
}

// The fuzz target's seeds must get past the header to the pixels, or the
// fuzzer spends its time on the first check: made by fuzz/make-art-cache-seeds,
// run it again when the file format changes.
TEST(ArtDiskCacheSeeds, TheFuzzSeedsAreFilesOfTheFormatAsItStands) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    struct Case {
        const char* seed;
        int width;  // 0: rejected
    } cases[] = {
        {"packed-4x4.art", 4},
        {"packed-5x4.art", 5},
        {"unpacked-4x4.art", 4},
        {"packed-damaged-inside.art", 0},
        {"packed-claims-other-size.art", 0},
        {"packed-cut-short.art", 0},
        {"packed-not-zstd.art", 0},
    };
    TempDir dir;
    fs::create_directories(dir.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        ArtDiskCache cache(dir.path);
        const fs::path seed = fs::path(PIZZA_FUZZ_CORPUS_DIR) / "art_cache_entry" / c.seed;
        ASSERT_TRUE(fs::exists(seed));
        fs::copy_file(seed, cache.FileFor(svg, 4, 4), fs::copy_options::overwrite_existing);
        RgbaImage image;
        EXPECT_EQ(cache.Load(svg, 4, 4, image), c.width > 0);
        EXPECT_EQ(cache.Rejected(), c.width > 0 ? 0u : 1u);
        if (c.width == 0) continue;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, 4);
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(c.width) * 4 * 4);
        EXPECT_EQ(image.pixels[4 * 4 * c.width - 4], 0);  // the bottom right is green
        EXPECT_EQ(image.pixels[4 * 4 * c.width - 3], 200);
    }
}

}  // namespace
