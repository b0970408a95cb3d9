#include "engine/sdl/ScaledSprites.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sdl/PremultipliedPixel.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/sdl/TurnedSprites.h"

namespace engine {
namespace {

// Weights are 1/256ths summing to 256 over all of a pixel's texels, those
// outside the picture included (they are see-through), so two colour
// channels fit each 32-bit word while they are summed.
constexpr uint32_t kWhole = 256;

// The texels each of `n` output pixels takes along one axis of `size`
// texels, and their weights: a texel's overlap with the pixel's footprint
// (shrunk), or bilinear (grown; the same at one texel a pixel).
void Weigh(ScaledSprites::Axis axis, int n, int size, std::vector<int>& first, std::vector<int>& count,
           std::vector<int>& offset, std::vector<uint32_t>& weights, std::vector<double>& raw) {
    first.resize(static_cast<size_t>(n));
    count.resize(static_cast<size_t>(n));
    offset.resize(static_cast<size_t>(n));
    weights.clear();
    const double s = std::fabs(axis.step);
    const bool shrunk = s > 1;
    const double reach = shrunk ? s / 2 : 1;
    raw.resize(static_cast<size_t>(std::ceil(2 * reach)) + 3);
    for (int c = 0; c < n; ++c) {
        const size_t ci = static_cast<size_t>(c);
        const double u = axis.start + axis.step * c;
        const int lo = static_cast<int>(std::floor(u - reach - 0.5)), hi = static_cast<int>(std::floor(u + reach));
        const int taps = std::min(hi - lo + 1, static_cast<int>(raw.size()));
        double total = 0;
        for (int k = 0; k < taps; ++k) {
            const double i = lo + k;
            const double w = shrunk ? std::max(0.0, std::min(u + reach, i + 1) - std::max(u - reach, i))
                                    : std::max(0.0, 1 - std::fabs(i + 0.5 - u));
            raw[static_cast<size_t>(k)] = w;
            total += w;
        }
        offset[ci] = static_cast<int>(weights.size());
        first[ci] = 0;
        count[ci] = 0;
        if (!(total > 0)) continue;
        // The texels inside the picture that weigh anything, in 1/256ths of
        // all (those outside count as see-through), the rounding's remainder
        // on the heaviest, so a flat colour stays exactly itself.
        uint32_t q[64];
        const int kept = std::min(taps, 64);
        uint32_t sum = 0;
        int heaviest = 0;
        const double scale = kWhole / total;
        for (int k = 0; k < kept; ++k) {
            q[k] = static_cast<uint32_t>(raw[static_cast<size_t>(k)] * scale + 0.5);
            sum += q[k];
            if (raw[static_cast<size_t>(k)] > raw[static_cast<size_t>(heaviest)]) heaviest = k;
        }
        q[heaviest] += kWhole - sum;
        int a = 0, b = kept;
        while (a < b && (lo + a < 0 || q[a] == 0)) ++a;
        while (b > a && (lo + b - 1 >= size || q[b - 1] == 0)) --b;
        weights.insert(weights.end(), q + a, q + b);
        first[ci] = lo + a;
        count[ci] = b - a;
    }
}

}  // namespace

ScaledSprites::ScaledSprites(SDL_Renderer* renderer) : renderer_(renderer) {}

ScaledSprites::~ScaledSprites() { Clear(); }

bool ScaledSprites::Needed(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool ScaledSprites::Worth(const SDL_FRect& d, int targetW, int targetH) {
    const double w = std::min<double>(d.x + d.w, targetW) - std::max<double>(d.x, 0);
    const double h = std::min<double>(d.y + d.h, targetH) - std::max<double>(d.y, 0);
    return w > 0 && h > 0 && w * h <= static_cast<double>(kMaxShownPixels);
}

void ScaledSprites::Resample(const uint32_t* px, int iw, int ih, Axis x, Axis y, int w, int h, uint32_t* out, int pitch,
                             bool straight, Scratch& sc) {
    Weigh(x, w, iw, sc.first[0], sc.count[0], sc.offset[0], sc.weights[0], sc.raw);
    Weigh(y, h, ih, sc.first[1], sc.count[1], sc.offset[1], sc.weights[1], sc.raw);
    // The picture's columns any output pixel takes.
    int ia = iw, ib = 0, most = 0;
    for (int c = 0; c < w; ++c)
        if (const int n = sc.count[0][static_cast<size_t>(c)]; n > 0) {
            ia = std::min(ia, sc.first[0][static_cast<size_t>(c)]);
            ib = std::max(ib, sc.first[0][static_cast<size_t>(c)] + n);
            most = std::max(most, n);
        }
    const int n = std::max(0, ib - ia);
    // Across a row, each pixel takes kTaps texels from where its own start
    // (weights of those it does not take are 0): no loop per pixel. Pixels
    // that take more (shrunk far along one axis only) take the long way.
    constexpr int kTaps = 3;
    const bool fixed = most <= kTaps;
    // A pixel more than the taps past the end: four are read at a time.
    sc.row.assign(static_cast<size_t>(n) + kTaps + 1, 0u);
    sc.acc.resize(static_cast<size_t>(n) * 4);
    // Each pixel's weights, each repeated for the four channels of its
    // texel: [w0 x4, w1 x4, w2 x4, 0 x4].
    constexpr int kLanes = 16;
    sc.taps.resize(static_cast<size_t>(w) * kLanes);
    if (fixed)
        for (int c = 0; c < w; ++c) {
            const size_t ci = static_cast<size_t>(c);
            const int count = sc.count[0][ci];
            uint16_t* lanes = sc.taps.data() + ci * kLanes;
            for (int k = 0; k < 4; ++k) {
                const uint32_t wk =
                    k < std::min(count, kTaps) ? sc.weights[0][static_cast<size_t>(sc.offset[0][ci] + k)] : 0;
                for (int l = 0; l < 4; ++l) lanes[k * 4 + l] = static_cast<uint16_t>(wk);
            }
            sc.first[0][ci] = count > 0 ? sc.first[0][ci] - ia : 0;
        }
    const AlphaReciprocals& reciprocals = AlphaReciprocals::Table();
    auto pack = [](uint32_t rb, uint32_t ag) {
        return (((rb + 0x00800080u) >> 8) & 0x00FF00FFu) | ((ag + 0x00800080u) & 0xFF00FF00u);
    };
    for (int r = 0; r < h; ++r) {
        uint32_t* dst =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(r) * pitch);
        const int rows = sc.count[1][static_cast<size_t>(r)];
        if (rows == 0 || n == 0) {
            std::fill(dst, dst + w, 0u);
            continue;
        }
        // Down the rows first, a byte (a channel) at a time, into one row of
        // the picture's columns: weights are at most 256 and add up to at
        // most 256, so every sum fits 16 bits.
        const int j0 = sc.first[1][static_cast<size_t>(r)];
        const uint32_t* wy = sc.weights[1].data() + sc.offset[1][static_cast<size_t>(r)];
        uint16_t* acc = sc.acc.data();
        const size_t bytes = static_cast<size_t>(n) * 4;
        {
            const auto* src = reinterpret_cast<const uint8_t*>(px + static_cast<size_t>(j0) * iw + ia);
            const auto w0 = static_cast<uint16_t>(wy[0]);
            for (size_t b = 0; b < bytes; ++b) acc[b] = static_cast<uint16_t>(src[b] * w0);
        }
        for (int k = 1; k < rows; ++k) {
            const auto* src = reinterpret_cast<const uint8_t*>(px + static_cast<size_t>(j0 + k) * iw + ia);
            const auto wk = static_cast<uint16_t>(wy[k]);
            for (size_t b = 0; b < bytes; ++b) acc[b] = static_cast<uint16_t>(acc[b] + src[b] * wk);
        }
        auto* mixed8 = reinterpret_cast<uint8_t*>(sc.row.data());
        for (size_t b = 0; b < bytes; ++b) mixed8[b] = static_cast<uint8_t>((acc[b] + 128u) >> 8);
        // ...then across it.
        const uint32_t* mixed = sc.row.data();
        for (int c = 0; c < w; ++c) {
            const size_t ci = static_cast<size_t>(c);
            uint32_t v = 0;
            if (fixed) {
                const uint32_t* p = mixed + sc.first[0][ci];
                const uint16_t* lanes = sc.taps.data() + ci * kLanes;
#if defined(__SSE2__)
                // Four texels widened to 16 bits a channel, weighed, and
                // the halves added: the sums fit 16 bits as above.
                const __m128i zero = _mm_setzero_si128();
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                __m128i sum =
                    _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(four, zero),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes))),
                                  _mm_mullo_epi16(_mm_unpackhi_epi8(four, zero),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 8))));
                sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
                sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
                v = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
                uint32_t rb = 0, ag = 0;
                for (int k = 0; k < kTaps; ++k) {
                    rb += (p[k] & 0x00FF00FFu) * lanes[k * 4];
                    ag += ((p[k] >> 8) & 0x00FF00FFu) * lanes[k * 4];
                }
                v = pack(rb, ag);
