#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Log;

/// The game's stored integers (sound switches, topping unlocks), kept in one
/// JSON file that is rewritten atomically on every change: a crash at any
/// moment leaves either the old or the new file, never a mix. A damaged file
/// is set aside (renamed; the newest few kept) and the game runs on defaults;
/// a value of the wrong kind costs only its key (the file as it was is kept
/// beside); a file that cannot be read is left as it is and not written over;
/// a file that cannot be written leaves the values in memory for the run.
/// Every stored value is also logged as "#pref KEY=VALUE".
class Preferences {
public:
    /// A larger file is no file the game wrote: it is set aside unread.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    /// How many set-aside copies are kept (the newest).
    static constexpr size_t kKeptAside = 5;

    /// Loads `file` now; an empty path keeps values in memory only.
    Preferences(std::filesystem::path file, Log& log);
    Preferences(const Preferences&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const;
    /// Stores at once: the file is rewritten before this returns.
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Writes the file now; false if it could not be written (already logged once).
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    /// The temporary file a write goes through before it replaces File().
    std::filesystem::path TempFile() const;

    /// Test seam: runs once the temporary file is written and synced, just
    /// before it replaces the real one. Returning false abandons the write
    /// there, as a crash at that moment would.
    using BeforeReplaceHook = std::function<bool(const std::filesystem::path& temp)>;
    void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook) { beforeReplace_ = std::move(hook); }

private:
    void Load();
    void SetAside(const std::string& reason);
    std::filesystem::path NextAsidePath() const;
    void PruneAside();
    bool Write(std::string& error);

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, int> values_;
    bool canWrite_ = true;        // false once a damaged file could not be moved out of the way
    bool failureLogged_ = false;  // one line per run of failed writes, not one per write
    BeforeReplaceHook beforeReplace_;
};

}  // namespace engine
