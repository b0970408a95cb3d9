#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// What the engine needs from an SVG document's root element without drawing
/// it: the pixel size (width/height with units, or the viewBox) and the
/// sprite settings carried as attributes:
///   <svg width="120px" height="80" data-pivot="0.5 0" data-ppu="100" ...>
struct SvgInfo {
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    /// Reads the root element; throws LoadError when there is none or it gives no size.
    static SvgInfo Parse(std::string_view text);
    /// A CSS length ("12", "12px", "3mm", "1.5in") in pixels at 96 per inch;
    /// negative when it is not a length (or a percentage, which needs a viewport).
    static double LengthInPixels(std::string_view value);
    /// The document with its root reframed to show only the width x height
    /// pixels at (x, y) of the picture it makes at fullWidth x fullHeight, as
    /// a picture of exactly that size: the same pixels, drawn for a fraction
    /// of the cost. Empty when the root's layout does not allow it (then draw
    /// the whole and cut the part out).
    static std::string Cropped(std::string_view text, int fullWidth, int fullHeight, int x, int y, int width,
                               int height);
};

}  // namespace engine