#endif
            } else {
                uint32_t rb = 0, ag = 0;
                const int count = sc.count[0][ci];
                const uint32_t* wk = sc.weights[0].data() + sc.offset[0][ci];
                const uint32_t* p = mixed + (count > 0 ? sc.first[0][ci] - ia : 0);
                for (int k = 0; k < count; ++k) {
                    rb += (p[k] & 0x00FF00FFu) * wk[k];
                    ag += ((p[k] >> 8) & 0x00FF00FFu) * wk[k];
                }
                v = pack(rb, ag);
            }
            dst[c] = straight && (v >> 24) != 255 ? Unpremultiply(v, reciprocals) : v;
        }
    }
}

template <typename Fill>
ScaledSprites::Source* ScaledSprites::SourceOf(const void* picture, uint64_t version, int w, int h, Fill&& fill) {
    for (Source& s : sources_)
        if (s.picture == picture && s.version == version) {
            s.usedFrame = frame_;
            return &s;
        }
    // A picture that changed in place (a scratch card being rubbed) is
    // copied into what its last version held: no copy per change piles up.
    for (auto it = sources_.begin(); it != sources_.end(); ++it) {
        if (it->picture != picture || it->levels.empty() || it->levels[0].width != w || it->levels[0].height != h)
            continue;
        for (size_t i = 1; i < it->levels.size(); ++i) bytes_ -= it->levels[i].pixels.size() * 4;
        it->levels.resize(1);
        if (!fill(it->levels[0].pixels) || it->levels[0].pixels.size() != static_cast<size_t>(w) * h) {
            bytes_ -= static_cast<size_t>(w) * h * 4;
            sources_.erase(it);
            return nullptr;
        }
        it->version = version;
        it->usedFrame = frame_;
        return &*it;
    }
    Level top;
    top.width = w;
    top.height = h;
    if (!fill(top.pixels) || top.pixels.size() != static_cast<size_t>(w) * h) return nullptr;
    Source& s = sources_.emplace_back();
    s.picture = picture;
    s.version = version;
    s.usedFrame = frame_;
    bytes_ += top.pixels.size() * 4;
    s.levels.push_back(std::move(top));
    return &s;
}

