#include "engine/sdl/TurnedSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/PremultipliedPixel.h"

namespace engine {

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

void TurnedSprites::Premultiply(const RgbaImage& image, std::vector<uint32_t>& out) {
    const size_t n = static_cast<size_t>(image.width) * image.height;
    out.resize(n);
    const uint8_t* p = image.pixels.data();
    for (size_t i = 0; i < n; ++i, p += 4) {
        const uint32_t a = p[3];
        auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
        out[i] = a == 255 ? 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]
                          : a << 24 | mul(p[0]) << 16 | mul(p[1]) << 8 | mul(p[2]);
    }
}

namespace {

// Two premultiplied ARGB pixels mixed, f/256 of the way to b: two channels
// at a time, each in its own 16 bits.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// The columns [first, last) of a row whose samples can touch the picture:
// texel coordinate c + d * col within [-1, size).
void Span(double c, double d, int size, int w, int& first, int& last) {
    if (!std::isfinite(c) || !std::isfinite(d)) {
        first = last = 0;
        return;
    }
    if (d == 0) {
        if (!(c >= -1 && c < size)) first = last = 0;
        return;
    }
    double lo = (-1 - c) / d, hi = (size - c) / d;
    if (lo > hi) std::swap(lo, hi);
    // A column more each way: the exact test is made per pixel.
    const double wd = w;
    first = std::max(first, static_cast<int>(std::clamp(std::floor(lo) - 1, 0.0, wd)));
    last = std::min(last, static_cast<int>(std::clamp(std::ceil(hi) + 1, 0.0, wd)));
}

}  // namespace

