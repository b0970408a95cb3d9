#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// RGBA8 pixels, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

/// Decoding and rasterizing art with SDL2_image into plain memory. Only SDL
/// surfaces are used, so this works without a video device (headless runs).
class ImageDecoder {
public:
    /// Decodes PNG bytes (only PNG: nothing else is sniffed); false with `error` on failure.
    static bool Decode(std::string_view bytes, RgbaImage& out, std::string& error);
    /// Draws an SVG document at width x height pixels.
    static bool RasterizeSvg(std::string_view svg, int width, int height, RgbaImage& out, std::string& error);
};

}  // namespace engine
