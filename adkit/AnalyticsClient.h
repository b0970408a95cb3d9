#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/PersistentSingleton.h"

namespace engine::ads {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableStorage };
const char* StatusName(DependencyStatus status);

/// The analytics service's client in one world, on a persistent object
/// "Analytics" made on first use. Events are appended as JSON lines to
/// <data directory>/analytics.jsonl (kept in the trace only when the world
/// has no data directory) and written as "#event" notices. Each line is
/// written whole or not at all; a torn last line (a crash, a full disk) is
/// cut off before the first write of a run; past kMaxFileBytes the oldest
/// lines are dropped.
class AnalyticsClient : public Cloneable<AnalyticsClient, PersistentSingleton<AnalyticsClient>> {
public:
    AnalyticsClient() = default;
    /// Copies the settings; a check that runs belongs to the original.
    AnalyticsClient(const AnalyticsClient& o) : Cloneable(o), simulatedStatus(o.simulatedStatus) {}
    ~AnalyticsClient() override;

    static AnalyticsClient& Get();

    /// The events file stays under this; trimmed to half of it when it would grow past.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    /// What the dependency check reports, for tests; by default it is
    /// Available unless the events file cannot be opened for writing.
    std::optional<DependencyStatus> simulatedStatus;

    /// Starts the dependency check on a worker thread, once per client; a
    /// second call while it runs is ignored. `onWorker` runs on that thread
    /// with the status and should only set flags; `onMain` runs on the main
    /// thread in the first frame after the check ended.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onWorker,
                                      std::function<void(DependencyStatus)> onMain = {});
    bool CheckFinished() const { return finished_.load(); }
    /// Waits for the worker (shutdown, tests).
    void JoinCheck();

    /// Sends one event, with one parameter when `parameterName` is not empty.
    void LogEvent(const std::string& name, const std::string& parameterName = {},
                  const std::string& parameterValue = {});
    /// Where events go; empty when the world has no data directory.
    std::filesystem::path EventsFile() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Appends one line to `file`; the reason when it could not.
    std::string Append(const std::filesystem::path& file, const std::string& text);

    std::thread worker_;
    std::atomic<bool> finished_{false};
    std::atomic<int> status_{0};
    std::function<void(DependencyStatus)> onMain_;
    bool started_ = false;
    bool reported_ = false;
    bool fileChecked_ = false;    // the torn-line check ran this run
    bool failureLogged_ = false;  // one line per run of failed writes
};

}  // namespace engine::ads