const ScaledSprites::Level& ScaledSprites::LevelFor(Source& s, double sx, double sy) {
    // Halving while both axes keep at least a texel a pixel: what is left
    // to shrink is under two texels a pixel, averaged without aliasing.
    double k = std::min(sx, sy);
    size_t level = 0;
    while (k >= 2) {
        if (level + 1 >= s.levels.size()) {
            const Level& from = s.levels[level];
            if (from.width <= 1 && from.height <= 1) break;
            Level next;
            next.width = std::max(1, (from.width + 1) / 2);
            next.height = std::max(1, (from.height + 1) / 2);
            next.pixels.resize(static_cast<size_t>(next.width) * next.height);
            const double ux = static_cast<double>(from.width) / next.width;
            const double uy = static_cast<double>(from.height) / next.height;
            Resample(from.pixels.data(), from.width, from.height, {ux / 2, ux}, {uy / 2, uy}, next.width, next.height,
                     next.pixels.data(), next.width * 4, false, scratch_);
            bytes_ += next.pixels.size() * 4;
            s.levels.push_back(std::move(next));
        }
        ++level;
        k /= 2;
    }
    return s.levels[level];
}

bool ScaledSprites::Draw(uint64_t id, const RgbaImage& image, uint64_t version, const SDL_FRect& dst, bool flipX,
                         bool flipY, Color tint, int targetW, int targetH) {
    return DrawFrom(id, &image, version, image.width, image.height, dst, flipX, flipY, tint, targetW, targetH,
                    [&](std::vector<uint32_t>& out) {
                        TurnedSprites::Premultiply(image, out);
                        return true;
                    });
}

