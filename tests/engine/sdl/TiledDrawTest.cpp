#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/SvgInfo.h"
#include "engine/sdl/ImageResize.h"
#include "engine/sdl/SpriteCache.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

// Soft edges, a gradient and shapes off the pixel grid: what a reframing
// that moved by a fraction of a pixel would show.
const std::string kBody =
    "<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='100' y2='50'>"
    "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/></linearGradient></defs>"
    "<rect x='0' y='0' width='100' height='50' fill='url(#g)'/>"
    "<circle cx='33.3' cy='21.7' r='13.1' fill='#ffff00' stroke='#000000' stroke-width='1.3'/>"
    "<path d='M5 45 L60 3 L97 41 Z' fill='#00ff00' opacity='0.6'/>";

std::string Doc(const std::string& root, const std::string& body = kBody) {
    return "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' " + root + ">" + body + "</svg>";
}

// Pixels of the part that are neither within a couple of levels of the
// whole's there nor of one of its neighbours (an edge a pixel over).
int PixelsOff(const RgbaImage& whole, const RgbaImage& part, int x, int y, int tolerance = 2) {
    auto near = [&](int wx, int wy, const uint8_t* p) {
        if (wx < 0 || wy < 0 || wx >= whole.width || wy >= whole.height) return false;
        const uint8_t* q = &whole.pixels[(static_cast<size_t>(wy) * whole.width + wx) * 4];
        for (int ch = 0; ch < 4; ++ch)
            if (std::abs(p[ch] - q[ch]) > tolerance) return false;
        return true;
    };
    int off = 0;
    for (int j = 0; j < part.height; ++j)
        for (int i = 0; i < part.width; ++i) {
            const uint8_t* p = &part.pixels[(static_cast<size_t>(j) * part.width + i) * 4];
            bool ok = false;
            for (int dy = -1; dy <= 1 && !ok; ++dy)
                for (int dx = -1; dx <= 1 && !ok; ++dx) ok = near(x + i + dx, y + j + dy, p);
            if (!ok) ++off;
        }
    return off;
}

}  // namespace

