#pragma once

#include <filesystem>
#include <string>

#include "engine/render/ImageDecoder.h"

namespace engine {

/// Pictures as PNG files that are never seen half written: the bytes go to a
/// temporary file beside the picture, are flushed to the disk, and only then
/// take the picture's name.
struct PictureFile {
    /// The picture as PNG bytes (RGBA); false with the reason.
    static bool EncodePng(const RgbaImage& image, std::string& png, std::string& error);
    /// Puts `bytes` at `file`, replacing what is there whole. False with the
    /// reason; the old file is then untouched and no temporary file is left.
    static bool Replace(const std::filesystem::path& file, const std::string& bytes, std::string& error);
    /// Puts `bytes` at `file` only if nothing is there yet, even when another
    /// program makes the same name at the same moment. False with the reason
    /// (EEXIST in `errorCode` when the name is taken); no file is left.
    static bool Create(const std::filesystem::path& file, const std::string& bytes, std::string& error,
                       int* errorCode = nullptr);
    /// The temporary file a write of `file` goes through: hidden, beside it.
    static std::filesystem::path TempOf(const std::filesystem::path& file);
};

}  // namespace engine
