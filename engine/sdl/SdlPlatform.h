#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/Platform.h"

namespace engine {

class Log;

/// Opens addresses through the system (SDL_OpenURL, which starts the
/// desktop's opener directly; no shell sees the address). Only web pages over
/// https and the app store's market: links are opened: addresses come from
/// settings and ad configuration, and other schemes (file:, intent:, custom
/// handlers) could reach far more than a page.
///
/// Pictures for the user go into the desktop's pictures folder, under a
/// plain name that never replaces a file already there; in the browser they
/// are offered as a download.
class SdlPlatform final : public Platform {
public:
    using Opener = std::function<bool(const std::string&)>;
    /// Longest picture file name made, before "-N.png".
    static constexpr size_t kLongestName = 80;
    /// Pictures larger than this are no picture of ours: they are not copied.
    static constexpr size_t kLargestPicture = size_t{32} << 20;

    SdlPlatform();
    /// Tests pass an opener that only records.
    explicit SdlPlatform(Opener opener);

    /// Returns false (and opens nothing) for a refused address.
    bool OpenAddress(const std::string& address) override;
    /// https://host... or market:... with no spaces or control characters.
    static bool IsAllowed(const std::string& address);

    /// Copies `picture` into the pictures folder as SafePictureName(fileName),
    /// or with "-2", "-3"... before ".png" while that name is taken, through a
    /// temporary file; returns the path written, "" (with a log line) when
    /// there is no folder or the copy failed. In the browser: offers the
    /// picture as a download and returns its name.
    std::string SavePictureForUser(const std::filesystem::path& picture, const std::string& fileName) override;

    /// Where failures are logged (the world's log); SDL's log without one.
    void SetLog(Log* log) { log_ = log; }
    /// Pictures go here instead of the desktop's folder (tests).
    void SetPicturesFolder(std::filesystem::path folder) { picturesFolder_ = std::move(folder); }

    /// The desktop's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs in
    /// `configHome` (when empty or not absolute: `home`/.config), else
    /// `home`/Pictures; empty without an absolute `home`.
    static std::filesystem::path PicturesFolder(const std::string& home, const std::string& configHome);
    /// XDG_PICTURES_DIR of a user-dirs.dirs text, read as data: a quoted
    /// "$HOME/..." (only $HOME is expanded, nothing is run) or an absolute
    /// path. Empty when it is missing, relative, names another variable,
    /// steps up with "..", or is the home folder itself (the folder turned off).
    static std::filesystem::path PicturesDirIn(const std::string& userDirs, const std::string& home);
    /// A plain file name: letters, digits, '-', '_' and '.' kept (others
    /// become '_'), no leading dot, at most kLongestName characters, ending
    /// in ".png"; "pizza.png" when nothing is left.
    static std::string SafePictureName(const std::string& fileName);

private:
    void LogLine(const std::string& text) const;

    Opener opener_;
    Log* log_ = nullptr;
    std::filesystem::path picturesFolder_;
};

}  // namespace engine
