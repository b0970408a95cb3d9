#include "adkit/AnalyticsClient.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/World.h"

namespace engine::ads {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[16384];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// Cuts a last line left without its end (a crash or a full disk mid-write),
// so the next line starts on a line of its own.
void CutTornLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
    char last = 0;
    if (::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n') return;
    std::string text = ReadAll(fd);
    size_t end = text.rfind('\n');
    (void)::ftruncate(fd, end == std::string::npos ? 0 : static_cast<off_t>(end + 1));
}

// Keeps the newest lines that fit in `keep` bytes, through a temporary file
// and a rename, so a crash leaves the old file or the trimmed one.
bool Trim(const std::filesystem::path& file, int fd, size_t keep) {
    std::string text = ReadAll(fd);
    size_t from = text.size() > keep ? text.size() - keep : 0;
    if (from > 0) {
        size_t nl = text.find('\n', from - 1);
        from = nl == std::string::npos ? text.size() : nl + 1;
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return false;
    const std::string rest = text.substr(from);
    bool ok = ::write(out, rest.data(), rest.size()) == static_cast<ssize_t>(rest.size());
    ok = ::close(out) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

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
    // dump() escapes control characters, so an event name cannot break the file's lines.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error = Append(file, text);
    if (error.empty()) {
        failureLogged_ = false;
    } else if (!failureLogged_) {
        failureLogged_ = true;
        w.log().Write("Analytics: could not write the events file (" + error + ")", engine::Log::Level::Warning);
    }
}

std::string AnalyticsClient::Append(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    if (!fileChecked_) {
        fileChecked_ = true;
        CutTornLine(fd);
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) + text.size() > kMaxFileBytes) {
        if (Trim(file, fd, kMaxFileBytes / 2)) {
            ::close(fd);
            fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
            if (fd < 0) return std::strerror(errno);
        }
        if (::fstat(fd, &st) != 0) st.st_size = 0;
    }
    // One write for the line; a short one is taken back, so the file holds
    // whole lines only.
    ssize_t n = ::write(fd, text.data(), text.size());
    std::string error;
    if (n != static_cast<ssize_t>(text.size())) {
        error = n < 0 ? std::strerror(errno) : "the disk took only part of a line";
        (void)::ftruncate(fd, st.st_size);
    }
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace engine::ads
