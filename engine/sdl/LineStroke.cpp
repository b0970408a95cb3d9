/*
 * Rasterises a line in two passes over a grid the size of the clip. The first visits the pieces
 * and keeps, for each pixel, the greatest signed depth inside a stroke and the position along the
 * line where it was found. The second turns depth into cover and position into colour. Both grids
 * are members refilled by each call, so their memory is reused, but one object cannot paint twice
 * at the same time.
 */
#include "engine/sdl/LineStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Lower than any real depth, so the first piece to reach a pixel is taken, and an unreached pixel
// clamps to zero cover.
constexpr float kNothing = -std::numeric_limits<float>::infinity();

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool LineStroke::Paint(const std::vector<StrokePoint>& points, bool closed, int clipX, int clipY, int clipW, int clipH,
                       uint32_t* pixels, int pitch) {
    const size_t n = points.size();
    if (n == 0 || clipW <= 0 || clipH <= 0) return false;
    const size_t area = static_cast<size_t>(clipW) * static_cast<size_t>(clipH);
    depth_.assign(area, kNothing);
    // Old values may remain here; they are read only where depth gives cover, and there both grids
    // were written together.
    along_.resize(area);

    // One piece a point and the next; a single point is a round dot.
    const size_t pieces = n == 1 ? 1 : (closed && n >= 3 ? n : n - 1);
    bool any = false;
    for (size_t i = 0; i < pieces; ++i) {
        const StrokePoint& p = points[i];
        const StrokePoint& q = points[(i + 1) % n];
        const Vec2 a = p.at, d = q.at - p.at;
        const float len2 = d.x * d.x + d.y * d.y;
        const float reach = std::max(p.halfWidth, q.halfWidth) + 1;
        const int y0 = std::max(clipY, static_cast<int>(std::floor(std::min(a.y, q.at.y) - reach)));
        const int y1 = std::min(clipY + clipH - 1, static_cast<int>(std::ceil(std::max(a.y, q.at.y) + reach)));
        for (int y = y0; y <= y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            // Only the part of the piece within reach of this row matters:
            // a long slanted piece touches few pixels of each row.
            float u0 = 0, u1 = 1;
            if (std::abs(d.y) > 1e-6f) {
                // The stretch of the piece whose height is within reach of the row: with a.y 0,
                // d.y 100, reach 3 and cy 50.5 it runs from 0.475 to 0.535.
                const float ua = (cy - reach - a.y) / d.y, ub = (cy + reach - a.y) / d.y;
                u0 = std::max(0.0f, std::min(ua, ub));
                u1 = std::min(1.0f, std::max(ua, ub));
                if (u0 > u1) continue;
            } else if (std::abs(cy - a.y) > reach) {
                continue;
            }
            const float xa = a.x + d.x * u0, xb = a.x + d.x * u1;
            const int x0 = std::max(clipX, static_cast<int>(std::floor(std::min(xa, xb) - reach)));
            const int x1 = std::min(clipX + clipW - 1, static_cast<int>(std::ceil(std::max(xa, xb) + reach)));
            const size_t row = static_cast<size_t>(y - clipY) * clipW;
            float* depthRow = &depth_[row];
            float* alongRow = &along_[row];
            for (int x = x0; x <= x1; ++x) {
                const Vec2 c{static_cast<float>(x) + 0.5f - a.x, cy - a.y};
                // The nearest point on the piece; two equal points have no direction, so u stays 0
                // and a dot is drawn without dividing by zero.
                const float u = len2 > 0 ? std::clamp((c.x * d.x + c.y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
                const float ex = c.x - d.x * u, ey = c.y - d.y * u;
                const float depth = Lerp(p.halfWidth, q.halfWidth, u) - std::sqrt(ex * ex + ey * ey);
                // The piece the pixel lies deepest in gives it its colour;
                // overlapping pieces never add their colours up.
                if (depth > depthRow[x - clipX]) {
                    depthRow[x - clipX] = depth;
                    alongRow[x - clipX] = static_cast<float>(i) + u;
                    any = any || depth > -0.5f;
                }
            }
        }
    }
    // The caller's pixels are still untouched here; past this point the whole clip is written,
    // clear pixels included.
    if (!any) return false;

    for (int y = 0; y < clipH; ++y) {
        uint32_t* out = pixels + static_cast<size_t>(y) * pitch;
        const float* depthRow = &depth_[static_cast<size_t>(y) * clipW];
        const float* alongRow = &along_[static_cast<size_t>(y) * clipW];
        for (int x = 0; x < clipW; ++x) {
            // A pixel's cover: how much of it, one pixel across, is inside.
            const float cover = std::clamp(depthRow[x] + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) {
                out[x] = 0;
                continue;
            }
            const float t = alongRow[x];
            // The far end of the last piece gives t equal to pieces: with 3 pieces, 3.0 becomes
            // piece 2 with f 1, the end point's colour.
            const size_t i = std::min(static_cast<size_t>(t), pieces - 1);
            const Color& from = points[i].color;
            const Color& to = points[(i + 1) % n].color;
            const float f = t - static_cast<float>(i);
            // Cover scales alpha alone, since the colour is not premultiplied.
            out[x] = Byte(Lerp(from.a, to.a, f) * cover) << 24 | Byte(Lerp(from.r, to.r, f)) << 16 |
                     Byte(Lerp(from.g, to.g, f)) << 8 | Byte(Lerp(from.b, to.b, f));
        }
    }
    return true;
}

}  // namespace engine