bool ScaledSprites::DrawTexture(uint64_t id, SDL_Texture* texture, uint64_t serial, int tw, int th,
                                const SDL_FRect& dst, Color tint, int targetW, int targetH) {
    if (!texture) return false;
    // Known by its address and the art cache's serial: a texture made again
    // at the same address is another picture.
    return DrawFrom(id, texture, serial, tw, th, dst, false, false, tint, targetW, targetH,
                    [&](std::vector<uint32_t>& out) {
                        if (!ReadBack(texture, tw, th, out)) return false;
                        for (uint32_t& p : out) {
                            const uint32_t a = p >> 24;
                            if (a == 255) continue;
                            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
                            p = a << 24 | mul((p >> 16) & 255) << 16 | mul((p >> 8) & 255) << 8 | mul(p & 255);
                        }
                        return true;
                    });
}

bool ScaledSprites::ReadBack(SDL_Texture* texture, int w, int h, std::vector<uint32_t>& out) {
    if (!reader_ || readerW_ < w || readerH_ < h) {
        if (reader_) SDL_DestroyTexture(reader_);
        readerW_ = std::max(readerW_, KeptTexture::RoundUp(w));
        readerH_ = std::max(readerH_, KeptTexture::RoundUp(h));
        reader_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, readerW_, readerH_);
        ++stats_.created;
        if (!reader_) {
            readerW_ = readerH_ = 0;
            return false;
        }
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const SDL_Rect area{0, 0, w, h};
    out.resize(static_cast<size_t>(w) * h);
    const bool ok = SDL_SetRenderTarget(renderer_, reader_) == 0 &&
                    SDL_RenderCopy(renderer_, texture, nullptr, &area) == 0 &&
                    SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    return ok;
}

