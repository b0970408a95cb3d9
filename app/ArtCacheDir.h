#pragma once

#include <filesystem>
#include <string>

namespace app {

/// Where drawn art is kept between runs. The art is rebuilt on demand, so it
/// belongs in the user's cache ($XDG_CACHE_HOME/pizza/art-cache), apart from
/// the child's unlocks that backups must carry. Older versions kept it in the
/// data directory; the first run moves it over, and when the move cannot be
/// done the old place stays in use with everything in it.
struct ArtCacheDir {
    std::filesystem::path dir;
    std::string note;  // what happened to an old cache, for the log; empty if nothing

    /// `cacheHome` is $XDG_CACHE_HOME (or ~/.cache); `dataDir` the data
    /// directory whose art-cache/ older versions used.
    static ArtCacheDir Settle(const std::filesystem::path& dataDir, const std::filesystem::path& cacheHome);
    /// $XDG_CACHE_HOME, else $HOME/.cache; empty when neither is set.
    static std::filesystem::path CacheHome();
};

}  // namespace app
