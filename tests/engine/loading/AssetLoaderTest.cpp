/*
 * Loads sprites, outlines and sound clips from a content directory through AssetLoader and checks
 * what comes back or how it is refused. Fixture tests work on their own copy of the fixture
 * content and add the files they need before loading them. Bad files and paths are reported by a
 * thrown engine::LoadError, which the LoadError helper turns into text to search, while resource
 * sprites give null and an error string. Loaded assets are cached and shared, so a test that
 * rewrites a file clears the cache before loading it again. SvgInfo and AlphaOutline are also
 * tested directly, on text and pixels.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/loading/AssetLoader.h"
#include "engine/physics/AlphaOutline.h"
#include "engine/render/SvgInfo.h"
#include "engine/scene/Registry.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetLoaderTest : public ::testing::Test {
protected:
    // The content copy sits one level below base, which leaves room for files outside the content
    // directory that still belong to the test. The process id and the counter keep parallel runs
    // and successive tests in separate directories.
    void SetUp() override {
        static int serial = 0;
        base =
            fs::temp_directory_path() / ("pizza-assets-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        root = base / "content";
        fs::create_directories(base);
        fs::copy(fs::path(PIZZA_TEST_FIXTURES) / "content", root, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    void WriteBytes(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Runs a load and gives the text of its LoadError, or "(loaded)" when nothing was thrown, so a
    // missing error shows up as a failed search. The catch needs the engine:: prefix because the
    // plain name means this method here. Other exception types pass through and fail the test.
    std::string LoadError(const std::function<void()>& load) {
        try {
            load();
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "(loaded)";
    }

    fs::path base, root;
};

// A PCM WAV with an odd-sized chunk before the data (chunks pad to even sizes).
std::string Wav(int rate, int channels, int bits, int frames) {
    // WAV numbers are little-endian, low byte first: 22050 is 0x5622 and is written as 0x22, 0x56
    // and two zeros.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Bytes per frame over all channels: 2 channels of 16 bits give 4, so the byte rate at 22050
    // Hz is 88200.
    int block = channels * bits / 8;
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(uint16_t(channels)) + u32(uint32_t(rate)) +
                      u32(uint32_t(rate * block)) + u16(uint16_t(block)) + u16(uint16_t(bits));
    // The size field says 3 and leaves out the pad byte. A reader that moves on by 3 instead of 4
    // lands on the pad and misses the data chunk.
    std::string list = "LIST" + u32(3) + "abc" + std::string(1, '\0');
    std::string data = "data" + u32(uint32_t(frames * block)) + std::string(size_t(frames * block), '\0');
    std::string body = "WAVE" + fmt + list + data;
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

TEST_F(AssetLoaderTest, PathsOutsideTheContentDirectoryAreRefused) {
    // A real file at the target means the refusals below come from the path check and not from a
    // missing file.
    WriteBytes(base / "outside.svg", R"(<svg width="1" height="1"/>)");
    // Points at base, so art/escape/outside.svg has no .. in it and is caught only by following
    // links.
    fs::create_directory_symlink(base, root / "art" / "escape");
    fs::create_symlink(base / "outside.svg", root / "art" / "link.svg");
    AssetLoader assets(root);
    struct Case {
        const char* path;
        const char* fragment;
    } cases[] = {
        {"../outside.svg", "leads outside the content directory"},
        {"art/../../outside.svg", "leads outside the content directory"},
        {"art/escape/outside.svg", "leads outside the content directory"},
        {"art/link.svg", "leads outside the content directory"},
        {"/etc/hosts", "is absolute"},
        {"art\\bowl.svg", "must use '/'"},
        {"", "empty asset path"},
        {"art/missing.svg", "no such file \"art/missing.svg\""},
        {"art", "no such file"},
    };
    for (auto& c : cases) {
        std::string message = LoadError([&] { assets.LoadSprite(c.path); });
        EXPECT_NE(message.find(c.fragment), std::string::npos) << c.path << ": " << message;
    }
    std::string error;
    // Resource names are resolved under resources/ and carry no extension, so two steps up from
    // there reach base.
    EXPECT_EQ(assets.LoadResourceSprite("../../outside", &error), nullptr);
    EXPECT_NE(error.find("leads outside"), std::string::npos) << error;
    EXPECT_EQ(assets.LoadResourceSprite("Cooking/Pizza/Nope", &error), nullptr);
    EXPECT_NE(error.find("no sprite resource \"Cooking/Pizza/Nope\""), std::string::npos) << error;
}

TEST_F(AssetLoaderTest, SvgSpritesTakeSizeAndPivotFromTheRootElementAndAreShared) {
    AssetLoader assets(root);
    auto bowl = assets.LoadSprite("art/bowl.svg");
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->name, "bowl");
    EXPECT_EQ(bowl->width, 120);
    EXPECT_EQ(bowl->height, 80);
    EXPECT_EQ(bowl->pivot, Vec2(0.5f, 0));
    EXPECT_EQ(bowl->pixelsPerUnit, 50);
    EXPECT_NE(bowl->svg.find("<path"), std::string::npos);
    EXPECT_TRUE(bowl->pixels.empty());
    // The path is normalised before the cache lookup: the extra ./ gives the same object and no
    // second entry.
    EXPECT_EQ(assets.LoadSprite("art/./bowl.svg"), bowl);
    EXPECT_EQ(assets.CachedSpriteCount(), 1u);

    auto knife = assets.LoadResourceSprite("Cooking/Pizza/DownKnife");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->path, "resources/Cooking/Pizza/DownKnife.svg");
    EXPECT_EQ(knife->width, 100);
    EXPECT_EQ(knife->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(knife->pixelsPerUnit, 100);
}

TEST(SvgInfoTest, RootElementForms) {
    // Units convert at 96 px per inch: 2in is 192, while 25.4mm and 72pt are one inch each, so 96.
    // A percentage gives no size and falls back to the viewBox; with only a width, the viewBox
    // ratio supplies the height, 200 * 20 / 40 = 100. The last case has an svg tag in a comment
    // and a DOCTYPE with > inside brackets, both to be skipped before the prefixed root element.
    // Where no data-pivot or data-ppu is given, the pivot is the centre and the scale 100.
    struct Case {
        const char* svg;
        int width, height;
        Vec2 pivot;
        float ppu;
    } cases[] = {
        {R"(<svg width="64" height="32">)", 64, 32, {0.5f, 0.5f}, 100},
        {R"(<svg height='2in' width=' 96px '>)", 96, 192, {0.5f, 0.5f}, 100},
        {R"(<svg width="25.4mm" height="72pt"/>)", 96, 96, {0.5f, 0.5f}, 100},
        {R"(<svg viewBox="0,0 300,150">)", 300, 150, {0.5f, 0.5f}, 100},
        {R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", 40, 20, {0.5f, 0.5f}, 100},
        {R"(<svg width="200" viewBox="0 0 40 20">)", 200, 100, {0.5f, 0.5f}, 100},
        {"<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n"
         "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" data-pivot=\"0.25, 1\" "
         "data-ppu=\"32\">",
         10,
         20,
         {0.25f, 1},
         32},
    };
    for (auto& c : cases) {
        SvgInfo info = SvgInfo::Parse(c.svg);
        EXPECT_EQ(info.width, c.width) << c.svg;
        EXPECT_EQ(info.height, c.height) << c.svg;
        EXPECT_EQ(info.pivot, c.pivot) << c.svg;
        EXPECT_EQ(info.pixelsPerUnit, c.ppu) << c.svg;
    }
    struct Bad {
        const char* svg;
        const char* fragment;
    } bad[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", "gives no size"},
        {R"(<svg width="50%">)", "gives no size"},
        {R"(<html width="5" height="5">)", "the root element is <html>"},
        {R"(<svg viewBox="0 0 10">)", "viewBox \"0 0 10\" is not four numbers"},
        {R"(<svg width="5" height="5" data-pivot="middle">)", "data-pivot \"middle\""},
        {R"(<svg width="5" height="5" data-ppu="0">)", "data-ppu \"0\" is not a positive number"},
        {R"(<svg width="5)", "not closed"},
        {"just text", "no root element"},
    };
    for (auto& b : bad) {
        try {
            SvgInfo::Parse(b.svg);
            ADD_FAILURE() << "accepted " << b.svg;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(b.fragment), std::string::npos) << e.what();
        }
    }
}

// Outline points of a disc of radius 0.4 units (40 px at 100 px per unit)
// drawn in the middle of a 100 px square lie on that circle.
void ExpectDiscOutline(const Sprite& sprite) {
    const auto& outline = sprite.GetOutline();
    ASSERT_EQ(outline.size(), 1u);
    const auto& ring = outline[0];
    EXPECT_GE(ring.size(), 8u);
    EXPECT_LE(ring.size(), 48u);
    double area = 0;
    // j trails i and starts at the last point, so the edge that closes the ring is counted too.
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        EXPECT_NEAR(ring[i].Length(), 0.4f, 0.02f) << ring[i].x << ", " << ring[i].y;
        // Each cross product is twice the signed area of a triangle with the origin; half the sum
        // is pi * 0.16, about 0.503, for a counter-clockwise ring and the negative of that for a
        // clockwise one.
        area += double(ring[j].x) * ring[i].y - double(ring[i].x) * ring[j].y;
    }
    EXPECT_NEAR(area / 2, kPi * 0.4 * 0.4, 0.03);  // counter-clockwise, y up
}

TEST_F(AssetLoaderTest, OutlinesOfSvgAndPngDiscsFollowTheirEdge) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Measured from pixel centres, which keeps the disc symmetric: columns 49 and 50 lie
            // at -0.5 and 0.5.
            float dx = x + 0.5f - 50, dy = y + 0.5f - 50;
            // Rows are pitch bytes apart, which may be more than 400; RGBA32 puts the bytes in R,
            // G, B, A order on either endianness.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 200, p[1] = 40, p[2] = 40, p[3] = dx * dx + dy * dy <= 40 * 40 ? 255 : 0;
        }
    ASSERT_EQ(IMG_SavePNG(s, (root / "art" / "disc.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    AssetLoader assets(root);
    auto png = assets.LoadSprite("art/disc.png");
    EXPECT_EQ(png->width, 100);
    ASSERT_EQ(png->pixels.size(), 100u * 100 * 4);
    EXPECT_EQ(png->pixels[(50 * 100 + 50) * 4 + 3], 255);
    EXPECT_EQ(png->pixels[3], 0);
    ExpectDiscOutline(*png);
    ExpectDiscOutline(*assets.LoadSprite("art/circle.svg"));

    // A PNG's pivot and scale come from its sidecar.
    WriteBytes(root / "art" / "disc.png.json", R"({"pivot": [0, 0], "pixelsPerUnit": 50})");
    // Without this the cached sprite, loaded before the sidecar existed, would come back.
    assets.ClearCache();
    auto placed = assets.LoadSprite("art/disc.png");
    EXPECT_EQ(placed->pivot, Vec2(0, 0));
    EXPECT_EQ(placed->pixelsPerUnit, 50);

    // A .png is read as a PNG only: other formats are not sniffed for.
    WriteBytes(root / "art" / "disc.png.json", "{}");
    WriteBytes(root / "art" / "fake.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    try {
        assets.LoadSprite("art/fake.png");
        ADD_FAILURE() << "an SVG loaded as a PNG";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("not a PNG file"), std::string::npos) << e.what();
    }

    // Numbers a float cannot hold are refused, not cast.
    struct Case {
        const char* sideFile;
        const char* message;
    };
    // A float ends near 3.4e38, so 1e39 and 1e300 do not fit. 1e-50 is positive as a double but
    // becomes 0 as a float, so it is no longer a positive scale.
    const Case refused[] = {
        {R"({"pivot": [1e300, 0]})", "\"pivot\" must be [x, y]"},
        {R"({"pivot": [0, -1e39]})", "\"pivot\" must be [x, y]"},
        {R"({"pixelsPerUnit": 1e39})", "\"pixelsPerUnit\" must be a positive number"},
        {R"({"pixelsPerUnit": 1e-50})", "\"pixelsPerUnit\" must be a positive number"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sideFile);
        WriteBytes(root / "art" / "disc.png.json", c.sideFile);
        assets.ClearCache();
        try {
            assets.LoadSprite("art/disc.png");
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AlphaOutlineTest, SeparateShapesGiveSeparateOutlinesWithoutHolesOrSpecks) {
    // Two squares, one with a hole, and a single opaque pixel.
    const int w = 40, h = 20;
    std::vector<uint8_t> rgba(w * h * 4, 0);
    // Sets only alpha, over a half-open box: 2 to 18 covers 16 pixels.
    auto fill = [&](int x0, int y0, int x1, int y1, uint8_t a) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) rgba[(y * w + x) * 4 + 3] = a;
    };
    fill(2, 2, 18, 18, 255);
    fill(6, 6, 14, 14, 0);
    fill(24, 4, 34, 14, 200);
    fill(38, 18, 39, 19, 255);
    // The hole and the single pixel add no loop, which leaves the 16 px and the 10 px square.
    // Alpha 200 is enough to count as solid.
    auto loops = AlphaOutline::Trace(rgba.data(), w, h);
    ASSERT_EQ(loops.size(), 2u);
    for (auto& loop : loops) {
        EXPECT_GE(loop.size(), 4u);
        EXPECT_LE(loop.size(), 8u);  // a square simplifies to about its corners
    }
    // Largest first; y is up, so the 10 px square spans y 6..16 from the bottom.
    for (Vec2 p : loops[1]) {
        // Rows 4 to 14 from the top of a 20 px image are 6 to 16 from the bottom; the bounds allow
        // 0.6 px around the square.
        EXPECT_GE(p.x, 23.4f);
        EXPECT_LE(p.x, 34.6f);
        EXPECT_GE(p.y, 5.4f);
        EXPECT_LE(p.y, 16.6f);
    }
}

TEST_F(AssetLoaderTest, ClipLengthsComeFromWavAndOggHeaders) {
    WriteBytes(root / "audio" / "stereo.wav", Wav(22050, 2, 16, 16538));
    WriteBytes(root / "audio" / "mono8.wav", Wav(8000, 1, 8, 4000));
    // 30 bytes end inside the fmt chunk, which runs from byte 12 to 36.
    std::string truncated = Wav(8000, 1, 16, 800).substr(0, 30);
    WriteBytes(root / "audio" / "cut.wav", truncated);
    WriteBytes(root / "audio" / "text.wav", "this is not a sound file at all");
    AssetLoader assets(root);

    auto stereo = assets.LoadClip("audio/stereo.wav");
    EXPECT_EQ(stereo->name, "stereo");
    EXPECT_NEAR(stereo->length, 16538 / 22050.0, 1e-9);
    EXPECT_TRUE(fs::path(stereo->path).is_absolute());
    EXPECT_EQ(assets.LoadClip("audio/stereo.wav"), stereo);
    EXPECT_NEAR(assets.LoadClip("audio/mono8.wav")->length, 0.5, 1e-9);
    auto ogg = assets.LoadClip("audio/tone.ogg");  // made with sox: 1.5 s at 8 kHz
    EXPECT_EQ(ogg->name, "tone");
    EXPECT_NEAR(ogg->length, 1.5, 1e-6);

    EXPECT_NE(LoadError([&] { assets.LoadClip("audio/cut.wav"); }).find("damaged WAV file"), std::string::npos);
    EXPECT_NE(LoadError([&] { assets.LoadClip("audio/text.wav"); }).find("not a WAV or Ogg Vorbis file"),
              std::string::npos);
    EXPECT_NE(LoadError([&] { assets.LoadClip("art/bowl.svg"); }).find("\"art/bowl.svg\": not a WAV"),
              std::string::npos);
}

// A clip in a language's folder plays in that language under the clip's own
// name; one the language lacks keeps the file named; a switch reaches clips
// already handed out, and a language that names a path is refused.
TEST_F(AssetLoaderTest, ClipsFollowTheLanguage) {
    WriteBytes(root / "audio" / "voice" / "hello.wav", Wav(8000, 1, 16, 8000));
    WriteBytes(root / "audio" / "voice" / "de" / "hello.wav", Wav(8000, 1, 16, 12000));
    WriteBytes(root / "audio" / "voice" / "only.wav", Wav(8000, 1, 16, 4000));
    WriteBytes(root / "audio" / "de" / "outside.wav", Wav(8000, 1, 16, 2000));
    AssetLoader assets(root);
    auto hello = assets.LoadClip("audio/voice/hello.wav");
    auto only = assets.LoadClip("audio/voice/only.wav");
    EXPECT_NEAR(hello->length, 1.0, 1e-9);

    // The rows run in order on one loader, so the switches after "de" also show the clip going
    // back to its own file.
    struct Case {
        std::string language;
        double hello, only;
        std::string helloFolder;
    };
    const Case cases[] = {
        {"de", 1.5, 0.5, "de"},        // switched in place, the pointer handed out before
        {"fr", 1.0, 0.5, "voice"},     // no French files: the named ones
        {"../de", 1.0, 0.5, "voice"},  // refused: stays with the named files
        {"", 1.0, 0.5, "voice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        assets.SetLanguage(c.language);
        EXPECT_NEAR(hello->length, c.hello, 1e-9);
        EXPECT_NEAR(only->length, c.only, 1e-9);
        EXPECT_EQ(hello->name, "hello");
        EXPECT_EQ(fs::path(hello->path).parent_path().filename(), c.helloFolder);
    }
    assets.SetLanguage("de");
    auto later = assets.LoadClip("audio/voice/hello.wav");
    EXPECT_EQ(later, hello);
    EXPECT_NEAR(assets.LoadClip("audio/voice/only.wav")->length, 0.5, 1e-9);
    // A language folder beside the clip only, not anywhere up the tree.
    WriteBytes(root / "audio" / "outside.wav", Wav(8000, 1, 16, 1000));
    // 0.25 s is the 2000-frame file in audio/de, the folder next to this clip; the clip's own 1000
    // frames would give 0.125 s.
    EXPECT_NEAR(assets.LoadClip("audio/outside.wav")->length, 0.25, 1e-9);
}

}  // namespace