template <typename Fill>
bool ScaledSprites::DrawFrom(uint64_t id, const void* picture, uint64_t version, int iw, int ih, const SDL_FRect& d,
                             bool flipX, bool flipY, Color tint, int targetW, int targetH, Fill&& fill) {
    if (iw <= 0 || ih <= 0 || !(d.w > 0) || !(d.h > 0) || int64_t{iw} * ih > kMaxPicturePixels) return false;
    const double sx = iw / static_cast<double>(d.w), sy = ih / static_cast<double>(d.h);
    // A grown edge fades over half a texel each side of the border, a shrunk
    // one over half a pixel.
    const float mx = static_cast<float>(std::ceil(0.5 / std::min(sx, 1.0))) + 1;
    const float my = static_cast<float>(std::ceil(0.5 / std::min(sy, 1.0))) + 1;
    // The box of the sprite and its fading edge, and that part of it on the target.
    const int bx0 = static_cast<int>(std::floor(d.x - mx)), by0 = static_cast<int>(std::floor(d.y - my));
    const int bx1 = static_cast<int>(std::ceil(d.x + d.w + mx)), by1 = static_cast<int>(std::ceil(d.y + d.h + my));
    const int x0 = std::max(0, bx0), y0 = std::max(0, by0), x1 = std::min(targetW, bx1), y1 = std::min(targetH, by1);
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = x1 - x0, h = y1 - y0;

    Slot& slot = slots_[id];
    slot.usedFrame = frame_;
    const Placement placed{
        picture, version, iw, ih, d.x - static_cast<float>(x0), d.y - static_cast<float>(y0), d.w, d.h,
        flipX,   flipY,   w,  h};
    const bool whole = x0 == bx0 && y0 == by0 && x1 == bx1 && y1 == by1;  // not cut by the target's edge
    // A size that has moved less than a pixel since it was last resampled (a
    // slow growth, a gentle pulse) keeps that picture, copied 1:1 where the
    // sprite is now: within a pixel of exact, without filtering it again.
    const Placement& last = slot.placed;
    if (slot.valid && slot.whole && whole && last.picture == picture && last.version == version && last.imageW == iw &&
        last.imageH == ih && last.flipX == flipX && last.flipY == flipY && std::fabs(last.w - d.w) < 1 &&
        std::fabs(last.h - d.h) < 1) {
        slot.kept.Copy(renderer_, last.boxW, last.boxH, static_cast<int>(std::lround(d.x - last.x)),
                       static_cast<int>(std::lround(d.y - last.y)), tint);
        ++stats_.drawn;
        ++stats_.kept;
        return true;
    }
    slot.whole = whole;
    bool made = false;
    const bool fits = slot.kept.Fit(renderer_, w, h, bytes_, made, stats_.created);
    if (made) slot.valid = false;
    if (!fits) return false;
    if (!slot.valid || !(slot.placed == placed)) {
        Source* source = SourceOf(picture, version, iw, ih, fill);
        if (!source) return false;
        const Level& level = LevelFor(*source, sx, sy);
        const SDL_Rect area{0, 0, w, h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(slot.kept.texture, &area, &pixels, &pitch) != 0) return false;
        // Texel coordinates of the box's pixel centres in the chosen copy.
        const double kx = level.width / static_cast<double>(d.w), ky = level.height / static_cast<double>(d.h);
        Axis ax{(x0 + 0.5 - d.x) * kx, kx}, ay{(y0 + 0.5 - d.y) * ky, ky};
        if (flipX) ax = {level.width - ax.start, -ax.step};
        if (flipY) ay = {level.height - ay.start, -ay.step};
        Resample(level.pixels.data(), level.width, level.height, ax, ay, w, h, static_cast<uint32_t*>(pixels), pitch,
                 true, scratch_);
        SDL_UnlockTexture(slot.kept.texture);
        slot.placed = placed;
        slot.valid = true;
        ++stats_.resampled;
        stats_.pixels += int64_t{w} * h;
    }
    slot.kept.Copy(renderer_, w, h, x0, y0, tint);
    ++stats_.drawn;
    return true;
}

namespace {
// Pictures scaled from stay this many frames after their last use, and up to
// this many bytes: a bounce that crosses between two of a sprite's pictures
// reads each back once, not at every crossing.
constexpr uint64_t kKeptFrames = 30;
constexpr size_t kKeptBytes = size_t{8} << 20;
}  // namespace

void ScaledSprites::EndFrame() {
    size_t sourceBytes = 0;
    for (const Source& s : sources_)
        for (const Level& l : s.levels) sourceBytes += l.pixels.size() * 4;
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->usedFrame != frame_ && (it->usedFrame + kKeptFrames < frame_ || sourceBytes > kKeptBytes)) {
            for (const Level& l : it->levels) sourceBytes -= l.pixels.size() * 4;
            for (const Level& l : it->levels) bytes_ -= l.pixels.size() * 4;
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.usedFrame != frame_) {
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

void ScaledSprites::Clear() {
    for (auto& [id, slot] : slots_)
        if (slot.kept.texture) SDL_DestroyTexture(slot.kept.texture);
    if (reader_) SDL_DestroyTexture(reader_);
    reader_ = nullptr;
    readerW_ = readerH_ = 0;
    slots_.clear();
    sources_.clear();
    bytes_ = 0;
}

}  // namespace engine
