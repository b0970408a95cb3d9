#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A polyline through `positions`, its width and colour running from the
/// first point to the last.
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    std::vector<Vec3> positions;
    /// Points are world positions; otherwise they are local to the object.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Also joins the last point back to the first.
    bool loop = false;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    /// An index outside 0..PositionCount()-1 is ignored.
    void SetPosition(int index, Vec3 p);
    /// The point as stored; (0, 0, 0) for an index outside the line.
    Vec3 GetPosition(int index) const;
    /// The point in world space, whichever space the line keeps.
    Vec3 WorldPosition(int index) const;

    /// Box of the world points, widened by half the larger width.
    Bounds WorldBounds() const override;
};

}  // namespace engine
