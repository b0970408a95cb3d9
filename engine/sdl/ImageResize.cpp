/*
 * Resamples, mirrors, un-multiplies and pastes 8-bit pixels held as four bytes each, alpha last,
 * in rows without padding. Resizing is split by axis: a table of weights is built per axis, the
 * columns are resampled into a float buffer, then the rows of that buffer into bytes, so rounding
 * happens once at the end. The other operations work directly on the bytes. No state is kept
 * between calls.
 */
#include "engine/sdl/ImageResize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Filter taps of one axis: for each output pixel, a run of source pixels and
// their normalised weights.
struct Taps {
    // May be negative or run past the last pixel; the reader clamps each index, which repeats the
    // edge pixel.
    std::vector<int> first;
    std::vector<int> count;
    // One fixed stretch of maxCount slots per output pixel, so pixel i starts at i * maxCount;
    // slots past its count are unused.
    std::vector<float> weight;
    int maxCount = 0;
};

// Shrinking widens the triangle to cover the source pixels that fall into one output pixel. From
// 100 to 25 the radius is 4 and maxCount 9; output 0 is centred at 1.5 and takes pixels -2 to 5,
// with weights from 0.125 to 0.875 before the division by their sum, 4.
Taps MakeTaps(int srcN, int dstN) {
    Taps t;
    const float scale = static_cast<float>(dstN) / static_cast<float>(srcN);
    const float support = scale < 1 ? 1 / scale : 1;  // radius in source pixels
    t.maxCount = static_cast<int>(std::ceil(support)) * 2 + 1;
    t.first.resize(dstN);
    t.count.resize(dstN);
    t.weight.assign(static_cast<size_t>(dstN) * t.maxCount, 0);
    for (int i = 0; i < dstN; ++i) {
        // Maps pixel centres onto pixel centres; without the two halves the picture would shift.
        const float center = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
        int lo = static_cast<int>(std::ceil(center - support));
        int hi = static_cast<int>(std::floor(center + support));
        lo = std::max(lo, static_cast<int>(std::floor(center)) - t.maxCount / 2);
        // Keeps the run within maxCount slots, so weights never spill into the next pixel's
        // stretch.
        hi = std::min(hi, lo + t.maxCount - 1);
        float* w = &t.weight[static_cast<size_t>(i) * t.maxCount];
        float sum = 0;
        int n = 0;
        for (int x = lo; x <= hi; ++x, ++n) {
            float v = std::max(0.0f, 1 - std::fabs(static_cast<float>(x) - center) / support);
            w[n] = v;
            sum += v;
        }
        if (sum <= 0) {  // a tap window that fell between pixels: take the nearest
            n = 1;
            lo = static_cast<int>(std::lround(center));
            w[0] = sum = 1;
        }
        // Weights summing to 1 keep flat areas at the same brightness and alpha.
        for (int k = 0; k < n; ++k) w[k] /= sum;
        t.first[i] = lo;
        t.count[i] = n;
    }
    return t;
}

}  // namespace

