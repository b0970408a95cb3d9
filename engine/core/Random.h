#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one source of random draws of a world, seeded so that a run repeats.
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    /// Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    /// Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