TEST(SvgCropTest, APartOfTheDocumentDrawsTheSamePixelsAsTheWholeDoes) {
    struct Case {
        const char* name;
        std::string svg;
        int fullW, fullH;  // the whole picture, drawn along its width
        int x, y, w, h;    // the part
    } cases[] = {
        {"viewBox as the size, whole", Doc("width='100' height='50' viewBox='0 0 100 50'"), 370, 185, 0, 0, 370, 185},
        {"inside", Doc("width='100' height='50' viewBox='0 0 100 50'"), 370, 185, 97, 41, 128, 77},
        {"at the far corner", Doc("width='100' height='50' viewBox='0 0 100 50'"), 370, 185, 256, 128, 114, 57},
        {"shifted, scaled viewBox", Doc("width='300' height='150' viewBox='-10 5 100 50'"), 1013, 507, 300, 200, 256,
         256},
        {"shifted viewBox", Doc("width='100' height='50' viewBox='-10 5 100 50'"), 1013, 507, 300, 200, 256, 256},
        {"scaled viewBox", Doc("width='300' height='150' viewBox='0 0 100 50'"), 1013, 507, 300, 200, 256, 256},
        {"no viewBox", Doc("width='100px' height='50'"), 999, 500, 511, 259, 200, 100},
        {"one pixel", Doc("width='100' height='50' viewBox='0 0 100 50'"), 370, 185, 200, 100, 1, 1},
        {"narrowed by a pixel", Doc("width='100' height='50' viewBox='0 0 100 50'"), 370, 184, 10, 10, 300, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        RgbaImage whole, part;
        ASSERT_TRUE(ImageDecoder::RasterizeSvg(c.svg, c.fullW, 0, whole, error)) << error;
        ASSERT_GE(whole.width, c.x + c.w);
        ASSERT_GE(whole.height, c.y + c.h);
        const std::string cropped = SvgInfo::Cropped(c.svg, c.fullW, c.fullH, c.x, c.y, c.w, c.h);
        ASSERT_FALSE(cropped.empty());
        const SvgInfo info = SvgInfo::Parse(cropped);
        EXPECT_EQ(info.width, c.w);
        EXPECT_EQ(info.height, c.h);
        ASSERT_TRUE(ImageDecoder::RasterizeSvg(cropped, c.w, c.h, part, error)) << error;
        ASSERT_GE(part.width, c.w);
        ASSERT_GE(part.height, c.h);
        RgbaImage fit{c.w, c.h, {}};  // compared over the asked part
        for (int j = 0; j < c.h; ++j)
            fit.pixels.insert(fit.pixels.end(), part.pixels.begin() + static_cast<ptrdiff_t>(j) * part.width * 4,
                              part.pixels.begin() + (static_cast<ptrdiff_t>(j) * part.width + c.w) * 4);
        // The rasterizer's gradients and curves land a hair apart, a pixel
        // here and there along an edge or a gradient's band.
        EXPECT_LE(PixelsOff(whole, fit, c.x, c.y), c.w * c.h / 50);
    }
}

TEST(SvgCropTest, KeepsTheRootsOtherAttributesAndRefusesWhatItCannotReframe) {
    const std::string kept =
        Doc("width='100' height='50' viewBox='0 0 100 50' data-ppu='72' data-pivot='0.5 0' title='say \"hi\"'");
    const std::string out = SvgInfo::Cropped(kept, 200, 100, 10, 10, 20, 20);
    EXPECT_NE(out.find("data-ppu=\"72\""), std::string::npos) << out;
    EXPECT_NE(out.find("data-pivot=\"0.5 0\""), std::string::npos) << out;
    EXPECT_NE(out.find("title='say \"hi\"'"), std::string::npos) << out;
    EXPECT_EQ(SvgInfo::Parse(out).pixelsPerUnit, 72);

    struct Refused {
        const char* name;
        std::string svg;
        int fullW, fullH;
    } refused[] = {
        // A box of another shape than the picture: its layout is not one scale.
        {"box and size differ in shape", Doc("width='200' height='200' viewBox='0 0 100 50'"), 400, 400},
        // The whole would be drawn at 400 x 200 and squeezed.
        {"asked at another shape", Doc("width='100' height='50' viewBox='0 0 100 50'"), 400, 100},
        {"no size at all", Doc(""), 100, 100},
        {"not SVG", "<html></html>", 100, 100},
        {"broken viewBox", Doc("width='100' height='50' viewBox='0 0 100'"), 100, 50},
    };
    for (const Refused& r : refused) EXPECT_EQ(SvgInfo::Cropped(r.svg, r.fullW, r.fullH, 0, 0, 10, 10), "") << r.name;
}

namespace {

class TiledDrawTest : public DrawFixture {
protected:
    // 100 x 50 art at 10 pixels a unit: 10 x 5 units, 180 x 90 pixels at scale 1.
    std::shared_ptr<Sprite> Art() {
        auto s = std::make_shared<Sprite>();
        s->svg = Doc("width='100' height='50' viewBox='0 0 100 50'");
        s->width = 100;
        s->height = 50;
        s->pixelsPerUnit = 10;
        return s;
    }
    // The frame against the whole picture drawn at w x h (mirrored as
    // asked) with its top-left corner at screen (x, y): pixels off.
    int OffFromWhole(const std::shared_ptr<Sprite>& s, int w, int h, int x, int y, bool flipX = false) {
        RgbaImage whole;
        std::string error;
        EXPECT_TRUE(ImageDecoder::RasterizeSvg(s->svg, w, 0, whole, error)) << error;
        ImageResize::Flip(whole, flipX, false);
        RgbaImage screen{kWidth, kHeight, std::vector<uint8_t>(size_t{kWidth} * kHeight * 4)};
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, screen.pixels.data(), kWidth * 4);
        // The part of the screen the picture covers, against the picture there.
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(kWidth, x + w), y1 = std::min(kHeight, y + h);
        RgbaImage shown{x1 - x0, y1 - y0, {}};
        for (int j = y0; j < y1; ++j)
            shown.pixels.insert(shown.pixels.end(),
                                screen.pixels.begin() + (static_cast<ptrdiff_t>(j) * kWidth + x0) * 4,
                                screen.pixels.begin() + (static_cast<ptrdiff_t>(j) * kWidth + x1) * 4);
        return PixelsOff(whole, shown, x0 - x, y0 - y, 3);
    }
};

}  // namespace