RgbaImage ImageResize::Resize(const RgbaImage& src, int width, int height) {
    RgbaImage out;
    out.width = std::max(width, 1);
    out.height = std::max(height, 1);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // An empty source or too short a buffer gives a fully transparent picture of the asked size.
    if (src.width <= 0 || src.height <= 0 || src.pixels.size() < static_cast<size_t>(src.width) * src.height * 4)
        return out;
    if (src.width == out.width && src.height == out.height) {
        out.pixels = src.pixels;
        return out;
    }
    const int sw = src.width, sh = src.height, dw = out.width, dh = out.height;
    auto clampX = [sw](int x) { return std::clamp(x, 0, sw - 1); };
    auto clampY = [sh](int y) { return std::clamp(y, 0, sh - 1); };

    // Premultiplied source, so colour under transparent pixels carries no weight.
    std::vector<float> pre(static_cast<size_t>(sw) * sh * 4);
    for (size_t i = 0, n = static_cast<size_t>(sw) * sh; i < n; ++i) {
        // Alpha goes to 0..1 while colour stays on the 0..255 scale, so dividing by alpha at the
        // end gives byte values directly.
        const float a = src.pixels[i * 4 + 3] / 255.0f;
        pre[i * 4 + 0] = src.pixels[i * 4 + 0] * a;
        pre[i * 4 + 1] = src.pixels[i * 4 + 1] * a;
        pre[i * 4 + 2] = src.pixels[i * 4 + 2] * a;
        pre[i * 4 + 3] = a;
    }

    const Taps tx = MakeTaps(sw, dw);
    // Already the new width but still the source height.
    std::vector<float> mid(static_cast<size_t>(dw) * sh * 4, 0);
    for (int y = 0; y < sh; ++y) {
        const float* row = &pre[static_cast<size_t>(y) * sw * 4];
        float* dst = &mid[static_cast<size_t>(y) * dw * 4];
        for (int x = 0; x < dw; ++x) {
            const float* w = &tx.weight[static_cast<size_t>(x) * tx.maxCount];
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < tx.count[x]; ++k) {
                const float* p = row + static_cast<size_t>(clampX(tx.first[x] + k)) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w[k];
            }
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = acc[c];
        }
    }

    const Taps ty = MakeTaps(sh, dh);
    for (int y = 0; y < dh; ++y) {
        const float* w = &ty.weight[static_cast<size_t>(y) * ty.maxCount];
        uint8_t* dst = &out.pixels[static_cast<size_t>(y) * dw * 4];
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < ty.count[y]; ++k) {
                const float* p = &mid[(static_cast<size_t>(clampY(ty.first[y] + k)) * dw + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w[k];
            }
            const float a = std::clamp(acc[3], 0.0f, 1.0f);
            // Nearly clear pixels become black instead of dividing by almost zero. Opaque red
            // mixed evenly with a clear pixel gives 127.5 / 0.5 = 255 red at alpha 128.
            const float inv = a > 1e-6f ? 1 / acc[3] : 0;
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = static_cast<uint8_t>(std::clamp(acc[c] * inv + 0.5f, 0.0f, 255.0f));
            dst[x * 4 + 3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
    return out;
}

// Pairs are swapped from the outside in, so a middle column or row stays put; both flags together
// make a half turn.
void ImageResize::Flip(RgbaImage& image, bool horizontal, bool vertical) {
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0) return;
    uint8_t* px = image.pixels.data();
    const size_t pitch = static_cast<size_t>(w) * 4;
    if (horizontal)
        for (int y = 0; y < h; ++y) {
            uint8_t* row = px + y * pitch;
            for (int a = 0, b = w - 1; a < b; ++a, --b) std::swap_ranges(row + a * 4, row + a * 4 + 4, row + b * 4);
        }
    if (vertical)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(px + y * pitch, px + (y + 1) * pitch, px + (h - 1 - y) * pitch);
}

void ImageResize::Unpremultiply(RgbaImage& image) {
    for (size_t i = 0, n = image.pixels.size() / 4; i < n; ++i) {
        uint8_t* p = &image.pixels[i * 4];
        const int a = p[3];
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 becomes 128. The cap holds colour
        // greater than its alpha at 255.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
}

// Overwrites alpha too, without blending.
void ImageResize::Paste(const RgbaImage& src, RgbaImage& dst, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width, x + src.width), y1 = std::min(dst.height, y + src.height);
    if (x1 <= x0 || y1 <= y0) return;
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        // A negative x or y skips into the source: at x = -3, copying starts at source column 3.
        const uint8_t* from = &src.pixels[(static_cast<size_t>(row - y) * src.width + (x0 - x)) * 4];
        std::copy(from, from + bytes, &dst.pixels[(static_cast<size_t>(row) * dst.width + x0) * 4]);
    }
}

}  // namespace engine
