#include "adkit/AnalyticsClient.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/World.h"

namespace engine::ads {

const char* StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableStorage: return "UnavailableStorage";
    }
    return "UnavailableMissing";
}

AnalyticsClient::~AnalyticsClient() { JoinCheck(); }

AnalyticsClient& AnalyticsClient::Get() { return *Instance(); }

void AnalyticsClient::Awake() {
    PersistentSingleton<AnalyticsClient>::Awake();
    if (IsDuplicate()) return;
    gameObject()->SetName("Analytics");
}

std::filesystem::path AnalyticsClient::EventsFile() const {
    const auto& dir = world().options().dataDir;
    return dir.empty() ? std::filesystem::path() : dir / "analytics.jsonl";
}

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onWorker,
                                                   std::function<void(DependencyStatus)> onMain) {
    if (started_) return;
    started_ = true;
    onMain_ = std::move(onMain);
    std::filesystem::path file = EventsFile();
    std::optional<DependencyStatus> forced = simulatedStatus;
    // The worker touches nothing of the world: it checks the events file and
    // hands its answer back through the atomics.
    auto check = [this, file, forced, onWorker = std::move(onWorker)] {
        DependencyStatus status = DependencyStatus::Available;
        if (forced) {
            status = *forced;
        } else if (!file.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            std::ofstream probe(file, std::ios::app);
            if (!probe) status = DependencyStatus::UnavailableStorage;
        }
        status_.store(static_cast<int>(status));
        if (onWorker) onWorker(status);
        finished_.store(true);
    };
    try {
        worker_ = std::thread(check);
    } catch (const std::system_error&) {
        // No thread to be had (the browser build has none): the check is a
        // file probe, quick enough here; its answer still waits for Update.
        check();
    }
}

void AnalyticsClient::JoinCheck() {
    if (worker_.joinable()) worker_.join();
}

void AnalyticsClient::Update() {
    if (reported_ || !finished_.load()) return;
    reported_ = true;
    JoinCheck();
    if (onMain_) onMain_(static_cast<DependencyStatus>(status_.load()));
}

void AnalyticsClient::OnDestroy() { JoinCheck(); }

void AnalyticsClient::LogEvent(const std::string& name, const std::string& parameterName,
                               const std::string& parameterValue) {
    World& w = world();
    w.log().Notice("event", parameterName.empty() ? name : name + " " + parameterName + "=" + parameterValue);
    std::filesystem::path file = EventsFile();
    if (file.empty()) return;
    nlohmann::json line{{"time", std::round(w.time().time * 1000) / 1000}, {"name", name}};
    if (!parameterName.empty()) line["parameters"] = {{parameterName, parameterValue}};
    std::ofstream out(file, std::ios::app);
    // dump() escapes control characters, so an event name cannot break the file's lines.
    if (out) out << line.dump() << '\n';
    if (!out) w.log().Write("Analytics: could not write the events file", engine::Log::Level::Warning);
}

}  // namespace engine::ads
