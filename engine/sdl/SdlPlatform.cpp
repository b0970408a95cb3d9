/*
 * Hands permitted addresses to an opener and puts pictures where the user can find them.
 * SavePictureForUser cleans the name, checks the bytes, then offers a download in the browser or
 * writes a new file elsewhere. The folder is the one set by SetPicturesFolder, or else comes from
 * PicturesFolder, which reads the desktop's settings through PicturesDirIn. Saving failures are
 * logged and give an empty string.
 */
#include "engine/sdl/SdlPlatform.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/services/AtomicFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// Larger is no user-dirs.dirs: it is not read.
constexpr size_t kLargestUserDirs = 64 * 1024;

// A regular file of at most `limit` bytes, read whole.
bool ReadSmallFile(const fs::path& file, size_t limit, std::string& out) {
    std::error_code ec;
    // The error code overload makes a missing file a plain false instead of an exception, and
    // folders and pipes are turned away before any read.
    if (!fs::is_regular_file(file, ec)) return false;
    return AtomicFile::ReadAtMost(file, limit, out) && out.size() <= limit;
}

bool StepsUp(const fs::path& p) {
    // Whole path parts are compared, so "/a/..b" passes while "/a/../b" does not.
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}

#ifdef __EMSCRIPTEN__
// The page's side (app/web/pre.js) makes a Blob of the file and clicks a
// download link for it; false when the page cannot.
// The formatter reads the JavaScript body as C++.
// clang-format off
EM_JS(int, OfferDownload, (const char* path, const char* name), {
    return Module.pizzaOfferDownload ? (Module.pizzaOfferDownload(UTF8ToString(path), UTF8ToString(name)) ? 1 : 0) : 0;
});
// clang-format on
#endif

}  // namespace

SdlPlatform::SdlPlatform()
    : opener_([](const std::string& address) {
          // SDL_OpenURL returns 0 on success.
          if (SDL_OpenURL(address.c_str()) == 0) return true;
          SDL_Log("Could not open %s: %s", address.c_str(), SDL_GetError());
          return false;
      }) {}

SdlPlatform::SdlPlatform(Opener opener) : opener_(std::move(opener)) {}

bool SdlPlatform::IsAllowed(const std::string& a) { return IsAllowedAddress(a); }

bool SdlPlatform::OpenAddress(const std::string& address) {
    if (!IsAllowed(address)) return false;
    // Recorded before the opener runs, so the list holds each permitted address even when opening
    // it fails, and no refused one.
    opened.push_back(address);
    return opener_(address);
}

void SdlPlatform::LogLine(const std::string& text) const {
    if (log_) log_->Write(text, Log::Level::Warning);
    else SDL_Log("%s", text.c_str());
}

fs::path SdlPlatform::PicturesDirIn(const std::string& userDirs, const std::string& home) {
    const fs::path homeDir(home);
    std::istringstream lines(userDirs);
    fs::path found;
    for (std::string line; std::getline(lines, line);) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR";
        if (line.compare(i, key.size(), key) != 0) continue;
        i = line.find_first_not_of(" \t", i + key.size());
        // The comparison above matches only a prefix; asking for '=' next rejects longer keys such
        // as XDG_PICTURES_DIR_OLD.
        if (i == std::string::npos || line[i] != '=') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos) continue;
        // The value as the shell would see it quoted, but read here as
        // text: backslash escapes only, and nothing expands but $HOME below.
        std::string value;
        bool closed = false;
        if (line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                // An escaped character is taken as it is, so \" does not close the value.
                if (line[i] == '\\' && i + 1 < line.size()) value += line[++i];
                else if (line[i] == '"') {
                    closed = true;
                    break;
                } else value += line[i];
            }
            // Without its closing quote the line is skipped, and a folder found on an earlier line
            // stands.
            if (!closed) continue;
        } else {
            const size_t end = line.find_first_of(" \t", i);
            // An unquoted value ends at the first blank: /a/b c gives /a/b.
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
        }
        fs::path dir;
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            if (homeDir.empty() || !homeDir.is_absolute()) continue;
            // "$HOME/" is six characters, so "$HOME/Pics" leaves "Pics". Bare "$HOME" has only
            // five, and substr(6) would throw, hence the min.
            dir = homeDir / value.substr(std::min(value.size(), size_t{6}));
        } else if (!value.empty() && value[0] == '/') {
            dir = value;
        } else {
            continue;  // relative, or another variable: nothing the format allows
        }
        bool control = false;
        // getline strips only the newline, so an unquoted value from a file with CRLF endings
        // still carries a carriage return and is refused here.
        for (char c : value) control = control || static_cast<unsigned char>(c) < 0x20;
        // Must run before lexically_normal, which folds ".." away and would hide it.
        if (control || StepsUp(dir)) continue;
        dir = dir.lexically_normal();
        // "/home/u/" keeps its closing slash when normalised and so has no filename; its parent,
        // "/home/u", can then match the home folder below. The root is left as it is.
        if (dir.has_filename() == false && dir != "/") dir = dir.parent_path();
        // "$HOME/" is how the file turns a folder off.
        if (!homeDir.empty() && dir == homeDir.lexically_normal()) continue;
        found = dir;  // the last line of the key holds, as for the shell
    }
    return found;
}

