#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

namespace game {

/// Draws a cut line behind a moving point (the pizza cutter): each frame in
/// which the point has moved and lies inside the polygon collider of
/// `polygonCollider`, the point is added to the line.
///
/// Where the point leaves the outline and comes back in (a heart's notch, the
/// gap between a star's arms), the line goes on in a new segment, a child
/// line of the same look, so no stroke is drawn across the gap.
class LineDrawer : public engine::Cloneable<LineDrawer, engine::Behaviour> {
public:
    engine::Ref<engine::Transform> referenceObject;
    engine::Ref<engine::GameObject> polygonCollider;
    /// The line drawn now: the renderer on this object, or the latest segment.
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Vec3 lastPosition;

    void Start() override;
    void Update() override;

private:
    void StartSegment();
    bool outside_ = false;  // the point went out of the outline after the last point
};

/// A vector as the two log lines write it: "(0.00, -1.25, 0.00)".
std::string VectorText(engine::Vec3 v);

}  // namespace game
