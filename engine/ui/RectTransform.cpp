/*
 * Computes where an object of a screen-space tree lies. FrameOf climbs to the top-most canvas,
 * then ChildFrame applies each level's anchors, pivot, position and scale on the way back down.
 * Each frame holds a rectangle relative to its pivot, plus the origin and scale that take it to
 * canvas units. Nothing is stored between calls, so changes to a parent show at once, at the cost
 * of a climb per query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ExactComponent.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect UiFrame::CanvasRect() const {
    float x0 = origin.x + scale.x * rect.x, x1 = origin.x + scale.x * (rect.x + rect.w);
    float y0 = origin.y + scale.y * rect.y, y1 = origin.y + scale.y * (rect.y + rect.h);
    // A negative scale mirrors the rectangle; it still covers the same area.
    float minX = std::min(x0, x1), minY = std::min(y0, y1);
    return {minX, minY, std::max(x0, x1) - minX, std::max(y0, y1) - minY};
}

Rect UiFrame::ScreenRect() const { return canvas ? canvas->CanvasToScreen(CanvasRect()) : Rect{}; }

Vec2 RectTransform::AnchoredPosition() const { return transform()->LocalPosition().xy(); }

// Only x and y are replaced; the local z is kept.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 local = transform()->LocalPosition();
    transform()->SetLocalPosition({p.x, p.y, local.z});
}

Rect RectTransform::ScreenRect() const {
    auto frame = FrameOf(*gameObject());
    return frame ? frame->ScreenRect() : Rect{};
}

Vec2 RectTransform::RectSize() const {
    auto frame = FrameOf(*gameObject());
    // Outside a canvas there is no parent rectangle to stretch against, so sizeDelta alone stands
    // for the size.
    return frame ? Vec2{frame->rect.w, frame->rect.h} : sizeDelta;
}

std::optional<UiFrame> RectTransform::FrameOf(const GameObject& go) {
    // Recursing up finds the top-most Canvas first, so nested canvases lay
    // out as plain rectangles of the outer tree.
    if (const GameObject* parent = go.Parent())
        if (auto up = FrameOf(*parent)) return ChildFrame(*up, go);
    if (auto* canvas = FindExact<Canvas>(go)) {
        Vec2 size = canvas->Size();
        UiFrame f;
        f.canvas = canvas;
        f.rect = {0, 0, size.x, size.y};
        return f;
    }
    return std::nullopt;
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const GameObject& child) {
    // These defaults serve a child without a RectTransform: it fills its parent's rectangle, with
    // the pivot in the middle.
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (auto* rt = FindExact<RectTransform>(child)) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const Transform* t = child.transform();
    Vec2 position = t->LocalPosition().xy();
    Vec2 localScale = t->LocalScale().xy();

    const Rect& p = parent.rect;
    // The anchors are fractions of the parent's rectangle. With both at 0.5 in a 1280x720 parent,
    // refMin and refMax meet at (640, 360).
    Vec2 refMin{p.x + aMin.x * p.w, p.y + aMin.y * p.h};
    Vec2 refMax{p.x + aMax.x * p.w, p.y + aMax.y * p.h};
    Vec2 size = refMax - refMin + sizeDelta;
    // The position is an offset from the pivot's point between the anchors: (10, 0) in that
    // example puts the pivot at (650, 360).
    Vec2 pivotInParent{refMin.x + (refMax.x - refMin.x) * pivot.x + position.x,
                       refMin.y + (refMax.y - refMin.y) * pivot.y + position.y};

    UiFrame f;
    f.canvas = parent.canvas;
    f.origin = {parent.origin.x + parent.scale.x * pivotInParent.x, parent.origin.y + parent.scale.y * pivotInParent.y};
    // The child's own scale enters here and not in the origin, so it grows or shrinks around its
    // pivot, which stays put.
    f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    // The pivot is the rectangle's zero point: a size of 200x100 with a centred pivot gives x -100
    // and y -50.
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

ENGINE_REGISTER_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace engine
