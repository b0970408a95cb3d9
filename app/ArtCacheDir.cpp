#include "app/ArtCacheDir.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

fs::path ArtCacheDir::CacheHome() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache";
    return {};
}

ArtCacheDir ArtCacheDir::Settle(const fs::path& dataDir, const fs::path& cacheHome) {
    const fs::path old = dataDir / "art-cache";
    if (cacheHome.empty()) return {old, ""};
    const fs::path dir = cacheHome / "pizza" / "art-cache";
    std::error_code ec;
    if (!fs::is_directory(old, ec)) return {dir, ""};
    if (fs::exists(dir, ec)) {
        // Both: an older version ran after the move. The new place wins, and
        // the copy in the data directory is only weight for backups.
        fs::remove_all(old, ec);
        return {dir, ec ? "the old drawn-art cache in " + old.string() + " could not be removed: " + ec.message()
                        : "removed the old drawn-art cache in " + old.string()};
    }
    fs::create_directories(dir.parent_path(), ec);
    if (!ec) fs::rename(old, dir, ec);
    if (!ec) return {dir, "moved the drawn-art cache from " + old.string() + " to " + dir.string()};
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy it whole under a temporary name first, so
        // a half-made copy is never taken for the cache.
        fs::path part = dir;
        part += ".part";
        fs::remove_all(part, ec);
        fs::copy(old, part, fs::copy_options::recursive, ec);
        if (!ec) fs::rename(part, dir, ec);
        if (!ec) {
            fs::remove_all(old, ec);
            return {dir, "copied the drawn-art cache from " + old.string() + " to " + dir.string()};
        }
        std::error_code ignored;
        fs::remove_all(part, ignored);
    }
    return {old, "the drawn-art cache stays in " + old.string() + " (it could not move to " + dir.string() + ": " +
                     ec.message() + ")"};
}

}  // namespace app
