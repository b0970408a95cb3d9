#include "engine/sdl/TurnedSprites.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Textures grow in steps, so a sprite turning through the angles (whose box
// changes size every frame) keeps one texture.
constexpr int kCapacityStep = 64;
int RoundUp(int v) { return (v + kCapacityStep - 1) / kCapacityStep * kCapacityStep; }

}  // namespace

TurnedSprites::TurnedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}

TurnedSprites::~TurnedSprites() { Clear(); }

bool TurnedSprites::MapOf(const ScreenQuad& q, Rect local, bool flipX, bool flipY, int iw, int ih, Mapping& out) {
    const double det = static_cast<double>(q.ax.x) * q.ay.y - static_cast<double>(q.ay.x) * q.ax.y;
    if (!(std::fabs(det) > 1e-9) || !(local.w > 0) || !(local.h > 0) || iw <= 0 || ih <= 0) return false;
    // Local point of a pixel centre: the inverse of the quad's axes.
    const double ox = 0.5 - q.origin.x, oy = 0.5 - q.origin.y;
    const double l0 = (q.ay.y * ox - q.ay.x * oy) / det, lx = q.ay.y / det, ly = -q.ay.x / det;
    const double m0 = (q.ax.x * oy - q.ax.y * ox) / det, mx = -q.ax.y / det, my = q.ax.x / det;
    // Texel coordinates of a local point; local y runs up, rows run down.
    // Flips mirror the picture within the (already mirrored) rectangle.
    const double su = iw / static_cast<double>(local.w), sv = ih / static_cast<double>(local.h);
    double au = -local.x * su, bu = su;
    if (flipX) au = iw - au, bu = -bu;
    double av = (local.y + local.h) * sv, bv = -sv;
    if (flipY) av = ih - av, bv = -bv;
    out.u0 = au + bu * l0;
    out.dux = bu * lx;
    out.duy = bu * ly;
    out.v0 = av + bv * m0;
    out.dvx = bv * mx;
    out.dvy = bv * my;
    return true;
}

void TurnedSprites::Resample(const RgbaImage& image, const Mapping& map, int x0, int y0, int w, int h, uint32_t* out,
                             int pitch) {
    const int iw = image.width, ih = image.height;
    const uint8_t* px = image.pixels.data();
    const size_t stride = static_cast<size_t>(iw) * 4;
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    auto texel = [&](int i, int j) -> const uint8_t* {
        if (i < 0 || j < 0 || i >= iw || j >= ih) return kClear;
        return px + static_cast<size_t>(j) * stride + static_cast<size_t>(i) * 4;
    };
    constexpr double kOne = 65536.0;
    const int64_t dux = std::llround(map.dux * kOne), dvx = std::llround(map.dvx * kOne);
    for (int row = 0; row < h; ++row) {
        uint32_t* dst =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(row) * pitch);
        const double x = x0, y = y0 + row;
        // Bilinear weights between texel centres, which sit half a texel in.
        int64_t u = std::llround((map.u0 + map.dux * x + map.duy * y - 0.5) * kOne);
        int64_t v = std::llround((map.v0 + map.dvx * x + map.dvy * y - 0.5) * kOne);
        for (int col = 0; col < w; ++col, u += dux, v += dvx) {
            const int i = static_cast<int>(u >> 16), j = static_cast<int>(v >> 16);
            if (i < -1 || j < -1 || i >= iw || j >= ih) {
                dst[col] = 0;
                continue;
            }
            const uint32_t fx = static_cast<uint32_t>(u >> 8) & 255, fy = static_cast<uint32_t>(v >> 8) & 255;
            const uint32_t wt[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
            const uint8_t* p[4];
            if (i >= 0 && j >= 0 && i + 1 < iw && j + 1 < ih) {
                p[0] = px + static_cast<size_t>(j) * stride + static_cast<size_t>(i) * 4;
                p[1] = p[0] + 4;
                p[2] = p[0] + stride;
                p[3] = p[2] + 4;
            } else {
                p[0] = texel(i, j), p[1] = texel(i + 1, j), p[2] = texel(i, j + 1), p[3] = texel(i + 1, j + 1);
            }
            if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
                // All opaque (most of a picture): a plain weighted mean.
                uint32_t c[3] = {32768, 32768, 32768};
                for (int k = 0; k < 4; ++k)
                    for (int ch = 0; ch < 3; ++ch) c[ch] += wt[k] * p[k][ch];
                dst[col] = 0xFF000000u | (c[0] >> 16) << 16 | (c[1] >> 16) << 8 | (c[2] >> 16);
                continue;
            }
            uint64_t a = 0, c[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint64_t wa = static_cast<uint64_t>(wt[k]) * p[k][3];
                a += wa;
                for (int ch = 0; ch < 3; ++ch) c[ch] += wa * p[k][ch];
            }
            const uint32_t alpha = static_cast<uint32_t>((a + 32768) >> 16);
            if (alpha == 0) {
                dst[col] = 0;
                continue;
            }
            uint32_t rgb[3];
            for (int ch = 0; ch < 3; ++ch)
                rgb[ch] = static_cast<uint32_t>(std::min<uint64_t>(255, (c[ch] + a / 2) / a));
            dst[col] = alpha << 24 | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
        }
    }
}

