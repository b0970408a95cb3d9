#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

/// 255 * 65536 / a: colour back from premultiplied without a division.
struct AlphaReciprocals {
    uint32_t of[256];
    AlphaReciprocals() {
        of[0] = 0;
        for (uint32_t a = 1; a < 256; ++a) of[a] = (255u * 65536u + a / 2) / a;
    }
    static const AlphaReciprocals& Table() {
        static const AlphaReciprocals table;
        return table;
    }
};

/// A premultiplied ARGB8888 pixel in straight alpha, what SDL blends.
inline uint32_t Unpremultiply(uint32_t p, const AlphaReciprocals& reciprocals) {
    const uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    const uint32_t k = reciprocals.of[a];
    auto ch = [k](uint32_t c) { return std::min<uint32_t>(255, (c * k + 32768) >> 16); };
    return a << 24 | ch((p >> 16) & 255) << 16 | ch((p >> 8) & 255) << 8 | ch(p & 255);
}

}  // namespace engine
