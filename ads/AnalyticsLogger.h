#pragma once

#include <atomic>
#include <string>

#include "Behaviour.h"

namespace game {

/// Named analytics events with one optional string parameter. Events sent
/// before the service reports itself ready are dropped.
class AnalyticsLogger : public engine::Cloneable<AnalyticsLogger, engine::Behaviour> {
public:
    /// Set once by the readiness check; read without a lock from the main thread.
    static inline std::atomic<bool> isReady{false};

    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name);

    void Awake() override;
};

}  // namespace game