void TurnedSprites::Resample(const uint32_t* px, int iw, int ih, const Mapping& map, int x0, int y0, int w, int h,
                             uint32_t* out, int pitch) {
    auto texel = [&](int i, int j) -> uint32_t {
        return i < 0 || j < 0 || i >= iw || j >= ih ? 0 : px[static_cast<size_t>(j) * iw + i];
    };
    constexpr double kOne = 65536.0;
    const int64_t dux = std::llround(map.dux * kOne), dvx = std::llround(map.dvx * kOne);
    const unsigned innerW = static_cast<unsigned>(iw - 1), innerH = static_cast<unsigned>(ih - 1);
    const AlphaReciprocals& reciprocals = AlphaReciprocals::Table();
    for (int row = 0; row < h; ++row) {
        uint32_t* dst =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(row) * pitch);
        const double x = x0, y = y0 + row;
        // Bilinear weights between texel centres, which sit half a texel in.
        const double u0 = map.u0 + map.dux * x + map.duy * y - 0.5;
        const double v0 = map.v0 + map.dvx * x + map.dvy * y - 0.5;
        int first = 0, last = w;
        Span(u0, map.dux, iw, w, first, last);
        Span(v0, map.dvx, ih, w, first, last);
        first = std::max(first, 0);
        last = std::max(last, first);
        std::fill(dst, dst + first, 0u);
        std::fill(dst + last, dst + w, 0u);
        int64_t u = std::llround((u0 + map.dux * first) * kOne), v = std::llround((v0 + map.dvx * first) * kOne);
        for (int col = first; col < last; ++col, u += dux, v += dvx) {
            const int i = static_cast<int>(u >> 16), j = static_cast<int>(v >> 16);
            const uint32_t fx = static_cast<uint32_t>(u >> 8) & 255, fy = static_cast<uint32_t>(v >> 8) & 255;
            uint32_t p00, p10, p01, p11;
            if (static_cast<unsigned>(i) < innerW && static_cast<unsigned>(j) < innerH) {
                const uint32_t* p = px + static_cast<size_t>(j) * iw + i;
                p00 = p[0], p10 = p[1], p01 = p[iw], p11 = p[iw + 1];
            } else {
                p00 = texel(i, j), p10 = texel(i + 1, j), p01 = texel(i, j + 1), p11 = texel(i + 1, j + 1);
            }
            dst[col] = Unpremultiply(Mix(Mix(p00, p10, fx), Mix(p01, p11, fx), fy), reciprocals);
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
    const int ux0 = static_cast<int>(std::floor(mn.x - margin)), uy0 = static_cast<int>(std::floor(mn.y - margin));
    const int ux1 = static_cast<int>(std::ceil(mx.x + margin)), uy1 = static_cast<int>(std::ceil(mx.y + margin));
    const int x0 = std::max(0, ux0), y0 = std::max(0, uy0);
    const int x1 = std::min(targetW, ux1), y1 = std::min(targetH, uy1);
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = x1 - x0, h = y1 - y0;
    const bool cut = ux0 < 0 || uy0 < 0 || ux1 > targetW || uy1 > targetH;

    Slot& slot = slots_[id];
    slot.usedFrame = frame_;
    const Vec2 corner{static_cast<float>(x0), static_cast<float>(y0)};
    const Placement placed{
        &image, version, image.width, image.height, q.origin - corner, q.ax, q.ay, local, flipX, flipY, w, h};
    // Moved, or changed by less than a pixel: the pixels it has, moved by
    // whole pixels. A box cut by the edge is made again (what was cut off
    // may now show).
    int dx = 0, dy = 0;
    if (slot.valid && !cut && !slot.cut && !(slot.placed == placed) && NearlyPlaced(slot, placed, corner, dx, dy)) {
        slot.kept.Copy(renderer_, slot.placed.w, slot.placed.h, slot.x0 + dx, slot.y0 + dy, tint);
        ++stats_.drawn;
        return true;
    }
    // Grown in steps: a sprite turning through the angles (its box changes
    // size every frame) keeps one texture.
    bool made = false;
    const bool fits = slot.kept.Fit(renderer_, w, h, bytes_, made, stats_.created);
    if (made) slot.valid = false;
    if (!fits) return false;
    if (!slot.valid || !(slot.placed == placed)) {
        const SDL_Rect area{0, 0, w, h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(slot.kept.texture, &area, &pixels, &pitch) != 0) return false;
        const std::vector<uint32_t>& premultiplied = PremultipliedOf(image, version);
        Resample(premultiplied.data(), image.width, image.height, map, x0, y0, w, h, static_cast<uint32_t*>(pixels),
                 pitch);
        SDL_UnlockTexture(slot.kept.texture);
        slot.placed = placed;
        slot.x0 = x0;
        slot.y0 = y0;
        slot.cut = cut;
        slot.valid = true;
        ++stats_.resampled;
    }
    slot.kept.Copy(renderer_, w, h, x0, y0, tint);
    ++stats_.drawn;
    return true;
}

bool TurnedSprites::NearlyPlaced(const Slot& slot, const Placement& placed, Vec2 corner, int& dx, int& dy) {
    const Placement& had = slot.placed;
    if (had.image != placed.image || had.version != placed.version || had.imageW != placed.imageW ||
        had.imageH != placed.imageH || !(had.local == placed.local) || had.flipX != placed.flipX ||
        had.flipY != placed.flipY)
        return false;
    // The quad's origin on the target then and now, and the whole pixels between.
    const Vec2 was = had.offset + Vec2{static_cast<float>(slot.x0), static_cast<float>(slot.y0)};
    const Vec2 now = placed.offset + corner;
    dx = static_cast<int>(std::lround(now.x - was.x));
    dy = static_cast<int>(std::lround(now.y - was.y));
    const Vec2 shift = now - was - Vec2{static_cast<float>(dx), static_cast<float>(dy)};
    const Rect& r = placed.local;
    for (const Vec2 at : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 off = shift + (placed.ax - had.ax) * at.x + (placed.ay - had.ay) * at.y;
        if (off.x * off.x + off.y * off.y >= 1) return false;
    }
    return true;
}

const std::vector<uint32_t>& TurnedSprites::PremultipliedOf(const RgbaImage& image, uint64_t version) {
    for (Source& s : sources_)
        if (s.image == &image && s.version == version) {
            s.usedFrame = frame_;
            return s.pixels;
        }
    Source& s = sources_.emplace_back();
    s.image = &image;
    s.version = version;
    s.usedFrame = frame_;
    Premultiply(image, s.pixels);
    bytes_ += s.pixels.size() * 4;
    return s.pixels;
}

namespace {
// What was not drawn in a frame stays a while, within a budget: a sprite
// layer's turned pieces are drawn live again whenever its picture is drawn
// anew (a bite, a zoom), and making their textures and copies again each
// time was most of what SDL allocated in the oven.
constexpr uint64_t kKeptFrames = 30;
constexpr size_t kKeptBytes = size_t{8} << 20;
}  // namespace

void TurnedSprites::EndFrame() {
    size_t idle = 0;  // bytes of what this frame did not use
    for (const Source& s : sources_)
        if (s.usedFrame != frame_) idle += s.pixels.size() * 4;
    for (const auto& [id, slot] : slots_)
        if (slot.usedFrame != frame_) idle += slot.kept.Bytes();
    auto goes = [&](uint64_t used) { return used != frame_ && (used + kKeptFrames < frame_ || idle > kKeptBytes); };
    // Pictures to turn from stay while a sprite turns from them, and a while after.
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (goes(it->usedFrame)) {
            bytes_ -= it->pixels.size() * 4;
            idle -= it->pixels.size() * 4;
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (goes(it->second.usedFrame)) {
            idle -= it->second.kept.Bytes();
            it->second.kept.Release(bytes_);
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
        if (slot.kept.texture) SDL_DestroyTexture(slot.kept.texture);
    slots_.clear();
    sources_.clear();
    bytes_ = 0;
}

}  // namespace engine
