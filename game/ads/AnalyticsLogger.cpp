#include "game/ads/AnalyticsLogger.h"

#include "adkit/AnalyticsClient.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace game {

using engine::ads::AnalyticsClient;
using engine::ads::DependencyStatus;

void AnalyticsLogger::Awake() {
    // The worker only flips the flag; the error line is written on the main
    // thread, because the log is not made for other threads.
    engine::World* w = &world();
    AnalyticsClient::Get().CheckAndFixDependenciesAsync(
        [](DependencyStatus status) {
            if (status == DependencyStatus::Available) isReady.store(true);
        },
        [w](DependencyStatus status) {
            if (status != DependencyStatus::Available)
                w->log().Write(
                    std::string("Could not resolve all analytics dependencies: ") + engine::ads::StatusName(status),
                    engine::Log::Level::Warning);
        });
}

void AnalyticsLogger::LogEvent(const std::string& name, const std::string& parameterName,
                               const std::string& parameterValue) {
    if (!isReady.load() || !engine::World::HasCurrent()) return;
    AnalyticsClient::Get().LogEvent(name, parameterName, parameterValue);
}

void AnalyticsLogger::LogEvent(const std::string& name) {
    if (!isReady.load() || !engine::World::HasCurrent()) return;
    AnalyticsClient::Get().LogEvent(name);
}

ENGINE_REGISTER_COMPONENT(AnalyticsLogger) {}

}  // namespace game
