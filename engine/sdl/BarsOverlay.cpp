#include "engine/sdl/BarsOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScreenBarsFilter.h"

namespace engine {
namespace {
// Grid points across: the window's edge is soft, so a quarter of the
// screen's resolution (at most this) spread smoothly is plenty.
constexpr int kMaxGridAcross = 320;
}  // namespace

BarsOverlay::BarsOverlay(SDL_Renderer* renderer) : renderer_(renderer) {}

BarsOverlay::~BarsOverlay() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void BarsOverlay::Remake(const ScreenBarsFilter& f, int width, int height) {
    const int gw = std::clamp(width / 4, 16, kMaxGridAcross);
    const int gh = std::max(9, gw * height / width);
    grid_.resize(static_cast<size_t>(gw) * gh);
    // The window is the same mirrored across the middle either way, so a
    // quarter of it is worked out and the rest mirrored (a transition remakes
    // it every frame).
    for (int y = 0; y < (gh + 1) / 2; ++y) {
        // Darkness takes y from the bottom; rows run from the top.
        const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(gh);
        float* row = &grid_[static_cast<size_t>(y) * gw];
        for (int x = 0; x < (gw + 1) / 2; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(gw);
            row[x] = row[gw - 1 - x] =
                std::clamp(ScreenBarsFilter::Darkness({u, v}, f.Size, f.Smooth, f.StretchX, f.StretchY), 0.0f, 1.0f);
        }
        std::copy_n(row, gw, &grid_[static_cast<size_t>(gh - 1 - y) * gw]);
    }
    // Spread over the pixels as a smooth stretch would: pixel centres mapped
    // onto grid centres, edges held.
    pixels_.resize(static_cast<size_t>(width) * height);
    std::vector<int> x0(static_cast<size_t>(width));
    std::vector<float> tx(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float g = std::clamp((static_cast<float>(x) + 0.5f) * gw / width - 0.5f, 0.0f, gw - 1.0f);
        x0[x] = std::min(static_cast<int>(g), gw - 2 < 0 ? 0 : gw - 2);
        tx[x] = g - static_cast<float>(x0[x]);
    }
    // Each row's clear span around the middle, for the window left out of the copy.
    std::vector<int> clearFrom(static_cast<size_t>(height)), clearTo(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &pixels_[static_cast<size_t>(y) * width];
        if (y >= (height + 1) / 2) {
            std::copy_n(&pixels_[static_cast<size_t>(height - 1 - y) * width], width, row);
        } else {
            const float g = std::clamp((static_cast<float>(y) + 0.5f) * gh / height - 0.5f, 0.0f, gh - 1.0f);
            const int y0 = std::min(static_cast<int>(g), std::max(0, gh - 2));
            const int y1 = std::min(y0 + 1, gh - 1);
            const float ty = g - static_cast<float>(y0);
            const float* r0 = &grid_[static_cast<size_t>(y0) * gw];
            const float* r1 = &grid_[static_cast<size_t>(y1) * gw];
            for (int x = 0; x < (width + 1) / 2; ++x) {
                const int a = x0[x], b = std::min(a + 1, gw - 1);
                const float top = r0[a] + (r0[b] - r0[a]) * tx[x];
                const float bottom = r1[a] + (r1[b] - r1[a]) * tx[x];
                const float d = top + (bottom - top) * ty;
                row[x] = row[width - 1 - x] = static_cast<uint32_t>(d * 255 + 0.5f) << 24;
            }
        }
        int l = width / 2, r = width / 2;
        if (row[l] == 0) {
            while (l > 0 && row[l - 1] == 0) --l;
            while (r < width && row[r] == 0) ++r;
        } else {
            r = l;
        }
        clearFrom[y] = l;
        clearTo[y] = r;
    }
    // The largest window of rows centred on the middle whose common clear span
    // leaves out the most pixels.
    hole_ = {0, 0, 0, 0};
    int l = 0, r = width;
    int64_t best = 0;
    for (int top = (height - 1) / 2; top >= 0; --top) {
        const int bottom = height - 1 - top;
        l = std::max({l, clearFrom[top], clearFrom[bottom]});
        r = std::min({r, clearTo[top], clearTo[bottom]});
        if (r <= l) break;
        const int64_t area = int64_t{r - l} * (bottom - top + 1);
        if (area > best) {
            best = area;
            hole_ = {l, top, r - l, bottom - top + 1};
        }
    }
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width * 4);
}

void BarsOverlay::Draw(const ScreenBarsFilter& f, int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (f.Size >= ScreenBarsFilter::kOpenSize) return;
    if (f.Size <= 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    }
    if (!texture_ || width != width_ || height != height_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        width_ = width;
        height_ = height;
        size_ = -1;
    }
    if (f.Size != size_ || f.Smooth != smooth_ || f.StretchX != stretchX_ || f.StretchY != stretchY_) {
        Remake(f, width, height);
        size_ = f.Size;
        smooth_ = f.Smooth;
        stretchX_ = f.StretchX;
        stretchY_ = f.StretchY;
        ++remakes_;
    }
    // What lies around the clear window: the bands above and below it, and
    // the sides beside it.
    const SDL_Rect& c = hole_;
    const SDL_Rect parts[4] = {{0, 0, width, c.y},
                               {0, c.y + c.h, width, height - c.y - c.h},
                               {0, c.y, c.x, c.h},
                               {c.x + c.w, c.y, width - c.x - c.w, c.h}};
    if (c.w <= 0 || c.h <= 0) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        return;
    }
    for (const SDL_Rect& p : parts)
        if (p.w > 0 && p.h > 0) SDL_RenderCopy(renderer_, texture_, &p, &p);
}

}  // namespace engine
