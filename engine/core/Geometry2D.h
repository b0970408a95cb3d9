#pragma once
// Plane geometry the colliders share. Polygons are lists of points; closed
// implicitly (the last point joins the first).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Even-odd rule over every path: works for concave outlines and holes.
bool PointInPaths(Vec2 p, const std::vector<std::vector<Vec2>>& paths);
bool PointInPolygon(Vec2 p, const std::vector<Vec2>& polygon);
/// Counter-clockwise convex hull without repeated or collinear points.
/// Fewer than three distinct points give what is left (possibly empty).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
/// Twice the signed area: positive for counter-clockwise polygons.
float SignedArea2(const std::vector<Vec2>& polygon);
/// Inside or on the edge of a counter-clockwise convex polygon; a hull with
/// no area contains nothing.
bool PointInConvex(Vec2 p, const std::vector<Vec2>& hull);
/// Whether two counter-clockwise convex polygons share area (separating axes);
/// polygons that only touch along an edge or at a corner do not overlap.
bool ConvexOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

}  // namespace engine
