#include "engine/services/Preferences.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string ErrnoText() { return std::strerror(errno); }

// Reads at most `limit` + 1 bytes: enough to tell a file that is too large.
bool ReadAll(const std::filesystem::path& file, size_t limit, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buffer[16384];
    while (out.size() <= limit) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// A key for a log line: quoted, cut short, and kept valid text.
std::string Quoted(const std::string& key) {
    std::string shown = key.size() > 60 ? key.substr(0, 60) + "..." : key;
    return Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; without it a power cut can bring back the
// old file. Some file systems refuse fsync on a directory, which is harmless.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { Load(); }

std::filesystem::path Preferences::TempFile() const {
    if (file_.empty()) return {};
    std::filesystem::path temp = file_;
    temp += ".tmp";
    return temp;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    log_.Notice("pref", key + "=" + std::to_string(value));
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) Save();
}

bool Preferences::Save() {
    if (file_.empty()) return true;
    std::string error;
    if (Write(error)) {
        failureLogged_ = false;
        return true;
    }
    if (!error.empty() && !failureLogged_) {
        failureLogged_ = true;
        log_.Write("Preferences could not be saved to " + file_.string() + " (" + error +
                       "); values are kept for this run only",
                   Log::Level::Warning);
    }
    return false;
}

bool Preferences::Write(std::string& error) {
    if (!canWrite_) {
        error = "the file found at the start is kept as it was";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path dir = file_.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }

    Json doc = Json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    // Keys come from the game, not from users; replacing invalid UTF-8 keeps
    // a bad key from throwing here.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    const std::filesystem::path temp = TempFile();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText();
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (beforeReplace_ && !beforeReplace_(temp)) return false;
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        error = ErrnoText();
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncDirectory(dir);
    return true;
}

void Preferences::Load() {
    if (file_.empty()) return;
    std::error_code ec;
    // A temporary file is what a crash mid-write leaves; the real file still
    // holds the last complete write. A directory there (no write of ours
    // makes one) would make every later write fail, so it goes too.
    const std::filesystem::path temp = TempFile();
    if (std::filesystem::is_directory(std::filesystem::symlink_status(temp, ec))) {
        std::filesystem::remove_all(temp, ec);
        if (ec)
            log_.Write("Preferences: a directory is in the way at " + temp.string() + " (" + ec.message() +
                       "); stores will fail until it is removed");
    } else {
        std::filesystem::remove(temp, ec);
    }

    auto status = std::filesystem::status(file_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;  // first run
    if (status.type() != std::filesystem::file_type::regular) {
        SetAside("it is not a regular file");
        return;
    }
    if (std::filesystem::file_size(file_, ec) > kMaxFileBytes && !ec) {
        SetAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    std::string text;
    if (!ReadAll(file_, kMaxFileBytes, text)) {
        // Perhaps only for now (a permission, a failing card): the file stays as
        // it is and is not written over, so a later run can still read it.
        canWrite_ = false;
        failureLogged_ = true;
        log_.Write("Preferences file " + file_.string() + " cannot be read (" + ErrnoText() +
                   "); starting on defaults, kept for this run only, the file left as it is");
        return;
    }
    if (text.size() > kMaxFileBytes) {
        SetAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }

    std::string why;
    Json doc = ParseOutsideJson(text, &why);
    if (doc.is_discarded()) {
        SetAside("it is " + why);
        return;
    }
    if (!doc.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    std::map<std::string, int> loaded;
    std::vector<std::string> dropped;
    for (auto& [key, value] : doc.items()) {
        bool isInt = false;
        if (value.is_number_integer()) {
            if (value.is_number_unsigned())
                isInt = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
            else
                isInt = value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                        value.get<int64_t>() <= std::numeric_limits<int>::max();
        }
        if (isInt) loaded[key] = static_cast<int>(value.get<int64_t>());
        else dropped.push_back(key);
    }
    values_ = std::move(loaded);
    if (dropped.empty()) return;
    // One odd value (another version's, a hand edit) costs only its own key.
    // The file as it was is kept beside, then the rest is written back.
    std::filesystem::path copy = NextAsidePath();
    if (copy.empty() || (std::filesystem::copy_file(file_, copy, ec), ec)) {
        canWrite_ = false;
        failureLogged_ = true;
        copy.clear();
    }
    for (const std::string& key : dropped)
        log_.Write("Preferences file " + file_.string() + ": the value of " + Quoted(key) +
                   " is not a 32-bit integer; dropped, the other values kept" +
                   (copy.empty() ? " for this run only (the file could not be copied aside)"
                                 : " (the file as it was is kept as " + copy.filename().string() + ")"));
    if (!copy.empty()) {
        PruneAside();
        Save();
    }
}

std::filesystem::path Preferences::NextAsidePath() const {
    // Numbered after the newest one there, so the highest number is the newest.
    int newest = 0;
    for (int n : AsideNumbers()) newest = std::max(newest, n);
    if (newest >= std::numeric_limits<int>::max() - 1) return {};
    std::filesystem::path aside = file_;
    aside += ".damaged-" + std::to_string(newest + 1);
    return aside;
}

std::vector<int> Preferences::AsideNumbers() const {
    std::vector<int> numbers;
    std::error_code ec;
    const std::filesystem::path dir = file_.parent_path().empty() ? "." : file_.parent_path();
    const std::string prefix = file_.filename().string() + ".damaged-";
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [p, err] = std::from_chars(first, last, n);
        if (err == std::errc() && p == last && first != last && n > 0) numbers.push_back(n);
    }
    return numbers;
}

void Preferences::PruneAside() {
    // The newest few copies are enough to mend a file by hand; older ones would pile up.
    std::vector<int> numbers = AsideNumbers();
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    std::error_code ec;
    for (size_t i = kKeptAside; i < numbers.size(); ++i) {
        std::filesystem::path old = file_;
        old += ".damaged-" + std::to_string(numbers[i]);
        std::filesystem::remove(old, ec);
    }
}

void Preferences::SetAside(const std::string& reason) {
    std::error_code ec;
    std::filesystem::path aside = NextAsidePath();
    if (!aside.empty()) std::filesystem::rename(file_, aside, ec);
    if (aside.empty() || ec) {
        // Writing now would destroy the only copy of whatever it held.
        canWrite_ = false;
        failureLogged_ = true;
        log_.Write("Preferences file " + file_.string() + " is damaged (" + reason +
                   ") and could not be set aside; starting on defaults, kept for this run only");
        return;
    }
    PruneAside();
    log_.Write("Preferences file " + file_.string() + " is damaged (" + reason + "); set aside as " +
               aside.filename().string() + ", starting on defaults");
}

}  // namespace engine
