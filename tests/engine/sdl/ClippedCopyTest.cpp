#include <vector>

#include "engine/sdl/ClippedCopy.h"
#include "engine/sdl/SpriteCache.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;

namespace {

class ClippedCopyTest : public DrawFixture {
protected:
    std::vector<uint32_t> Frame() const {
        std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kWidth * 4);
        return px;
    }
    void Clear() const {
        SDL_SetRenderDrawColor(window.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window.Renderer());
    }
};

// Every texel its own colour, so a pixel tells which texel landed on it.
RgbaImage Numbered(int w, int h) {
    RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 11), p[2] = 200;
        }
    return img;
}

TEST_F(ClippedCopyTest, ScaledCopiesAcrossTheEdgeShowWhatSdlWouldShow) {
    SDL_Renderer* r = window.Renderer();
    const RgbaImage img = Numbered(30, 20);
    SDL_Texture* tex = SpriteCache::Upload(r, img, SDL_TEXTUREACCESS_STATIC, true);
    ASSERT_NE(tex, nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    struct Case {
        SDL_FRect dst;
        SDL_Rect src;  // w == 0: the whole texture
    };
    const Case cases[] = {
        {{-37.5f, 20, 90, 60}, {}},               // over the left edge, three times the size
        {{280, -13.2f, 99, 66}, {}},              // top right corner, 3.3 times
        {{100, 150, 210, 140}, {}},               // below the bottom, 7 times
        {{-200, -120, 720, 420}, {}},             // far larger than the screen on every side
        {{300, 40, 24, 16}, {}},                  // shrunk, over the right edge
        {{-40.7f, 60, 120, 90}, {5, 2, 20, 15}},  // part of the texture (a filled bar)
        {{10, 10, 60, 40}, {}},                   // inside: as it always was
    };
    for (const Case& c : cases) {
        const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
        Clear();
        SDL_RenderCopyF(r, tex, src, &c.dst);
        const std::vector<uint32_t> want = Frame();
        Clear();
        ClippedCopy(r, tex, img.width, img.height, src, c.dst);
        const std::vector<uint32_t> got = Frame();
        // Each pixel as SDL's own copy has it, or as its neighbour has it
        // where the cut moved a texel's edge by a pixel.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t g = got[static_cast<size_t>(y) * kWidth + x];
                bool ok = false;
                for (int dy = -1; dy <= 1 && !ok; ++dy)
                    for (int dx = -1; dx <= 1 && !ok; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                        ok = want[static_cast<size_t>(ny) * kWidth + nx] == g;
                    }
                if (!ok) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.dst.x << ", " << c.dst.y << " " << c.dst.w << " x " << c.dst.h;
        // And nothing off by a pixel away from the cut edges.
        const int cx = std::clamp(static_cast<int>(c.dst.x + c.dst.w / 2), 0, kWidth - 1);
        const int cy = std::clamp(static_cast<int>(c.dst.y + c.dst.h / 2), 0, kHeight - 1);
        EXPECT_EQ(got[static_cast<size_t>(cy) * kWidth + cx], want[static_cast<size_t>(cy) * kWidth + cx]);
    }
    SDL_DestroyTexture(tex);
}

}  // namespace
