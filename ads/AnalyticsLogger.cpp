#include "AnalyticsLogger.h"

#include "Registry.h"
#include "World.h"

namespace game {

void AnalyticsLogger::Awake() {
    // The service's dependency check; the analytics client replaces this with
    // its asynchronous one.
    isReady = true;
}

void AnalyticsLogger::LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    if (!isReady || !engine::World::HasCurrent()) return;
    engine::World::Current().log().Notice("event", name + " " + parameterName + "=" + parameterValue);
}

void AnalyticsLogger::LogEvent(const std::string& name) {
    if (!isReady || !engine::World::HasCurrent()) return;
    engine::World::Current().log().Notice("event", name);
}

ENGINE_REGISTER_COMPONENT(AnalyticsLogger) {}

}  // namespace game
