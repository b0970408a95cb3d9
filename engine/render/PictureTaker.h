#pragma once

#include <filesystem>
#include <string>

namespace engine {

class GameObject;

/// Draws a part of the world off the screen and keeps it as a picture file
/// (the album keeps every finished pizza this way). The window runner puts in
/// one that draws with the window's renderer; headless runs have none, so
/// World::pictureTaker() is null there and callers keep only their records.
class PictureTaker {
public:
    virtual ~PictureTaker() = default;
    /// Draws `root` and its active children alone (no other object, no
    /// background, no screen-space controls), fitted and centred in a
    /// size x size square with clear pixels around it, and stores it as a PNG
    /// at `path`: written to a temporary file beside it, flushed, then renamed
    /// over, so a full disk or a kill leaves no half picture. Returns false,
    /// with the reason in `error`, when nothing could be drawn or written.
    ///
    /// A taker may finish a picture a few frames later, so that no frame
    /// spends more than its share on it (the window's does): it then returns
    /// true once the picture is under way and logs a failure that comes later
    /// (the old file then stays as it was, or no file is made).
    virtual bool TakePicture(const GameObject& root, int size, const std::filesystem::path& path,
                             std::string& error) = 0;
    /// Returns once every picture taken so far is drawn and in its file.
    virtual void WaitForPictures() {}
};

}  // namespace engine
