#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A polyline painted once as one shape: the union of round-ended strokes
/// along its pieces, so joins and ends come out round, edges are smoothed
/// over a pixel, and a see-through colour never adds up where pieces overlap
/// (joins, sharp turns, steps shorter than the width).
///
/// Points are in pixels of the picture; each carries the half width and the
/// colour the line has there (both run along the pieces).
struct StrokePoint {
    Vec2 at;
    float halfWidth = 0;
    Color color;
    bool operator==(const StrokePoint&) const = default;
};

class LineStroke {
public:
    /// Paints the pieces point to point (and last to first when `closed`)
    /// into the pixels of `clip` (x, y, w, h in whole pixels), as straight
    /// (not premultiplied) ARGB8888, row after row, `pitch` pixels apart.
    /// Returns false when nothing falls inside `clip`.
    bool Paint(const std::vector<StrokePoint>& points, bool closed, int clipX, int clipY, int clipW, int clipH,
               uint32_t* pixels, int pitch);

private:
    // How deep each pixel lies inside the nearest piece (pixels; above -0.5
    // it is partly covered) and where along the line that was.
    std::vector<float> depth_;
    std::vector<float> along_;
};

}  // namespace engine
