#pragma once

#include <functional>

#include "adkit/AdMobTypes.h"

namespace engine::admob {

/// The simulated AdMob kit's start-up. Loads made before Initialize fail;
/// loads made while it runs are answered after it completes.
class MobileAds {
public:
    /// Completes after the simulation's initialisation time, from the frame loop.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
    /// The simulated kit always raises its events from the frame loop on the
    /// main thread; the switches are recorded in the trace only.
    static void SetRaiseAdEventsOnMainThread(bool on);
    static void SetiOSAppPauseOnBackground(bool on);
    /// Every request made after this carries the configuration's tags (see
    /// the "#ad admob KIND load" notices and AdKitHost::Requests()).
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();

    static constexpr const char* kKit = "admob";
};

}  // namespace engine::admob
