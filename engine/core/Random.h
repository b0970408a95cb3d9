#pragma once

#include <cstdint>
#include <random>
#include <utility>

namespace engine {

/// The one source of random draws of a world, seeded so that a run repeats.
///
/// The draws are our own, not the standard library's distributions: those are
/// implementation-defined (libstdc++ and libc++ turn the same engine output
/// into different numbers), and a seed must give the same run on the desktop
/// and in the browser. The engine itself, mt19937_64, is fully specified.
class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    /// The next 64 raw bits.
    uint64_t Next() { return engine_(); }

    /// Integer in [0, bound), unbiased; 0 when bound is 0.
    uint64_t Below(uint64_t bound) {
        if (bound == 0) return 0;
        // Draws under the threshold would favour the low remainders.
        const uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const uint64_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    /// Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>(Below(span)));
    }

    /// Float in [0, 1): the top 24 bits, so every value is exact in a float.
    float Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
    /// Double in [0, 1), from the top 53 bits.
    double ValueDouble() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

    /// Float in [min, max); min when the range is empty.
    float Range(float min, float max) {
        if (!(max > min)) return min;
        const float v = min + (max - min) * Value();
        // Rounding can land on max for wide ranges; keep the interval half open.
        return v < max ? v : min;
    }

    /// Fisher-Yates over [first, last) of a random-access range.
    template <typename It>
    void Shuffle(It first, It last) {
        const auto n = last - first;
        for (auto i = n - 1; i > 0; --i) {
            const auto j = static_cast<decltype(i)>(Below(static_cast<uint64_t>(i) + 1));
            using std::swap;
            swap(first[i], first[j]);
        }
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
