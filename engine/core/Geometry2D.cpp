/*
 * Builds convex hulls and answers containment and overlap questions about polygons given as point
 * lists. The multi-path test folds the single-polygon ray cast over several outlines. The hull
 * builder and the convex point test rest on the sign of one cross product, and the overlap test on
 * projections onto edge normals. Hull output is in the winding the convex point test expects.
 */
#include "engine/core/Geometry2D.h"

#include <algorithm>

namespace engine {
namespace {
// Positive when o, a, b turn counter-clockwise and zero when they lie on one line: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Projections of a polygon onto an axis.
void Project(const std::vector<Vec2>& poly, Vec2 axis, float& lo, float& hi) {
    // Seeding from the first point means `poly` must not be empty; ConvexOverlap checks the sizes
    // beforehand.
    lo = hi = poly[0].x * axis.x + poly[0].y * axis.y;
    for (Vec2 v : poly) {
        float d = v.x * axis.x + v.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when some edge normal of `poly` separates the two polygons.
bool HasSeparatingAxis(const std::vector<Vec2>& poly, const std::vector<Vec2>& other) {
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 e = poly[(i + 1) % poly.size()] - poly[i];
        // The axis stays unnormalised: both polygons are projected onto the same one, so its
        // length does not change the comparison.
        Vec2 axis{-e.y, e.x};
        float aLo, aHi, bLo, bHi;
        Project(poly, axis, aLo, aHi);
        Project(other, axis, bLo, bHi);
        // Equality counts as separated, so ranges [0,1] and [1,2], which only touch, do not
        // overlap.
        if (aHi <= bLo || bHi <= aLo) return true;
    }
    return false;
}
}  // namespace

bool PointInPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool inside = false;
    // j trails i by one, so the first edge tested is the closing one. With no points j wraps
    // round, but the loop never runs.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        // Half-open in y so a ray through a vertex counts it once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool PointInPaths(Vec2 p, const std::vector<std::vector<Vec2>>& paths) {
    bool inside = false;
    for (auto& path : paths)
        if (path.size() >= 3 && PointInPolygon(p, path)) inside = !inside;
    return inside;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    // Ordering by x, then y, puts equal points side by side, which the unique call below needs.
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    // Monotone chain: lower hull then upper hull, dropping collinear points.
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The rightmost point is already on the hull, so the walk back starts one before it. The
    // `lower` bound stops the upper chain from popping points of the lower one.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The walk back ends on the starting point again; drop that repeat.
    hull.resize(k - 1);
    return hull;
}

// Sums trapezoids under each edge; the counter-clockwise unit square gives 2.
float SignedArea2(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += (poly[j].x - poly[i].x) * (poly[j].y + poly[i].y);
    return a;
}

bool PointInConvex(Vec2 p, const std::vector<Vec2>& hull) {
    if (hull.size() < 3) return false;
    for (size_t i = 0; i < hull.size(); ++i)
        if (Cross(hull[i], hull[(i + 1) % hull.size()], p) < 0) return false;
    return true;
}

bool ConvexOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    // The separating edge may belong to either polygon, so both sets of normals are tried.
    return !HasSeparatingAxis(a, b) && !HasSeparatingAxis(b, a);
}

}  // namespace engine
