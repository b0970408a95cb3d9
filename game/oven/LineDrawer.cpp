/*
 * Turns the path of `referenceObject` into line points: Update drops the frames that add nothing,
 * appends the rest to `lineRenderer` and logs them. StartSegment swaps `lineRenderer` for a fresh
 * child when the path re-enters the collider, so the pointer must be fetched again after that
 * call.
 */
#include "game/oven/LineDrawer.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Registry.h"

namespace game {

std::string VectorText(engine::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

void LineDrawer::Start() { lineRenderer = gameObject()->GetComponent<engine::LineRenderer>(); }

void LineDrawer::StartSegment() {
    engine::LineRenderer* current = lineRenderer.Get();
    if (!current) return;
    engine::GameObject* segment = world().CreateObject(gameObject()->Name() + "Segment", transform());
    auto* line = segment->AddComponent<engine::LineRenderer>();
    // Segments keep world points, so Update stores the position in them without converting it.
    line->useWorldSpace = true;
    line->startWidth = current->startWidth;
    line->endWidth = current->endWidth;
    line->startColor = current->startColor;
    line->endColor = current->endColor;
    line->sortingLayerName = current->sortingLayerName;
    line->sortingOrder = current->sortingOrder;
    lineRenderer = line;
}

void LineDrawer::Update() {
    engine::Transform* reference = referenceObject.Get();
    engine::GameObject* bound = polygonCollider.Get();
    if (!reference || !bound) return;
    const engine::Vec3 p = reference->Position();
    const engine::Vec3 d = p - lastPosition;
    // The squared distance is compared, which avoids a root: 1e-10 stands for a move of 0.00001
    // units.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
    auto* collider = bound->GetComponent<engine::PolygonCollider2D>();
    if (!collider || !collider->OverlapPoint(p.xy())) {
        // `lastPosition` is left alone here, so the next move is measured from the last point
        // drawn, not from the last place visited.
        outside_ = true;
        return;
    }
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // With no points yet there is no stroke to break, so a path that begins outside still uses the
    // current line.
    if (outside_ && line->PositionCount() > 0) {
        StartSegment();
        line = lineRenderer.Get();
    }
    outside_ = false;
    auto& log = world().log();
    log.Write("Reference Object Position: " + VectorText(p));
    line->SetPositionCount(line->PositionCount() + 1);
    // A line that keeps local points takes the point in its own space, so it
    // lies where the cutter was whatever the line's object does.
    line->SetPosition(line->PositionCount() - 1, line->useWorldSpace ? p : line->transform()->InverseTransformPoint(p));
    log.Write("New Line Point Position: " + VectorText(p));
    lastPosition = p;
}

ENGINE_REGISTER_COMPONENT(LineDrawer) {
    t.Field("referenceObject", &LineDrawer::referenceObject);
    t.Field("polygonCollider", &LineDrawer::polygonCollider);
}

}  // namespace game
