#include "engine/sdl/BarsOverlay.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/ScreenBarsFilter.h"

namespace engine {
namespace {
// Texels across: the window's edge is soft and the texture is filtered when
// stretched, so a quarter of the screen's resolution (at most this) is plenty.
constexpr int kMaxTexelsAcross = 320;
}  // namespace

BarsOverlay::BarsOverlay(SDL_Renderer* renderer) : renderer_(renderer) {}

BarsOverlay::~BarsOverlay() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void BarsOverlay::Draw(const ScreenBarsFilter& f, int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (f.Size >= ScreenBarsFilter::kOpenSize) return;
    if (f.Size <= 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    }
    const int tw = std::clamp(width / 4, 16, kMaxTexelsAcross);
    const int th = std::max(9, tw * height / width);
    if (!texture_ || tw != tw_ || th != th_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        tw_ = tw;
        th_ = th;
        size_ = -1;
    }
    if (f.Size != size_ || f.Smooth != smooth_ || f.StretchX != stretchX_ || f.StretchY != stretchY_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
        for (int y = 0; y < th; ++y) {
            auto* row = static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch;
            // Darkness takes y from the bottom; texture rows run from the top.
            const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(th);
            for (int x = 0; x < tw; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(tw);
                const float d = ScreenBarsFilter::Darkness({u, v}, f.Size, f.Smooth, f.StretchX, f.StretchY);
                const uint32_t argb = static_cast<uint32_t>(std::clamp(d, 0.0f, 1.0f) * 255 + 0.5f) << 24;
                std::memcpy(row + x * 4, &argb, 4);
            }
        }
        SDL_UnlockTexture(texture_);
        size_ = f.Size;
        smooth_ = f.Smooth;
        stretchX_ = f.StretchX;
        stretchY_ = f.StretchY;
        ++remakes_;
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

}  // namespace engine