bool TurnedSprites::Draw(uint64_t id, const RgbaImage& image, uint64_t version, const ScreenQuad& q, Rect local,
                         bool flipX, bool flipY, Color tint, int targetW, int targetH) {
    Mapping map;
    if (image.width <= 0 || image.height <= 0 || !MapOf(q, local, flipX, flipY, image.width, image.height, map))
        return false;
    Vec2 mn, mx;
    q.Bounds(local, mn, mx);
    // The edge fades over half a texel each side of the picture's border.
    const float texel = std::max(q.LengthX() * local.w / static_cast<float>(image.width),
                                 q.LengthY() * local.h / static_cast<float>(image.height));
    const float margin = std::ceil(0.5f * texel) + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(mn.x - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(mn.y - margin)));
    const int x1 = std::min(targetW, static_cast<int>(std::ceil(mx.x + margin)));
    const int y1 = std::min(targetH, static_cast<int>(std::ceil(mx.y + margin)));
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = x1 - x0, h = y1 - y0;

    Slot& slot = slots_[id];
    slot.usedFrame = frame_;
    const Vec2 corner{static_cast<float>(x0), static_cast<float>(y0)};
    const Placement placed{
        &image, version, image.width, image.height, q.origin - corner, q.ax, q.ay, local, flipX, flipY, w, h};
    if (!slot.texture || slot.capacityW < w || slot.capacityH < h) {
        if (slot.texture) {
            SDL_DestroyTexture(slot.texture);
            bytes_ -= static_cast<size_t>(slot.capacityW) * slot.capacityH * 4;
        }
        slot.capacityW = std::max(RoundUp(w), slot.capacityW);
        slot.capacityH = std::max(RoundUp(h), slot.capacityH);
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         slot.capacityW, slot.capacityH);
        slot.valid = false;
        ++stats_.created;
        if (!slot.texture) {
            slot.capacityW = slot.capacityH = 0;
            return false;
        }
        bytes_ += static_cast<size_t>(slot.capacityW) * slot.capacityH * 4;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeNearest);
    }
    if (!slot.valid || !(slot.placed == placed)) {
        const SDL_Rect area{0, 0, w, h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(slot.texture, &area, &pixels, &pitch) != 0) return false;
        Resample(image, map, x0, y0, w, h, static_cast<uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(slot.texture);
        slot.placed = placed;
        slot.valid = true;
        ++stats_.resampled;
    }
    SDL_SetTextureColorMod(slot.texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(slot.texture, ToByte(tint.a));
    const SDL_Rect src{0, 0, w, h}, dst{x0, y0, w, h};
    SDL_RenderCopy(renderer_, slot.texture, &src, &dst);
    ++stats_.drawn;
    return true;
}

void TurnedSprites::EndFrame() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.usedFrame != frame_) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
                bytes_ -= static_cast<size_t>(it->second.capacityW) * it->second.capacityH * 4;
            }
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    last_ = stats_;
    stats_ = {};
    ++frame_;
}

void TurnedSprites::Clear() {
    for (auto& [id, slot] : slots_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    slots_.clear();
    bytes_ = 0;
}

}  // namespace engine