TEST_F(TiledDrawTest, APictureMuchLargerThanTheScreenIsMadeOnlyWhereItShows) {
    auto art = Art();
    SpriteRenderer* sr = AddSprite("wall", art, {1.3f, -0.7f});
    sr->transform()->SetLocalScale({7, 7, 1});  // 1260 x 630 pixels, of which 320 x 180 show
    Draw();
    Draw();  // settled: its exact size
    Draw();
    EXPECT_GT(renderer->LastStats().tiles, 0);
    EXPECT_FALSE(renderer->Art().Has(art, 1260, 630)) << "the whole picture was made";
    // Two or three columns and one or two rows of 256-pixel tiles at most.
    EXPECT_LE(renderer->Art().Bytes(), size_t{3 * 2} * 256 * 256 * 4 + size_t{180} * 90 * 4);
    // Centre at screen (160 + 1.3 * 18, 90 + 0.7 * 18).
    const int x = static_cast<int>(std::lround(160 + 1.3f * 18 - 630)),
              y = static_cast<int>(std::lround(90 + 0.7f * 18 - 315));
    EXPECT_LE(OffFromWhole(art, 1260, 630, x, y), kWidth * kHeight / 100);
    Shot("tiled-wall");

    // Mirrored, the tiles come from the other side of the picture.
    sr->flipX = true;
    for (int i = 0; i < 4; ++i) Draw();
    EXPECT_LE(OffFromWhole(art, 1260, 630, x, y, true), kWidth * kHeight / 100);
}

TEST_F(TiledDrawTest, AZoomThatStopsOnALargePictureSharpensItAFewTilesAFrameWithTheFormerStandingIn) {
    auto art = Art();
    // Off the middle, so that the screen at the zoom's end straddles three
    // columns and two rows of tiles.
    SpriteRenderer* sr = AddSprite("wall", art, {104.0f / 72, -70.0f / 72});
    sr->transform()->SetLocalScale({2, 2, 1});  // 360 x 180: the whole screen and a little more
    Draw();
    Draw();
    ASSERT_TRUE(renderer->Art().Has(art, 360, 180));
    EXPECT_EQ(renderer->LastStats().tiles, 0) << "a picture about the screen's size is drawn whole";
    // The camera zooms in to four times, then holds.
    for (int i = 1; i <= 10; ++i) {
        camera->orthographicSize = 5 / (1 + 3 * static_cast<float>(i) / 10);
        Draw();
    }
    // 1440 x 720 now; the screen shows x 456..776 (tile columns 1..3) and y
    // 200..380 (rows 0..1) of it: six tiles, four a frame.
    int waited = 0;
    for (; waited < 10; ++waited) {
        const uint64_t made = renderer->Art().NewPictures();
        Draw();
        EXPECT_LE(renderer->Art().NewPictures() - made, 4u) << "frame " << waited;
        // Sharp or standing in, the picture shows everywhere.
        EXPECT_FALSE(Near(Pixel(5, 5), kBackground, 2));
        EXPECT_FALSE(Near(Pixel(kWidth - 5, kHeight - 5), kBackground, 2));
        if (renderer->LastStats().tiles > 0) break;
    }
    EXPECT_EQ(waited, 1) << "frames with the former picture standing in";
    EXPECT_EQ(renderer->LastStats().tiles, 6);
    EXPECT_FALSE(renderer->Art().Has(art, 1440, 720));
    EXPECT_LE(OffFromWhole(art, 1440, 720, -456, -200), kWidth * kHeight / 100);
    const uint64_t made = renderer->Art().NewPictures();
    Draw();
    EXPECT_EQ(renderer->Art().NewPictures(), made) << "a held frame makes nothing";
}
