#include "engine/services/Preferences.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string ErrnoText() { return std::strerror(errno); }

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
                   "); values are kept for this run only");
    }
    return false;
}

bool Preferences::Write(std::string& error) {
    if (!canWrite_) {
        error = "a damaged file could not be set aside";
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
    // holds the last complete write.
    std::filesystem::remove(TempFile(), ec);

    auto status = std::filesystem::status(file_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;  // first run
    if (status.type() != std::filesystem::file_type::regular) {
        SetAside("it is not a regular file");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        SetAside("it cannot be read");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();

    std::string why;
    Json doc = ParseOutsideJson(buffer.str(), &why);
    if (doc.is_discarded()) {
        SetAside("it is " + why);
        return;
    }
    if (!doc.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    std::map<std::string, int> loaded;
    for (auto& [key, value] : doc.items()) {
        bool isInt = false;
        if (value.is_number_integer()) {
            if (value.is_number_unsigned())
                isInt = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
            else
                isInt = value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                        value.get<int64_t>() <= std::numeric_limits<int>::max();
        }
        if (!isInt) {
            SetAside("the value of \"" + key + "\" is not a 32-bit integer");
            return;
        }
        loaded[key] = static_cast<int>(value.get<int64_t>());
    }
    values_ = std::move(loaded);
}

void Preferences::SetAside(const std::string& reason) {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec) && !ec) break;
        if (ec || n >= 1000) {
            aside.clear();
            break;
        }
    }
    if (!aside.empty()) std::filesystem::rename(file_, aside, ec);
    if (aside.empty() || ec) {
        // Writing now would destroy the only copy of whatever it held.
        canWrite_ = false;
        failureLogged_ = true;
        log_.Write("Preferences file " + file_.string() + " is damaged (" + reason +
                   ") and could not be set aside; starting on defaults, kept for this run only");
        return;
    }
    log_.Write("Preferences file " + file_.string() + " is damaged (" + reason + "); set aside as " +
               aside.filename().string() + ", starting on defaults");
}

}  // namespace engine
