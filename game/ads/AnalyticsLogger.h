#pragma once

#include <atomic>
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

/// Named analytics events with one optional string parameter. Events sent
/// before the service reports itself ready are dropped.
class AnalyticsLogger : public engine::Cloneable<AnalyticsLogger, engine::Behaviour> {
public:
    /// Set once, from the readiness check's worker thread; read without a lock.
    static inline std::atomic<bool> isReady{false};

    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name);

    /// Asks the analytics service to check its dependencies (asynchronously).
    void Awake() override;
};

}  // namespace game
