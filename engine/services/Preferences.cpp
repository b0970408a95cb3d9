#include "engine/services/Preferences.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string ErrnoText() { return std::strerror(errno); }

// A key for a log line: quoted, cut short, and kept valid text.
std::string Quoted(const std::string& key) {
    std::string shown = key.size() > 60 ? key.substr(0, 60) + "..." : key;
    return Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { Load(); }

std::filesystem::path Preferences::TempFile() const { return AtomicFile::TempOf(file_); }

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
    Json doc = Json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    // Keys come from the game, not from users; replacing invalid UTF-8 keeps
    // a bad key from throwing here.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return AtomicFile::Write(file_, text, error, beforeReplace_);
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
    if (!AtomicFile::ReadAtMost(file_, kMaxFileBytes, text)) {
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

std::filesystem::path Preferences::NextAsidePath() const { return AtomicFile::NextAside(file_); }

void Preferences::PruneAside() { AtomicFile::PruneAside(file_, kKeptAside); }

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
