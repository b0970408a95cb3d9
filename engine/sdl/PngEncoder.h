#pragma once

#include <string>

#include "engine/render/ImageDecoder.h"

namespace engine {

/// Pictures as PNG bytes in memory, so the file is written by whoever keeps
/// it (AtomicFile: through a temporary file, flushed, then renamed).
struct PngEncoder {
    /// The picture as PNG bytes (RGBA); false with the reason.
    static bool Encode(const RgbaImage& image, std::string& png, std::string& error);
};

}  // namespace engine
