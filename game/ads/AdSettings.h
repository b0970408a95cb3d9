#pragma once
// The ad layer's retry settings (named apart from the engine's Settings.h).

#include "engine/scene/Registry.h"

namespace VantorelStudio {

/// Retry settings handed to every adapter.
struct Settings {
    bool retryAfterFailingToLoadAd = false;
    int maxRetryCount = 3;
    float retryInterval = 1;

    static void Describe(engine::RecordType<Settings>& r) {
        r.Field("retryAfterFailingToLoadAd", &Settings::retryAfterFailingToLoadAd);
        r.Field("maxRetryCount", &Settings::maxRetryCount);
        r.Field("retryInterval", &Settings::retryInterval);
    }
};

}  // namespace VantorelStudio
