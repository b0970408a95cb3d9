#pragma once

#include "engine/render/ImageDecoder.h"

namespace engine {

/// Pixel work on decoded art that drawing needs before it becomes a texture.
struct ImageResize {
    /// A copy at width x height: bilinear when growing, an area-weighted
    /// (triangle) filter when shrinking, so small sizes keep thin lines. Works
    /// on premultiplied colour, so transparent pixels leave no dark fringe.
    static RgbaImage Resize(const RgbaImage& src, int width, int height);
    /// Mirrors in place: horizontally (columns) and/or vertically (rows).
    static void Flip(RgbaImage& image, bool horizontal, bool vertical);
    /// Colour drawn over clear pixels with blending comes out multiplied by
    /// its alpha; this divides it out again, so a picture drawn that way
    /// shows without dark edges wherever it is laid.
    static void Unpremultiply(RgbaImage& image);
    /// Copies `src` into `dst` with its top-left corner at (x, y), the parts
    /// outside `dst` left out.
    static void Paste(const RgbaImage& src, RgbaImage& dst, int x, int y);
};

}  // namespace engine
