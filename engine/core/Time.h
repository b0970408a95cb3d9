#pragma once

#include <cstdint>

namespace engine {

/// The clocks of one world. `time` is the game clock: scaled seconds since
/// start. Real ("unscaled") time ignores the time scale. In headless runs and
/// tests every frame advances both by a fixed step.
struct GameTime {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    uint64_t frameCount = 0;

    /// Moves the clocks on by one frame of `realDelta` seconds.
    void Advance(double realDelta) {
        if (realDelta < 0) realDelta = 0;
        unscaledDeltaTime = realDelta;
        unscaledTime += realDelta;
        deltaTime = realDelta * timeScale;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