fs::path SdlPlatform::PicturesFolder(const std::string& home, const std::string& configHome) {
    const fs::path homeDir(home);
    if (homeDir.empty() || !homeDir.is_absolute()) return {};
    fs::path config(configHome);
    if (config.empty() || !config.is_absolute()) config = homeDir / ".config";
    std::string text;
    // An unreadable file and one without a usable entry both fall through to the Pictures folder
    // under home.
    if (ReadSmallFile(config / "user-dirs.dirs", kLargestUserDirs, text))
        if (fs::path dir = PicturesDirIn(text, home); !dir.empty()) return dir;
    return homeDir / "Pictures";
}

std::string SdlPlatform::SafePictureName(const std::string& fileName) {
    std::string name;
    for (char c : fileName) {
        // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. Slashes are
        // replaced too, which keeps the result a single file name.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        name += plain ? c : '_';
    }
    // The ending comes off first, so the trimming and the length limit apply to the stem alone:
    // "Pizza.PNG" ends up as "Pizza.png".
    if (name.size() >= 4 && StartsWithNoCase(std::string_view(name).substr(name.size() - 4), ".png"))
        name.resize(name.size() - 4);
    // "../x" has become ".._x" by now and is cut to "x".
    const size_t start = name.find_first_not_of("._");
    name = start == std::string::npos ? std::string() : name.substr(start);
    // Cut before the trailing trim, because the cut itself can leave a dot or underscore at the
    // end.
    if (name.size() > kLongestName) name.resize(kLongestName);
    while (!name.empty() && (name.back() == '.' || name.back() == '_')) name.pop_back();
    return (name.empty() ? std::string("pizza") : name) + ".png";
}

std::string SdlPlatform::SavePictureForUser(const fs::path& picture, const std::string& fileName) {
    Platform::SavePictureForUser(picture, fileName);
    const std::string name = SafePictureName(fileName);
    std::string bytes;
    // rfind from position 0 tests only the start. The signature holds no NUL, so all eight of its
    // bytes are compared.
    if (!ReadSmallFile(picture, kLargestPicture, bytes) || bytes.rfind("\x89PNG\r\n\x1a\n", 0) != 0) {
        LogLine("The picture " + picture.string() + " could not be saved: it is missing or no PNG");
        return {};
    }
#ifdef __EMSCRIPTEN__
    if (OfferDownload(picture.c_str(), name.c_str())) return name;
    LogLine("The picture " + picture.string() + " could not be offered as a download");
    return {};
#else
    fs::path folder = picturesFolder_;
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        folder = PicturesFolder(home ? home : "", config ? config : "");
    }
    if (folder.empty()) {
        LogLine("The picture " + name + " could not be saved: no home folder to keep it in");
        return {};
    }
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // is logged.
    fs::create_directories(folder, ec);
    // SafePictureName always ends in ".png", so taking off four characters cannot underflow.
    const std::string stem = name.substr(0, name.size() - 4);
    // A name taken is never written over: a parent's own picture of the
    // same name stays, and this one gets the next free number.
    constexpr int kTries = 1000;
    std::string error;
    for (int n = 1; n <= kTries; ++n) {
        // For "x.png" the tries run "x.png", "x-2.png", "x-3.png" and so on up to "x-1000.png".
        const fs::path file = folder / (n == 1 ? name : stem + "-" + std::to_string(n) + ".png");
        int code = 0;
        if (AtomicFile::WriteNew(file, bytes, error, &code)) return file.string();
        // Only a taken name is worth another number; after any other error the loop ends and its
        // reason is logged.
        if (code != EEXIST) break;
    }
    LogLine("The picture " + name + " could not be saved in " + folder.string() + " (" + error + ")");
    return {};
#endif
}

}  // namespace engine
