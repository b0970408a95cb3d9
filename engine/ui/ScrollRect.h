#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ValueEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDragHandler.h"

namespace engine {

class Canvas;
class Scrollbar;

/// A scroll view: dragging moves its content inside the viewport, and after
/// release the content glides on and slows down. The normalized position is
/// 0 with the content's left (bottom) edge at the viewport's left (bottom)
/// edge and 1 with its right (top) edge at the viewport's right (top) edge.
/// Linked scrollbars show that position, and setting a scrollbar's value
/// scrolls the view.
class ScrollRect final : public Cloneable<ScrollRect, Behaviour>, public UiDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    /// The visible area; empty means this object's rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    /// Share of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// Canvas units per second of the content, while dragging and gliding.
    Vec2 velocity;
    /// Listeners get the normalized position after every move of the content.
    ValueEvent<Vec2> onValueChanged;

    ScrollRect() = default;
    /// Copies the settings, not the drag or the scrollbar links.
    ScrollRect(const ScrollRect& o);

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    /// Per frame, from the UI system: the glide after release, the drag
    /// speed, and the scrollbars (linked afresh when the fields changed).
    void Tick(float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnInitializeDrag(const UiPointerEvent&) override { velocity = {}; }
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent&) override { dragging_ = false; }

private:
    struct Geometry {
        Rect view;         // canvas units
        Rect content;      // canvas units
        Vec2 parentScale;  // canvas units per local unit of the content's parent
        Vec2 position;     // the content's anchored position
        const Canvas* canvas = nullptr;
    };
    bool Measure(Geometry& g) const;
    static float NormalizedAxis(const Geometry& g, int axis);
    void SetNormalizedAxis(int axis, float v, const Scrollbar* source = nullptr);
    /// Moves the content (anchored position), clamped as the movement type
    /// says; returns the position it got.
    Vec2 MoveContent(const Geometry& g, Vec2 position, bool clampVelocity = false);
    void ContentMoved(const Scrollbar* source = nullptr);
    void OnScrollbarValue(int axis, float v);
    void LinkScrollbars();
    void UnlinkScrollbars();

    bool dragging_ = false;
    Vec2 pointerStart_;  // canvas units
    Vec2 contentStart_;  // anchored position at the start of the drag
    Vec2 prevPosition_;
    Vec2 lastNormalized_{-1, -1};
    bool updatingScrollbars_ = false;
    bool barsStale_ = true;  // a newly linked scrollbar has yet to show the position
    Ref<Scrollbar> linked_[2];
    int listener_[2] = {0, 0};
};

}  // namespace engine
